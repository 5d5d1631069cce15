// The coloured token game started from the net's menu, a click on a transition whose output
// names variables no input binds: in a tuple, in a sum of tuples, and in a sum of tuples whose
// components are of two sets; without an input arc and with one whose place holds a token. The
// binding dialogue lists a binding for every firing of the variables' colours, in the sets'
// order, and the chosen one gives its tokens. The bindings are written here from the
// declarations.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../../export/ColExportFixture.h"
#include "../../../export/ConversionNets.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "TimerTick.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace coloured_game_bindings_test {

const wxChar* const DECLARATIONS = wxT(R"(
    colorset: Dot | dot | dot
    colorset: E | enum | a,b,c
    colorset: I | int | 1-2
    compound: EE | product | E,E
    compound: IE | product | I,E
    variable: e | E
    variable: f | E
    variable: x | I
    variable: y | I
)");

// One token of each tuple, as "colour:count" joined by ";" in the colours' text order.
std::string Tokens(const std::vector<std::string>& p_vTuples) {
  std::map<std::string, int> l_mCounts;
  for (const std::string& l_rsTuple : p_vTuples) ++l_mCounts[l_rsTuple];
  std::string l_s;
  for (const auto& l_rEntry : l_mCounts) l_s += (l_s.empty() ? "" : ";") + l_rEntry.first + ":" + std::to_string(l_rEntry.second);
  return l_s;
}

// What the game must offer for one output: every assignment of the variables in the order of
// their sets (the variables by name), an assignment whose tokens an earlier one gives already
// left out; the tokens of each.
struct Offer {
  std::vector<std::string> m_vTexts;
  std::vector<std::string> m_vTokens;
  void Add(const std::string& p_sText, const std::vector<std::string>& p_vTuples) {
    const std::string l_sTokens = Tokens(p_vTuples);
    for (const std::string& l_rsSeen : m_vTokens)
      if (l_rsSeen == l_sTokens) return;
    m_vTexts.push_back(p_sText);
    m_vTokens.push_back(l_sTokens);
  }
};

Offer Expected(const std::string& p_sOutput) {
  const std::vector<std::string> l_vE = {"a", "b", "c"}, l_vI = {"1", "2"};
  Offer l_cOffer;
  if (p_sOutput == "(x,e)++(y,f)") {
    for (const std::string& e : l_vE)
      for (const std::string& f : l_vE)
        for (const std::string& x : l_vI)
          for (const std::string& y : l_vI)
            l_cOffer.Add("e = " + e + ";f = " + f + ";x = " + x + ";y = " + y + ";",
                         {"(" + x + "," + e + ")", "(" + y + "," + f + ")"});
    return l_cOffer;
  }
  for (const std::string& e : l_vE)
    for (const std::string& f : l_vE) {
      std::vector<std::string> l_vTuples = {"(" + e + "," + f + ")"};
      if (p_sOutput == "(e,f)++(f,e)") l_vTuples.push_back("(" + f + "," + e + ")");
      l_cOffer.Add("e = " + e + ";f = " + f + ";", l_vTuples);
    }
  return l_cOffer;
}

class ColouredGameBindings : public ColExportTest {
 protected:
  static KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxChar* p_pchName) {
    return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_pchName));
  }
  // The rows of the place's marking table as "colour:count", joined by ";".
  static std::string Rows(KR_DS_Node* p_pcPlace) {
    KR_DS_ColListAttribute* l_pcRows = Table(p_pcPlace, wxT("MarkingList"));
    std::string l_s;
    for (unsigned l_nRow = 0; l_pcRows && l_nRow < l_pcRows->GetRowCount(); ++l_nRow)
      if (!l_pcRows->GetCell(l_nRow, 0).empty())
        l_s += (l_s.empty() ? "" : ";") + l_pcRows->GetCell(l_nRow, 0).utf8_string() + ":" +
               l_pcRows->GetCell(l_nRow, 1).utf8_string();
    return l_s;
  }
};

}  // namespace coloured_game_bindings_test

using namespace coloured_game_bindings_test;

TEST_F(ColouredGameBindings, AClickOffersEveryColourOfTheVariablesNoInputBinds) {
  ASSERT_TRUE(Start({}));
  const struct {
    const char* m_pchOutput;
    const char* m_pchSet;
    bool m_bInput;
  } l_aCases[] = {
      {"(e,f)++(f,e)", "EE", false}, {"(e,f)++(f,e)", "EE", true}, {"(e,f)", "EE", false},
      {"(e,f)", "EE", true},         {"(x,e)++(y,f)", "IE", false}, {"(x,e)++(y,f)", "IE", true},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchOutput) + (l_rCase.m_bInput ? " with an input" : " without an input"));
    KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    ASSERT_TRUE(korvel_test::FillAllDeclarations(l_pcGraph, DECLARATIONS));
    conversion_test::NetBuilder b(l_pcGraph);
    KR_DS_Node* l_pcPairs = b.Node(wxT("Place"), wxT("pairs"));
    l_pcPairs->GetAttribute(wxT("Colorset"))->SetValueString(wxString::FromUTF8(l_rCase.m_pchSet), false);
    Table(l_pcPairs, wxT("MarkingList"))->Clear();
    KR_DS_Node* l_pcMake = b.Node(wxT("Transition"), wxT("make"));
    Table(b.Edge(wxT("Edge"), wxT("make"), wxT("pairs")), wxT("ExpressionList"))
        ->SetCell(0, 1u, wxString::FromUTF8(l_rCase.m_pchOutput));
    KR_DS_Node* l_pcGo = nullptr;
    if (l_rCase.m_bInput) {
      l_pcGo = b.Node(wxT("Place"), wxT("go"));
      l_pcGo->GetAttribute(wxT("Colorset"))->SetValueString(wxT("Dot"), false);
      KR_DS_ColListAttribute* l_pcMarking = Table(l_pcGo, wxT("MarkingList"));
      l_pcMarking->Clear();
      const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
      l_pcMarking->SetCell(l_nRow, 0u, wxT("dot"));
      l_pcMarking->SetCell(l_nRow, 1u, wxT("1"));
      Table(b.Edge(wxT("Edge"), wxT("go"), wxT("make")), wxT("ExpressionList"))->SetCell(0, 1u, wxT("dot"));
    }
    l_pcDoc->Modify(false);

    KR_GUI_Childframe* l_pcFrame = ViewOf(l_pcDoc)->GetChildframe();
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
    auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, l_pcGame);
    Settle();
    korvel_test::TakeShownDialogs();

    // The click on the transition's shape, as the canvas hands it on; the dialogue answered
    // with its last binding.
    const Offer l_cExpected = Expected(l_rCase.m_pchOutput);
    // Held by the answer too, which a game that shows no dialogue leaves queued.
    auto l_pvOffered = std::make_shared<std::vector<std::string>>();
    korvel_test::PushDialogAction([l_pvOffered](wxDialog* p_pcShown) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_BindingSelection*>(p_pcShown);
      if (!l_pcDialog) {
        ADD_FAILURE() << "not the binding dialogue: " << p_pcShown->GetTitle().utf8_string();
        if (dynamic_cast<wxMessageDialog*>(p_pcShown))
          korvel_test::AnswerMessageDialog(p_pcShown, wxID_OK);
        else
          p_pcShown->EndModal(wxID_CANCEL);
        return;
      }
      wxListCtrl* l_pcList = l_pcDialog->GetList();
      for (long l_nRow = 0; l_nRow < l_pcList->GetItemCount(); ++l_nRow)
        l_pvOffered->push_back(l_pcList->GetItemText(l_nRow, 1).utf8_string());
      l_pcList->SetItemState(l_pcList->GetItemCount() - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    KR_Graphic* l_pcShape = l_pcMake->GetGraphics()->front();
    ASSERT_NE(nullptr, l_pcShape->GetPrimitive());
    l_pcShape->GetPrimitive()->GetEventHandler()->OnLeftClick(l_pcShape->GetPosX(), l_pcShape->GetPosY(), 0, 0);
    wxTimerEvent l_cTick = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 1000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
    ASSERT_FALSE(l_pcGame->IsTimerRunning());
    std::string l_sShown;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      l_sShown += l_rShown.title + ": " + l_rShown.message + "\n";
    EXPECT_EQ("Binding selection: \n", l_sShown);
    EXPECT_EQ(l_cExpected.m_vTexts, *l_pvOffered);
    // The last binding's tokens are given; the input's token is taken.
    EXPECT_EQ(l_cExpected.m_vTokens.back(), Rows(l_pcPairs));
    if (l_pcGo) EXPECT_EQ("", Rows(l_pcGo));

    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
    EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
    l_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
  }
}
