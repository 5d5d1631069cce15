/*
 * Provides a simulation dialog and a simulator that append the names of their hooks to one shared
 * list, so a test can compare the order of calls. The dialog's constructor builds the set choices
 * and restores the stored simulator, its start handler runs InitializeSimulator and then the
 * base's StartSimulation, and its destructor stores the simulator settings. SimDialogTest works on
 * the graph of an opened net, so Open has to succeed before the helpers for settings and constants
 * are used. TearDown removes leftover dialogs while the application still runs.
 */
#include "test_simdialog_fixture.h"

#include "WaitUntil.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <chrono>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Options.h"

namespace korvel_test {

// The list is a function-local static returned by reference, so it outlives the dialogs that write
// to it, and callers append to and clear the same list.
std::vector<std::string>& SimCalls() {
  static std::vector<std::string> s_vCalls;
  return s_vCalls;
}

KR_DS_ColListAttribute* CurveTable(KR_DS_Metadata* p_pcView) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo")));
}

// The view must have a "CurveInfo" attribute of the column list type, as the cast result is used
// without a check. Seven cells give six bars, since column 0 gets no separator.
std::vector<std::string> CurveRows(KR_DS_Metadata* p_pcView) {
  std::vector<std::string> l_vRows;
  KR_DS_ColListAttribute* l_pcCurves = CurveTable(p_pcView);
  for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow) {
    wxString l_sRow;
    for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol)
      l_sRow << (l_nCol ? wxT("|") : wxT("")) << l_pcCurves->GetCell(l_nRow, l_nCol);
    l_vRows.push_back(l_sRow.utf8_string());
  }
  return l_vRows;
}

bool WaitFor(const std::function<bool()>& p_fDone) {
  return WaitUntil(p_fDone, std::chrono::seconds(60), "the simulation's events to bring the condition about");
}

std::vector<std::string> Texts(const wxArrayString& p_asTexts) {
  std::vector<std::string> l_v;
  for (const wxString& l_s : p_asTexts) l_v.push_back(l_s.utf8_string());
  return l_v;
}

std::vector<std::string> Captions(const std::vector<ShownDialog>& p_vShown) {
  std::vector<std::string> l_vTexts;
  for (const auto& l_shown : p_vShown) l_vTexts.push_back(l_shown.title + ": " + l_shown.message);
  return l_vTexts;
}

// Must be called before the options dialog opens: the callback is queued here and runs in that
// dialog's own event loop. Index and value are captured by copy because this function has returned
// by then.
bool AnswerOptionsDialog(KR_DLG_Simulation* p_pcDialog, const wxString& p_sOption, const wxString& p_sValue) {
  const std::vector<krsim::Option*>& l_apcOptions = p_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOptions();
  size_t l_nOption = 0;
  while (l_nOption < l_apcOptions.size() && l_apcOptions[l_nOption]->GetName() != p_sOption) ++l_nOption;
  // An unknown name returns before anything is queued, so neither a callback nor an answer is left
  // over for a later dialog.
  if (l_nOption == l_apcOptions.size()) return false;
  // The options dialog is the top window the toolkit creates next: fill it once it runs.
  p_pcDialog->CallAfter([l_nOption, p_sValue]() {
    for (wxWindow* l_pcTop : wxTopLevelWindows)
      if (auto* l_pcOptions = dynamic_cast<KR_DLG_SimulationProperties*>(l_pcTop)) {
        // The option's index is reused for its control, which relies on GetOptionControls having
        // the order of GetOptions. An option whose control is no text field ends the callback at
        // the assertion.
        auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcOptions->GetOptionControls().at(l_nOption));
        ASSERT_NE(l_pcField, nullptr);
        l_pcField->SetValue(p_sValue);
        Press(l_pcOptions, wxID_OK);
      }
  });
  // wxID_NONE is the hook result that lets a modal dialog really run, which the queued callback
  // needs.
  PushDialogAnswer(wxID_NONE);
  return true;
}

// The event is processed synchronously, so the handler has finished when this returns. Its source
// is the window itself, not a button.
void Press(wxWindow* p_pcWindow, int p_nId) {
  wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
  l_cPress.SetEventObject(p_pcWindow);
  p_pcWindow->ProcessWindowEvent(l_cPress);
}

// Index 1 ends up with four options and any other index with three, so changing the simulator also
// changes the number of options.
RecordingSimulator::RecordingSimulator(int p_nIndex) : m_nIndex(p_nIndex) {
  krsim::SimulatorOptions* l_pcOptions = GetSimulatorOptions();
  l_pcOptions->AddOption(krsim::OPTION_REAL, wxT("StepSize"), wxT("0.001"), wxT("Step size"),
                         krsim::DISPLAY_NUMBER, 1e-12, 1e6);
  l_pcOptions->AddOption(krsim::OPTION_CHOICE, wxT("Method"), wxT("Heun"), wxT("Method"), krsim::DISPLAY_CHOICE, 0,
                         0, {wxT("Euler"), wxT("Heun"), wxT("Kutta")});
  l_pcOptions->AddOption(krsim::OPTION_BOOL, wxT("Verbose"), wxT("0"), wxT("Verbose log"), krsim::DISPLAY_BOOL);
  if (p_nIndex == 1)
    l_pcOptions->AddOption(krsim::OPTION_TEXT, wxT("Note"), wxT("none"), wxT("A note"), krsim::DISPLAY_TEXT);
  SimCalls().push_back("CreateSimulator " + std::to_string(p_nIndex));
}

RecordingSimulator::~RecordingSimulator() { SimCalls().push_back("~Simulator " + std::to_string(m_nIndex)); }

// Nothing in this class clears the running flag again. While it is set, another start event takes
// the abort branch of OnStartAbortSimulation.
bool RecordingSimulator::Initialise(const bool&) {
  SimCalls().push_back("Initialise");
  SetSimulationRunning(true);
  return true;
}

wxString RecordingSimulator::GetAlgorithmName() const { return wxString::Format(wxT("Recording %d"), m_nIndex); }

// Members of Base need "this->" here because Base is a template parameter; names without it are
// those the class declares or brings in with using declarations.
template <class Base>
TestSimDialogOn<Base>::TestSimDialogOn(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent)
    : Base(p_pcGraph, p_pcParent, wxEmptyString, wxT("Test simulation"), wxDEFAULT_DIALOG_STYLE) {
  this->UpdateChoices();
  for (const wxString& l_sGroup : this->GetGroups()) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(this->m_pcModelConfigWindow, wxID_ANY, l_sGroup + wxT(":")), 1, wxALL, 5);
    auto* l_pcChoice = new wxChoice(this->m_pcModelConfigWindow, wxID_ANY);
    l_pcRow->Add(l_pcChoice, 0, wxALL, 5);
    this->m_pcModelConfigSizer->Add(l_pcRow, 0, wxEXPAND);
    // Choices are appended in the order of GetGroups, so the choice at index i belongs to group i.
    m_apcSetChoices.push_back(l_pcChoice);
  }
  // A negative answer selects simulator 0: for -1, m_nSelected becomes 0 while m_nLoaded keeps -1
  // for the test to inspect.
  m_nLoaded = LoadSimulatorProperties();
  m_nSelected = m_nLoaded < 0 ? 0 : m_nLoaded;
  this->m_pcModelConfigSizer->SetSizeHints(this->m_pcModelConfigWindow);
  this->Layout();
  this->Fit();
}

// Storing has to happen in this destructor, because once Base's destructor runs, virtual calls
// such as GetCureentSelectedSimulator no longer reach this class.
template <class Base>
TestSimDialogOn<Base>::~TestSimDialogOn() {
  SimCalls().push_back("SaveSimulatorProperties");
  SaveSimulatorProperties();
}

template <class Base>
void TestSimDialogOn<Base>::DoStartSimulation() {
  SimCalls().push_back("DoStartSimulation");
}

// Parameters are loaded even without a main simulator; the result is then false and Initialise is
// not called.
template <class Base>
bool TestSimDialogOn<Base>::InitializeSimulator() {
  SimCalls().push_back("InitializeSimulator");
  LoadParameters();
  return this->m_pcMainSimulator && this->m_pcMainSimulator->Initialise(true);
}

template <class Base>
void TestSimDialogOn<Base>::OnStartAbortSimulation(wxCommandEvent&) {
  if (this->m_pcMainSimulator && this->m_pcMainSimulator->IsSimulationRunning()) {
    this->m_pcMainSimulator->AbortSimulation();
    return;
  }
  if (InitializeSimulator()) this->StartSimulation();
}

template <class Base>
void TestSimDialogOn<Base>::InitializeViews() {
  SimCalls().push_back("InitializeViews");
  Base::InitializeViews();
}

template <class Base>
void TestSimDialogOn<Base>::LoadSets() {
  SimCalls().push_back("LoadSets");
  // Emptied first so that a repeated load does not keep attribute pointers from the earlier one.
  m_apcSetAttributes.clear();
  Base::LoadSets();
}

template <class Base>
krsim::Simulator* TestSimDialogOn<Base>::CreateSimulator(const int& p_nIndex) {
  return new RecordingSimulator(p_nIndex);
}

// The member templates are defined in this source file, so other sources can link only against the
// bases instantiated here. A further base needs its own line.
template class TestSimDialogOn<KR_DLG_Simulation>;
template class TestSimDialogOn<KR_DLG_DirSimulation>;
template class TestSimDialogOn<KR_DLG_DirColStSimulation>;

}  // namespace korvel_test

void SimDialogTest::SetUp() {
  DocumentTest::SetUp();
  // Also drops what dialogs of the previous test recorded while they were destroyed.
  korvel_test::SimCalls().clear();
}

void SimDialogTest::TearDown() {
  // A dialog a test left open goes before the program stops.
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (auto* l_pcDialog = dynamic_cast<KR_DLG_Simulation*>(l_pcWindow)) {
      if (l_pcDialog->GetSimulator()) l_pcDialog->GetSimulator()->AbortSimulation();
      // Destroy queues a top-level window for deletion in idle time, so Flush has to follow before
      // the application is stopped.
      l_pcDialog->Destroy();
    }
  Flush();
  DocumentTest::TearDown();
}

// A failed assertion returns from this helper alone, not from the calling test, and leaves m_pcDoc
// and m_pcGraph unset.
void SimDialogTest::Open(const std::string& p_sExample) {
  ASSERT_TRUE(Start({CopyExample(p_sExample)}));
  Settle();
  ASSERT_EQ(Docs().size(), 1u);
  m_pcDoc = Docs().front();
  m_pcGraph = m_pcDoc->GetGraph();
  // Resets the modified flag, so that a flag seen later comes from what the test did.
  m_pcDoc->Modify(false);
}

// Idle processing is what deletes the queued windows. The check covers a test that never started
// the application.
void SimDialogTest::Flush() {
  if (m_pcApp) m_pcApp->ProcessIdle();
  Settle();
}

// The net must have this metadata class with at least one element, as neither is checked.
KR_DS_Metadata* SimDialogTest::Settings() {
  return m_pcGraph->GetMetadataclass(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
}

KR_DS_ColListAttribute* SimDialogTest::OptionRows() {
  return dynamic_cast<KR_DS_ColListAttribute*>(Settings()->GetAttribute(wxT("simulator properties")));
}

// Replaces the whole table: first goes into column 0 and second into column 1, the same layout
// GetOptionRows reads back.
void SimDialogTest::SetOptionRows(const std::vector<std::pair<wxString, wxString>>& p_vRows) {
  KR_DS_ColListAttribute* l_pcRows = OptionRows();
  l_pcRows->RemoveRemainingRows(0);
  for (const auto& l_row : p_vRows) {
    unsigned l_nRow = l_pcRows->AppendEmptyRow();
    l_pcRows->SetCell(l_nRow, 0u, l_row.first);
    l_pcRows->SetCell(l_nRow, 1u, l_row.second);
  }
}

std::vector<std::pair<wxString, wxString>> SimDialogTest::GetOptionRows() {
  std::vector<std::pair<wxString, wxString>> l_v;
  KR_DS_ColListAttribute* l_pcRows = OptionRows();
  for (unsigned l_nRow = 0; l_nRow < l_pcRows->GetRowCount(); ++l_nRow)
    l_v.emplace_back(l_pcRows->GetCell(l_nRow, 0u), l_pcRows->GetCell(l_nRow, 1u));
  return l_v;
}

KR_DS_Metadata* SimDialogTest::AddConstant(const wxString& p_sName, const wxString& p_sGroup, const wxString& p_sType,
                                           const std::vector<std::pair<wxString, wxString>>& p_vSets,
                                           unsigned p_nActive) {
  KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcConstant->GetFirstAttributeByType(KR_ATTRIBUTE_NAME)->SetValueString(p_sName, false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(p_sGroup, false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(p_sType, true);
  auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  l_pcSets->RemoveRemainingRows(0);
  for (const auto& l_set : p_vSets) {
    unsigned l_nRow = l_pcSets->AppendEmptyRow();
    l_pcSets->SetCell(l_nRow, 0u, l_set.first);
    l_pcSets->SetCell(l_nRow, 1u, l_set.second);
  }
  // The sets of one group share their choice, as the reader links them.
  l_pcSets->UpdateActiveListColumnPtr();
  l_pcSets->SetActiveList(p_nActive);
  // Invalidated last, when name, type and sets are complete, so a later lookup does not work from
  // the state before the constant existed.
  m_pcGraph->GetFunctionRegistry()->invalidate();
  return l_pcConstant;
}
