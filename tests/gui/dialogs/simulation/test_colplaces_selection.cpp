// The node selection of coloured simulations: the names of the simulation dialog's unfolding
// (instances, coloured nodes, auxiliary variables), "Advanced:" through the instance ranges,
// what "Save" records, the auxiliary-variable definitions with their check and the place
// chooser, and "Edit Auxilary" reached from a view window after a run.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "ViewFixture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColAuxiliaryVariable.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColColoredPlaceSelection.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColPlacesSelection.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "krsim/Options.h"
#include "krsim/Simulator.h"
#include "test_simdialog_fixture.h"

using korvel_test::Press;

namespace {

// Drives the node selection, the auxiliary-variable definitions and the place chooser with
// synthesised events, then compares their lists, the message boxes and the curve rows saved in a
// view. The first tests run over a hand-made unfolding or bare declarations; the later ones
// simulate a net first, because view windows and screenshots need results. A dialog opened modally
// blocks its caller, so the action that answers it is queued before the click that opens it,
// nested where one dialog opens another. Views and auxiliary definitions live in the net's graph,
// which is where the tests look for what a dialog has stored.
std::vector<std::string> Names(wxListBox* p_pcList) {
  std::vector<std::string> l_vNames;
  for (const wxString& l_sName : p_pcList->GetStrings()) l_vNames.push_back(l_sName.utf8_string());
  return l_vNames;
}

// The blank entry that heads the "Advanced:" choice is kept and appears as an empty string in the
// expected lists.
std::vector<std::string> Entries(wxChoice* p_pcChoice) {
  std::vector<std::string> l_vNames;
  for (const wxString& l_sName : p_pcChoice->GetStrings()) l_vNames.push_back(l_sName.utf8_string());
  return l_vNames;
}

// The position, type and name of every curve row: "position|type|name".
std::vector<std::string> Records(KR_DS_Metadata* p_pcView) {
  std::vector<std::string> l_vRows;
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(p_pcView);
  // The loop condition tests the table pointer first, so a view without a curve table gives an
  // empty list. Cell 0 is the position, cell 1 the output type and cell 6 the name, which makes a
  // row such as "1|Unfolded|P_2".
  for (unsigned l_nRow = 0; l_pcCurves && l_nRow < l_pcCurves->GetRowCount(); ++l_nRow)
    l_vRows.push_back((l_pcCurves->GetCell(l_nRow, 0) + wxT("|") + l_pcCurves->GetCell(l_nRow, 1) + wxT("|") +
                       l_pcCurves->GetCell(l_nRow, 6))
                          .utf8_string());
  return l_vRows;
}

// SetSelection changes the radio box without sending an event, so the event a user's click would
// cause is built here with the same id, index and source. It is handed to the dialog itself, where
// the handler is looked up by the id.
void SendRadio(wxWindow* p_pcDialog, wxRadioBox* p_pcRadio, int p_nSelection) {
  p_pcRadio->SetSelection(p_nSelection);
  wxCommandEvent l_cEvent(wxEVT_RADIOBOX, p_pcRadio->GetId());
  l_cEvent.SetInt(p_nSelection);
  l_cEvent.SetEventObject(p_pcRadio);
  p_pcDialog->ProcessWindowEvent(l_cEvent);
}

// An entry that is not in the list fails the assertion and returns before any event is sent. The
// event starts at the choice and, being a command event, travels up to the dialog that handles it.
void Choose(wxChoice* p_pcChoice, const wxString& p_sEntry) {
  ASSERT_TRUE(p_pcChoice->SetStringSelection(p_sEntry));
  wxCommandEvent l_cEvent(wxEVT_CHOICE, p_pcChoice->GetId());
  l_cEvent.SetInt(p_pcChoice->GetSelection());
  l_cEvent.SetString(p_sEntry);
  l_cEvent.SetEventObject(p_pcChoice);
  p_pcChoice->ProcessWindowEvent(l_cEvent);
}

// Works on lists with multiple selection: the old selection is cleared, then the names are added
// to it one by one. Names are matched with their case and have to be in the list. The order given
// here is lost, since a list box remembers only which rows are selected.
void SelectEntries(wxListBox* p_pcList, const std::vector<wxString>& p_vNames) {
  p_pcList->DeselectAll();
  for (const wxString& l_sName : p_vNames) p_pcList->SetSelection(p_pcList->FindString(l_sName, true));
}

// An unfolding as an engine would leave it: P with the instances P_1 and P_2, "P_x" with
// P_x_1 (its name begins with "P_"), Q with Q_1; the transition t with t_1 and t_2.
KR_DS_ColPN_Unfolding* FakeUnfolding() {
  auto* l_pcUnfolding = new KR_DS_ColPN_Unfolding;
  KR_DS_UnfoldedNet& l_rcNet = l_pcUnfolding->EditUnfolded();
  l_rcNet.m_msPlaceNames = {wxT("P_1"), wxT("P_2"), wxT("P_x_1"), wxT("Q_1")};
  l_rcNet.m_msColoredPlaceNames = {wxT("P"), wxT("P_x"), wxT("Q")};
  // Maps the index of a coloured place to the first and last index of its instances, both
  // inclusive. P is 0 and covers 0 to 1, that is P_1 and P_2; P_x is 1 and covers 2 alone; Q is 2
  // and covers 3. The name lists above must keep this order, or the ranges point at other nodes.
  l_rcNet.m_mnColPlaceIntervals = {{0, {0, 1}}, {1, {2, 2}}, {2, {3, 3}}};
  l_rcNet.m_msTransitionNames = {wxT("t_1"), wxT("t_2")};
  l_rcNet.m_msColoredTransNames = {wxT("t")};
  l_rcNet.m_mnColTransIntervals = {{0, {0, 1}}};
  return l_pcUnfolding;
}

// The coloured stochastic dialog with its auxiliary-variable names settable.
class AuxNamedDialog : public KR_DLG_ColStSimulationResults {
 public:
  using KR_DLG_ColStSimulationResults::KR_DLG_ColStSimulationResults;
  // Fills the inherited name list directly, so the dialog offers auxiliary variables although none
  // is defined in the net and no simulation has run.
  void SetAuxNames(const wxArrayString& p_asNames) { m_asAuxPlaceVariables = p_asNames; }
};

// The definitions sit in a table on the first element of their metadata class. Null is returned
// when the net has no such class, when the class has no element, or when the attribute is not a
// list, so callers assert the result before they use it.
KR_DS_ColListAttribute* AuxTable(KR_DS_Graph* p_pcGraph) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(KR_DS_CPN_AUXILIARVARIABLESCLASS);
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return nullptr;
  return dynamic_cast<KR_DS_ColListAttribute*>(l_pcClass->GetElements()->front()->GetAttribute(wxT("AuxiliaryVariableList")));
}

// Replaces whatever rows the grid holds; with an empty list it leaves the grid without rows.
// DeleteRows is skipped for a grid that is already empty. A row may name fewer cells than the grid
// has columns, and the remaining cells then stay as AppendRows made them.
void FillGrid(wxGrid* p_pcGrid, const std::vector<std::vector<wxString>>& p_vRows) {
  if (p_pcGrid->GetNumberRows() > 0) p_pcGrid->DeleteRows(0, p_pcGrid->GetNumberRows());
  p_pcGrid->AppendRows(int(p_vRows.size()));
  for (size_t l_nRow = 0; l_nRow < p_vRows.size(); ++l_nRow)
    for (size_t l_nCol = 0; l_nCol < p_vRows[l_nRow].size(); ++l_nCol)
      p_pcGrid->SetCellValue(int(l_nRow), int(l_nCol), p_vRows[l_nRow][l_nCol]);
}

// The holder of the graph's unfolding by the built-in engine, as the unfolding dialog runs it.
KR_DS_ColPN_Unfolding* Unfolded(KR_DS_Graph* p_pcGraph) {
  auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcHolder->SetGraph(p_pcGraph);
  l_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_pcHolder->EditSettings().m_nThreadCount = 1;
  // A fatal assertion cannot be used in a function that returns a value, so a failed unfolding is
  // recorded and the holder is still returned. release() hands ownership to the caller, who passes
  // the holder on to a simulation dialog.
  EXPECT_TRUE(l_pcHolder->Start());
  return l_pcHolder.release();
}

// The event goes straight to the grid with the cell's row and column, so no mouse position is
// needed and the grid need not be on the screen. If the click opens a modal dialog, this call
// returns only after that dialog has closed.
void ClickCell(wxGrid* p_pcGrid, int p_nRow, int p_nCol) {
  wxGridEvent l_cEvent(p_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, p_pcGrid, p_nRow, p_nCol);
  p_pcGrid->ProcessWindowEvent(l_cEvent);
}

class ColSelectionTest : public ViewTest {
 protected:
  // The simulation dialogs work on the graph of the open document, so they are closed before the
  // base class takes its own fixture down.
  void TearDown() override {
    CloseSimulationDialogs();
    ViewTest::TearDown();
  }

  // The print shop net under a coloured stochastic dialog over FakeUnfolding, with the
  // auxiliary variables A1 and A2.
  AuxNamedDialog* OpenWithAuxiliaryVariables() {
    // Open has to come first because it provides m_pcGraph. The dialog is made on the heap without
    // a parent, and the test that asked for it ends it with Destroy().
    Open("print_shop.colspn");
    auto* l_pcSimulation = new AuxNamedDialog(m_pcGraph, FakeUnfolding(), nullptr);
    wxArrayString l_asAux;
    l_asAux.Add(wxT("A1"));
    l_asAux.Add(wxT("A2"));
    l_pcSimulation->SetAuxNames(l_asAux);
    return l_pcSimulation;
  }

  // Adds a plot view for places to the open net. The output type is set only if the view has that
  // attribute; a test that needs another type overwrites it afterwards.
  KR_DS_Metadata* NewView(const wxString& p_sName) {
    KR_DS_Metadata* l_pcView = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT)->NewElement(1);
    l_pcView->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
    l_pcView->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Place"), true);
    if (KR_DS_Attribute* l_pcType = l_pcView->GetAttribute(wxT("OutputType")))
      l_pcType->SetValueString(wxT("Unfolded"), true);
    return l_pcView;
  }

  // Declarations and places of every kind the checks tell apart: pI and pI2 over an int set,
  // pE over an enumeration, pG over the product of two int sets, pGG over a product of one set
  // with itself.
  void DeclareCheckNet() {
    ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: CI | int | 1-3\n"
                                                             "colorset: CJ | int | 1-2\n"
                                                             "colorset: CE | enum | red,green\n"
                                                             "compound: CG | product | CI,CJ\n"
                                                             "compound: CGG | product | CI,CI\n")));
    // pI and pI2 share the set CI, so they may be summed together, while pI and pE may not. pG
    // lies over CI and CJ and is accepted by Neighbor2D; pGG, over CI twice, stops the check
    // without a message. The places are added to those the net already has.
    for (const auto& l_place : {std::make_pair(wxT("pI"), wxT("CI")), std::make_pair(wxT("pI2"), wxT("CI")),
                                std::make_pair(wxT("pE"), wxT("CE")), std::make_pair(wxT("pG"), wxT("CG")),
                                std::make_pair(wxT("pGG"), wxT("CGG"))}) {
      KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE)->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_place.first, true);
      l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(l_place.second, true);
    }
  }
};

}  // namespace

// Walks one dialog through all three output types, saves, and opens a second dialog on the same
// view to see what comes back. In this dialog button 1 moves the selected names to the right, 2
// moves them back, and 3 moves the whole left list.
TEST_F(ColSelectionTest, AdvancedTakesExactlyTheNodesInstancesAndSaveRecordsTypesAndPositions) {
  AuxNamedDialog* l_pcSimulation = OpenWithAuxiliaryVariables();
  KR_DS_Metadata* l_pcView = NewView(wxT("V"));
  auto l_pcDialog = std::make_unique<KR_DLG_ColPlacesSelection>(l_pcSimulation, l_pcView, nullptr, wxT("Edit"));
  EXPECT_STREQ(l_pcDialog->GetClassInfo()->GetBaseClassName1(), wxT("KR_DLG_PlacesSelection"));
  wxChoice* l_pcAdvanced = l_pcDialog->GetAdvancedChoice();
  ASSERT_NE(l_pcAdvanced, nullptr);
  EXPECT_EQ(Entries(l_pcAdvanced), (std::vector<std::string>{"", "P", "P_x", "Q"}));
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"P_1", "P_2", "P_x_1", "Q_1"}));

  // P's own two instances, not those of "P_x"; a second choice finds nothing left to move.
  for (int l_nTimes = 0; l_nTimes < 2; ++l_nTimes) {
    // P has the range 0 to 1 in the unfolding, which gives P_1 and P_2. Matching by the prefix
    // "P_" would also take P_x_1, so the expected left list still holds it.
    Choose(l_pcAdvanced, wxT("P"));
    EXPECT_EQ(Names(l_pcDialog->GetRightList()), (std::vector<std::string>{"P_1", "P_2"}));
    EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"P_x_1", "Q_1"}));
  }
  // Other output types keep their lists whatever "Advanced:" chooses; the right list stays.
  SendRadio(l_pcDialog.get(), l_pcDialog->GetOutputTypeRadio(), 1);
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"P", "P_x", "Q"}));
  Choose(l_pcAdvanced, wxT("Q"));
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"P", "P_x", "Q"}));
  SelectEntries(l_pcDialog->GetLeftList(), {wxT("Q")});
  Press(l_pcDialog.get(), 1);
  SendRadio(l_pcDialog.get(), l_pcDialog->GetOutputTypeRadio(), 2);
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"A1", "A2"}));
  SelectEntries(l_pcDialog->GetLeftList(), {wxT("A2")});
  Press(l_pcDialog.get(), 1);
  // The right list mixes the three output types and stands in alphabetical order: A2 comes first
  // although it was moved last.
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), (std::vector<std::string>{"A2", "P_1", "P_2", "Q"}));
  // "<" gives each name back to the pool of its own list.
  SelectEntries(l_pcDialog->GetRightList(), {wxT("P_2"), wxT("Q")});
  // The names go back while the auxiliary variables are shown on the left, so neither P_2 nor Q
  // may appear there. Switching the radio shows where they went: P_2 at the end of the instances,
  // Q among the coloured places.
  Press(l_pcDialog.get(), 2);
  SendRadio(l_pcDialog.get(), l_pcDialog->GetOutputTypeRadio(), 0);
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"P_x_1", "Q_1", "P_2"}));
  SendRadio(l_pcDialog.get(), l_pcDialog->GetOutputTypeRadio(), 1);
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"P", "P_x", "Q"}));
  SelectEntries(l_pcDialog->GetLeftList(), {wxT("Q")});
  Press(l_pcDialog.get(), 1);

  Press(l_pcDialog.get(), wxID_OK);
  // A position counts in the full list of the curve's own type, not in the right list. A2 is 1 in
  // {A1, A2}, P_1 is 0 among the instances, and Q is 2 in {P, P_x, Q}.
  EXPECT_EQ(Records(l_pcView),
            (std::vector<std::string>{"1|Auxiliary variables|A2", "0|Unfolded|P_1", "2|Colored|Q"}));
  // The view has one output type though its curves have three: it takes the one the radio box
  // showed when the dialog was saved, here the coloured one chosen for Q.
  EXPECT_EQ(l_pcView->GetAttribute(wxT("OutputType"))->GetValueString(), wxT("Colored"));

  // The node kind: no plural in the labels, no auxiliary variables, the coloured transitions.
  l_pcDialog = std::make_unique<KR_DLG_ColPlacesSelection>(l_pcSimulation, l_pcView, nullptr, wxT("Edit"));
  EXPECT_EQ(Names(l_pcDialog->GetRightList()), (std::vector<std::string>{"A2", "P_1", "Q"}));
  SendRadio(l_pcDialog.get(), l_pcDialog->GetNodeKindRadio(), 1);
  // Changing the node kind drops the chosen names, because a view holds nodes of one kind and
  // place names mean nothing among transitions.
  EXPECT_TRUE(Names(l_pcDialog->GetRightList()).empty());
  EXPECT_FALSE(l_pcDialog->GetOutputTypeRadio()->IsItemEnabled(2));
  EXPECT_EQ(Entries(l_pcDialog->GetAdvancedChoice()), (std::vector<std::string>{"", "t"}));
  std::vector<std::string> l_vLabels;
  for (wxWindow* l_pcChild : l_pcDialog->GetChildren())
    if (auto* l_pcBox = dynamic_cast<wxStaticBox*>(l_pcChild))
      if (l_pcBox->GetLabel().StartsWith(wxT("The "))) l_vLabels.push_back(l_pcBox->GetLabel().utf8_string());
  EXPECT_EQ(l_vLabels, (std::vector<std::string>{"The overall Transition", "The selected Transition"}));
  // The view was saved as "Colored", so the second dialog opens on that type and the left list
  // shows the coloured transition t, not t_1 and t_2.
  EXPECT_EQ(Names(l_pcDialog->GetLeftList()), (std::vector<std::string>{"t"}));
  SendRadio(l_pcDialog.get(), l_pcDialog->GetOutputTypeRadio(), 0);
  Choose(l_pcDialog->GetAdvancedChoice(), wxT("t"));
  SendRadio(l_pcDialog.get(), l_pcDialog->GetOutputTypeRadio(), 1);
  Press(l_pcDialog.get(), 3);  // ">>"
  korvel_test::LogCapture l_cLog;
  // This name is put into the list box behind the dialog's back and belongs to none of its pools.
  // Saving has to report it in the log and leave it out of the rows, since no position can be
  // found for it. The log capture is created before the press so that it sees the message.
  l_pcDialog->GetRightList()->Append(wxT("gone"));
  Press(l_pcDialog.get(), wxID_OK);
  EXPECT_TRUE(l_cLog.Contains("gone"));
  EXPECT_EQ(Records(l_pcView), (std::vector<std::string>{"0|Colored|t", "0|Unfolded|t_1", "1|Unfolded|t_2"}));
  EXPECT_EQ(l_pcView->GetAttribute(wxT("Nodeclass"))->GetValueString(), wxT("Transition"));
  // The selection dialog was given the simulation dialog, so it goes first.
  l_pcDialog.reset();
  l_pcSimulation->Destroy();
}

// A view stored with each output type: the selection opens on that type with the stored curve
// chosen and taken from its own type's list, and "Save" writes the type's text back letter for
// letter, in the view and in the curve row, with the curve's position in that type's list.
TEST_F(ColSelectionTest, AViewStoredWithEachOutputTypeComesBackAsStored) {
  AuxNamedDialog* l_pcSimulation = OpenWithAuxiliaryVariables();
  // "button" is the radio index the stored type must select, "left" is what remains of that type's
  // list once the stored curve has been taken out of it, and "saved" is the row after saving.
  const struct {
    const char* type;
    int button;
    const char* name;
    std::vector<std::string> left;
    const char* saved;
  } l_aCases[] = {
      {"Unfolded", 0, "P_2", {"P_1", "P_x_1", "Q_1"}, "1|Unfolded|P_2"},
      {"Colored", 1, "Q", {"P", "P_x"}, "2|Colored|Q"},
      {"Auxiliary variables", 2, "A2", {"A1"}, "1|Auxiliary variables|A2"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.type);
    const wxString l_sType = wxString::FromUTF8(l_rCase.type);
    KR_DS_Metadata* l_pcView = NewView(wxT("V"));
    l_pcView->GetAttribute(wxT("OutputType"))->SetValueString(l_sType, true);
    KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(l_pcView);
    ASSERT_NE(l_pcCurves, nullptr);
    const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
    // The stored position 7 lies beyond each of the lists, yet the saved rows carry 1, 2 and 1.
    // Saving therefore finds the position again from the name and does not copy the stored number.
    const wxString l_asCells[] = {wxT("7"), l_sType, wxT("1"), wxT("RED"), wxT("-1"), wxT("-1"),
                                  wxString::FromUTF8(l_rCase.name)};
    for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol) l_pcCurves->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);

    auto l_pcDialog = std::make_unique<KR_DLG_ColPlacesSelection>(l_pcSimulation, l_pcView, nullptr, wxT("Edit"));
    EXPECT_EQ(l_pcDialog->GetOutputTypeRadio()->GetSelection(), l_rCase.button);
    EXPECT_EQ(Names(l_pcDialog->GetRightList()), (std::vector<std::string>{l_rCase.name}));
    EXPECT_EQ(Names(l_pcDialog->GetLeftList()), l_rCase.left);
    Press(l_pcDialog.get(), wxID_OK);
    EXPECT_EQ(l_pcView->GetAttribute(wxT("OutputType"))->GetValueString(), l_sType);
    EXPECT_EQ(Records(l_pcView), (std::vector<std::string>{l_rCase.saved}));
  }
  l_pcSimulation->Destroy();
}

TEST_F(ColSelectionTest, TheDefinitionCheckStopsAtTheFirstBadRowWithItsMessage) {
  Open("print_shop.colspn");
  DeclareCheckNet();
  KR_DLG_ColAuxiliaryVariable l_cDialog(m_pcGraph, nullptr);
  wxGrid* l_pcGrid = l_cDialog.GetGrid();
  FillGrid(l_pcGrid, {});
  // Reading the record of shown dialogs also empties it. This call throws away whatever came
  // before, so that the next one reports the check alone.
  korvel_test::TakeShownDialogs();
  Press(&l_cDialog, KR_DLG_ColAuxiliaryVariable::ID_CHECK);  // no rows: nothing at all
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_TRUE(l_cDialog.GetLastTip().IsEmpty());

  struct Case {
    std::vector<wxString> row;
    const char* message;  // empty: the check stops without a message
  };
  // Each row breaks one rule, in the order name, places, predicate, equal colour sets, neighbour
  // function and boolean result. "nowhere" is no place of the net and gets the same message as a
  // place over another colour set.
  const Case l_aCases[] = {
      {{wxT(""), wxT("pI"), wxT("SUM"), wxT("true")}, "The variable name should not be empty."},
      {{wxT("v"), wxT(""), wxT("SUM"), wxT("true")}, "The selected colored places should not be empty."},
      {{wxT("v"), wxT("pI"), wxT("SUM"), wxT("")}, "Not define a predicate."},
      {{wxT("v"), wxT("pI,pE"), wxT("SUM"), wxT("true")}, "The selected colored places should have an identical color set."},
      {{wxT("v"), wxT("pI,nowhere"), wxT("SUM"), wxT("true")},
       "The selected colored places should have an identical color set."},
      {{wxT("v"), wxT("pI, pI2"), wxT("SUM"), wxT("true")},  // the blank belongs to the name
       "The selected colored places should have an identical color set."},
      {{wxT("v"), wxT("pE"), wxT("SUM"), wxT("Neighbor1D()>1")},
       "The color set of selected places mismatches the function Neighbor(x)"},
      {{wxT("v"), wxT("pI"), wxT("SUM"), wxT("Neighbor2D()>1")},
       "The color set of selected places mismatches the function Neighbor(x,y)"},
      {{wxT("v"), wxT("pGG"), wxT("SUM"), wxT("Neighbor2D()>1")}, ""},
      {{wxT("v"), wxT("pI"), wxT("SUM"), wxT("1+2")}, "predicate should be a boolean expression. "},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.row[1].utf8_string() + " / " + l_case.row[3].utf8_string());
    // A valid row first: the check reaches the bad one.
    FillGrid(l_pcGrid, {{wxT("ok"), wxT("pI,pI2"), wxT("SUM"), wxT("true")}, l_case.row});
    Press(&l_cDialog, KR_DLG_ColAuxiliaryVariable::ID_CHECK);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    // The tip is the sign of success, so it has to stay empty for as long as no check has passed,
    // also where the check stops silently.
    EXPECT_TRUE(l_cDialog.GetLastTip().IsEmpty());
    if (*l_case.message == 0) {
      EXPECT_TRUE(l_vShown.empty());
      continue;
    }
    // Fatal, because the next lines index the first element. Exactly one message also shows that
    // the check stops at the bad row and does not go on to collect others.
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Auxiliary variable definition");
    EXPECT_EQ(l_vShown[0].message, l_case.message);
  }
  // A syntax error names the predicate.
  FillGrid(l_pcGrid, {{wxT("v"), wxT("pI"), wxT("SUM"), wxT("1 +* 2")}});
  Press(&l_cDialog, KR_DLG_ColAuxiliaryVariable::ID_CHECK);
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_NE(l_vShown[0].message.find(" | 1 +* 2"), std::string::npos) << l_vShown[0].message;

  // One row for each accepted form: two places over the same set, a two-dimensional neighbour over
  // the product of CI and CJ, and a one-dimensional neighbour over the integer set CI.
  FillGrid(l_pcGrid, {{wxT("total"), wxT("pI,pI2"), wxT("SUM"), wxT("true")},
                      {wxT("grid"), wxT("pG"), wxT("SUM"), wxT("Neighbor2D()>1")},
                      {wxT("line"), wxT("pI"), wxT("SUM"), wxT("Neighbor1D()=2")}});
  Press(&l_cDialog, KR_DLG_ColAuxiliaryVariable::ID_CHECK);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(l_cDialog.GetLastTip(), wxT("The definitions are correct."));
}

TEST_F(ColSelectionTest, ApplyThenCancelKeepsTheRowsInTheOwnNetAndMarksItsDocument) {
  Open("print_shop.colspn");
  DeclareCheckNet();
  // Clears the flag that adding the places may have set, so that the check for a modified document
  // further down can be put down to the dialog.
  m_pcDoc->Modify(false);
  auto* l_pcDialog = new KR_DLG_ColAuxiliaryVariable(m_pcGraph, nullptr);
  Press(l_pcDialog, KR_DLG_ColAuxiliaryVariable::ID_ADD);
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  ASSERT_EQ(l_pcGrid->GetNumberRows(), 1);
  EXPECT_EQ(l_pcGrid->GetCellValue(0, 2), wxT("SUM"));
  EXPECT_EQ(l_pcGrid->GetCellValue(0, 3), wxT("true"));
  l_pcGrid->SetCellValue(0, 0, wxT("total"));
  l_pcGrid->SetCellValue(0, 1, wxT("pI"));
  Press(l_pcDialog, wxID_APPLY);
  // A second row is added after Apply and then abandoned with Cancel. The table must hold one row
  // afterwards: Cancel drops what came after Apply but does not undo what Apply stored.
  Press(l_pcDialog, KR_DLG_ColAuxiliaryVariable::ID_ADD);
  Press(l_pcDialog, wxID_CANCEL);
  KR_DS_ColListAttribute* l_pcTable = AuxTable(m_pcGraph);
  ASSERT_NE(l_pcTable, nullptr);
  ASSERT_EQ(l_pcTable->GetRowCount(), 1u);
  EXPECT_EQ(l_pcTable->GetCell(0, 0), wxT("total"));
  EXPECT_EQ(l_pcTable->GetCell(0, 1), wxT("pI"));
  EXPECT_EQ(l_pcTable->GetCell(0, 2), wxT("SUM"));
  EXPECT_EQ(l_pcTable->GetCell(0, 3), wxT("true"));
  EXPECT_TRUE(m_pcDoc->IsModified());
  l_pcDialog->Destroy();

  // Deleting needs the row's first cell selected.
  KR_DLG_ColAuxiliaryVariable l_cAgain(m_pcGraph, nullptr);
  ASSERT_EQ(l_cAgain.GetGrid()->GetNumberRows(), 1);
  // Selects columns 1 to 3 of the row without column 0, and Delete then leaves the row alone. The
  // block from cell (0,0) to (0,0) further down is enough to delete it.
  l_cAgain.GetGrid()->SelectBlock(0, 1, 0, 3);
  Press(&l_cAgain, KR_DLG_ColAuxiliaryVariable::ID_DELETE);
  EXPECT_EQ(l_cAgain.GetGrid()->GetNumberRows(), 1);
  l_cAgain.GetGrid()->SelectBlock(0, 0, 0, 0);
  Press(&l_cAgain, KR_DLG_ColAuxiliaryVariable::ID_DELETE);
  EXPECT_EQ(l_cAgain.GetGrid()->GetNumberRows(), 0);
}

TEST_F(ColSelectionTest, ThePlaceChooserAppendsAgainRemovesSelectedAndAnEmptyChoiceEmptiesTheCell) {
  wxArrayString l_asPlaces;
  for (const wxChar* l_sName : {wxT("pA"), wxT("pB"), wxT("pC")}) l_asPlaces.Add(l_sName);
  KR_DLG_ColColoredPlaceSelection l_cChooser(l_asPlaces, nullptr, wxT("Select colored places"));
  Press(&l_cChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT);  // nothing selected
  EXPECT_TRUE(Names(l_cChooser.GetRightList()).empty());
  // The left list gives out copies and keeps its names and its selection, so pressing the button
  // twice puts pB on the right twice.
  SelectEntries(l_cChooser.GetLeftList(), {wxT("pB")});
  Press(&l_cChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT);
  Press(&l_cChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT);
  SelectEntries(l_cChooser.GetLeftList(), {wxT("pC"), wxT("pA")});
  Press(&l_cChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT);
  // pC was selected before pA, but the names are appended in the order of the left list: pA, then
  // pC.
  EXPECT_EQ(Names(l_cChooser.GetRightList()), (std::vector<std::string>{"pB", "pB", "pA", "pC"}));
  EXPECT_EQ(Names(l_cChooser.GetLeftList()), (std::vector<std::string>{"pA", "pB", "pC"}));
  SelectEntries(l_cChooser.GetRightList(), {wxT("pA")});
  // Index 0 is the first of the two pB entries, selected in addition to pA at index 2. Removing
  // rows 0 and 2 from {pB, pB, pA, pC} leaves {pB, pC}, so removal goes by row and the other pB
  // survives.
  l_cChooser.GetRightList()->SetSelection(0);
  Press(&l_cChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_LEFT);
  EXPECT_EQ(Names(l_cChooser.GetRightList()), (std::vector<std::string>{"pB", "pC"}));
  EXPECT_EQ(l_cChooser.GetStrings().size(), 3u);  // the given names until OK
  Press(&l_cChooser, wxID_OK);
  const wxArrayString l_asChosen = l_cChooser.GetStrings();
  EXPECT_EQ(std::vector<wxString>(l_asChosen.begin(), l_asChosen.end()), (std::vector<wxString>{wxT("pB"), wxT("pC")}));

  // Through a "Selected places" cell: the chooser lists every place; ">>" twice and OK writes
  // the name twice, OK with nothing chosen empties the cell.
  Open("print_shop.colspn");
  DeclareCheckNet();
  KR_DLG_ColAuxiliaryVariable l_cDialog(m_pcGraph, nullptr);
  FillGrid(l_cDialog.GetGrid(), {{wxT("v"), wxT("pI"), wxT("SUM"), wxT("true")}});
  EXPECT_NE(l_cDialog.GetPlaceNames().Index(wxT("pG")), wxNOT_FOUND);
  // The click runs the chooser modally and does not return until it is closed, so the action that
  // operates it has to be waiting beforehand.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    auto* l_pcChooser = dynamic_cast<KR_DLG_ColColoredPlaceSelection*>(p_pcDialog);
    ASSERT_NE(l_pcChooser, nullptr);
    EXPECT_EQ(l_pcChooser->GetTitle(), wxT("Select colored places"));
    EXPECT_TRUE(Names(l_pcChooser->GetRightList()).empty());  // the cell's names are not shown
    SelectEntries(l_pcChooser->GetLeftList(), {wxT("pI2")});
    Press(l_pcChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT);
    Press(l_pcChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT);
    Press(l_pcChooser, wxID_OK);
  });
  ClickCell(l_cDialog.GetGrid(), 0, 1);
  // The names are joined by a comma without a blank. That matters to the definition check, which
  // counts a blank as part of the name and would reject "pI2, pI2".
  EXPECT_EQ(l_cDialog.GetGrid()->GetCellValue(0, 1), wxT("pI2,pI2"));
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { Press(p_pcDialog, wxID_OK); });
  ClickCell(l_cDialog.GetGrid(), 0, 1);
  EXPECT_EQ(l_cDialog.GetGrid()->GetCellValue(0, 1), wxT(""));
  // Cancel has to be told apart from OK with an empty choice: both come with nothing on the right,
  // but after Cancel the cell keeps its text.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { Press(p_pcDialog, wxID_CANCEL); });
  l_cDialog.GetGrid()->SetCellValue(0, 1, wxT("pI"));
  ClickCell(l_cDialog.GetGrid(), 0, 1);
  EXPECT_EQ(l_cDialog.GetGrid()->GetCellValue(0, 1), wxT("pI"));
  korvel_test::TakeShownDialogs();
  ClickCell(l_cDialog.GetGrid(), 0, 0);  // another column opens nothing
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

namespace {
// A coloured stochastic dialog over the print shop after a short run of 20 simulations.
KR_DLG_ColStSimulationResults* AfterARun(KR_DS_Graph* p_pcGraph) {
  // The net is unfolded before the dialog is made, since the dialog takes the finished holder.
  // InitDialog is called by hand because the dialog is not shown here.
  auto* l_pcDialog = new KR_DLG_ColStSimulationResults(p_pcGraph, Unfolded(p_pcGraph), nullptr);
  l_pcDialog->InitDialog();
  if (krsim::Option* l_pcRuns = l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("RunCount")))
    l_pcRuns->SetValue(wxT("20"));
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // The simulation goes on after the button handler has returned, so the results are complete only
  // once the run is no longer active. Callers read names and matrices straight after this
  // function.
  EXPECT_TRUE(korvel_test::WaitFor([l_pcDialog] { return !l_pcDialog->IsRunActive(); }));
  return l_pcDialog;
}
}  // namespace

// Goes through three windows: the view window opens the selection, the selection opens the
// definitions, and each OK hands its result back one level. The end of the test compares the
// computed values with the simulation's own coloured results.
TEST_F(ColSelectionTest, EditAuxilaryFromAViewWindowCopiesThePerRunFlagAndEvaluatesAgain) {
  Open("print_shop.colspn");
  KR_DLG_ColStSimulationResults* l_pcSimulation = AfterARun(m_pcGraph);
  ASSERT_FALSE(l_pcSimulation->GetColPlaceNames().empty());
  const wxString l_sPlace = l_pcSimulation->GetColPlaceNames().front();
  EXPECT_FALSE(l_pcSimulation->GetComputeAuxiliaryVarsEachRun());
  m_pcDoc->Modify(false);
  KR_DS_Metadata* l_pcView = l_pcSimulation->GetCurrentView();
  ASSERT_NE(l_pcView, nullptr);
  l_pcSimulation->OpenViewInSeparateWindow(l_pcView);
  ASSERT_FALSE(l_pcSimulation->GetExternalWindows().empty());
  KR_DLG_ViewerWindow* l_pcWindow = l_pcSimulation->GetExternalWindows().back();

  // A failed assertion inside the action leaves only the action, and an action that never ran
  // fails nothing. The flag makes the test fail when the selection did not appear at all.
  bool l_bShown = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcSelection = dynamic_cast<KR_DLG_ColPlacesSelection*>(p_pcDialog);
    ASSERT_NE(l_pcSelection, nullptr);
    l_bShown = true;
    SendRadio(l_pcSelection, l_pcSelection->GetOutputTypeRadio(), 2);
    EXPECT_TRUE(Names(l_pcSelection->GetLeftList()).empty());
    // Queued from within the running action and before button 8 is pressed, as that press opens
    // the definitions modally on top of the selection.
    korvel_test::PushDialogAction([&](wxDialog* p_pcDefinitions) {
      auto* l_pcAux = dynamic_cast<KR_DLG_ColAuxiliaryVariable*>(p_pcDefinitions);
      ASSERT_NE(l_pcAux, nullptr);
      EXPECT_EQ(l_pcAux->GetTitle(), wxT("Auxiliary variable definition"));
      Press(l_pcAux, KR_DLG_ColAuxiliaryVariable::ID_ADD);
      // Name and place are enough: a row made with Add already has SUM as its function and "true"
      // as its predicate, which takes in all colours of the place.
      l_pcAux->GetGrid()->SetCellValue(0, 0, wxT("Total"));
      l_pcAux->GetGrid()->SetCellValue(0, 1, l_sPlace);
      l_pcAux->GetEachRunBox()->SetValue(true);
      Press(l_pcAux, wxID_OK);
    });
    Press(l_pcSelection, 8);  // "Edit Auxilary"
    EXPECT_TRUE(l_pcSelection->GetAuxPerRun());
    // The new variable is on the left as soon as the definitions close, because the radio box
    // already stands on the auxiliary variables.
    EXPECT_EQ(Names(l_pcSelection->GetLeftList()), std::vector<std::string>{"Total"});
    SelectEntries(l_pcSelection->GetLeftList(), {wxT("Total")});
    Press(l_pcSelection, 1);
    Press(l_pcSelection, wxID_OK);
  });
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_EDITNODELIST);
  ASSERT_TRUE(l_bShown);
  EXPECT_TRUE(l_pcSimulation->GetComputeAuxiliaryVarsEachRun());
  // The flag was cleared before the view window opened, so it is the editing of the definitions
  // and of the view that has marked the document.
  EXPECT_TRUE(m_pcDoc->IsModified());
  const std::vector<std::string> l_vRows = Records(l_pcView);
  EXPECT_NE(std::find(l_vRows.begin(), l_vRows.end(), "0|Auxiliary variables|Total"), l_vRows.end());
  // "Total" sums every colour of the place: its coloured curve.
  const KR_CPN_ResultMatrix& l_vvAux = l_pcSimulation->GetAuxPlaceMatrix();
  const KR_CPN_ResultMatrix& l_vvColored = l_pcSimulation->GetColPlaceMatrix();
  ASSERT_FALSE(l_vvColored.empty());
  ASSERT_EQ(l_vvAux.size(), l_vvColored.size());
  for (size_t l_nRow = 0; l_nRow < l_vvAux.size(); ++l_nRow) {
    ASSERT_EQ(l_vvAux[l_nRow].size(), 1u);
    // Column 0 of the coloured matrix belongs to the front place, the one "Total" was defined
    // over. The sum of its colours in each row has to equal that column up to rounding.
    EXPECT_NEAR(l_vvAux[l_nRow][0], l_vvColored[l_nRow][0], 1e-9) << "row " << l_nRow;
  }
  l_pcSimulation->Destroy();
}

// The three dialogs over the print shop after a run, each in a test of its own (each runs in a
// process of its own, so no earlier window is left on the screen), grabbed in its modal loop as
// its opener shows it: the probed list shows names at its top and nothing at its bottom.
class ColSelectionScreenshot : public ColSelectionTest {
 protected:
  // The run comes first and the definition is written into the table afterwards, so the auxiliary
  // values have to be computed explicitly at the end. A fatal failure here makes the test
  // framework skip the test body but still call TearDown.
  void SetUp() override {
    ColSelectionTest::SetUp();
    Open("print_shop.colspn");
    m_pcSimulation = AfterARun(m_pcGraph);
    ASSERT_FALSE(m_pcSimulation->GetColPlaceNames().empty());
    m_sPlace = m_pcSimulation->GetColPlaceNames().front();
    KR_DS_ColListAttribute* l_pcTable = AuxTable(m_pcGraph);
    ASSERT_NE(l_pcTable, nullptr);
    while (l_pcTable->GetColCount() < 5) l_pcTable->AppendEmptyColum();
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    // The fifth cell is a comment text; the table is widened to five columns before this row is
    // filled, as a net may store it with fewer.
    const wxString l_asCells[] = {wxT("Total"), m_sPlace, wxT("SUM"), wxT("true"), wxT("all colours")};
    for (unsigned l_nCol = 0; l_nCol < 5; ++l_nCol) l_pcTable->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);
    m_pcSimulation->ComputeAuxiliaryVars();
  }
  void TearDown() override {
    // The pointer is still null when SetUp failed before the run, hence the test. The simulation
    // goes before the base class closes the net it works on.
    if (m_pcSimulation) m_pcSimulation->Destroy();
    m_pcSimulation = nullptr;
    ColSelectionTest::TearDown();
  }
  // Takes over the dialog: it is shown modally, photographed, ended and deleted here, so the
  // caller must not use it afterwards. The list has to be a window inside that dialog. The picture
  // goes into the directory named by the environment variable, or else into the test's own
  // directory.
  void Shot(wxDialog* p_pcDialog, const std::string& p_sName, wxWindow* p_pcList) {
    const char* l_pchKeep = std::getenv("KORVEL_KEEP_SCREENSHOTS");
    const std::string l_sFile = p_sName + ".png";
    const std::string l_sPng = l_pchKeep ? std::string(l_pchKeep) + "/" + l_sFile : m_cDir.file(l_sFile);
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      l_bShown = true;
      EXPECT_EQ(std::vector<std::string>{}, gui_test::GrabAndProbe(p_pcShown, l_sPng, [&]() {
                  // The rectangle is worked out inside the callback, while the dialog is on the
                  // screen and has its final layout. For a list at (10, 20) of 200 by 300, the
                  // upper strip starts at (14, 24) and is 192 by 14; the bottom row is 319, so the
                  // lower strip starts at y 289 and is 20 high.
                  const wxRect l_cList = gui_test::RectIn(p_pcShown, p_pcList);
                  return std::vector<gui_test::ScreenProbe>{
                      {"names", wxRect(l_cList.x + 4, l_cList.y + 4, l_cList.width - 8, 14), true},
                      {"empty below", wxRect(l_cList.x + 4, l_cList.GetBottom() - 30, l_cList.width - 8, 20), false}};
                }));
      // EndModal ends the loop that ShowModal is waiting in; without it the test would hang. The
      // dialog object itself lives on until the delete below.
      p_pcShown->EndModal(wxID_CANCEL);
    });
    p_pcDialog->ShowModal();
    EXPECT_TRUE(l_bShown);
    delete p_pcDialog;
  }

  KR_DLG_ColStSimulationResults* m_pcSimulation = nullptr;
  // The first coloured place of the run. SetUp defines "Total" over it, and two of the screenshots
  // choose it.
  wxString m_sPlace;
};

TEST_F(ColSelectionScreenshot, ScreenshotOfTheSelectionWithAPlacesInstancesChosen) {
  auto* l_pcSelection =
      new KR_DLG_ColPlacesSelection(m_pcSimulation, m_pcSimulation->GetCurrentView(), nullptr, wxT("Edit"));
  // The instances have to be the output type shown, because "Advanced:" moves names only for that
  // type.
  SendRadio(l_pcSelection, l_pcSelection->GetOutputTypeRadio(), 0);
  Choose(l_pcSelection->GetAdvancedChoice(), m_sPlace);
  EXPECT_FALSE(Names(l_pcSelection->GetRightList()).empty());
  Shot(l_pcSelection, "colselection", l_pcSelection->GetRightList());
}

TEST_F(ColSelectionScreenshot, ScreenshotOfTheAuxiliaryVariableDefinitions) {
  auto* l_pcDefinitions = new KR_DLG_ColAuxiliaryVariable(m_pcGraph, nullptr);
  // The dialog reads the row that SetUp stored in the net's table, so one row is expected without
  // pressing Add.
  EXPECT_EQ(l_pcDefinitions->GetGrid()->GetNumberRows(), 1);
  Shot(l_pcDefinitions, "auxvariables", l_pcDefinitions->GetGrid());
}

TEST_F(ColSelectionScreenshot, ScreenshotOfThePlaceChooser) {
  wxArrayString l_asPlaces;
  for (const wxString& l_sName : m_pcSimulation->GetColPlaceNames()) l_asPlaces.Add(l_sName);
  auto* l_pcChooser = new KR_DLG_ColColoredPlaceSelection(l_asPlaces, nullptr, wxT("Select colored places"));
  // Copies a single name to the right, which leaves the lower part of that list blank for the
  // second probe.
  SelectEntries(l_pcChooser->GetLeftList(), {m_sPlace});
  Press(l_pcChooser, KR_DLG_ColColoredPlaceSelection::ID_TO_RIGHT);
  Shot(l_pcChooser, "placechooser", l_pcChooser->GetRightList());
}

TEST_F(ColSelectionTest, TheDirectSimulationsViewWindowOpensTheDirectSelectionOverItsOwnColumns) {
  Open("species_decay.colcpn");
  // The menu entry returns no pointer to the dialog it opens. The top-level windows are noted
  // beforehand, and a window of the right class that was not among them is the new one.
  std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_DIRECT_SIMULATION));
  Settle();
  KR_DLG_DirColorSimulation* l_pcSimulation = nullptr;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (!l_sBefore.count(l_pcWindow))
      if (auto* l_pcDialog = dynamic_cast<KR_DLG_DirColorSimulation*>(l_pcWindow)) l_pcSimulation = l_pcDialog;
  ASSERT_NE(l_pcSimulation, nullptr);
  Press(l_pcSimulation, KR_ID_BUTTON_START_SIMULATION);
  // Columns of its own per colour of every coloured place, under the instances' names.
  const std::vector<wxString>& l_asColored = l_pcSimulation->GetColoring()->m_msColoredPlaceNames;
  // The test goes on with the second coloured place, so there must be at least two.
  ASSERT_GE(l_asColored.size(), 2u);
  const wxString l_sPlace = l_asColored[1];
  KR_DS_Metadata* l_pcView = l_pcSimulation->GetCurrentView();
  ASSERT_NE(l_pcView, nullptr);
  l_pcSimulation->OpenViewInSeparateWindow(l_pcView);
  ASSERT_FALSE(l_pcSimulation->GetExternalWindows().empty());
  m_pcDoc->Modify(false);
  // The names the dialog's curves go by now that the window has loaded its view.
  const wxArrayString* l_pasOwn = l_pcSimulation->GetNodeNames(wxT("Place"), KR_DS_OutputType::Unfolded);
  ASSERT_NE(l_pcSimulation->GetInstances(), nullptr);
  const std::vector<wxString>& l_asInstances = l_pcSimulation->GetInstances()->m_msPlaceNames;
  ASSERT_TRUE(l_pasOwn && l_pasOwn->size() == l_asInstances.size());
  EXPECT_EQ(l_asInstances, (std::vector<wxString>{wxT("product_dot"), wxT("substance_1"), wxT("substance_2"), wxT("substance_3")}));
  // The place's one colour.
  ASSERT_EQ(l_sPlace, wxT("product"));
  const std::string l_sOwn = "product_dot";

  bool l_bShown = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcSelection = dynamic_cast<KR_DLG_DColPlacesSelection*>(p_pcDialog);
    ASSERT_NE(l_pcSelection, nullptr);
    l_bShown = true;
    EXPECT_STREQ(l_pcSelection->GetClassInfo()->GetClassName(), wxT("KR_DLG_DColPlacesSelection"));
    EXPECT_EQ(l_pcSelection->GetOutputTypeRadio()->GetString(0), wxT("UnColored"));
    SendRadio(l_pcSelection, l_pcSelection->GetOutputTypeRadio(), 0);
    // The view may already hold curves, and their names would be missing on the left. Moving them
    // all back gives a known start, in which the left list is as long as the list of instances.
    Press(l_pcSelection, 4);  // "<<": every name back on the left
    EXPECT_EQ(l_pcSelection->GetLeftList()->GetCount(), l_asInstances.size());
    Choose(l_pcSelection->GetAdvancedChoice(), l_sPlace);
    EXPECT_EQ(Names(l_pcSelection->GetRightList()), std::vector<std::string>{l_sOwn});
    // Transitions have no columns of their own.
    SendRadio(l_pcSelection, l_pcSelection->GetNodeKindRadio(), 1);
    EXPECT_TRUE(Names(l_pcSelection->GetLeftList()).empty());
    SendRadio(l_pcSelection, l_pcSelection->GetNodeKindRadio(), 0);
    // Switching to transitions and back has dropped the chosen name, so the place is chosen a
    // second time before the auxiliary variable is added.
    Choose(l_pcSelection->GetAdvancedChoice(), l_sPlace);
    korvel_test::PushDialogAction([&](wxDialog* p_pcDefinitions) {
      auto* l_pcAux = dynamic_cast<KR_DLG_ColAuxiliaryVariable*>(p_pcDefinitions);
      ASSERT_NE(l_pcAux, nullptr);
      Press(l_pcAux, KR_DLG_ColAuxiliaryVariable::ID_ADD);
      l_pcAux->GetGrid()->SetCellValue(0, 0, wxT("Total"));
      l_pcAux->GetGrid()->SetCellValue(0, 1, l_sPlace);
      Press(l_pcAux, wxID_OK);
    });
    Press(l_pcSelection, 8);  // "Edit Auxilary"
    SendRadio(l_pcSelection, l_pcSelection->GetOutputTypeRadio(), 2);
    EXPECT_EQ(Names(l_pcSelection->GetLeftList()), std::vector<std::string>{"Total"});
    // With the radio box on the auxiliary variables, this moves "Total" alone; product_dot is
    // already on the right and stays there.
    Press(l_pcSelection, 3);  // ">>"
    Press(l_pcSelection, wxID_OK);
  });
  Press(l_pcSimulation->GetExternalWindows().back(), KR_ID_VIEWERWINDOW_EDITNODELIST);
  ASSERT_TRUE(l_bShown);
  // The box for computing on each run was left unticked in the definitions, so the simulation's
  // flag must still be off after both dialogs were confirmed.
  EXPECT_FALSE(l_pcSimulation->GetComputeAuxiliaryVarsEachRun());
  EXPECT_TRUE(m_pcDoc->IsModified());
  // The own column is the instance's: product_dot is the first.
  const std::vector<std::string> l_vSaved{"0|Auxiliary variables|Total", "0|Unfolded|" + l_sOwn};
  EXPECT_EQ(Records(l_pcView), l_vSaved);
  // The own column may bear its place's name; reopened and saved, it stays the own column, and
  // a name given back goes to the pool it came from.
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcSelection = dynamic_cast<KR_DLG_DColPlacesSelection*>(p_pcDialog);
    ASSERT_NE(l_pcSelection, nullptr);
    Press(l_pcSelection, wxID_OK);
  });
  // The same selection is opened again on the saved view and confirmed without a change; the rows
  // must come out identical, so loading and saving lose nothing.
  Press(l_pcSimulation->GetExternalWindows().back(), KR_ID_VIEWERWINDOW_EDITNODELIST);
  EXPECT_EQ(Records(l_pcView), l_vSaved);
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcSelection = dynamic_cast<KR_DLG_DColPlacesSelection*>(p_pcDialog);
    ASSERT_NE(l_pcSelection, nullptr);
    SendRadio(l_pcSelection, l_pcSelection->GetOutputTypeRadio(), 0);
    // The count is taken while the instances are shown on the left. Giving product_dot back must
    // lengthen this very list by one; if the name went to the pool of another type, the count
    // would stay as it was.
    const size_t l_nLeft = l_pcSelection->GetLeftList()->GetCount();
    SelectEntries(l_pcSelection->GetRightList(), {wxString::FromUTF8(l_sOwn)});
    Press(l_pcSelection, 2);  // "<"
    EXPECT_EQ(l_pcSelection->GetLeftList()->GetCount(), l_nLeft + 1);
    // Cancel closes the dialog without saving the name that was just given back.
    Press(l_pcSelection, wxID_CANCEL);
  });
  Press(l_pcSimulation->GetExternalWindows().back(), KR_ID_VIEWERWINDOW_EDITNODELIST);
  l_pcSimulation->Destroy();
}
