// The continuous simulation dialog: layout, solver and semantics, value sets, loading the net,
// the interval check and the run on the GUI thread, and the view side. The exports and the
// equation file live in KR_DLG_CPNSimulationExport.cpp.
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"

#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "kr_ds/simulation/KR_DS_ContinuousSolvers.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_ds/simulation/KR_DS_SimulationInterval.h"
#include "krsim/ContinuousSimulator.h"
#include "krsim/Options.h"

namespace {
// Stands for every "Nodeclass" value except "Transition" when InitializeEmptyView picks the node
// class of a view.
const wxChar g_pchPlaceClass[] = wxT("Place, Continuous");
// Serves three uses that have to name the same node class: the "FunctionList" lookup in LoadSets,
// the activation of a function set, and the views of transition rates.
const wxChar g_pchTransitionClass[] = wxT("Transition, Continuous");
}  // namespace

// An id without an entry here, such as that of the constant-set "Modify" buttons, is looked up
// next in the table of KR_DLG_Simulation. The constant-group choices all share
// KR_ID_CHOICE_MARKING_SETS, so one handler serves them together.
wxBEGIN_EVENT_TABLE(KR_DLG_CPNSimulationResults, KR_DLG_Simulation)
  EVT_BUTTON(KR_ID_BUTTON_MODIFY_MARKING_SETS, KR_DLG_CPNSimulationResults::OnModifyMarkingSets)
  EVT_BUTTON(KR_ID_BUTTON_MODIFY_FUNCTION_SETS, KR_DLG_CPNSimulationResults::OnModifyFunctionSets)
  EVT_CHOICE(KR_ID_CHOICE_MARKING_SETS, KR_DLG_CPNSimulationResults::OnMarkingSetChanged)
  EVT_CHOICE(KR_ID_CHOICE_FUNCTION_SETS, KR_DLG_CPNSimulationResults::OnFunctionSetChanged)
  EVT_CHOICE(KR_ID_CHOICE_SOLVER, KR_DLG_CPNSimulationResults::OnSolverChanged)
  EVT_CHOICE(KR_ID_CHOICE_SEMANTICS, KR_DLG_CPNSimulationResults::OnSemanticsChanged)
  EVT_BUTTON(KR_ID_BUTTON_SOLVER_PROPERTIES, KR_DLG_CPNSimulationResults::OnSimulationProperties)
  EVT_BUTTON(KR_ID_BUTTON_SAVE_ODE, KR_DLG_CPNSimulationResults::SaveODE)
wxEND_EVENT_TABLE()

KR_DLG_CPNSimulationResults::KR_DLG_CPNSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                         wxString p_sUnused, wxString p_sTitle, long p_nStyle)
    : KR_DLG_CPNSimulationResults(p_pcGraph, p_pcParent, p_sUnused, p_sTitle, p_nStyle, wxArrayString()) {}

// Adds this dialog's rows to the windows and sizers the base class has already set up. Virtual
// calls made from here reach this class's versions, not those of a derived dialog, which is why a
// dialog with its own solvers passes their labels in as an argument.
KR_DLG_CPNSimulationResults::KR_DLG_CPNSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                         wxString p_sUnused, wxString p_sTitle, long p_nStyle,
                                                         const wxArrayString& p_asOwnSolvers)
    : KR_DLG_Simulation(p_pcGraph, p_pcParent, p_sUnused, p_sTitle, p_nStyle), m_bOwnSolvers(!p_asOwnSolvers.IsEmpty()) {
  // The run loop knows simulated time only; an axis titled "Run Time" would show it as run time.
  m_asTimeVariables = {wxT("Simulation Time")};
  // Has to run before the two choices are built: it also sets m_nSemantics, which selects the
  // semantics entry and decides which solver labels are listed.
  const int l_nStored = m_bOwnSolvers ? 0 : LoadSimulatorProperties();

  // For a coloured net no set rows are built here, so m_apcSetChoices is still empty after this
  // block and OnFunctionSetChanged has to cope with that.
  if (!KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored) {
    AddSetRow(wxT("Marking overview:"), new wxStaticText(m_pcModelConfigWindow, wxID_ANY, wxEmptyString),
              KR_ID_BUTTON_MODIFY_MARKING_SETS);
    auto* l_pcFunctions = new wxChoice(m_pcModelConfigWindow, KR_ID_CHOICE_FUNCTION_SETS, wxDefaultPosition,
                                       wxSize(100, -1));
    // The function choice must be the first entry: OnFunctionSetChanged reads index 0, and
    // LoadSets puts the function list at index 0 of m_apcSetAttributes to match.
    m_apcSetChoices.push_back(l_pcFunctions);
    AddSetRow(wxT("Function set:"), l_pcFunctions, KR_ID_BUTTON_MODIFY_FUNCTION_SETS);
    UpdateChoices();
    for (const wxString& l_sGroup : m_asGroups) {
      // These choices have the same id, so the group name, passed as the window name, is what
      // tells them apart.
      auto* l_pcChoice = new wxChoice(m_pcModelConfigWindow, KR_ID_CHOICE_MARKING_SETS, wxDefaultPosition,
                                      wxSize(100, -1), 0, nullptr, 0, wxDefaultValidator, l_sGroup);
      m_apcSetChoices.push_back(l_pcChoice);
      AddSetRow(l_sGroup + wxT(":"), l_pcChoice, KR_ID_BUTTON_MODIFY_CONSTANT_SETS);
    }
  }

  auto* l_pcSemanticsRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcSemanticsRow->Add(new wxStaticText(m_pcSimulatorConfigWindow, wxID_ANY, wxT("Simulator Semantics")), 1,
                        wxEXPAND | wxALL, 5);
  m_pcSemanticsChoice = new wxChoice(m_pcSimulatorConfigWindow, KR_ID_CHOICE_SEMANTICS, wxDefaultPosition,
                                     wxSize(100, -1));
  // The position of an entry doubles as the semantics number: it is compared with
  // KR_DS_ContinuousSolvers::ADAPTIVE, and m_nSemantics is used directly as the selection.
  // Reordering the entries would change the meaning of stored settings.
  m_pcSemanticsChoice->Append(wxT("Bio Semantics"));
  m_pcSemanticsChoice->Append(wxT("Adaptive Semantics"));
  m_pcSemanticsChoice->SetSelection(int(m_nSemantics));
  // At least 100 pixels, and wide enough for its entries in the theme at hand.
  m_pcSemanticsChoice->SetMinSize(wxSize(std::max(100, m_pcSemanticsChoice->GetBestSize().GetWidth()), -1));
  l_pcSemanticsRow->Add(m_pcSemanticsChoice, 0, 0);
  m_pcSemanticsPropertiesButton =
      new wxButton(m_pcSimulatorConfigWindow, KR_ID_BUTTON_SEMANTICS_PROPERTIES, wxT("Properties"));
  l_pcSemanticsRow->Add(m_pcSemanticsPropertiesButton, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
  // The semantics have no settings of their own: the button keeps the rows aligned only.
  m_pcSemanticsPropertiesButton->Hide();
  m_pcSimulatorConfigSizer->Add(l_pcSemanticsRow, 1, wxEXPAND);
  // The row is built and then hidden instead of left out, because OnSolverChanged reads
  // m_pcSemanticsChoice in a dialog with its own solvers too.
  if (m_bOwnSolvers) m_pcSimulatorConfigSizer->Hide(l_pcSemanticsRow);

  auto* l_pcSolverRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcSolverRow->Add(new wxStaticText(m_pcSimulatorConfigWindow, wxID_ANY, wxT("ODE Solver")), 1, wxEXPAND | wxALL, 5);
  m_pcSolverChoice = new wxChoice(m_pcSimulatorConfigWindow, KR_ID_CHOICE_SOLVER, wxDefaultPosition, wxSize(100, -1));
  // The list must be filled before the stored index is checked, since its entry count is the upper
  // limit. With five labels, a stored index of 7 becomes 0, while 4 is kept.
  m_pcSolverChoice->Append(m_bOwnSolvers ? p_asOwnSolvers : KR_DS_ContinuousSolvers::Labels(m_nSemantics));
  // A stored index the semantics does not offer was replaced by the first solver when it was made.
  m_nSolverInUse = l_nStored >= 0 && unsigned(l_nStored) < m_pcSolverChoice->GetCount() ? l_nStored : 0;
  m_pcSolverChoice->SetSelection(m_nSolverInUse);
  l_pcSolverRow->Add(m_pcSolverChoice, 1, wxALL, 5);
  m_pcSolverPropertiesButton = new wxButton(m_pcSimulatorConfigWindow, KR_ID_BUTTON_SOLVER_PROPERTIES,
                                            wxT("Properties"));
  l_pcSolverRow->Add(m_pcSolverPropertiesButton, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
  m_pcSimulatorConfigSizer->Add(l_pcSolverRow, 1, wxEXPAND);

  m_pcSaveODEButton = new wxButton(m_pcExportConfigWindow, KR_ID_BUTTON_SAVE_ODE, wxT("Save ODE"));
  // The cast picks the overload that takes a position; a plain 0 could also convert to a window or
  // sizer pointer and would be ambiguous.
  wxSizerItem* l_pcFirstGroup = m_pcExportConfigSizer->GetItem(size_t(0));
  // The button joins the first group when that item is a sizer; otherwise it becomes an item of
  // the export sizer itself.
  if (l_pcFirstGroup && l_pcFirstGroup->GetSizer())
    l_pcFirstGroup->GetSizer()->Add(m_pcSaveODEButton, 1, wxALL, 5);
  else
    m_pcExportConfigSizer->Add(m_pcSaveODEButton, 1, wxALL, 5);
  // This dialog writes the data lines of a direct export.
  if (m_pcDirectExportRadio) m_pcDirectExportRadio->Enable();

  auto* l_pcTimeRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcTimeRow->Add(new wxStaticText(m_pcViewsPanel, wxID_ANY, wxT("Current simulation time: ")), 0, wxALL, 5);
  m_pcSimulationCurrentTimeText = new wxStaticText(m_pcViewsPanel, wxID_ANY, wxT("0.000 units"));
  l_pcTimeRow->Add(m_pcSimulationCurrentTimeText, 0, wxALL, 5);
  m_pcViewsSizer->Add(l_pcTimeRow, 0, wxEXPAND | wxALL, 5);

  // The inner windows get their minimum sizes first, because the fit of the whole dialog below is
  // computed from them.
  for (wxWindow* l_pcWindow : {m_pcModelConfigWindow, m_pcSimulatorConfigWindow, m_pcExportConfigWindow})
    if (l_pcWindow && l_pcWindow->GetSizer()) l_pcWindow->GetSizer()->SetSizeHints(l_pcWindow);
  m_pcViewsSizer->SetSizeHints(m_pcViewsPanel);
  // The false keeps wxWidgets from deleting a sizer that was set on the dialog earlier.
  SetSizerAndFit(m_pcMainSizer, false);
  Fit();
  Layout();
}

KR_DLG_CPNSimulationResults::~KR_DLG_CPNSimulationResults() {
  // Saving has to happen while this destructor runs: once the base destructor has begun, virtual
  // calls no longer reach this class's overrides and the semantics would not be stored. A dialog
  // with its own solvers stores its settings itself.
  if (!m_bOwnSolvers) SaveSimulatorProperties();
  // The loader borrows the simulator, which the frame deletes.
  m_pcLoader.reset();
}

// The control must have been created with m_pcModelConfigWindow as its parent, since the row is
// laid out in that window's sizer. The button is also recorded in m_apcModifyButtons, through
// which LockDuringRun disables it.
void KR_DLG_CPNSimulationResults::AddSetRow(const wxString& p_sLabel, wxWindow* p_pcControl, int p_nButtonId) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(m_pcModelConfigWindow, wxID_ANY, p_sLabel), 1, wxEXPAND | wxALL, 5);
  l_pcRow->Add(p_pcControl, 1, wxALL, 5);
  auto* l_pcModify = new wxButton(m_pcModelConfigWindow, p_nButtonId, wxT("Modify"));
  m_apcModifyButtons.push_back(l_pcModify);
  l_pcRow->Add(l_pcModify, 0, wxALL, 5);
  m_pcModelConfigSizer->Add(l_pcRow, 1, wxEXPAND);
}

// --- solver and semantics ---

int KR_DLG_CPNSimulationResults::GetCureentSelectedSimulator() {
  // Index 0 stands in both while the choice does not exist yet and when nothing is selected, so
  // callers get an index they can pass to CreateSimulator.
  return m_pcSolverChoice && m_pcSolverChoice->GetSelection() != wxNOT_FOUND ? m_pcSolverChoice->GetSelection() : 0;
}

// A message from the factory is logged and does not stop the simulator it returned from being
// used. The caller becomes the owner of the result.
krsim::Simulator* KR_DLG_CPNSimulationResults::CreateSimulator(const int& p_nIndex) {
  wxString l_sMessage;
  krsim::Simulator* l_pcSimulator = KR_DS_ContinuousSolvers::Create(m_nSemantics, p_nIndex, &l_sMessage);
  if (!l_sMessage.IsEmpty()) KR_LOGMESSAGE_(l_sMessage);
  return l_pcSimulator;
}

// The cast also gives null when the present simulator is of another kind, so DoStartSimulation
// checks the result. Ownership stays where it was.
krsim::ContinuousSimulator* KR_DLG_CPNSimulationResults::GetContinuousSimulator() const {
  return dynamic_cast<krsim::ContinuousSimulator*>(m_pcMainSimulator);
}

// The steps depend on each other: the semantics decides the labels, and the selection must be set
// before ReplaceSimulator reads it. The old solver index is not carried over, because the same
// position may mean a different solver in the other list.
void KR_DLG_CPNSimulationResults::AddODESoverNameToComboBox() {
  m_pcSolverChoice->Clear();
  // Any selection other than the adaptive entry, including none at all, counts as BIO.
  m_nSemantics = m_pcSemanticsChoice->GetSelection() == KR_DS_ContinuousSolvers::ADAPTIVE
                     ? KR_DS_ContinuousSolvers::ADAPTIVE
                     : KR_DS_ContinuousSolvers::BIO;
  m_pcSolverChoice->Append(KR_DS_ContinuousSolvers::Labels(m_nSemantics));
  // Setting the selection from code sends no choice event, so OnSolverChanged does not run and the
  // simulator is replaced once, by the call below.
  m_pcSolverChoice->SetSelection(0);
  ReplaceSimulator();
}

void KR_DLG_CPNSimulationResults::OnSemanticsChanged(wxCommandEvent&) {
  // The run loop steps the present simulator: replacing it now would pull it from under the loop.
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) {
    // m_nSemantics still holds the value in use, because it is changed only when a choice is
    // accepted; showing it again undoes the user's click.
    m_pcSemanticsChoice->SetSelection(int(m_nSemantics));
    return;
  }
  AddODESoverNameToComboBox();
}

// Choosing the solver that is already selected goes the same way if an event arrives: the
// simulator is made anew and the net has to be loaded again.
void KR_DLG_CPNSimulationResults::OnSolverChanged(wxCommandEvent&) {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) {
    m_pcSolverChoice->SetSelection(m_nSolverInUse);
    return;
  }
  m_nSemantics = m_pcSemanticsChoice->GetSelection() == KR_DS_ContinuousSolvers::ADAPTIVE
                     ? KR_DS_ContinuousSolvers::ADAPTIVE
                     : KR_DS_ContinuousSolvers::BIO;
  ReplaceSimulator();
}

void KR_DLG_CPNSimulationResults::ReplaceSimulator() {
  // Takes ownership of the old simulator so that it outlives the creation of the new one: its
  // settings are still to be read, and the loader still points to it.
  std::unique_ptr<krsim::Simulator> l_pcPrevious(m_pcMainSimulator);
  m_nSolverInUse = GetCureentSelectedSimulator();
  // The virtual call lets a derived dialog supply a simulator of its own while the handover around
  // it stays the same.
  m_pcMainSimulator = CreateSimulator(m_nSolverInUse);
  AddGuiOption2Simulator();
  m_pcMainSimulator->TakeOverSettings(l_pcPrevious.get());
  // The loader borrowed the old simulator.
  m_pcLoader.reset();
  // Deleted only after the settings were taken over and the loader was dropped, the last two uses
  // of the old object here.
  l_pcPrevious.reset();
  // The new simulator holds no net yet; clearing the flag makes InitializeSimulator load it at the
  // next start.
  m_bSimulatorDataLoaded = false;
  // A null view means the current one. The matrix is now taken from the new simulator and cut to
  // the rows it has generated, so results of the old solver leave the view data.
  UpdateViewer(nullptr);
  SaveSimulatorProperties();
}

int KR_DLG_CPNSimulationResults::LoadSimulatorProperties() {
  // This default stays when there are no settings, when the attribute is missing, or when its text
  // is not entirely a number.
  m_nSemantics = 0;
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  KR_DS_Attribute* l_pcSemantics = l_pcSettings ? l_pcSettings->GetAttribute(wxT("simulator Semantics")) : nullptr;
  long l_nSemantics = 0;
  if (l_pcSemantics && l_pcSemantics->GetValueString().ToLong(&l_nSemantics))
    m_nSemantics = l_nSemantics == KR_DS_ContinuousSolvers::ADAPTIVE ? KR_DS_ContinuousSolvers::ADAPTIVE
                                                                     : KR_DS_ContinuousSolvers::BIO;
  // The return value is the stored solver index, which the constructor still checks against the
  // list of labels.
  return KR_DLG_Simulation::LoadSimulatorProperties();
}

void KR_DLG_CPNSimulationResults::SaveSimulatorProperties() {
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  if (KR_DS_Attribute* l_pcSemantics = l_pcSettings ? l_pcSettings->GetAttribute(wxT("simulator Semantics")) : nullptr) {
    // The text is compared before and after the assignment, so storing the same semantics again,
    // as closing the dialog normally does, does not mark the document as modified.
    const wxString l_sBefore = l_pcSemantics->GetValueString();
    l_pcSemantics->SetValueString(wxString::Format(wxT("%ld"), m_nSemantics), true);
    if (l_pcSemantics->GetValueString() != l_sBefore) MarkModified();
  }
  KR_DLG_Simulation::SaveSimulatorProperties();
}

// --- value sets ---

void KR_DLG_CPNSimulationResults::LoadSets() {
  // Rebuilt from nothing on each call, because pointers to attributes may be out of date after an
  // editor has changed the value lists.
  m_apcSetAttributes.clear();
  KR_DS_ColListAttribute* l_pcFunctions =
      m_pcGraph ? m_pcGraph->GetFirstTable(g_pchTransitionClass, wxT("FunctionList")) : nullptr;
  // A null is pushed too when the net has no such table: leaving it out would move the constant
  // groups up by one and pair them with the wrong choices.
  m_apcSetAttributes.push_back(l_pcFunctions);
  KR_DLG_Simulation::LoadSets();
}

void KR_DLG_CPNSimulationResults::OnMarkingSetChanged(wxCommandEvent&) {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) {
    LoadSets();  // the choices show the sets in use again
    return;
  }
  // The document is marked only if a set really changed, whereas the loaded flag below is cleared
  // in either case, so the next start reads the markings again.
  if (ActivateChosenSets()) MarkModified();
  m_bSimulatorDataLoaded = false;
}

void KR_DLG_CPNSimulationResults::OnFunctionSetChanged(wxCommandEvent&) {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) {
    // Puts the choice back to the set the running simulation was loaded from.
    LoadSets();
    return;
  }
  // The choice list is empty for a coloured net, and index 0 must not be read then.
  if (m_apcSetChoices.empty() || m_apcSetChoices[0]->GetSelection() == wxNOT_FOUND) return;
  const unsigned l_nSet = unsigned(m_apcSetChoices[0]->GetSelection());
  if (ActivateSet(m_pcGraph, g_pchTransitionClass, wxT("FunctionList"), l_nSet, false)) MarkModified();
  // The solver still holds the rates of the previous set; the next start has to load the net again
  // before it may use the new one.
  m_bSimulatorDataLoaded = false;
}

// The editors' saves tell every window of the net to look its value lists up again
// (OnValueSetsChanged), so nothing is reloaded here.
void KR_DLG_CPNSimulationResults::OnModifyMarkingSets(wxCommandEvent&) {
  // The buttons are disabled during a run, so this catches only an event that was already on its
  // way.
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  KR_DLG_MarkingOverview l_cEditor(this, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE);
  l_cEditor.ShowModal();
}

void KR_DLG_CPNSimulationResults::OnModifyFunctionSets(wxCommandEvent&) {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  KR_DLG_StFunctionOverview l_cEditor(g_pchTransitionClass, this, wxT("Function overview"), wxDEFAULT_DIALOG_STYLE,
                                      m_pcGraph);
  if (l_cEditor.ShowModal() == wxID_OK) {
    m_apcSetAttributes.clear();
    LoadSets();
  }
}

// --- loading the net ---

std::unique_ptr<KR_DS_ContinuousNetLoader> KR_DLG_CPNSimulationResults::MakeLoader() {
  return std::make_unique<KR_DS_ContinuousNetLoader>(m_pcGraph, m_pcMainSimulator);
}

// The loader is made on first use after a reset, for the simulator present at that moment. The
// parameters are handed over on each call, so values read by LoadParameters reach a loader that
// already exists without a separate step.
KR_DS_ContinuousNetLoader& KR_DLG_CPNSimulationResults::Loader() {
  if (!m_pcLoader) m_pcLoader = MakeLoader();
  m_pcLoader->SetParameters(m_mParameterValues);
  return *m_pcLoader;
}

// Uses m_pcLoader directly, so Loader() must have been called before. The two maps give the matrix
// column of a node name, which CalculateXAxisValues needs to plot against a place or transition.
void KR_DLG_CPNSimulationResults::TakeNames() {
  m_asPlaceNames = m_pcLoader->GetPlaceNames();
  m_asTransitionNames = m_pcLoader->GetTransitionNames();
  m_mPlaceColumns = m_pcLoader->GetPlaceMap();
  m_mTransitionColumns = m_pcLoader->GetTransitionMap();
}

// Loads places and transitions but no arcs, and leaves m_bSimulatorDataLoaded as it is, so this
// alone does not count as a loaded net.
void KR_DLG_CPNSimulationResults::LoadNetInformation() {
  KR_CHECK_POINTER(m_pcGraph, return);
  LoadPlaces();
  LoadTransitions();
}

void KR_DLG_CPNSimulationResults::LoadPlaces() {
  KR_CHECK_POINTER(m_pcGraph, return);
  Loader().LoadPlaces();
  // Taken after the places as well as after the transitions, so the dialog's lists match the
  // loader even when just one of the two was loaded.
  TakeNames();
}

void KR_DLG_CPNSimulationResults::LoadTransitions() {
  KR_CHECK_POINTER(m_pcGraph, return);
  Loader().LoadTransitions();
  TakeNames();
}

void KR_DLG_CPNSimulationResults::LoadConnections() {
  KR_CHECK_POINTER(m_pcGraph, return);
  Loader().LoadConnections();
  // The lookup tables are loaded along with the arcs, so InitializeSimulator needs no separate
  // call for them.
  Loader().LoadLookupTables();
}

void KR_DLG_CPNSimulationResults::LoadConnectionOfType(const wxString& p_sEdgeClass, const krsim::ArcTypes& p_eType) {
  KR_CHECK_POINTER(m_pcGraph, return);
  Loader().LoadConnectionOfType(p_sEdgeClass, p_eType);
}

wxString KR_DLG_CPNSimulationResults::GetEdgeWeight(KR_DS_Edge* p_pcEdge) { return Loader().GetEdgeWeight(p_pcEdge); }

bool KR_DLG_CPNSimulationResults::IsConstantArcWeight(const wxString& p_sWeight, double& p_rdValue) {
  return Loader().IsConstantArcWeight(p_sWeight, p_rdValue);
}

// --- interval, start and run ---

bool KR_DLG_CPNSimulationResults::InitializeSimulator() {
  KR_CHECK_POINTER(m_pcMainSimulator, return false);
  const KR_DS_SimulationInterval l_cInterval = KR_DS_SimulationInterval::Check(
      m_pcIntervalStartTextCtrl->GetValue(), m_pcIntervalEndTextCtrl->GetValue(),
      m_pcIntervalSplittingTextCtrl->GetValue());
  // Keeps the text as the user typed it, not the number parsed from it.
  auto l_fStore = [this](const wxChar* p_pchKey, wxTextCtrl* p_pcField) { KeepSetting(p_pchKey, p_pcField->GetValue()); };
  // The fields checked before a refused one are taken, as they are read one by one.
  if (l_cInterval.m_eFailed != KR_DS_SimulationInterval::END) {
    // The end is taken unless it was itself the refused field. With a bad start, only the end is
    // kept; with a bad count, both the end and the start are.
    m_pcMainSimulator->m_dOutputEnd = l_cInterval.m_dEnd;
    l_fStore(wxT("interval end"), m_pcIntervalEndTextCtrl);
  }
  if (l_cInterval.IsValid() || l_cInterval.m_eFailed == KR_DS_SimulationInterval::COUNT) {
    m_pcMainSimulator->m_dOutputStart = l_cInterval.m_dStart;
    l_fStore(wxT("interval start"), m_pcIntervalStartTextCtrl);
  }
  if (!l_cInterval.IsValid()) {
    KR_MESSAGEBOX(l_cInterval.m_sMessage, wxT("Error"), wxOK | wxICON_ERROR, this);
    return false;
  }
  // The start of the interval is a result point too: 100 steps give 101 points, numbered 0 to 100.
  m_nResultPointCount = l_cInterval.m_nCount + 1;
  m_pcMainSimulator->m_dOutputStep = l_cInterval.GetStep();
  // What goes under "output step" is the text of the splitting field, the number of steps, and not
  // the step width computed above.
  l_fStore(wxT("output step"), m_pcIntervalSplittingTextCtrl);

  // A second run with unchanged sets skips this block and reuses the net already in the simulator.
  if (!m_bSimulatorDataLoaded) {
    // The notice closes at the end of the block, so it is gone before a message box can appear
    // below.
    wxBusyInfo l_cNotice(wxBusyInfoFlags().Parent(this).Text(wxT("Loading data, please wait....")));
    // The parameters come first because Loader() hands them over at each of the following calls.
    LoadParameters();
    LoadPlaces();
    LoadTransitions();
    LoadConnections();
  }
  // A run on part of the net would look like a result of the whole one.
  if (!Loader().IsComplete()) {
    KR_MESSAGEBOX(Loader().GetLastError(), wxT("Error"), wxOK | wxICON_ERROR, this);
    return false;
  }
  bool l_bReady = false;
  {
    wxBusyInfo l_cNotice(wxBusyInfoFlags().Parent(this).Text(wxT("Initializing the ODEs solver, please wait....")));
    l_bReady = m_pcMainSimulator->Initialise(true);
  }
  // The options are read at every start, so values changed in the properties apply from the next
  // run on.
  if (krsim::SimulatorOptions* l_pcOptions = m_pcMainSimulator->GetSimulatorOptions()) {
    if (krsim::Option* l_pcOption = l_pcOptions->GetOption(wxT("InBetweenVisualization")))
      m_bInBetweenVisualization = l_pcOption->GetValueBool();
    // A negative rate becomes 0. UpdateSimulationDialog casts the rate to unsigned, where a value
    // such as -1 would turn into a huge period.
    if (krsim::Option* l_pcOption = l_pcOptions->GetOption(wxT("Refreshrate")))
      m_nRefreshRate = std::max(0L, l_pcOption->GetValueInt());
  }
  // A count the solver refused may lie beyond what the gauge can hold.
  if (l_bReady) SetSimulationProgressGaugeRange(l_cInterval.m_nCount);
  return l_bReady;
}

// The start button is left out on purpose: during a run it is the "Abort Simulation" button and
// has to stay usable.
std::vector<wxWindow*> KR_DLG_CPNSimulationResults::GetRunLockedControls() const {
  std::vector<wxWindow*> l_apcControls{m_pcSolverChoice, m_pcSemanticsChoice, m_pcSolverPropertiesButton,
                                       m_pcSaveODEButton};
  l_apcControls.insert(l_apcControls.end(), m_apcSetChoices.begin(), m_apcSetChoices.end());
  // An editor's OK reloads the sets the run was loaded from.
  l_apcControls.insert(l_apcControls.end(), m_apcModifyButtons.begin(), m_apcModifyButtons.end());
  return l_apcControls;
}

// Unlocking enables all listed controls, whatever their state was before the run. The list is
// built from members, some of which may be null, hence the test.
void KR_DLG_CPNSimulationResults::LockDuringRun(bool p_bRunning) {
  for (wxWindow* l_pcControl : GetRunLockedControls())
    if (l_pcControl) l_pcControl->Enable(!p_bRunning);
}

// This handler can be entered a second time while the first call is still inside the run, because
// UpdateSimulationDialog lets events through. The inner call takes the abort branch, asks the loop
// to stop and returns; unlocking the controls is left to the outer call.
void KR_DLG_CPNSimulationResults::OnStartAbortSimulation(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  if (m_pcMainSimulator->IsSimulationRunning()) {
    // The loop ends at its next turn and shows where it stopped.
    m_pcMainSimulator->AbortSimulation();
    m_pcStartButton->SetLabel(wxT("Start Simulation"));
    m_pcStartButton->SetBackgroundColour(*wxGREEN);
    m_cStopWatch.Pause();
    Update();
    return;
  }
  // Checked before anything in the dialog is changed, so a refusal leaves the button and the
  // controls as they were.
  if (!NamesServe()) return;
  // The radio button is read once, before the run; 1 means direct export.
  m_nExportType = m_pcDirectExportRadio && m_pcDirectExportRadio->GetValue() ? 1 : 0;
  SetSimulationProgressGauge(0);
  m_pcStartButton->SetLabel(wxT("Abort Simulation"));
  m_pcStartButton->SetBackgroundColour(*wxRED);
  Update();
  // The lock covers loading, the run and the export, since all of them rely on the same simulator
  // and value sets.
  LockDuringRun(true);
  if (InitializeSimulator()) {
    // Set only after a successful initialisation; after a failed one the next start loads the net
    // again.
    m_bSimulatorDataLoaded = true;
    StartSimulation();
    if (m_nExportType == 1) {
      if (OpenExportFile()) DirectExportToCSV();
      // Also reached when the file could not be opened.
      CloseExportFile();
    }
  } else {
    KR_LOGERROR_(KR_AT(wxT("The simulation can not be initialized")));
  }
  // Reached after a complete run, an aborted one and a failed start alike, so the controls cannot
  // stay locked on any of these paths.
  LockDuringRun(false);
  m_pcStartButton->SetLabel(wxT("Start Simulation"));
  m_pcStartButton->SetBackgroundColour(*wxGREEN);
}

void KR_DLG_CPNSimulationResults::DoStartSimulation() {
  krsim::ContinuousSimulator* l_pcSimulator = GetContinuousSimulator();
  KR_CHECK_POINTER(l_pcSimulator, return);
  m_nLastRefreshTime = 0;
  m_cStopWatch.Start(0);
  SetSimulationCurrentTime(l_pcSimulator->GetCurrentTime());
  SetSimulationStopWatch(0);
  Update();
  double l_dTime = 0;
  // The loop goes on while the time returned does not exceed the end. With an end of 10, a step
  // returning exactly 10 is followed by one more, and a step returning 10.1 ends the loop.
  while (l_pcSimulator->m_dOutputEnd >= l_dTime) {
    // Ends the loop after an abort, which arrives through the event handling in
    // UpdateSimulationDialog during the previous turn.
    if (!l_pcSimulator->IsSimulationRunning()) break;
    l_dTime = l_pcSimulator->RunNextStep();
    const unsigned long l_nRows = l_pcSimulator->GetGeneratedResultPointsCount();
    // Row 0 is the start point, so 41 rows mean 40 finished steps on a gauge whose range is the
    // number of steps. The test for zero keeps the unsigned subtraction from wrapping round.
    UpdateSimulationDialog(l_nRows > 0 ? l_nRows - 1 : 0);
    // A handler run by the refresh may have replaced the simulator only if it ignored the lock.
    if (l_pcSimulator != GetContinuousSimulator()) return;
  }
  m_cStopWatch.Pause();
  const unsigned long l_nRows = l_pcSimulator->GetGeneratedResultPointsCount();
  // The refreshes in the loop are throttled and may have skipped the last steps, so gauge and
  // watch are set once more.
  SetSimulationProgressGauge(long(l_nRows > 0 ? l_nRows - 1 : 0));
  SetSimulationStopWatch(m_cStopWatch.Time());
  // Called after a normal end too: it takes the simulator out of the running state, without which
  // the handlers would go on refusing changes and the next click would count as an abort.
  l_pcSimulator->AbortSimulation();
  // The last step may pass the end of the interval; a time of 10.1 with an end of 10 is shown as
  // 10.
  SetSimulationCurrentTime(std::min(l_pcSimulator->GetCurrentTime(), l_pcSimulator->m_dOutputEnd));
  // Comes before LoadResults so that the views already show what it folds in.
  LoadColAuxResults();
  LoadResults();
}

void KR_DLG_CPNSimulationResults::UpdateSimulationDialog(const unsigned long& p_nProgress) {
  const unsigned long l_nNow = static_cast<unsigned long>(m_cStopWatch.Time());
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  // With a rate of 200 and a last refresh at 1000 ms, a call at 1200 is skipped and one at 1201
  // refreshes. If the watch stands before the last refresh, the first test fails and the refresh
  // goes ahead.
  if (m_nLastRefreshTime <= l_nNow && l_nNow <= m_nLastRefreshTime + static_cast<unsigned long>(m_nRefreshRate))
    return;
  if (!m_pcMainSimulator->IsSimulationRunning()) return;
  SetSimulationProgressGauge(long(p_nProgress));
  SetSimulationStopWatch(long(l_nNow));
  SetSimulationCurrentTime(m_pcMainSimulator->GetCurrentTime());
  // LoadResults refreshes the separate viewer windows as well.
  if (m_bInBetweenVisualization)
    LoadResults();
  else
    RefreshExternalWindows();
  // This is the time on entry, so drawing counts towards the period: with a rate of 100, a refresh
  // entered at 500 that takes 150 ms is followed by another at the next step.
  m_nLastRefreshTime = l_nNow;
  // The only way a click on "Abort Simulation" reaches the dialog while the loop holds the thread.
  if (wxTheApp) {
    wxTheApp->ProcessPendingEvents();
    // The argument true makes a nested call return quietly instead of being reported as an error.
    // Handlers may run in here, so the caller must check the running state and the simulator
    // pointer again afterwards.
    wxTheApp->Yield(true);
  }
}

void KR_DLG_CPNSimulationResults::SetSimulationCurrentTime(const double& p_dTime) {
  if (m_pcSimulationCurrentTimeText) m_pcSimulationCurrentTimeText->SetLabel(wxString::Format(wxT("%.3f units"), p_dTime));
}

// --- views ---

void KR_DLG_CPNSimulationResults::InitializeEmptyView(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(p_pcView, return);
  // UpdateSimulationMatrix tests the same attribute in the same way, so the curves listed here and
  // the matrix shown later belong to the same kind of node.
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("Nodeclass"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  const wxString l_sClass =
      l_pcAttribute->GetValueString() == wxT("Transition") ? g_pchTransitionClass : g_pchPlaceClass;
  KR_DS_Nodeclass* l_pcNodeclass = m_pcGraph ? m_pcGraph->GetNodeclass(l_sClass) : nullptr;
  KR_CHECK_POINTER(l_pcNodeclass, return);
  std::vector<wxString> l_asColours, l_asNames;
  LoadNodeColours(l_sClass, l_asColours, p_pcView);
  // The names follow the order of the node class's elements, and the colours were loaded for the
  // same class just before.
  for (KR_DS_Node* l_pcNode : *l_pcNodeclass->GetElements()) l_asNames.push_back(kr_formula::NameOf(l_pcNode));
  AppendShownCurves(p_pcView, l_asNames, l_asColours, KR_DS_OutputType::Unfolded);
}

void KR_DLG_CPNSimulationResults::UpdateViewer(KR_DS_Metadata* p_pcView) {
  if (m_pcMainSimulator) UpdateSimulationMatrix(p_pcView);
}

void KR_DLG_CPNSimulationResults::UpdateSimulationMatrix(KR_DS_Metadata* p_pcView) {
  // Without a view given, the current one decides between rates and place values.
  KR_DS_Metadata* l_pcView = p_pcView ? p_pcView : m_pcCurrentTablePlot;
  KR_DS_Attribute* l_pcAttribute = l_pcView ? l_pcView->GetAttribute(wxT("Nodeclass")) : nullptr;
  KR_CHECK_POINTER(l_pcAttribute, return);
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  m_anResultMatrix = l_pcAttribute->GetValueString() == wxT("Transition") ? m_pcMainSimulator->GetRateResultMatrix()
                                                                          : m_pcMainSimulator->GetResultMatrix();
  // Rows not reached yet would show as zeros.
  const size_t l_nRows = m_pcMainSimulator->GetGeneratedResultPointsCount();
  // Cuts the dialog's matrix alone: with 101 rows in the simulator and 40 generated so far, 40
  // stay here.
  if (m_anResultMatrix.size() > l_nRows) m_anResultMatrix.resize(l_nRows);
  UpdateXAxisValues();
}

void KR_DLG_CPNSimulationResults::UpdateXAxisValues() {
  KR_CHECK_POINTER(m_pcCurrentTablePlot, return);
  CalculateXAxisValues(m_pcCurrentTablePlot, m_adXAxisValues);
}

// Gives one value per generated row, matching the rows UpdateSimulationMatrix keeps. Without a
// simulator the list is left untouched, as the check comes before the clearing.
void KR_DLG_CPNSimulationResults::CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  const wxString l_sType = GetViewAttributeValue(p_pcView, wxT("XAxisVariable"));
  const wxString l_sName = GetViewAttributeValue(p_pcView, wxT("XAxisVariableName"));
  p_adValues.clear();
  const unsigned long l_nRows = m_pcMainSimulator->GetGeneratedResultPointsCount();
  const bool l_bPlace = l_sType == wxT("Place");
  // Any other variable type, or a node type without a name, falls through to the simulated time
  // below.
  if ((l_bPlace || l_sType == wxT("Transition")) && !l_sName.IsEmpty()) {
    const std::map<wxString, unsigned long>& l_mColumns = l_bPlace ? m_mPlaceColumns : m_mTransitionColumns;
    const auto l_it = l_mColumns.find(l_sName);
    const unsigned long l_nColumn = l_it == l_mColumns.end() ? 0 : l_it->second;
    const krsim::ResultMatrix l_aadResults =
        l_bPlace ? m_pcMainSimulator->GetResultMatrix() : m_pcMainSimulator->GetRateResultMatrix();
    // Limited by both the generated rows and the matrix size. A row too short for the column adds
    // 0.0 instead of being skipped, so the values stay in step with the rows.
    for (unsigned long l_nRow = 0; l_nRow < l_nRows && l_nRow < l_aadResults.size(); ++l_nRow)
      p_adValues.push_back(l_nColumn < l_aadResults[l_nRow].size() ? l_aadResults[l_nRow][l_nColumn] : 0.0);
    return;
  }
  // start + r * step: repeated addition would drift from the times the CSV export writes.
  for (unsigned long l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
    p_adValues.push_back(m_pcMainSimulator->m_dOutputStart + double(l_nRow) * m_pcMainSimulator->m_dOutputStep);
}
