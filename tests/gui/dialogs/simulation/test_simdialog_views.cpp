// The simulation dialog's views and curve tables on a net opened in the running program: the
// default view, adding, renaming and removing views with their refusals, and curve rows made
// from a view's expression, coloured and loaded into a result viewer.
#include <wx/listbox.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/viewers/KR_DS_TableViewer.h"
#include "test_simdialog_fixture.h"
#include "test_viewer_fixture.h"

using korvel_test::Press;
using korvel_test::Captions;
using korvel_test::TestSimDialog;

namespace {

// Reads an attribute as text, so flags are compared as "1" and "0". The view must have the
// attribute, because the result of the lookup is used unchecked.
wxString Value(KR_DS_Metadata* p_pcView, const wxString& p_sKey) {
  return p_pcView->GetAttribute(p_sKey)->GetValueString();
}


// Appends one curve row and fills its columns from the left; columns without a given cell stay as
// AppendEmptyRow made them. The first cell is the position of the node and the seventh its name.
void AddRow(KR_DS_Metadata* p_pcView, const std::vector<wxString>& p_asCells) {
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(p_pcView);
  const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
  for (unsigned l_nCol = 0; l_nCol < p_asCells.size(); ++l_nCol) l_pcCurves->SetCell(l_nRow, l_nCol, p_asCells[l_nCol]);
}

// The selected rows of a multiple-selection list.
std::vector<int> Selected(wxListBox* p_pcList) {
  // wxListBox reports a multiple selection through an array of its own type. The copy into a
  // vector lets the tests compare it with a plain list of rows.
  wxArrayInt l_anRows;
  p_pcList->GetSelections(l_anRows);
  return std::vector<int>(l_anRows.begin(), l_anRows.end());
}

}  // namespace

// Looks at the views from two sides, through the net with Plots and through the list box with
// Listed, so that the tests can check that both agree.
class SimViewsTest : public SimDialogTest {
 protected:
  // Opens the example and a shown dialog on it, with the views settled.
  TestSimDialog* OpenDialog() {
    // Works on m_pcGraph, so a test has to call Open before it calls this.
    auto* l_pcDialog = new TestSimDialog(m_pcGraph);
    l_pcDialog->Show();
    Settle();
    // A net without views has just been given its default view, and the flags of the current view
    // have been settled. Clearing the modified flag and the recorded dialogs only now makes later
    // checks speak of the test's own actions.
    m_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
    return l_pcDialog;
  }
  KR_DS_Metadataclass* Plots() { return m_pcGraph->GetMetadataclass(KR_DS_META_PLOT); }
  std::vector<std::string> Listed(TestSimDialog* p_pcDialog) {
    std::vector<std::string> l_vNames;
    for (const wxString& l_sName : p_pcDialog->m_pcViewsListBox->GetStrings()) l_vNames.push_back(l_sName.utf8_string());
    return l_vNames;
  }
};

// Builds the dialog by hand, because OpenDialog clears the modified flag and would hide what the
// last check is about.
TEST_F(SimViewsTest, ANetWithoutViewsGetsOneCurrentDefaultViewAndStaysUnmodified) {
  Open();
  ASSERT_TRUE(Plots()->GetElements()->empty());
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  l_pcDialog->Show();
  Settle();
  // Asserted and not just expected, since front() below needs an element.
  ASSERT_EQ(Plots()->GetElements()->size(), 1u);
  KR_DS_Metadata* l_pcView = Plots()->GetElements()->front();
  EXPECT_EQ(l_pcDialog->GetCurrentView(), l_pcView);
  EXPECT_EQ(Value(l_pcView, wxT("Name")), wxT("Default View"));
  EXPECT_EQ(Value(l_pcView, wxT("ViewTitle")), wxT("Default View"));
  EXPECT_EQ(Value(l_pcView, wxT("IsCurrent")), wxT("1"));
  EXPECT_EQ(Listed(l_pcDialog), std::vector<std::string>{"Default View"});
  EXPECT_EQ(Selected(l_pcDialog->m_pcViewsListBox), std::vector<int>{0});
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// The last view flagged as current wins, and without a flag the first one does. The flags 1, 0, 1
// give view 2, and 0, 0, 0 give view 0. Afterwards exactly one view carries the flag, so the
// choice is written back to the net.
TEST_F(SimViewsTest, TheCurrentViewIsSettledFromTheNet) {
  Open();
  std::vector<KR_DS_Metadata*> l_apcViews;
  for (int l_n = 0; l_n < 3; ++l_n) {
    l_apcViews.push_back(Plots()->NewElement(1));
    l_apcViews.back()->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("V%d"), l_n), true);
  }
  // Which views say "IsCurrent" "1" -> the one that ends current and selected.
  struct Case {
    std::vector<const wxChar*> flags;
    size_t current;
  };
  for (const Case& l_case : {Case{{wxT("0"), wxT("0"), wxT("0")}, 0}, Case{{wxT("0"), wxT("1"), wxT("0")}, 1},
                             Case{{wxT("1"), wxT("0"), wxT("1")}, 2}}) {
    SCOPED_TRACE(l_case.current);
    // The previous dialog has rewritten these flags, so they are set anew for every case.
    for (size_t l_n = 0; l_n < l_apcViews.size(); ++l_n)
      l_apcViews[l_n]->GetAttribute(wxT("IsCurrent"))->SetValueString(l_case.flags[l_n], true);
    TestSimDialog* l_pcDialog = OpenDialog();
    EXPECT_EQ(l_pcDialog->GetCurrentView(), l_apcViews[l_case.current]);
    EXPECT_EQ(Selected(l_pcDialog->m_pcViewsListBox), std::vector<int>{int(l_case.current)});
    EXPECT_EQ(Listed(l_pcDialog), (std::vector<std::string>{"V0", "V1", "V2"}));
    for (size_t l_n = 0; l_n < l_apcViews.size(); ++l_n)
      EXPECT_EQ(Value(l_apcViews[l_n], wxT("IsCurrent")), l_n == l_case.current ? wxT("1") : wxT("0")) << l_n;
    // The old dialog has to be gone before the next case changes the flags, so that a single
    // dialog works on the views at a time.
    l_pcDialog->Destroy();
    Flush();
  }
}

// Covers the prompt first and then AddView directly, which takes the name as an argument and
// returns false where the prompt would show an error.
TEST_F(SimViewsTest, AddingRefusesEmptyAndTakenNamesAndMakesTheNewViewCurrent) {
  Open();
  TestSimDialog* l_pcDialog = OpenDialog();
  KR_DS_Metadata* l_pcDefault = l_pcDialog->GetCurrentView();

  // The prompt hands back its text unchanged: the empty start is refused, then Cancel.
  korvel_test::PushDialogAnswer(wxID_OK);
  // The first OK closes the prompt and the second the error box. The repeated prompt finds no
  // prepared answer left and ends as cancelled, which leaves the loop.
  korvel_test::PushDialogAnswer(wxID_OK);
  Press(l_pcDialog, KR_ID_BUTTON_ADD_VIEW);
  EXPECT_EQ(Captions(korvel_test::TakeShownDialogs()),
            (std::vector<std::string>{"Input Text: ",
                                      "Error: Invalid view name. View name can not be empty",
                                      "Input Text: "}));
  EXPECT_EQ(Plots()->GetElements()->size(), 1u);
  EXPECT_FALSE(m_pcDoc->IsModified());

  EXPECT_TRUE(l_pcDialog->AddView(wxT("A")));
  EXPECT_FALSE(l_pcDialog->AddView(wxT("A")));
  EXPECT_EQ(l_pcDialog->CheckViewName(wxT("A")), wxT("Invalid view name. A view with this name already exists"));
  EXPECT_TRUE(l_pcDialog->AddView(wxT("a")));  // names are case-sensitive
  EXPECT_EQ(Plots()->GetElements()->size(), 3u);
  // Checked for null because the helper Value uses the pointer as it is.
  KR_DS_Metadata* l_pcA = l_pcDialog->FindView(wxT("A"));
  ASSERT_NE(l_pcA, nullptr);
  EXPECT_EQ(l_pcDialog->FindView(wxT("default view")), nullptr);
  EXPECT_EQ(l_pcDialog->FindView(wxT("Default View")), l_pcDefault);
  // "A" became current when it was added and had to hand over to "a", so both earlier views must
  // show "0" below.
  EXPECT_EQ(l_pcDialog->GetCurrentView(), l_pcDialog->FindView(wxT("a")));
  EXPECT_EQ(Value(l_pcA, wxT("IsCurrent")), wxT("0"));
  EXPECT_EQ(Value(l_pcDefault, wxT("IsCurrent")), wxT("0"));
  EXPECT_EQ(Value(l_pcA, wxT("ViewTitle")), wxT("A"));
  EXPECT_EQ(Listed(l_pcDialog), (std::vector<std::string>{"Default View", "A", "a"}));
  EXPECT_EQ(Selected(l_pcDialog->m_pcViewsListBox), std::vector<int>{2});
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// What protects a view is being the last one, not its name: "Default View" is refused here while
// it stands alone, but is removed further down once another view remains.
TEST_F(SimViewsTest, RenamingAndRemovingKeepOneViewAndTellTheUserWhy) {
  Open();
  TestSimDialog* l_pcDialog = OpenDialog();
  wxListBox* l_pcList = l_pcDialog->m_pcViewsListBox;

  // One view: neither renamed nor removed, and said so.
  l_pcList->SetSelection(0);
  // Both buttons are pressed before the messages are taken, so the list below also checks their
  // order.
  Press(l_pcDialog, KR_ID_BUTTON_RENAME_VIEW);
  Press(l_pcDialog, KR_ID_BUTTON_REMOVE_VIEWS);
  EXPECT_EQ(Captions(korvel_test::TakeShownDialogs()),
            (std::vector<std::string>{"Error: Can not rename default view.", "Error: Can not remove default view."}));
  EXPECT_EQ(Plots()->GetElements()->size(), 1u);
  EXPECT_FALSE(m_pcDoc->IsModified());  // nothing was removed, nothing changed

  // With more than one view in the net, renaming and removing are allowed.
  ASSERT_TRUE(l_pcDialog->AddView(wxT("B")));
  ASSERT_TRUE(l_pcDialog->AddView(wxT("C")));
  // Renaming to its own name is refused in the prompt loop.
  l_pcList->DeselectAll();
  // Adding a view selects it, and the list allows several selections. Without the DeselectAll
  // before, "C" would stay selected beside "B" and the rename would be refused for another reason.
  l_pcList->SetStringSelection(wxT("B"));
  // The prompt starts with the present name and hands it back unchanged, so "B" collides with
  // itself.
  korvel_test::PushDialogAnswer(wxID_OK);
  Press(l_pcDialog, KR_ID_BUTTON_RENAME_VIEW);
  EXPECT_EQ(Captions(korvel_test::TakeShownDialogs()),
            (std::vector<std::string>{"Input Text: ",
                                      "Error: Invalid view name. A view with this name already exists",
                                      "Input Text: "}));
  KR_DS_Metadata* l_pcB = l_pcDialog->FindView(wxT("B"));
  EXPECT_TRUE(l_pcDialog->RenameView(l_pcB, wxT("B2")));
  // The title follows the name, and the view is still the same object, so the pointer found before
  // the rename stays good.
  EXPECT_EQ(Value(l_pcB, wxT("ViewTitle")), wxT("B2"));
  EXPECT_EQ(Listed(l_pcDialog), (std::vector<std::string>{"Default View", "B2", "C"}));
  // Two selected views: prompt-free message for a rename, both gone on remove.
  l_pcList->DeselectAll();
  l_pcList->SetSelection(0);
  // In a multiple-selection list this adds to the selection. Rows 0 and 2 are "Default View" and
  // "C".
  l_pcList->SetSelection(2);
  Press(l_pcDialog, KR_ID_BUTTON_RENAME_VIEW);
  EXPECT_EQ(Captions(korvel_test::TakeShownDialogs()),
            std::vector<std::string>{"Error: Please select one view to rename."});
  // The added views have already modified the net. The flag is cleared so that the removal must
  // set it again.
  m_pcDoc->Modify(false);
  Press(l_pcDialog, KR_ID_BUTTON_REMOVE_VIEWS);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_TRUE(m_pcDoc->IsModified());
  ASSERT_EQ(Plots()->GetElements()->size(), 1u);
  // Only "B2" is left, so it has to be current and selected, now in row 0 instead of row 1.
  EXPECT_EQ(l_pcDialog->GetCurrentView(), l_pcB);
  EXPECT_EQ(Value(l_pcB, wxT("IsCurrent")), wxT("1"));
  EXPECT_EQ(Listed(l_pcDialog), std::vector<std::string>{"B2"});
  EXPECT_EQ(Selected(l_pcList), std::vector<int>{0});
}

// Curve rows refer to a node by its position, so this fixture fixes which name stands at which
// position: 0 is P1, 1 is P2 and 2 is Q1.
class SimCurvesTest : public SimViewsTest {
 protected:
  // The example's three continuous places renamed P1, P2, Q1, in the dialog's node order.
  TestSimDialog* OpenNamed() {
    Open();
    // Names are handed out by position without a check of the index, so there must be at least as
    // many names as places.
    std::vector<wxString> l_asNames{wxT("P1"), wxT("P2"), wxT("Q1")};
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
    size_t l_n = 0;
    for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_asNames[l_n++], true);
      m_apcPlaces.push_back(l_pcPlace);
    }
    TestSimDialog* l_pcDialog = OpenDialog();
    // The dialog matches expressions and corrects curve names against this list, which must have
    // the same order as the places.
    l_pcDialog->m_asPlaceNames = l_asNames;
    return l_pcDialog;
  }
  std::vector<KR_DS_Node*> m_apcPlaces;
};

// CreateViewerDataFromRegex turns the view's expression into curve rows, one per matching name.
// Its return value tells whether the table was empty and could be filled, not whether a name
// matched: the broken expression gives true and no rows.
TEST_F(SimCurvesTest, AnExpressionFillsAnEmptyTableOnlyWithColoursFromThePaletteOrTheNodes) {
  TestSimDialog* l_pcDialog = OpenNamed();
  KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
  // At position 1 the palette gives #00FF00. A red brush on P2 therefore shows whether a row took
  // its colour from the node or from the palette.
  m_apcPlaces[1]->GetGraphics()->front()->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxRED));
  struct Case {
    const wxChar* regex;
    const wxChar* invert;
    const wxChar* nodeColour;
    std::vector<std::string> rows;
  };
  // "1" matches anywhere in a name and so finds P1 and Q1. The palette colour goes by the position
  // of the node, not by the row: Q1 is #0000FF even as the sole row. With node colours on, P2
  // turns from #00FF00 to the red of its brush.
  const Case l_aCases[] = {
      {wxT("P.*"), wxT("0"), wxT("0"),
       {"0|Unfolded|1|#FF0000|-1|-1|P1", "1|Unfolded|1|#00FF00|-1|-1|P2"}},
      {wxT("P.*"), wxT("1"), wxT("0"), {"2|Unfolded|1|#0000FF|-1|-1|Q1"}},
      {wxT("1"), wxT("0"), wxT("0"), {"0|Unfolded|1|#FF0000|-1|-1|P1", "2|Unfolded|1|#0000FF|-1|-1|Q1"}},
      {wxT("Q|P2"), wxT("0"), wxT("1"), {"1|Unfolded|1|#FF0000|-1|-1|P2", "2|Unfolded|1|#0000FF|-1|-1|Q1"}},
      {wxT("(unclosed"), wxT("0"), wxT("0"), {}},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(wxString(l_case.regex).utf8_string() + " invert " + wxString(l_case.invert).utf8_string());
    // Without this the rows of the previous case would block the filling.
    korvel_test::CurveTable(l_pcView)->Clear();
    l_pcView->GetAttribute(wxT("RegEx"))->SetValueString(l_case.regex, true);
    l_pcView->GetAttribute(wxT("RegExInvert"))->SetValueString(l_case.invert, true);
    l_pcView->GetAttribute(wxT("NodeColour"))->SetValueString(l_case.nodeColour, true);
    wxLogNull l_cQuiet;  // the toolkit reports the broken expression
    EXPECT_TRUE(l_pcDialog->CreateViewerDataFromRegex(l_pcView));
    EXPECT_EQ(korvel_test::CurveRows(l_pcView), l_case.rows);
  }
  // A filled table is never extended.
  l_pcView->GetAttribute(wxT("RegEx"))->SetValueString(wxT("P1"), true);
  // The last case left the table empty, so this call fills it with the single row of P1.
  EXPECT_TRUE(l_pcDialog->CreateViewerDataFromRegex(l_pcView));
  const std::vector<std::string> l_vFilled = korvel_test::CurveRows(l_pcView);
  l_pcView->GetAttribute(wxT("RegEx"))->SetValueString(wxT(".*"), true);
  // ".*" would match all three names, yet the one row stays alone and the result is false.
  EXPECT_FALSE(l_pcDialog->CreateViewerDataFromRegex(l_pcView));
  EXPECT_EQ(korvel_test::CurveRows(l_pcView), l_vFilled);
  // An index beyond the palette starts over: 12 gives the same colour as position 2.
  EXPECT_EQ(KR_DLG_Simulation::GetColourString(12), wxT("#0000FF"));
  EXPECT_EQ(KR_DLG_Simulation::GetColourString(9), wxT("#000000"));
  EXPECT_EQ(KR_DLG_Simulation::GetNodeColour(m_apcPlaces[1]), *wxRED);
  EXPECT_EQ(KR_DLG_Simulation::GetNodeColour(nullptr), *wxWHITE);
}

// Six rows go in and two come out. A row needs a valid position and a fitting type; a wrong name
// alone is no reason to drop it, because the position decides and the name is corrected. The
// dropped rows disappear from the view's table in the net, not just from the viewer.
TEST_F(SimCurvesTest, LoadingDropsOnlyTheRowsThatDoNotFitAndCorrectsRenamedNodes) {
  TestSimDialog* l_pcDialog = OpenNamed();
  KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
  // Position 0 is valid, so the outdated name is replaced by P1.
  AddRow(l_pcView, {wxT("0"), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("P_old")});
  // The positions run from 0 to 2, so 7 is too large; the -1 further down is too small, and "abc"
  // is no number.
  AddRow(l_pcView, {wxT("7"), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("gone")});
  AddRow(l_pcView, {wxT("abc"), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("bad")});
  // Position and name are both right here. What rules the row out is "Colored" in place of
  // "Unfolded".
  AddRow(l_pcView, {wxT("1"), wxT("Colored"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("P2")});
  AddRow(l_pcView, {wxT("-1"), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("neg")});
  // Comes after the bad rows to show that loading goes on past them and keeps the other cells as
  // they are.
  AddRow(l_pcView, {wxT("2"), wxT("Unfolded"), wxT("0"), wxT("#123456"), wxT("3"), wxT("-1"), wxT("Q1")});
  // Declared before the viewer that is built on it, so it is destroyed after it.
  viewer_test::ViewerFrame l_cFrame;
  KR_DS_TableViewer l_cViewer(l_cFrame.Frame(), l_cFrame.Sizer());
  wxArrayString l_asNames;
  korvel_test::LogCapture l_cLog;
  EXPECT_TRUE(l_pcDialog->LoadViewerData(&l_cViewer, l_pcView, l_asNames));
  // The names handed back are those of the loaded curves after correction, P1 and not P_old.
  EXPECT_EQ(l_asNames, wxArrayString(2, std::vector<wxString>{wxT("P1"), wxT("Q1")}.data()));
  // The empty colour of the first row stays empty: loading does not give out colours.
  EXPECT_EQ(korvel_test::CurveRows(l_pcView), (std::vector<std::string>{"0|Unfolded|1||-1|-1|P1", "2|Unfolded|0|#123456|3|-1|Q1"}));
  ASSERT_EQ(l_cViewer.GetCurveCount(), 2u);
  // Curves are numbered without gaps, so the node at position 2 is curve 1 in the viewer.
  EXPECT_EQ(l_cViewer.GetCurve(1)->GetName(), wxT("Q1"));
  EXPECT_TRUE(l_cLog.Contains("P_old  P1Name for position (0) is changed to P1"));
  EXPECT_TRUE(l_cLog.Contains("Invalid curve row"));

  // A missing viewer or a missing view is refused by the return value.
  EXPECT_FALSE(l_pcDialog->LoadViewerData(nullptr, l_pcView, l_asNames));
  EXPECT_FALSE(l_pcDialog->LoadViewerData(&l_cViewer, nullptr, l_asNames));
}
