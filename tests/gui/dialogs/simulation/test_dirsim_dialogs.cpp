// The direct simulation dialogs, each with a concrete test subclass over the recording
// simulator, on nets opened in the running program: their controls, texts and closing rules,
// the value sets, parameters, marking sets and simulator options, and the views.
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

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
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SelectXAxisVariable.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/viewers/KR_DS_TableViewer.h"
#include "krsim/Options.h"
#include "test_simdialog_fixture.h"
#include "test_stochastic_sim_fixture.h"
#include "test_viewer_fixture.h"

using korvel_test::Press;
using korvel_test::Captions;
using korvel_test::TakeShownDialogs;
using korvel_test::Texts;
using DirDialog = korvel_test::TestSimDialogOn<KR_DLG_DirSimulation>;

namespace {

// The coloured variant, with the export type a concrete dialog would set.
class ColStDialog : public korvel_test::TestSimDialogOn<KR_DLG_DirColStSimulation> {
 public:
  using TestSimDialogOn::TestSimDialogOn;
  void SetExportType(int p_nType) { m_nExportType = p_nType; }
  // A plot command of a subclass that has such a button.
  void OnPrint(wxCommandEvent&) override { ++m_nPrints; }
  // Counts the OnPrint calls, so a test can tell that one press reached the handler exactly once.
  int m_nPrints = 0;
};

// Replaces the whole table, so a test knows every row in it. Cells are written by column from 0; a
// list shorter than the table leaves the other cells as AppendEmptyRow made them.
void SetRows(KR_DS_ColListAttribute* p_pcList, const std::vector<std::vector<wxString>>& p_aRows) {
  p_pcList->Clear();
  for (const auto& l_aCells : p_aRows) {
    const unsigned l_nRow = p_pcList->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_aCells.size(); ++l_nCol) p_pcList->SetCell(l_nRow, l_nCol, l_aCells[l_nCol]);
  }
}

}  // namespace

// Open() or NewNet() has to run before Shown() or Plots(), because both work on m_pcGraph.
class DirSimTest : public RunsDialogTest {
 protected:
  // The dialog type needs a constructor that takes the graph alone. The result is a plain pointer
  // to a window that the toolkit deletes later, so a test ends it with Destroy() or the Close
  // button and keeps a wxWeakRef where it must look at it afterwards.
  template <class Dialog>
  Dialog* Shown() {
    auto* l_pcDialog = new Dialog(m_pcGraph);
    l_pcDialog->Show();
    Settle();
    // Opening a dialog can itself change the net or show messages. Both records are cleared once
    // the events have settled, so that a later IsModified() or TakeShownDialogs() reports only
    // what the test caused.
    m_pcDoc->Modify(false);
    TakeShownDialogs();
    return l_pcDialog;
  }
  // The views are elements of the graph and not of the dialog, so they can still be read after the
  // dialog is gone.
  KR_DS_Metadataclass* Plots() { return m_pcGraph->GetMetadataclass(KR_DS_META_PLOT); }
};

TEST_F(DirSimTest, BothDialogsShowTheDirectLayoutWithItsTextsAndIds) {
  Open();
  for (int l_nClass = 0; l_nClass < 2; ++l_nClass) {
    SCOPED_TRACE(l_nClass);
    // The two test classes are siblings, so the conditional has no common pointer type unless one
    // arm is cast to the shared base; the other arm then converts by itself.
    KR_DLG_DirSimulation* l_pcDialog =
        l_nClass ? static_cast<KR_DLG_DirSimulation*>(Shown<ColStDialog>()) : Shown<DirDialog>();
    // The ids are literal numbers instead of the named constants, so a renumbered constant makes
    // the lookup fail. 5101 is the toolkit's wxID_CANCEL, which the Close button carries.
    const std::pair<int, const char*> l_aControls[] = {
        {12286, "Model Configuration"}, {12284, "Simulator Configuration"}, {12285, "Import/Export Details"},
        {12265, "Properties"},          {12277, "Load Data"},               {12288, "Show Selected Views"},
        {12289, "Show All"},            {12290, "Add a New View"},          {12291, "Remove Views"},
        {12269, "Start Simulation"},    {5101, "Close"}};
    for (const auto& l_control : l_aControls) {
      wxWindow* l_pcControl = l_pcDialog->FindWindow(l_control.first);
      // Asserted and not just expected, because the pointer is dereferenced below.
      ASSERT_NE(l_pcControl, nullptr) << l_control.second;
      // The toolkit does not read back the label of a pane it made; a button's it does.
      if (dynamic_cast<wxCollapsiblePane*>(l_pcControl)) continue;
      EXPECT_EQ(l_pcControl->GetLabel().utf8_string(), l_control.second);
    }
    // The compact dialog's view commands are not here; the start row sits in the views panel.
    for (int l_nId : {KR_ID_BUTTON_RENAME_VIEW, KR_ID_BUTTON_MORE_VIEW_OPTIONS, KR_ID_BUTTON_SIMULATION_PROPERTIES})
      EXPECT_EQ(l_pcDialog->FindWindow(l_nId), nullptr) << l_nId;
    wxWindow* l_pcStart = l_pcDialog->FindWindow(KR_ID_BUTTON_START_SIMULATION);
    // The Add button stands for the views panel here: having the same parent means lying in the
    // same panel. The Close button must have another one.
    EXPECT_EQ(l_pcStart->GetParent(), l_pcDialog->FindWindow(KR_ID_BUTTON_ADD_VIEW)->GetParent());
    EXPECT_NE(l_pcDialog->FindWindow(wxID_CANCEL)->GetParent(), l_pcStart->GetParent());
    // The interval comes from the net's settings.
    KR_DS_Metadata* l_pcSettings = Settings();
    // The protected parts through member pointers: the coloured dialog is no DirDialog.
    EXPECT_EQ((l_pcDialog->*&DirDialog::m_pcIntervalEndTextCtrl)->GetValue(),
              l_pcSettings->GetAttribute(wxT("interval end"))->GetValueString());
    // A member pointer has the type of the class that declares the member, even when it is named
    // through DirDialog. That is why it can be applied to a KR_DLG_DirSimulation pointer.
    EXPECT_EQ((l_pcDialog->*&DirDialog::m_pcIntervalSplittingTextCtrl)->GetValue(),
              l_pcSettings->GetAttribute(wxT("output step"))->GetValueString());
    EXPECT_EQ(l_pcDialog->GetDirectExportFilename(), KR_DLG_Simulation::ExportFilenameFor(m_pcDoc->GetFilename()));

    // Index 4 and the out-of-range -1 both give a space.
    const std::pair<int, const wxChar*> l_aSpacers[] = {{0, wxT(":")}, {1, wxT(",")}, {2, wxT(";")},
                                                        {3, wxT("\t")}, {4, wxT(" ")}, {-1, wxT(" ")}};
    for (const auto& l_spacer : l_aSpacers) EXPECT_EQ(l_pcDialog->GetSpacer(l_spacer.first), l_spacer.second);
    // Times are in milliseconds. 3723456 is 3600000 for one hour, 120000 for two minutes and 3456
    // for the rest, shown as 3.456 s. A zero minute is left out below one minute, but is shown
    // once there are hours.
    const std::pair<long, const char*> l_aTimes[] = {{0, "0.000 s"},
                                                     {59999, "59.999 s"},
                                                     {60000, "1 m 0.000 s"},
                                                     {3600000, "1 h 0 m 0.000 s"},
                                                     {3723456, "1 h 2 m 3.456 s"}};
    for (const auto& l_time : l_aTimes) {
      l_pcDialog->SetSimulationStopWatch(l_time.first);
      EXPECT_EQ((l_pcDialog->*&DirDialog::m_pcSimulationTimeText)->GetLabel().utf8_string(), l_time.second);
    }
    // Destroy() only schedules the deletion of a top-level window; Flush() lets it happen before
    // the next pass opens the other dialog on the same net.
    l_pcDialog->Destroy();
    Flush();
  }
  // Only the part after the last dot of the file name is replaced, so "model.two" survives. A dot
  // in a directory name is no extension: "/data.old/net" gets ".csv" appended.
  const std::pair<const char*, const char*> l_aNames[] = {{"model.two.spn", "model.two.csv"},
                                                          {"/data.old/net", "/data.old/net.csv"},
                                                          {"/data/net.spn", "/data/net.csv"}};
  for (const auto& l_name : l_aNames)
    EXPECT_EQ(KR_DLG_Simulation::ExportFilenameFor(l_name.first).utf8_string(), l_name.second);
}

TEST_F(DirSimTest, CloseWaitsForTheRunThenTakesTheViewWindowsAlongAndTheRegexCurvesAreDropped) {
  Open();
  DirDialog* l_pcDialog = Shown<DirDialog>();
  // The reference turns null when the window is deleted, which a plain pointer cannot show.
  wxWeakRef<DirDialog> l_pcAlive(l_pcDialog);
  ASSERT_TRUE(l_pcDialog->AddView(wxT("Regex")));
  // AddView() makes the new view the current one, so this is "Regex" and the default view has to
  // be looked up by name.
  KR_DS_Metadata* l_pcRegex = l_pcDialog->GetCurrentView();
  KR_DS_Metadata* l_pcPlain = l_pcDialog->FindView(wxT("Default View"));
  ASSERT_NE(l_pcPlain, nullptr);
  l_pcRegex->GetAttribute(wxT("RegEx"))->SetValueString(wxT("^P"), true);
  l_pcDialog->m_asPlaceNames = {wxT("P1")};
  for (KR_DS_Metadata* l_pcView : {l_pcRegex, l_pcPlain})
    l_pcView->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Place"), true);
  // The first cell is the position in m_asPlaceNames and the last one the name expected there.
  // Both views get the same row, so that the expression set on "Regex" is what makes the
  // difference when the dialog closes.
  SetRows(korvel_test::CurveTable(l_pcRegex), {{wxT("0"), wxT("Unfolded"), wxT("1"), wxT("#FF0000"), wxT("-1"),
                                                wxT("-1"), wxT("P1")}});
  SetRows(korvel_test::CurveTable(l_pcPlain), {{wxT("0"), wxT("Unfolded"), wxT("1"), wxT("#FF0000"), wxT("-1"),
                                                wxT("-1"), wxT("P1")}});

  Press(l_pcDialog, KR_ID_MENU_OPEN_ALL_VIEWS);
  Settle();
  ASSERT_EQ(l_pcDialog->GetExternalWindows().size(), 2u);
  // Weak references again: the windows are expected to vanish with the dialog, and the list is
  // read after that.
  std::vector<wxWeakRef<KR_DLG_ViewerWindow>> l_apcWindows;
  for (KR_DLG_ViewerWindow* l_pcWindow : l_pcDialog->GetExternalWindows()) {
    EXPECT_NE(dynamic_cast<KR_DLG_DShowAllModelView*>(l_pcWindow), nullptr);
    l_apcWindows.emplace_back(l_pcWindow);
  }

  // While a run is on, both ways out are tried, the button and Close(). Neither may delete the
  // dialog or its view windows.
  l_pcDialog->GetSimulator()->SetSimulationRunning(true);
  Press(l_pcDialog, wxID_CANCEL);
  l_pcDialog->Close();
  // Without this a deletion that is only scheduled would go unnoticed, and the checks below would
  // pass too early.
  Flush();
  ASSERT_TRUE(l_pcAlive);
  EXPECT_TRUE(l_pcDialog->IsShown());
  for (const auto& l_pcWindow : l_apcWindows) EXPECT_TRUE(l_pcWindow);
  EXPECT_EQ(l_pcDialog->GetExternalWindows().size(), 2u);

  // The same button press now goes through, since the running flag was the only thing changed.
  l_pcDialog->GetSimulator()->SetSimulationRunning(false);
  Press(l_pcDialog, wxID_CANCEL);
  Flush();
  EXPECT_FALSE(l_pcAlive);
  for (const auto& l_pcWindow : l_apcWindows) EXPECT_FALSE(l_pcWindow);
  // Rows of a view with an expression are dropped on closing, while the hand-made row of the other
  // view stays in the net.
  EXPECT_EQ(korvel_test::CurveTable(l_pcRegex)->GetRowCount(), 0u);
  EXPECT_EQ(korvel_test::CurveTable(l_pcPlain)->GetRowCount(), 1u);
}

TEST_F(DirSimTest, TheColouredDialogOpensNoWindowAndKeepsItsSubclassesExportType) {
  Open();
  ColStDialog* l_pcDialog = Shown<ColStDialog>();
  EXPECT_EQ(l_pcDialog->GetExportType(), 0);
  l_pcDialog->SetExportType(3);
  EXPECT_EQ(l_pcDialog->GetExportType(), 3);
  Press(l_pcDialog, KR_ID_MENU_OPEN_ALL_VIEWS);
  // A view is selected first, so that the command for selected views has something to work on and
  // its doing nothing is a real result.
  l_pcDialog->m_pcViewsListBox->SetSelection(0);
  Press(l_pcDialog, KR_ID_MENU_OPEN_SELECTED_VIEWS);
  Settle();
  EXPECT_TRUE(l_pcDialog->GetExternalWindows().empty());
  EXPECT_TRUE(TakeShownDialogs().empty());

  // The plot commands reach a subclass's handler; without one they do nothing.
  Press(l_pcDialog, KR_ID_BUTTON_PRINT);
  EXPECT_EQ(l_pcDialog->m_nPrints, 1);
  // The loop walks the numeric ids, so it depends on the first constant being the smaller one and
  // takes in every id between the two.
  for (int l_nId = KR_ID_BUTTON_ZOOM_H_IN; l_nId <= KR_ID_BUTTON_SAVE_AREA; ++l_nId) Press(l_pcDialog, l_nId);
  Press(l_pcDialog, KR_ID_BUTTON_ZOOM_CENTRAL);
  EXPECT_TRUE(TakeShownDialogs().empty());
  const std::pair<wxBitmap, wxSize> l_aPictures[] = {{l_pcDialog->GetEnlargeBitmap(), wxSize(20, 20)},
                                                     {l_pcDialog->GetShrinkBitmap(), wxSize(20, 20)},
                                                     {l_pcDialog->GetZoomInBitmap(), wxSize(20, 18)},
                                                     {l_pcDialog->GetZoomOutBitmap(), wxSize(20, 18)}};
  for (const auto& l_picture : l_aPictures) {
    EXPECT_TRUE(l_picture.first.IsOk());
    EXPECT_EQ(l_picture.first.GetSize(), l_picture.second);
  }
  Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(DirSimTest, ValueSetsParametersAndOptionsGoBetweenTheNetAndTheSimulator) {
  Open();
  // With the net's own constants gone, the groups, names and values below come from this test
  // alone.
  m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->RemoveAll();
  // The last argument is the index of the value set in use: 0 picks "Main" and so 3 here, while 1
  // picks "S2" for k_int, where 2*3+1 gives 7.
  AddConstant(wxT("k_plain"), wxT("B"), wxT("double"), {{wxT("Main"), wxT("3")}, {wxT("V-Set 1"), wxT("4")}}, 0);
  AddConstant(wxT("k_int"), wxT("A"), wxT("int"), {{wxT("S1"), wxT("1")}, {wxT("S2"), wxT("2*3+1")}}, 1);
  // Another type than "int" or "double" computes nothing.
  KR_DS_Metadata* l_pcOther =
      AddConstant(wxT("k_other"), wxT("B"), wxT("double"), {{wxT("Main"), wxT("2*4")}, {wxT("V-Set 1"), wxT("5")}}, 0);
  // (A net whose type table allows one more type, as a hand-edited file could.)
  dynamic_cast<KR_DS_TypeAttribute*>(l_pcOther->GetAttribute(wxT("Type")))->AddPossibleValue(wxT("long"));
  l_pcOther->GetAttribute(wxT("Type"))->SetValueString(wxT("long"), true);
  // If the type were refused, the constant would stay a double with the value 8 and the case would
  // not be tested.
  ASSERT_EQ(l_pcOther->GetAttribute(wxT("Type"))->GetValueString(), wxT("long"));
  AddConstant(wxT("k_throw"), wxT("A"), wxT("int"), {{wxT("S1"), wxT("1/0")}, {wxT("S2"), wxT("1/0")}}, 1);
  // The two failing constants differ: 1/0 ends in a logged error, while a lone bracket yields no
  // value and a message of its own.
  AddConstant(wxT("k_none"), wxT("A"), wxT("double"), {{wxT("S1"), wxT("(")}, {wxT("S2"), wxT("(")}}, 1);
  DirDialog* l_pcDialog = Shown<DirDialog>();
  // There is one choice for each group. Group A comes first although a constant of group B was
  // added first, and each choice starts on the set its constants use.
  ASSERT_EQ(l_pcDialog->m_apcSetChoices.size(), 2u);
  EXPECT_EQ(Texts(l_pcDialog->m_apcSetChoices[0]->GetStrings()), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(l_pcDialog->m_apcSetChoices[0]->GetSelection(), 1);
  EXPECT_EQ(Texts(l_pcDialog->m_apcSetChoices[1]->GetStrings()), (std::vector<std::string>{"Main", "V-Set 1"}));
  EXPECT_EQ(l_pcDialog->m_apcSetChoices[1]->GetSelection(), 0);

  // The capture has to exist before LoadParameters() runs, or the messages would be missed.
  korvel_test::LogCapture l_cLog;
  l_pcDialog->LoadParameters();
  krsim::Simulator* l_pcSim = l_pcDialog->GetSimulator();
  EXPECT_EQ(l_pcSim->GetParameterNames(), (std::vector<wxString>{wxT("k_plain"), wxT("k_int"), wxT("k_other"),
                                                                   wxT("k_throw"), wxT("k_none")}));
  // A constant that cannot be computed is passed on as 0 and not left out. Names and values are
  // matched by index, so a gap would shift every later value to the wrong name.
  EXPECT_EQ(l_pcSim->GetParameterValues(), (std::vector<double>{3, 7, 0, 0, 0}));
  EXPECT_EQ(l_pcSim->GetParameterNames().size(), l_pcSim->GetParameterValues().size());
  EXPECT_TRUE(l_cLog.Contains("The constant k_none has no value; 0 is passed on"));
  // The error counts if it names either the expression or the constant, so its exact wording is
  // left open.
  bool l_bThrowLogged = false;
  for (const auto& l_line : l_cLog.Lines())
    l_bThrowLogged |= l_line.level == wxLOG_Error && (l_line.text.find("1/0") != std::string::npos ||
                                                      l_line.text.find("k_throw") != std::string::npos);
  EXPECT_TRUE(l_bThrowLogged);

  // The options dialog a concrete dialog opens with its "Simulator Properties" button.
  ASSERT_TRUE(korvel_test::AnswerOptionsDialog(l_pcDialog, wxT("Refreshrate"), wxT("250")));
  // The answer must be queued before the press, because the options dialog is shown and answered
  // while the command runs.
  Press(l_pcDialog, KR_ID_BUTTON_SIMULATION_PROPERTIES);
  EXPECT_EQ(Captions(TakeShownDialogs()), std::vector<std::string>{"Simulation Properties: "});
  EXPECT_EQ(l_pcDialog->GetRefreshRate(), 250);

  // Saved with the simulator chosen now, restored by the next dialog.
  l_pcSim->GetSimulatorOptions()->GetOption(wxT("Method"))->SetValue(wxT("Kutta"));
  // Index 1 has to be set before the dialog goes. The next dialog shows it twice: in m_nLoaded and
  // in the index its simulator was made with.
  l_pcDialog->m_nSelected = 1;
  l_pcDialog->Destroy();
  // The first dialog must be gone before the next one opens, so that what the second reads is what
  // the first left in the net.
  Flush();
  DirDialog* l_pcNext = Shown<DirDialog>();
  EXPECT_EQ(l_pcNext->m_nLoaded, 1);
  auto* l_pcRestored = dynamic_cast<korvel_test::RecordingSimulator*>(l_pcNext->GetSimulator());
  ASSERT_NE(l_pcRestored, nullptr);
  EXPECT_EQ(l_pcRestored->m_nIndex, 1);
  // Both kinds of change come back: "Method", set directly on the options, and "Refreshrate", set
  // through the dialog.
  EXPECT_EQ(l_pcRestored->GetSimulatorOptions()->GetOption(wxT("Method"))->GetValue(), wxT("Kutta"));
  EXPECT_EQ(l_pcRestored->GetSimulatorOptions()->GetOption(wxT("Refreshrate"))->GetValue(), wxT("250"));
  l_pcNext->Destroy();
}

TEST_F(DirSimTest, AResultRowBecomesAMarkingSetOfContinuousAndDiscretePlaces) {
  NewNet("Hybrid Petri Net");
  // The order matters: p1, p2 and q correspond to the three columns of the result row set below.
  KR_DS_Node* l_apcPlaces[] = {New(KR_DS_CONTINUOUS_PLACE, wxT("p1")), New(KR_DS_CONTINUOUS_PLACE, wxT("p2")),
                               New(KR_DS_DISCRETE_PLACE, wxT("q"))};
  // The attribute is added only where a place has none, so that each place has a table to take the
  // new set.
  for (KR_DS_Node* l_pcPlace : l_apcPlaces)
    if (!l_pcPlace->GetAttribute(wxT("MarkingList"))) l_pcPlace->AddAttribute(new KR_DS_ColListAttribute(wxT("MarkingList"), 5, 2));
  DirDialog* l_pcDialog = Shown<DirDialog>();
  ASSERT_TRUE(l_pcDialog->GetSimulator()->SetResultMatrix({{0.5, 2.25, 3.9}}));
  EXPECT_FALSE(l_pcDialog->IsMarkingSetNameExist(wxT("S1")));
  EXPECT_TRUE(l_pcDialog->AddNewMarkingSet(wxT("S1"), 0));
  // Continuous places keep their fraction. The discrete place gets 3 from 3.9, so the value is cut
  // off and not rounded.
  const char* l_apchValues[] = {"0.5", "2.25", "3"};
  for (size_t l_n = 0; l_n < 3; ++l_n) {
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_apcPlaces[l_n]->GetAttribute(wxT("MarkingList")));
    ASSERT_NE(l_pcList, nullptr);
    // The new set is the last row, with its name in column 0 and its value in column 1. The count
    // is unsigned, so the table must not be empty here.
    const unsigned l_nLast = l_pcList->GetRowCount() - 1;
    EXPECT_EQ(l_pcList->GetCell(l_nLast, 0u), wxT("S1"));
    EXPECT_EQ(l_pcList->GetCell(l_nLast, 1u).utf8_string(), l_apchValues[l_n]);
  }
  EXPECT_TRUE(l_pcDialog->IsMarkingSetNameExist(wxT("S1")));
  // Names are compared with regard to case.
  EXPECT_FALSE(l_pcDialog->IsMarkingSetNameExist(wxT("s1")));
  // A row the results do not have adds nothing.
  EXPECT_FALSE(l_pcDialog->AddNewMarkingSet(wxT("S2"), 1));
  EXPECT_FALSE(l_pcDialog->IsMarkingSetNameExist(wxT("S2")));
  l_pcDialog->Destroy();
}

TEST_F(DirSimTest, ViewsAreMadeAddedRemovedAndFilledFromTheirExpression) {
  Open();
  // With no view in the net, the dialog has to make "Default View" itself and mark it as current.
  Plots()->RemoveAll();
  DirDialog* l_pcDialog = Shown<DirDialog>();
  wxListBox* l_pcList = l_pcDialog->m_pcViewsListBox;
  ASSERT_EQ(Plots()->GetElements()->size(), 1u);
  KR_DS_Metadata* l_pcDefault = l_pcDialog->GetCurrentView();
  EXPECT_EQ(l_pcDefault->GetAttribute(wxT("Name"))->GetValueString(), wxT("Default View"));
  EXPECT_EQ(l_pcDefault->GetAttribute(wxT("IsCurrent"))->GetValueString(), wxT("1"));
  EXPECT_EQ(Texts(l_pcList->GetStrings()), std::vector<std::string>{"Default View"});
  EXPECT_TRUE(l_pcList->IsSelected(0));

  // "Add a New View": an empty name, a taken one, then a new one.
  for (int l_n = 0; l_n < 2; ++l_n) korvel_test::PushDialogAnswer(wxID_OK);
  // The two queued answers confirm the empty name and then the error box. The input dialog comes
  // back, finds no further answer, and the command ends without a new view.
  Press(l_pcDialog, KR_ID_BUTTON_ADD_VIEW);
  EXPECT_EQ(Captions(TakeShownDialogs()), (std::vector<std::string>{"Input Text: ",
                                                                     "Error: Invalid view name. View name can not be empty",
                                                                     "Input Text: "}));
  EXPECT_EQ(l_pcDialog->CheckViewName(wxT("Default View")), wxT("Invalid view name. A view with this name already exists"));
  ASSERT_TRUE(l_pcDialog->AddView(wxT("Second")));
  EXPECT_TRUE(m_pcDoc->IsModified());

  // "Remove Views": the selected one goes, the last one stays.
  m_pcDoc->Modify(false);
  // The list can hold several selections, so the old one is cleared first; otherwise the default
  // view could be removed along with "Second".
  l_pcList->DeselectAll();
  l_pcList->SetSelection(1);
  Press(l_pcDialog, KR_ID_BUTTON_REMOVE_VIEWS);
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_EQ(Texts(l_pcList->GetStrings()), std::vector<std::string>{"Default View"});
  l_pcList->SetSelection(0);
  // Now only one view is left, so the command refuses with a message and the net keeps it.
  Press(l_pcDialog, KR_ID_BUTTON_REMOVE_VIEWS);
  EXPECT_EQ(Captions(TakeShownDialogs()), std::vector<std::string>{"Error: Can not remove default view."});
  EXPECT_EQ(Plots()->GetElements()->size(), 1u);

  // Curves from an expression over P1, Q1, P2.
  l_pcDialog->m_asPlaceNames = {wxT("P1"), wxT("Q1"), wxT("P2")};
  l_pcDefault->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Place"), true);
  l_pcDefault->GetAttribute(wxT("NodeColour"))->SetValueString(wxT("0"), true);
  l_pcDefault->GetAttribute(wxT("RegEx"))->SetValueString(wxT("^P"), true);
  struct Case {
    const wxChar* regex;
    const wxChar* invert;
    std::vector<std::string> rows;
  };
  // "^P" matches positions 0 and 2, and the inverted case leaves position 1. The colour follows
  // the position and not the row: P2 is the second curve but gets the third colour, blue.
  const Case l_aCases[] = {
      {wxT("^P"), wxT("0"), {"0|Unfolded|1|#FF0000|-1|-1|P1", "2|Unfolded|1|#0000FF|-1|-1|P2"}},
      {wxT("^P"), wxT("1"), {"1|Unfolded|1|#00FF00|-1|-1|Q1"}},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(wxString(l_case.invert).utf8_string());
    // Emptied before each case, so that rows of the case before cannot be taken for new ones.
    korvel_test::CurveTable(l_pcDefault)->Clear();
    l_pcDefault->GetAttribute(wxT("RegEx"))->SetValueString(l_case.regex, true);
    l_pcDefault->GetAttribute(wxT("RegExInvert"))->SetValueString(l_case.invert, true);
    EXPECT_TRUE(l_pcDialog->CreateViewerDataFromRegex(l_pcDefault));
    EXPECT_EQ(korvel_test::CurveRows(l_pcDefault), l_case.rows);
  }
  // An expression that does not compile selects nothing and says so.
  korvel_test::CurveTable(l_pcDefault)->Clear();
  l_pcDefault->GetAttribute(wxT("RegEx"))->SetValueString(wxT("(P"), true);
  {
    // The block limits the capture to this one call.
    korvel_test::LogCapture l_cLog;
    l_pcDialog->CreateViewerDataFromRegex(l_pcDefault);
    EXPECT_TRUE(l_cLog.Contains("The regular expression \"(P\" of the view \"Default View\" does not compile"));
  }
  EXPECT_EQ(korvel_test::CurveTable(l_pcDefault)->GetRowCount(), 0u);
  l_pcDialog->Destroy();
}

TEST_F(DirSimTest, TheXAxisTakesRunTimeAndCurveRowsAreCheckedAsTheyLoad) {
  Open();
  DirDialog* l_pcDialog = Shown<DirDialog>();
  KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
  ASSERT_TRUE(l_pcDialog->GetSimulator()->SetResultMatrix({{1, 2}, {3, 4}}));
  // OnEditXAxis() shows its dialog and waits for it, so the answer is queued beforehand and runs
  // while that dialog is open.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    auto* l_pcChoose = dynamic_cast<KR_DLG_SelectXAxisVariable*>(p_pcDialog);
    // In here a failed assertion leaves only the lambda and not the test.
    ASSERT_NE(l_pcChoose, nullptr);
    l_pcChoose->GetTypeChoice()->SetStringSelection(wxT("Time"));
    // Setting a selection from code sends no event in wxWidgets, so each choice event is sent by
    // hand. The type goes first, because the names on offer depend on it.
    wxCommandEvent l_cEvent(wxEVT_CHOICE, 0);
    l_pcChoose->ProcessWindowEvent(l_cEvent);
    l_pcChoose->GetNameChoice()->SetStringSelection(wxT("Run Time"));
    wxCommandEvent l_cName(wxEVT_CHOICE, l_pcChoose->GetNameChoice()->GetId());
    l_pcChoose->ProcessWindowEvent(l_cName);
    Press(l_pcChoose, wxID_OK);
  });
  l_pcDialog->OnEditXAxis(l_pcDialog);
  // "XAxisVariable" takes the chosen type, "Time"; the name and the title both take "Run Time".
  for (const wxChar* l_pchKey : {wxT("XAxisVariable"), wxT("XAxisVariableName"), wxT("XAxisTitle")})
    EXPECT_EQ(l_pcView->GetAttribute(l_pchKey)->GetValueString(),
              wxString(l_pchKey) == wxT("XAxisVariable") ? wxT("Time") : wxT("Run Time"));

  l_pcDialog->m_asPlaceNames = {wxT("P1"), wxT("P2")};
  l_pcView->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Place"), true);
  // With two place names there are three cases: position 0 exists but has an old name, which is
  // corrected to P1; position 5 does not exist, so the row is dropped; position 1 already fits and
  // stays.
  SetRows(korvel_test::CurveTable(l_pcView),
          {{wxT("0"), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("P_old")},
           {wxT("5"), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("gone")},
           {wxT("1"), wxT("Unfolded"), wxT("1"), wxT(""), wxT("-1"), wxT("-1"), wxT("P2")}});
  // The frame is declared before the viewer built on it, so it is destroyed after the viewer.
  viewer_test::ViewerFrame l_cFrame;
  KR_DS_TableViewer l_cViewer(l_cFrame.Frame(), l_cFrame.Sizer());
  wxArrayString l_asNames;
  korvel_test::LogCapture l_cLog;
  EXPECT_TRUE(l_pcDialog->LoadViewerData(&l_cViewer, l_pcView, l_asNames));
  EXPECT_TRUE(l_cLog.Contains("P_old  P1Name for position (0) is changed to P1"));
  EXPECT_EQ(Texts(l_asNames), (std::vector<std::string>{"P1", "P2"}));
  // The corrections are made in the view's own table and not only in the names handed to the
  // viewer.
  EXPECT_EQ(korvel_test::CurveRows(l_pcView),
            (std::vector<std::string>{"0|Unfolded|1||-1|-1|P1", "1|Unfolded|1||-1|-1|P2"}));
  l_pcDialog->Destroy();
}

TEST_F(DirSimTest, WithoutASimulatorEveryCommandStaysSafe) {
  // A concrete dialog whose simulator could not be made.
  class NoSimulator : public DirDialog {
   public:
    // A virtual call from a base constructor does not reach this class's CreateSimulator(), so a
    // simulator made there has to be deleted here. The pointer is cleared so that nothing uses or
    // deletes it again.
    explicit NoSimulator(KR_DS_Graph* p_pcGraph) : DirDialog(p_pcGraph) {
      delete m_pcMainSimulator;
      m_pcMainSimulator = nullptr;
    }
    // Keeps the pointer null when the dialog asks for a simulator later, as the check after
    // LoadSimulatorProperties() confirms.
    krsim::Simulator* CreateSimulator(const int&) override { return nullptr; }
  };
  Open();
  auto* l_pcDialog = Shown<NoSimulator>();
  wxWeakRef<NoSimulator> l_pcAlive(l_pcDialog);
  l_pcDialog->LoadSimulatorProperties();
  EXPECT_EQ(l_pcDialog->GetSimulator(), nullptr);
  l_pcDialog->LoadParameters();
  EXPECT_FALSE(l_pcDialog->AddNewMarkingSet(wxT("S"), 0));
  l_pcDialog->OnEditXAxis(l_pcDialog);
  for (int l_nId : {KR_ID_BUTTON_SIMULATION_PROPERTIES, KR_ID_BUTTON_LOAD_DATA}) Press(l_pcDialog, l_nId);
  EXPECT_TRUE(TakeShownDialogs().empty());
  // Closing depends on whether a run is on; with no simulator there is none, and the dialog must
  // still go.
  Press(l_pcDialog, wxID_CANCEL);
  Flush();
  EXPECT_FALSE(l_pcAlive);
}
