// The node selection dialog on a hybrid net opened in the running program: names chosen by a
// pattern as the user types, moved by hand, the node kind switch, the initial lists from a view,
// and what "Save" writes (positions, node colours in position order, renamed nodes dropped).
#include <wx/brush.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/simulation/KR_DLG_PlacesSelection.h"
#include "test_simdialog_fixture.h"

using korvel_test::Press;

namespace {

// Works the node selection dialog through its controls and reads back its two lists and the curve
// table of the view. The fixture renames the nodes of an example net so that names and positions
// are known, and creates one view which the dialogs of a test share. A dialog is built from that
// view, so a test changes the view first and then calls Dialog, and only Ok writes back to it. The
// left list holds the names still available, the right one the selected names, and their order is
// part of what is checked. The last test needs no example net and builds small graphs of its own.
std::vector<std::string> Names(wxListBox* p_pcList) {
  std::vector<std::string> l_vNames;
  for (const wxString& l_sName : p_pcList->GetStrings()) l_vNames.push_back(l_sName.utf8_string());
  return l_vNames;
}


}  // namespace

// Owns at most one dialog at a time and keeps the view and the renamed nodes at hand. The dialog
// refers to the view, so it has to go before the graph does.
class PlacesSelectionTest : public SimDialogTest {
 protected:
  // The hybrid example with its nodes renamed: places in position order pC (continuous), pA,
  // pB10; transitions tI (immediate), tD (deterministic), tS (scheduled), tC1, tC2 (continuous).
  void SetUp() override {
    SimDialogTest::SetUp();
    Open("tank_with_valve.hpn");
    const std::pair<const wxChar*, std::vector<const wxChar*>> l_aNames[] = {
        {wxT("Place"), {wxT("pA"), wxT("pB10")}},
        {wxT("Place, Continuous"), {wxT("pC")}},
        {wxT("Immediate Transition"), {wxT("tI")}},
        {wxT("Deterministic Transition"), {wxT("tD")}},
        {wxT("Scheduled Transition"), {wxT("tS")}},
        {wxT("Transition, Continuous"), {wxT("tC1"), wxT("tC2")}}};
    for (const auto& l_class : l_aNames) {
      // Counts anew for each node class, because the names are listed per class.
      size_t l_n = 0;
      for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(l_class.first)->GetElements()) {
        // The checked access throws if a class has more nodes than names here, so a changed
        // example net is noticed at once.
        l_pcNode->GetAttribute(wxT("Name"))->SetValueString(l_class.second.at(l_n++), true);
        // Keyed by the new name, so that a test can reach a node's graphics without searching the
        // graph.
        m_mNodes[l_pcNode->GetAttribute(wxT("Name"))->GetValueString()] = l_pcNode;
      }
    }
    m_pcView = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT)->NewElement(1);
    m_pcView->GetAttribute(wxT("Name"))->SetValueString(wxT("V"), true);
  }
  void TearDown() override {
    // Runs before the base class tears down, while the view the dialog was built from still
    // exists.
    delete m_pcDialog;
    m_pcDialog = nullptr;
    SimDialogTest::TearDown();
  }
  KR_DLG_PlacesSelection* Dialog() {
    // Deletes the dialog of an earlier call, so a pointer returned by that call must not be used
    // afterwards. Deleting null on the first call does nothing.
    delete m_pcDialog;
    m_pcDialog = new KR_DLG_PlacesSelection(m_pcView, nullptr, wxT("Edit"));
    return m_pcDialog;
  }
  // SetValue sends a text event, unlike ChangeValue, so the dialog reacts as if the pattern had
  // been typed.
  void Type(const wxString& p_sPattern) { m_pcDialog->GetPatternField()->SetValue(p_sPattern); }
  void SelectLeft(const wxString& p_sName) {
    // The search is case sensitive; the name must be in the left list for a selection to be made.
    m_pcDialog->GetLeftList()->SetSelection(m_pcDialog->GetLeftList()->FindString(p_sName, true));
  }

  KR_DS_Metadata* m_pcView = nullptr;
  KR_DLG_PlacesSelection* m_pcDialog = nullptr;
  std::map<wxString, KR_DS_Node*> m_mNodes;
};

TEST_F(PlacesSelectionTest, APatternChoosesAsTheUserTypesAndMovesRespectIt) {
  KR_DLG_PlacesSelection* l_pcDialog = Dialog();
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"pC", "pA", "pB10"}));
  EXPECT_EQ(l_pcDialog->GetOutputTypeRadio(), nullptr);  // not a coloured net
  struct Case {
    const wxChar* pattern;
    bool invert;
    std::vector<std::string> left, right;
  };
  // The cases run in sequence, each starting from the lists the one before left behind. After "p"
  // has chosen the three names, "pB" sends pA and pC back to the left. "1" occurs only in pB10, so
  // inverted it chooses the other two. "(p" is no complete regular expression, and the empty
  // pattern moves nothing.
  const Case l_aCases[] = {
      {wxT("p"), false, {}, {"pA", "pB10", "pC"}},
      // Names that leave the right list come after those already on the left.
      {wxT("pB"), false, {"pA", "pC"}, {"pB10"}},
      {wxT("1"), false, {"pA", "pC"}, {"pB10"}},  // anywhere in the name
      {wxT("1"), true, {"pB10"}, {"pA", "pC"}},
      {wxT("(p"), true, {"pB10"}, {"pA", "pC"}},  // half typed: nothing changes
      {wxT(""), true, {"pB10"}, {"pA", "pC"}},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(wxString(l_case.pattern).utf8_string() + (l_case.invert ? " inverted" : ""));
    // Setting a check box from code sends no event, so the flag takes effect with the pattern set
    // right after it.
    l_pcDialog->GetInvertBox()->SetValue(l_case.invert);
    Type(l_case.pattern);
    EXPECT_EQ(Names(l_pcDialog->GetLeftList()), l_case.left);
    EXPECT_EQ(Names(l_pcDialog->GetRightList()), l_case.right);
  }

  l_pcDialog->GetInvertBox()->SetValue(false);
  Type(wxT("pB"));
  SelectLeft(wxT("pA"));
  Press(l_pcDialog, 1);  // ">" of a name the pattern does not choose: it comes back left
  // The left list was pA, pC. Moving pA to the right and having it sent back appends it, so the
  // order is now pC, pA.
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"pC", "pA"}));
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), std::vector<std::string>{"pB10"});
  Press(l_pcDialog, 3);  // ">>" ignores the pattern
  EXPECT_TRUE(Names(l_pcDialog->GetLeftList()).empty());
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), (std::vector<std::string>{"pA", "pB10", "pC"}));
  Press(l_pcDialog, 4);  // "<<" restores the pools, then the pattern chooses again
  // Had the lists only been emptied back, pA would come first as in the right list; the restored
  // pool has position order, pC, pA, pB10, of which the pattern then takes pB10.
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"pC", "pA"}));
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), std::vector<std::string>{"pB10"});

  Type(wxT(""));
  SelectLeft(wxT("pA"));
  Press(l_pcDialog, 1);
  // With the pattern emptied nothing sends pA back any more, and the right list is in name order.
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), (std::vector<std::string>{"pA", "pB10"}));
  // Index 1 of the right list is pB10, which then returns to the end of the left list.
  l_pcDialog->GetRightList()->SetSelection(1);
  Press(l_pcDialog, 2);  // "<"
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"pC", "pB10"}));
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), std::vector<std::string>{"pA"});

  // The node kind switch drops the selection and relabels the lists.
  l_pcDialog->GetNodeKindRadio()->SetSelection(1);
  // The selection set above sends no event, so the switch is delivered by hand, with the chosen
  // index as its integer.
  wxCommandEvent l_cSwitch(wxEVT_RADIOBOX, 9);
  l_cSwitch.SetInt(1);
  l_pcDialog->ProcessWindowEvent(l_cSwitch);
  EXPECT_TRUE(Names(l_pcDialog->GetRightList()).empty());
  // The transitions follow one another in position order, class after class, not sorted by name.
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"tI", "tD", "tS", "tC1", "tC2"}));
  std::vector<std::string> l_vLabels;
  // The two list frames are recognised by the beginning of their label, since both change with the
  // node kind.
  for (wxWindow* l_pcChild : l_pcDialog->GetChildren())
    if (auto* l_pcBox = dynamic_cast<wxStaticBox*>(l_pcChild))
      if (l_pcBox->GetLabel().StartsWith(wxT("The "))) l_vLabels.push_back(l_pcBox->GetLabel().utf8_string());
  EXPECT_EQ(l_vLabels, (std::vector<std::string>{"The overall Transitions", "The selected Transitions"}));
}

TEST_F(PlacesSelectionTest, AViewWithoutPatternShowsItsCurveRowsAndIgnoresThemWithOne) {
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(m_pcView);
  // The rows are neither in name nor in position order, so the right list shows that it takes them
  // as they stand. Position 2 belongs to pB10 and 0 to pC, and these two leave the left list.
  for (const auto& l_row : {std::make_pair(wxT("2"), wxT("pB10")), std::make_pair(wxT("x"), wxT("pA")),
                            std::make_pair(wxT("0"), wxT("pC"))}) {
    const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
    l_pcCurves->SetCell(l_nRow, 0u, l_row.first);
    l_pcCurves->SetCell(l_nRow, 1u, wxT("Unfolded"));
    l_pcCurves->SetCell(l_nRow, 6u, l_row.second);
  }
  KR_DLG_PlacesSelection* l_pcDialog = Dialog();
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), (std::vector<std::string>{"pB10", "pA", "pC"}));
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), std::vector<std::string>{"pA"});  // its position is no number

  // Only pA contains a capital A, so the pattern alone decides, and the three rows that are still
  // in the table play no part.
  m_pcView->GetAttribute(wxT("RegEx"))->SetValueString(wxT("A"), true);
  // The pattern is read from the view when a dialog is built, so a new one is needed.
  l_pcDialog = Dialog();
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), std::vector<std::string>{"pA"});
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"pC", "pB10"}));
}

TEST_F(PlacesSelectionTest, SaveWritesOneRowPerCurveWithNodeColoursInPositionOrderAndDropsGoneNodes) {
  // Changes the brush of the node's first graphic; the expected rows below carry this red for tD
  // and the blue for tC2.
  m_mNodes[wxT("tD")]->GetGraphics()->front()->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxRED));
  m_mNodes[wxT("tC2")]->GetGraphics()->front()->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxBLUE));
  // Makes the dialog open with transitions instead of places.
  m_pcView->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Transition"), true);
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(m_pcView);
  // A row for a name the net no longer has. Its position 1 is valid and belongs to tD, so the row
  // can be recognised as outdated only by its name.
  const unsigned l_nStale = l_pcCurves->AppendEmptyRow();
  l_pcCurves->SetCell(l_nStale, 0u, wxT("1"));
  l_pcCurves->SetCell(l_nStale, 1u, wxT("Unfolded"));
  l_pcCurves->SetCell(l_nStale, 6u, wxT("tOld"));

  KR_DLG_PlacesSelection* l_pcDialog = Dialog();
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), std::vector<std::string>{"tOld"});
  l_pcDialog->GetNameField()->SetValue(wxT("Transitions"));
  l_pcDialog->GetNodeColourBox()->SetValue(true);
  Press(l_pcDialog, 3);  // ">>"
  // Starts before Ok is pressed, because the dropped name is logged while saving.
  korvel_test::LogCapture l_cLog;
  // The saved rows are in name order, but each keeps the position of its node: tC1 comes first
  // with 3, tD third with 1. Colours have to follow the position, so tD gets its red although it
  // is not the second row.
  Press(l_pcDialog, wxID_OK);
  EXPECT_EQ(l_pcDialog->GetReturnCode(), wxID_OK);
  EXPECT_TRUE(l_cLog.Contains("tOld"));
  // Rows in name order without the gone "tOld"; the node colour of each row's position (the
  // immediate and scheduled kinds are drawn black and grey), else the palette entry of the row.
  EXPECT_EQ(korvel_test::CurveRows(m_pcView), (std::vector<std::string>{"3|Unfolded|1|#FF0000|-1|-1|tC1",
                                                      "4|Unfolded|1|#0000FF|-1|-1|tC2",
                                                      "1|Unfolded|1|#FF0000|-1|-1|tD",
                                                      "0|Unfolded|1|#000000|-1|-1|tI",
                                                      "2|Unfolded|1|#7D7D7D|-1|-1|tS"}));
  EXPECT_EQ(m_pcView->GetAttribute(wxT("Name"))->GetValueString(), wxT("Transitions"));
  EXPECT_EQ(m_pcView->GetAttribute(wxT("NodeColour"))->GetValueString(), wxT("1"));
  EXPECT_EQ(m_pcView->GetAttribute(wxT("Nodeclass"))->GetValueString(), wxT("Transition"));

  // Cancel writes nothing.
  const std::vector<std::string> l_vSaved = korvel_test::CurveRows(m_pcView);
  l_pcDialog = Dialog();
  // Empties the selection and then changes the name, so a Cancel that wrote anything would alter
  // the rows or the name checked below.
  Press(l_pcDialog, 4);
  l_pcDialog->GetNameField()->SetValue(wxT("changed"));
  Press(l_pcDialog, wxID_CANCEL);
  EXPECT_EQ(korvel_test::CurveRows(m_pcView), l_vSaved);
  EXPECT_EQ(m_pcView->GetAttribute(wxT("Name"))->GetValueString(), wxT("Transitions"));
}

TEST(PlacesSelectionLayout, ColouredNetsGetTheOutputTypesAndTheDirectVariantNamesItsFirstOneUnColored) {
  struct Case {
    const wxChar* netclass;
    bool direct;
    const char* firstType;  // empty: no output type radio box
  };
  for (const Case& l_case : {Case{wxT("Continuous Petri Net"), false, ""},
                             Case{wxT("Colored Continuous Petri Net"), false, "Unfolded"},
                             Case{wxT("Colored Continuous Petri Net"), true, "UnColored"}}) {
    SCOPED_TRACE(wxString(l_case.netclass).utf8_string() + (l_case.direct ? " direct" : ""));
    // The net class, the graph and the dialog are destroyed in reverse order of declaration, so
    // the dialog goes first while its view still exists.
    KR_DS_ContinuousPed l_cNetclass(l_case.netclass);
    KR_DS_Graph l_cGraph(&l_cNetclass);
    KR_DS_Metadata* l_pcView = l_cGraph.GetMetadataclass(KR_DS_META_PLOT)->NewElement(1);
    std::unique_ptr<KR_DLG_PlacesSelection> l_pcDialog(
        l_case.direct ? new KR_DLG_DPlacesSelection(l_pcView, nullptr, wxT("Edit"))
                      : new KR_DLG_PlacesSelection(l_pcView, nullptr, wxT("Edit")));
    wxRadioBox* l_pcTypes = l_pcDialog->GetOutputTypeRadio();
    // A net without colours has no radio box; the empty text then stands for its absence and
    // matches the first case.
    EXPECT_EQ(l_pcTypes ? l_pcTypes->GetString(0).utf8_string() : std::string(), l_case.firstType);
    // The "Advanced:" control and the output type box appear together or not at all.
    EXPECT_EQ(l_pcDialog->FindWindow(7) != nullptr, l_pcTypes != nullptr);  // "Advanced:"
    // The class name comes from the run-time class information of wxWidgets, so the direct variant
    // must declare its own; otherwise the name of its base would be returned.
    EXPECT_STREQ(l_pcDialog->GetClassInfo()->GetClassName(),
                 l_case.direct ? wxT("KR_DLG_DPlacesSelection") : wxT("KR_DLG_PlacesSelection"));
  }
}
