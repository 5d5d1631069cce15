// The small dialogs of coloured markings: the marking page of coloured nets with its colour-set
// overview, the colour and token choice of the token games, and the random marking of a
// colour set's places (seeded; drawn from the program's one generator).
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <map>
#include <string>

#include "ColouredMarkingsFixture.h"
#include "ColouredPagesFixture.h"
#include "DeclarationNets.h"
#include "LogCapture.h"
#include "kr_core/MTRand.h"
#include "TestNets.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomColor.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomMarking.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColExtMarkingList.h"
#include "test_widgets_table_support.h"

namespace {

using Strings = std::vector<std::string>;

using coloured_test::Column;

}  // namespace

// The marking page of a coloured net: one light-grey row "all()"/"0" for a new place, rows
// deleted by their selected colour cells, and OK's total and place colour.
TEST_F(ColouredPages, ColouredMarkingPageStoresTotalAndColour) {
  KR_DS_Node* l_pcPlace = Node(m_pcPlace);
  EditProperties({m_pcPlace}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColExtMarkingList>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetColorGrid();
    // The net's tables carry a spare set beside the main one; it is shown and kept.
    EXPECT_EQ((Strings{"Color/Predicate/Function", "Marking", "Spare: Color(s)", "Spare: Marking"}),
              widgets_test::ColLabels(l_pcGrid));
    EXPECT_EQ((Strings{"all()"}), Column(l_pcGrid, 0));
    EXPECT_EQ(*wxLIGHT_GREY, l_pcGrid->GetCellBackgroundColour(0, 0));
    for (int l_n = 0; l_n < 4; ++l_n) ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->AddId()));
    const char* l_apchRows[][2] = {{"1", "2"}, {"x", "1"}, {"3", "3"}, {"y", "1"}};
    for (int l_nRow = 1; l_nRow < 5; ++l_nRow) {
      widgets_test::Type(l_pcGrid, l_nRow, 0, l_apchRows[l_nRow - 1][0]);
      widgets_test::Type(l_pcGrid, l_nRow, 1, l_apchRows[l_nRow - 1][1]);
    }
    // A selected count deletes nothing; selected colour cells delete their rows.
    l_pcGrid->ClearSelection();
    l_pcGrid->SelectBlock(2, 1, 2, 1);
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->DeleteId()));
    EXPECT_EQ(5, l_pcGrid->GetNumberRows());
    l_pcGrid->ClearSelection();
    l_pcGrid->SelectBlock(2, 0, 2, 0, true);
    l_pcGrid->SelectBlock(4, 0, 4, 0, true);
    l_pcGrid->SelectBlock(0, 0, 0, 0, true);
    ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->DeleteId()));
    EXPECT_EQ((Strings{"1", "3"}), Column(l_pcGrid, 0));
    widgets_test::Press(p_pcDialog, wxID_OK);
  });
  EXPECT_EQ((Strings{"1=2", "3=3"}), Cells(l_pcPlace, KR_DS_CPN_MARKINGLIST));
  EXPECT_EQ(4u, TableOf(l_pcPlace, KR_DS_CPN_MARKINGLIST)->GetColCount());
  EXPECT_EQ(wxT("5"), l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString());
  ASSERT_NE(nullptr, m_pcPlace->GetBrush());
  EXPECT_EQ(*wxRED, m_pcPlace->GetBrush()->GetColour()) << "C is shown in red";
}

// The colour-set overview lists simple, compound and alias sets in one shaded grid with row
// numbers; OK hands back the first row's name, or that of the row selected by its label.
TEST_F(ColouredPages, ColoursetOverviewReturnsTheChosenName) {
  for (int l_nSelected : {-1, 2}) {
    SCOPED_TRACE(l_nSelected);
    EditProperties({m_pcPlace}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      auto* l_pcPage = Page<KR_WDG_ColExtMarkingList>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
      ASSERT_NE(nullptr, l_pcPage);
      wxString l_sChosen = wxT("not shown");
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        auto* l_pcOverview = dynamic_cast<KR_DLG_ColorSetOverview*>(p_pcShown);
        ASSERT_NE(nullptr, l_pcOverview);
        EXPECT_EQ(wxT("Colorsets Overview"), l_pcOverview->GetTitle());
        wxGrid* l_pcGrid = l_pcOverview->GetGrid();
        EXPECT_EQ((Strings{"Basic", "Basic", "Structural", "Alias"}), Column(l_pcGrid, 0));
        EXPECT_EQ((Strings{"Dot", "C", "P", "A"}), Column(l_pcGrid, 1));
        EXPECT_EQ(*wxWHITE, l_pcGrid->GetCellBackgroundColour(0, 0));
        EXPECT_EQ(*wxLIGHT_GREY, l_pcGrid->GetCellBackgroundColour(3, 3));
        EXPECT_EQ(wxT("4"), l_pcGrid->GetRowLabelValue(3));
        EXPECT_GT(l_pcGrid->GetRowLabelSize(), 0);
        l_pcGrid->SelectBlock(1, 1, 1, 1);
        if (l_nSelected >= 0) l_pcGrid->SelectRow(l_nSelected);
        widgets_test::Press(p_pcShown, wxID_OK);
        l_sChosen = l_pcOverview->GetReturnText();
      });
      ASSERT_TRUE(widgets_test::Press(p_pcDialog, l_pcPage->ColorsetOverviewId()));
      EXPECT_EQ(l_nSelected < 0 ? wxT("Dot") : wxT("P"), l_sChosen);
    });
  }
  EXPECT_FALSE(m_pcDoc->IsModified()) << "the overview changes nothing";
}

// OK takes the chosen colour and the number text when it is a whole number, signs and zero
// included; anything else is refused with a message and the dialog stays open until the text is
// mended.
TEST(ColourChoice, OkAcceptsWholeNumbersOnly) {
  const struct {
    const char* m_pchText;
    bool m_bAccepted;
  } l_aCases[] = {{"1", true}, {"12", true}, {"0", true}, {"-2", true}, {"+3", true},
                  {"2.5", false}, {"3a", false}, {"", false}, {"-", false}, {"99999999999999999999", false}};
  const wxArrayString l_asColours = [] {
    wxArrayString l_as;
    l_as.Add(wxT("a"));
    l_as.Add(wxT("b"));
    return l_as;
  }();
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    auto* l_pcDialog = new KR_DLG_RandomColor(&l_asColours, nullptr, wxT("Choose a color"));
    Strings l_vShown;
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      korvel_test::TakeShownDialogs();
      EXPECT_EQ(wxT("a"), l_pcDialog->GetChoice()->GetStringSelection());
      EXPECT_EQ(wxT("1"), l_pcDialog->GetNumberField()->GetValue());
      l_pcDialog->GetChoice()->SetSelection(1);
      l_pcDialog->GetNumberField()->SetValue(wxString::FromUTF8(l_rCase.m_pchText));
      widgets_test::Press(p_pcShown, wxID_OK);
      l_vShown = widgets_test::Messages();
      if (p_pcShown->IsModal()) {
        l_pcDialog->GetNumberField()->SetValue(wxT("4"));
        widgets_test::Press(p_pcShown, wxID_OK);
      }
    });
    EXPECT_EQ(wxID_OK, l_pcDialog->ShowModal());
    EXPECT_EQ(wxT("b"), l_pcDialog->GetColor());
    if (l_rCase.m_bAccepted) {
      EXPECT_EQ(Strings{}, l_vShown);
      EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchText), l_pcDialog->GetNumber());
    } else {
      EXPECT_EQ((Strings{"Number input error: Please input an integer."}), l_vShown);
      EXPECT_EQ(wxT("4"), l_pcDialog->GetNumber());
    }
    l_pcDialog->Destroy();
  }
}

// Without a touch OK returns the first colour and "1"; a list of one colour shows it chosen.
TEST(ColourChoice, UntouchedOkReturnsTheFirstColourAndOne) {
  wxArrayString l_asColours;
  l_asColours.Add(wxT("(1,dot)"));
  auto* l_pcDialog = new KR_DLG_RandomColor(&l_asColours, nullptr, wxT("Increase tokens"));
  korvel_test::PushDialogAction([&](wxDialog* p_pcShown) { widgets_test::Press(p_pcShown, wxID_OK); });
  EXPECT_EQ(wxID_OK, l_pcDialog->ShowModal());
  EXPECT_EQ(wxT("(1,dot)"), l_pcDialog->GetColor());
  EXPECT_EQ(wxT("1"), l_pcDialog->GetNumber());
  EXPECT_EQ(1, l_pcDialog->GetCount());
  l_pcDialog->Destroy();
}

// The random marking of a coloured stochastic net's places of one colour set: the hybrid test
// net stands in under that class's name.
class RandomMarkings : public ColouredMarkings {
 protected:
  void SetUp() override {
    ColouredMarkings::SetUp();
    m_pcHybrid = m_pcGraph->GetNetclass();
    m_pcGraph->SetNetclass(&m_cStochastic);
    KR_MTRand().seed(11u);
  }
  void TearDown() override {
    if (m_pcHybrid) m_pcGraph->SetNetclass(m_pcHybrid);
    ColouredMarkings::TearDown();
  }

  // Opens the dialog for the marking column, sets the overall tokens (the number of the first
  // row, then further rows added by "Add") and the percentages (one per listed place, p0 and
  // p1), presses OK; the messages shown. The dialog stays open (and is cancelled) when OK
  // refuses.
  Strings Draw(int p_nColumn, const char* p_pchNumber, const std::vector<const char*>& p_vPercents,
               const std::vector<std::pair<const char*, const char*>>& p_vMoreTokens = {}) {
    Strings l_vShown;
    auto* l_pcDialog = new KR_DLG_RandomMarking(p_nColumn, nullptr);
    korvel_test::TakeShownDialogs();
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      korvel_test::TakeShownDialogs();
      EXPECT_EQ(wxT("AB"), l_pcDialog->GetColorSetChoice()->GetStringSelection());
      wxGrid* l_pcPercents = l_pcDialog->GetPercentGrid();
      EXPECT_EQ(static_cast<int>(p_vPercents.size()), l_pcPercents->GetNumberRows());
      for (size_t l_n = 0; l_n < p_vPercents.size() && static_cast<int>(l_n) < l_pcPercents->GetNumberRows(); ++l_n)
        widgets_test::Type(l_pcPercents, static_cast<int>(l_n), 0, p_vPercents[l_n]);
      widgets_test::Type(l_pcDialog->GetTokenGrid(), 0, 1, p_pchNumber);
      for (const auto& l_rRow : p_vMoreTokens) {
        widgets_test::Press(p_pcShown, 0);
        const int l_nRow = l_pcDialog->GetTokenGrid()->GetNumberRows() - 1;
        widgets_test::Type(l_pcDialog->GetTokenGrid(), l_nRow, 0, l_rRow.first);
        widgets_test::Type(l_pcDialog->GetTokenGrid(), l_nRow, 1, l_rRow.second);
      }
      widgets_test::Press(p_pcShown, wxID_OK);
      l_vShown = widgets_test::Messages();
      if (p_pcShown->IsModal()) widgets_test::Press(p_pcShown, wxID_CANCEL);
    });
    l_pcDialog->ShowModal();
    l_pcDialog->Destroy();
    return l_vShown;
  }

  KR_DS_Netclass* m_pcHybrid = nullptr;
  korvel_test::TableNetclass m_cStochastic{KR_DS_COLSPN_CLASS};
};

// Six tokens (a and b three times each): a place at 100 % gets all of them, one at 50 % three
// drawn from the pool, written as groups of colours with equal counts, ascending. "50%" reads as
// 50; an empty cell keeps the place's marking, "0" empties its pair; unreadable and
// out-of-range percentages are warned about and change nothing.
TEST_F(RandomMarkings, PercentagesDecideWhatEachPlaceDraws) {
  const struct {
    const char* m_pchP0;
    const char* m_pchP1;
    Strings m_vP0;  // null-free expectations; "draw3" stands for any three tokens of the pool
    Strings m_vP1;
    std::vector<const char*> m_vWarnings;
    bool m_bModified;
  } l_aCases[] = {
      {"100", "100", {"a,b|3"}, {"a,b|3"}, {}, true},
      {"50%", "", {"draw3"}, {"b|8"}, {}, true},
      {"0", "", {"|"}, {"b|8"}, {}, true},
      {"abc", "1.5", {"a|9"}, {"b|8"},
       {"There is a place not randomly assigned tokens because the percentage is not specified or wrongly specified.",
        "There is a place not randomly assigned tokens because the percentage is not specified or wrongly specified."},
       false},
      {"101", "-5", {"a|9"}, {"b|8"},
       {"The percentage must be between 0% and 100%.", "The percentage must be between 0% and 100%."}, false},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchP0) + " / " + l_rCase.m_pchP1);
    SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{"a", "9"}});
    SetTable(m_pcP1, KR_DS_CPN_MARKINGLIST, {{"b", "8"}});
    m_pcDoc->Modify(false);
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(Strings{}, Draw(0, "3", {l_rCase.m_pchP0, l_rCase.m_pchP1}));
    const Strings l_vP0 = Cells(m_pcP0, KR_DS_CPN_MARKINGLIST);
    if (l_rCase.m_vP0 == Strings{"draw3"}) {
      // Ascending counts that add up to three, each at most the pool's three of a colour.
      int64_t l_nSum = 0, l_nLast = 0;
      for (const std::string& l_sRow : l_vP0) {
        const int64_t l_nCount = std::stoll(l_sRow.substr(l_sRow.find('|') + 1));
        EXPECT_GT(l_nCount, l_nLast) << l_sRow;
        EXPECT_LE(l_nCount, 3) << l_sRow;
        l_nLast = l_nCount;
        const std::string l_sColours = l_sRow.substr(0, l_sRow.find('|'));
        l_nSum += l_nCount * (l_sColours == "a,b" ? 2 : 1);
        EXPECT_TRUE(l_sColours == "a" || l_sColours == "b" || l_sColours == "a,b") << l_sRow;
      }
      EXPECT_EQ(3, l_nSum);
    } else {
      EXPECT_EQ(l_rCase.m_vP0, l_vP0);
    }
    EXPECT_EQ(l_rCase.m_vP1, Cells(m_pcP1, KR_DS_CPN_MARKINGLIST));
    std::vector<std::string> l_vWarned;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.level == wxLOG_Warning) l_vWarned.push_back(l_rLine.text.substr(l_rLine.text.find(":  ") + 3));
    EXPECT_EQ(Strings(l_rCase.m_vWarnings.begin(), l_rCase.m_vWarnings.end()), l_vWarned);
    EXPECT_EQ(l_rCase.m_bModified, m_pcDoc->IsModified());
  }
}

// A place whose table lacks the marking set's columns is refused before any place is written;
// the number column of a set writes the same pair as its colour column; a pool too large to
// draw from is refused.
TEST_F(RandomMarkings, RefusalsWriteNothing) {
  SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{"a", "9", "b", "1"}});
  SetTable(m_pcP1, KR_DS_CPN_MARKINGLIST, {{"b", "8"}});
  EXPECT_EQ((Strings{"Random marking: The selected column does not exist."}), Draw(2, "3", {"100", "100"}));
  EXPECT_EQ((Strings{"a|9|b|1"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
  EXPECT_EQ((Strings{"b|8"}), Cells(m_pcP1, KR_DS_CPN_MARKINGLIST));
  EXPECT_FALSE(m_pcDoc->IsModified());

  EXPECT_EQ((Strings{"Random marking: There are too many tokens to draw from: at most 10000000 are possible."}),
            Draw(0, "6000000", {"100", "100"}));
  EXPECT_EQ((Strings{"b|8"}), Cells(m_pcP1, KR_DS_CPN_MARKINGLIST));

  EXPECT_EQ(Strings{}, Draw(3, "3", {"100", ""}));
  EXPECT_EQ((Strings{"a|9|a,b|3"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// Token rows add up per colour; a drawn marking with more counts than the table has rows gets
// rows appended, and rows beyond the groups keep other columns but lose this pair.
TEST_F(RandomMarkings, MoreGroupsThanRowsAppendRows) {
  SetTable(m_pcP0, KR_DS_CPN_MARKINGLIST, {{"a", "9"}});
  SetTable(m_pcP1, KR_DS_CPN_MARKINGLIST, {{"a", "1", "x", "1"}, {"b", "1", "y", "2"}, {"a", "1", "z", "3"}});
  EXPECT_EQ(Strings{}, Draw(0, "1", {"100", "100"}, {{"b", "1"}}));
  EXPECT_EQ((Strings{"a|1", "b|2"}), Cells(m_pcP0, KR_DS_CPN_MARKINGLIST));
  EXPECT_EQ((Strings{"a|1|x|1", "b|2|y|2", "||z|3"}), Cells(m_pcP1, KR_DS_CPN_MARKINGLIST));
}

// Choosing another colour set lists that set's places; a net of another class is refused.
TEST_F(RandomMarkings, ColourSetChoiceAndNetClass) {
  auto* l_pcDialog = new KR_DLG_RandomMarking(0, nullptr);
  EXPECT_EQ(2, l_pcDialog->GetPercentGrid()->GetNumberRows());
  EXPECT_EQ(wxT("p0"), l_pcDialog->GetPercentGrid()->GetRowLabelValue(0));
  EXPECT_EQ(wxT("p1"), l_pcDialog->GetPercentGrid()->GetRowLabelValue(1));
  m_pcP1->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Dot"), false);
  wxChoice* l_pcChoice = l_pcDialog->GetColorSetChoice();
  l_pcChoice->SetStringSelection(wxT("Dot"));
  wxCommandEvent l_cEvent(wxEVT_CHOICE, l_pcChoice->GetId());
  l_cEvent.SetEventObject(l_pcChoice);
  l_pcChoice->ProcessWindowEvent(l_cEvent);
  ASSERT_EQ(1, l_pcDialog->GetPercentGrid()->GetNumberRows());
  EXPECT_EQ(wxT("p1"), l_pcDialog->GetPercentGrid()->GetRowLabelValue(0));
  l_pcDialog->Destroy();

  m_pcGraph->SetNetclass(m_pcHybrid);
  korvel_test::TakeShownDialogs();
  l_pcDialog = new KR_DLG_RandomMarking(0, nullptr);
  EXPECT_EQ((Strings{"Random marking: This net class can not be supported."}), widgets_test::Messages());
  EXPECT_EQ(0, l_pcDialog->GetPercentGrid()->GetNumberRows());
  l_pcDialog->Destroy();
}

// Groups of equal counts, ascending; several colours of one count joined by ",", in their
// set's order.
TEST(RandomMarkingGroups, GroupsAscendByCount) {
  const std::map<wxString, int64_t> l_mDrawn{{wxT("a"), 2}, {wxT("b"), 1}, {wxT("c"), 2}, {wxT("d"), 5}};
  const KR_CPN_ColorOrder l_cOrder(std::vector<wxString>{wxT("c"), wxT("b"), wxT("a"), wxT("d")});
  std::vector<std::string> l_v;
  for (const auto& l_rGroup : KR_DLG_RandomMarking::Groups(l_mDrawn, l_cOrder))
    l_v.push_back(l_rGroup.first.utf8_string() + "|" + std::to_string(l_rGroup.second));
  EXPECT_EQ((Strings{"b|1", "c,a|2", "d|5"}), l_v);
}

// The drawn colours are written in their set's order: a range by value (1, 2, ..., 12 rather
// than 1, 10, 11, 12, 2), an enumeration as declared. The set is chosen in the dialog's list.
TEST_F(RandomMarkings, DrawnColoursAreWrittenInTheirSetsOrder) {
  for (const wxChar* l_pchTable : {wxT("ColorsetList"), wxT("VariableList")}) Declarations(l_pchTable)->Clear();
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: N | int | 1-12\n"
                                                           "colorset: Z | enum | pear,apple,fig\n")));
  std::string l_sNumbers;
  for (int l_n = 1; l_n <= 12; ++l_n) l_sNumbers += (l_n > 1 ? "," : "") + std::to_string(l_n);
  const struct {
    KR_DS_Node* m_pcPlace;
    const wxChar* m_pchSet;
    std::string m_sRow;
  } l_aCases[] = {{m_pcP0, wxT("N"), l_sNumbers + "|1"}, {m_pcP1, wxT("Z"), "pear,apple,fig|1"}};
  for (const auto& l_rCase : l_aCases) l_rCase.m_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(l_rCase.m_pchSet, false);
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchSet).utf8_string());
    auto* l_pcDialog = new KR_DLG_RandomMarking(0, nullptr);
    korvel_test::TakeShownDialogs();
    Strings l_vShown;
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      korvel_test::TakeShownDialogs();
      wxChoice* l_pcSets = l_pcDialog->GetColorSetChoice();
      ASSERT_TRUE(l_pcSets->SetStringSelection(l_rCase.m_pchSet));
      wxCommandEvent l_cChosen(wxEVT_CHOICE, l_pcSets->GetId());
      l_cChosen.SetEventObject(l_pcSets);
      l_cChosen.SetInt(l_pcSets->GetSelection());
      l_pcSets->GetEventHandler()->ProcessEvent(l_cChosen);
      wxGrid* l_pcPercents = l_pcDialog->GetPercentGrid();
      ASSERT_EQ(1, l_pcPercents->GetNumberRows());
      widgets_test::Type(l_pcPercents, 0, 0, "100");
      widgets_test::Press(p_pcShown, wxID_OK);
      l_vShown = widgets_test::Messages();
      if (p_pcShown->IsModal()) widgets_test::Press(p_pcShown, wxID_CANCEL);
    });
    l_pcDialog->ShowModal();
    l_pcDialog->Destroy();
    EXPECT_EQ(Strings{}, l_vShown);
    EXPECT_EQ(Strings{l_rCase.m_sRow}, Cells(l_rCase.m_pcPlace, KR_DS_CPN_MARKINGLIST));
  }
}
