/*
 * Lets the user choose value sets, an ODE solver and a synchronisation method for a hybrid net,
 * runs the simulation in a worker and writes the net's equations to a text file. The constructor
 * restores the stored settings, builds the controls from them and then makes the worker. A start
 * reads the interval, loads the net through a loader in a fixed order, initialises the simulator
 * and hands the run count to the worker. m_bNetLoaded links the parts: changing a set or the
 * simulator clears it, so the next start loads again. IsBusy guards the handlers that would change
 * the model under a run.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/wfstream.h>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/HybridPN/KR_DS_SimulatorThreadHybrid.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/simulation/KR_DS_HybridNetLoader.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "krsim/Gillespie.h"
#include "krsim/HybridAccelerated.h"
#include "krsim/HybridDynamic.h"
#include "krsim/HybridImproved.h"
#include "krsim/HybridStatic.h"
#include "krsim/Options.h"

namespace {

// Turns a label back into its position in TimeSyncLabels, the number CreateSimulator switches on.
// The whole text must match: "Dynamic" gives 3.
int LabelIndex(const wxString& p_sLabel) {
  const std::vector<wxString>& l_asLabels = KR_DLG_HybridSimulationResults::TimeSyncLabels();
  for (size_t l_n = 0; l_n < l_asLabels.size(); ++l_n)
    if (l_asLabels[l_n] == p_sLabel) return int(l_n);
  // "Static", made for an index no label has, is the exact static simulator.
  return 0;
}

}  // namespace

// The order is a contract: the position of a label is its row in the choice and its case number in
// CreateSimulator. Moving or inserting a label means changing that switch as well.
const std::vector<wxString>& KR_DLG_HybridSimulationResults::TimeSyncLabels() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference.
  static const std::vector<wxString> s_asLabels{wxT("Static (exact)"), wxT("Static (accelerated)"),
                                                wxT("Improved HRSSA"), wxT("Dynamic"),
                                                wxT("Continuous"),     wxT("Stochastic")};
  return s_asLabels;
}

KR_DLG_HybridSimulationResults::KR_DLG_HybridSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                               wxString p_sHelp, wxString p_sTitle, long p_nStyle)
    : KR_DLG_RunsSimulation(p_pcGraph, p_pcParent, p_sHelp, p_sTitle, p_nStyle) {
  // The settings come first: they settle the simulator label and the solver index that
  // BuildControls selects, and MakeWorker passes on the simulator. The choices do not exist yet at
  // this point, which is why the methods used here fall back to the stored label and index.
  LoadSimulatorProperties();
  BuildControls(LabelIndex(m_sSimulatorLabel));
  m_pcWorkerThread = MakeWorker();
}

KR_DLG_HybridSimulationResults::~KR_DLG_HybridSimulationResults() {
  // The child controls still exist here, since wx destroys them in the window's base destructor,
  // so the solver choice can still be read while saving.
  if (m_pcGraph) SaveSimulatorProperties();
}

// Fills the model, simulator and export panels and connects their events. For a coloured net the
// set rows are left out, so code that uses a set choice has to test it for null, as LoadSets and
// ApplySetChoice do.
void KR_DLG_HybridSimulationResults::BuildControls(int p_nSelected) {
  KR_DLG_SimulationLayout l_cModel(m_pcModelConfigWindow, m_pcModelConfigSizer);
  if (!KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored) {
    // The delay and schedule list editors are not part of this dialog yet: their buttons are
    // shown but cannot be pressed.
    l_cModel.AddLabelRow(wxT("Marking overview:"), KR_ID_HY_MARKING_SETS, true);
    m_pcFunctionSetChoice =
        l_cModel.AddChoiceRow(wxT("Continuous rate:"), KR_ID_HY_FUNCTION_SETS, true, KR_ID_HY_FUNCTION_CHOICE);
    m_pcStochasticRateChoice =
        l_cModel.AddChoiceRow(wxT("Stochastic  rate:"), KR_ID_HY_STOCHASTIC_SETS, true, KR_ID_HY_STOCHASTIC_CHOICE);
    m_pcImmediateSetChoice =
        l_cModel.AddChoiceRow(wxT("Immediate set:"), KR_ID_HY_IMMEDIATE_SETS, true, KR_ID_HY_IMMEDIATE_CHOICE);
    m_pcDelaySetChoice = l_cModel.AddChoiceRow(wxT("Delay set:"), KR_ID_HY_DELAY_SETS, true, KR_ID_HY_DELAY_CHOICE);
    m_pcScheduledSetChoice =
        l_cModel.AddChoiceRow(wxT("Scheduled set:"), KR_ID_HY_SCHEDULED_SETS, true, KR_ID_HY_SCHEDULED_CHOICE);
    UpdateChoices();
    // One row for each group of constants. The rows share their ids, so a single handler serves
    // them and has to go through all the choices to find what changed.
    for (const wxString& l_sGroup : m_asGroups)
      m_apcSetChoices.push_back(l_cModel.AddChoiceRow(l_sGroup + wxT(":"), KR_ID_HY_CONSTANT_SETS, true,
                                                      KR_ID_HY_CONSTANT_CHOICE, wxT("Modify"), l_sGroup));
  }

  KR_DLG_SimulationLayout l_cSimulator(m_pcSimulatorConfigWindow, m_pcSimulatorConfigSizer);
  m_pcSolverChoice = l_cSimulator.AddChoiceRow(wxT("Solver Type"), KR_ID_HY_SOLVER_PROPERTIES, true,
                                               KR_ID_HY_SOLVER_CHOICE, wxT("Properties"));
  // The position is the solver number, which goes unchanged to SetODESolverType and into the "ODE
  // Solver" setting: ARK is 0, BDF 1 and ADAMS 2. Another order would give stored numbers another
  // meaning.
  for (const wxChar* l_pchName : {wxT("ARK"), wxT("BDF"), wxT("ADAMS")}) m_pcSolverChoice->Append(l_pchName);
  m_pcSolverChoice->SetSelection(m_nODESolverIndex);
  m_pcTimeSyncChoice = l_cSimulator.AddChoiceRow(wxT("Time Synch.:"), KR_ID_HY_SIMULATOR_PROPERTIES, true,
                                                 KR_ID_HY_TIME_SYNC_CHOICE, wxT("Properties"));
  for (const wxString& l_sLabel : TimeSyncLabels()) m_pcTimeSyncChoice->Append(l_sLabel);
  // SetSelection sends no choice event, so preselecting a row does not replace the simulator that
  // was just made.
  m_pcTimeSyncChoice->SetSelection(p_nSelected);

  wxSizer* l_pcRadios = m_pcDirectExportRadio->GetContainingSizer();
  // The button joins the sizer of the export radio, so its parent has to be the panel that sizer
  // lays out.
  l_pcRadios->Add(new wxButton(m_pcExportConfigWindow, KR_ID_HY_SAVE_ODE, wxT("Save ODE")), 0, wxALL, 5);

  // Choice and button events are command events and travel up from the panels to the dialog, so
  // binding by id here reaches them. An id whose row was not made simply never fires.
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnFunctionSetChanged, this, KR_ID_HY_FUNCTION_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnStochasticRateChanged, this, KR_ID_HY_STOCHASTIC_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnImmediateSetChanged, this, KR_ID_HY_IMMEDIATE_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnDelaySetChanged, this, KR_ID_HY_DELAY_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnScheduledSetChanged, this, KR_ID_HY_SCHEDULED_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnMarkingSetChanged, this, KR_ID_HY_CONSTANT_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnSolverChanged, this, KR_ID_HY_SOLVER_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_HybridSimulationResults::OnTimeSyncTypeChanged, this, KR_ID_HY_TIME_SYNC_CHOICE);
  Bind(wxEVT_BUTTON, &KR_DLG_HybridSimulationResults::OnModifyMarkingSets, this, KR_ID_HY_MARKING_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_HybridSimulationResults::OnModifyFunctionSets, this, KR_ID_HY_FUNCTION_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_HybridSimulationResults::OnModifyConstantSets, this, KR_ID_HY_CONSTANT_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_HybridSimulationResults::OnModifyStochasicSets, this, KR_ID_HY_STOCHASTIC_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_HybridSimulationResults::OnModifyImmediateSets, this, KR_ID_HY_IMMEDIATE_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!IsBusy()) EditList(wxT("DelayList")); }, KR_ID_HY_DELAY_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!IsBusy()) EditList(wxT("PeriodicList")); }, KR_ID_HY_SCHEDULED_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_HybridSimulationResults::OnSimulationProperties, this, KR_ID_HY_SIMULATOR_PROPERTIES);
  Bind(wxEVT_BUTTON, &KR_DLG_HybridSimulationResults::OnODESolverProperties, this, KR_ID_HY_SOLVER_PROPERTIES);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveODE(); }, KR_ID_HY_SAVE_ODE);

  // The panels get their minimum sizes first; the dialog's own Layout and Fit then work with these
  // sizes.
  for (wxWindow* l_pcWindow : {m_pcModelConfigWindow, m_pcSimulatorConfigWindow, m_pcExportConfigWindow})
    l_pcWindow->GetSizer()->SetSizeHints(l_pcWindow);
  Layout();
  Fit();
}

// Returns a new simulator that the caller has to take over, and as a side effect sets
// m_sSimulatorLabel, which later goes to the net loader. Index 1 gives "Static (accelerated)" with
// HybridAccelerated; -1 or 6 lies outside the six labels and gives "Static" with HybridStatic.
krsim::Simulator* KR_DLG_HybridSimulationResults::CreateSimulator(const int& p_nIndex) {
  const std::vector<wxString>& l_asLabels = TimeSyncLabels();
  m_sSimulatorLabel = p_nIndex >= 0 && size_t(p_nIndex) < l_asLabels.size() ? l_asLabels[size_t(p_nIndex)]
                                                                              : wxString(wxT("Static"));
  switch (p_nIndex) {
    case 1:
      return new krsim::HybridAccelerated();
    case 2:
      return new krsim::HybridImproved();
    case 3:
      return new krsim::HybridDynamic();
    case 5:
      return new krsim::Gillespie();
    // Reached by 0, by 4 and by an index out of range. Index 4 keeps the label "Continuous", so
    // the loader can still tell it from the exact static method.
    default:
      return new krsim::HybridStatic();
  }
}

int KR_DLG_HybridSimulationResults::GetCureentSelectedSimulator() {
  // Before BuildControls has made the choice, or while nothing is selected in it, the label of the
  // current simulator decides.
  const int l_nChosen = m_pcTimeSyncChoice ? m_pcTimeSyncChoice->GetSelection() : wxNOT_FOUND;
  return l_nChosen == wxNOT_FOUND ? LabelIndex(m_sSimulatorLabel) : l_nChosen;
}

// Either sign is enough: the dialog's own run state or the simulator's flag. Handlers ask this
// before they replace, reload or edit anything a run may be using.
bool KR_DLG_HybridSimulationResults::IsBusy() const {
  return IsRunActive() || (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning());
}

int KR_DLG_HybridSimulationResults::LoadSimulatorProperties() {
  // The base goes first, because the solver below can only be set on a simulator that already
  // exists. Its index is returned even when the solver part is skipped.
  const int l_nIndex = KR_DLG_Simulation::LoadSimulatorProperties();
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  KR_DS_Attribute* l_pcAttr = l_pcSettings ? l_pcSettings->GetAttribute(wxT("ODE Solver")) : nullptr;
  KR_CHECK_POINTER(l_pcAttr, return l_nIndex);
  auto* l_pcHybridSimulator = dynamic_cast<krsim::HybridSimulator*>(m_pcMainSimulator);
  KR_CHECK_POINTER(l_pcHybridSimulator, return l_nIndex);
  // Text that is no number, such as an empty value, never reaches the simulator, and
  // m_nODESolverIndex takes over only a number the simulator accepted. A stored "1" therefore
  // selects BDF.
  long l_nSolver = 0;
  // The library refuses an unknown solver with a log line; the default one stays then.
  if (l_pcAttr->GetValueString().ToLong(&l_nSolver) && l_pcHybridSimulator->SetODESolverType(int(l_nSolver)))
    m_nODESolverIndex = int(l_nSolver);
  // The options belong to the solver set just above, so they can only be restored after it.
  LoadODESolverProperties();
  return l_nIndex;
}

void KR_DLG_HybridSimulationResults::SaveSimulatorProperties() {
  KR_DLG_Simulation::SaveSimulatorProperties();
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  KR_DS_Attribute* l_pcAttr = l_pcSettings ? l_pcSettings->GetAttribute(wxT("ODE Solver")) : nullptr;
  KR_CHECK_POINTER(l_pcAttr, return);
  // The choice is the current state once it exists; until then the index read from the settings
  // stands in for it.
  const wxString l_sSolver =
      wxString::Format(wxT("%d"), m_pcSolverChoice ? m_pcSolverChoice->GetSelection() : m_nODESolverIndex);
  bool l_bChanged = false;
  // Comparing first keeps a net unmodified when the dialog is merely opened and closed, since the
  // destructor saves as well.
  if (l_pcAttr->GetValueString() != l_sSolver) {
    l_pcAttr->SetValueString(l_sSolver, true);
    l_bChanged = true;
  }
  if (l_bChanged) MarkModified();
  SaveODESolverProperties();
}

// Gives null without settings or when the attribute is not a list; the callers check for that.
KR_DS_ColListAttribute* KR_DLG_HybridSimulationResults::SolverOptionRows() {
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  return l_pcSettings
             ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcSettings->GetAttribute(wxT("ODE Solver properties")))
             : nullptr;
}

// The pointer belongs to the present solver, so it is asked for anew at each use instead of being
// kept across a change of solver or simulator.
krsim::SimulatorOptions* KR_DLG_HybridSimulationResults::SolverOptions() {
  auto* l_pcHybridSimulator = dynamic_cast<krsim::HybridSimulator*>(m_pcMainSimulator);
  return l_pcHybridSimulator && l_pcHybridSimulator->m_pcODESolver
             ? l_pcHybridSimulator->m_pcODESolver->GetSimulatorOptions()
             : nullptr;
}

void KR_DLG_HybridSimulationResults::LoadODESolverProperties() {
  KR_DS_ColListAttribute* l_pcAttr = SolverOptionRows();
  KR_CHECK_POINTER(l_pcAttr, return);
  krsim::SimulatorOptions* l_pcOptions = SolverOptions();
  KR_CHECK_POINTER(l_pcOptions, return);
  // By name: a solver that gained or lost an option keeps every other stored value.
  RestoreOptions(l_pcAttr, l_pcOptions);
  // The values as they stand after restoring are the baseline against which
  // SaveODESolverProperties stores later changes.
  m_aReadSolverOptions = ValuesOf(l_pcOptions);
}

void KR_DLG_HybridSimulationResults::SaveODESolverProperties() {
  KR_DS_ColListAttribute* l_pcRows = SolverOptionRows();
  KR_CHECK_POINTER(l_pcRows, return);
  // Another solver chosen: its options are stored with it, even at their defaults.
  const bool l_bOtherSolver = m_pcSolverChoice && m_pcSolverChoice->GetSelection() != m_nODESolverIndex;
  // m_nODESolverIndex stays at the solver read from the settings; ChangeODESolver does not move
  // it. If the dialog opened with ARK (0) and BDF (1) is chosen now, null is passed in place of
  // the baseline, because those values were read from ARK's options.
  if (StoreOptions(l_pcRows, SolverOptions(), l_bOtherSolver ? nullptr : &m_aReadSolverOptions)) MarkModified();
}

// Refills the five transition set choices and leaves the rest to the base. The first table found
// for a transition class stands for the whole class: its column 0 gives the set names and its
// active list the selection.
void KR_DLG_HybridSimulationResults::LoadSets() {
  const struct {
    wxChoice* choice;
    const wxString& nodeclass;
    const wxChar* list;
  } l_aSets[] = {{m_pcFunctionSetChoice, KR_DS_CONTINUOUS_TRANS, wxT("FunctionList")},
                 {m_pcStochasticRateChoice, KR_DS_STOCHASTIC_TRANS, wxT("FunctionList")},
                 {m_pcImmediateSetChoice, KR_DS_IMMEDIATE_TRANS, wxT("FunctionList")},
                 {m_pcDelaySetChoice, KR_DS_DETERMINISTIC_TRANS, wxT("DelayList")},
                 {m_pcScheduledSetChoice, KR_DS_SCHEDULED_TRANS, wxT("PeriodicList")}};
  for (const auto& l_set : l_aSets) {
    if (!l_set.choice) continue;
    l_set.choice->Clear();
    KR_DS_ColListAttribute* l_pcList = m_pcGraph ? m_pcGraph->GetFirstTable(l_set.nodeclass, l_set.list) : nullptr;
    // Without such a table the choice stays empty and unselected, and ApplySetChoice then returns
    // early.
    if (!l_pcList) continue;
    for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) l_set.choice->Append(l_pcList->GetCell(l_nRow, 0u));
    // The active list may lie beyond the rows, and selecting a missing row is an error in wx. With
    // three rows, an active list of 2 selects the last one and 3 selects nothing.
    if (l_pcList->GetActiveList() < l_set.choice->GetCount()) l_set.choice->SetSelection(int(l_pcList->GetActiveList()));
  }
  // Entry n here pairs with entry n of m_apcSetChoices, so no pointer from an earlier load may
  // stay in front of the new ones.
  m_apcSetAttributes.clear();
  KR_DLG_Simulation::LoadSets();
  // Whatever changed the sets (an editor here or elsewhere), the loaded net may be stale now.
  m_bNetLoaded = false;
}

// Carries the row selected in a choice over to the net. The handlers below differ only in the
// choice, node class and list name they pass.
void KR_DLG_HybridSimulationResults::ApplySetChoice(wxChoice* p_pcChoice, const wxString& p_sClass,
                                                    const wxString& p_sList) {
  KR_DS_ColListAttribute* l_pcFirst = m_pcGraph ? m_pcGraph->GetFirstTable(p_sClass, p_sList) : nullptr;
  // Nothing can be applied without a choice, a table or a selected row, so the net and the loaded
  // flag stay as they are.
  if (!p_pcChoice || !l_pcFirst || p_pcChoice->GetSelection() == wxNOT_FOUND) return;
  if (IsBusy()) {
    // The run goes on with the set it started with; the choice says so.
    if (l_pcFirst->GetActiveList() < p_pcChoice->GetCount()) p_pcChoice->SetSelection(int(l_pcFirst->GetActiveList()));
    return;
  }
  // The net counts as modified only when ActivateSet returns true. The loaded flag falls in either
  // case, which costs no more than one extra load.
  if (ActivateSet(m_pcGraph, p_sClass, p_sList, unsigned(p_pcChoice->GetSelection()), false)) MarkModified();
  m_bNetLoaded = false;
}

// Class and list must be the pair from which LoadSets filled the choice, otherwise the row number
// would pick a set in a different table.
void KR_DLG_HybridSimulationResults::OnFunctionSetChanged(wxCommandEvent&) {
  ApplySetChoice(m_pcFunctionSetChoice, KR_DS_CONTINUOUS_TRANS, wxT("FunctionList"));
}
void KR_DLG_HybridSimulationResults::OnStochasticRateChanged(wxCommandEvent&) {
  ApplySetChoice(m_pcStochasticRateChoice, KR_DS_STOCHASTIC_TRANS, wxT("FunctionList"));
}
void KR_DLG_HybridSimulationResults::OnImmediateSetChanged(wxCommandEvent&) {
  ApplySetChoice(m_pcImmediateSetChoice, KR_DS_IMMEDIATE_TRANS, wxT("FunctionList"));
}
// Deterministic transitions keep their sets in "DelayList" and scheduled ones in "PeriodicList",
// not in "FunctionList".
void KR_DLG_HybridSimulationResults::OnDelaySetChanged(wxCommandEvent&) {
  ApplySetChoice(m_pcDelaySetChoice, KR_DS_DETERMINISTIC_TRANS, wxT("DelayList"));
}
void KR_DLG_HybridSimulationResults::OnScheduledSetChanged(wxCommandEvent&) {
  ApplySetChoice(m_pcScheduledSetChoice, KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"));
}

// The event does not say which group changed, so every pair of list and choice is brought into
// line.
void KR_DLG_HybridSimulationResults::OnMarkingSetChanged(wxCommandEvent&) {
  // During a run the loop still goes round, but only to put the choices back. If a list is at 0
  // and the user picks 2, an idle dialog activates 2, while a busy one shows 0 again.
  const bool l_bBusy = IsBusy();
  bool l_bChanged = false;
  for (size_t l_n = 0; l_n < m_apcSetAttributes.size() && l_n < m_apcSetChoices.size(); ++l_n) {
    KR_DS_ColListAttribute* l_pcList = m_apcSetAttributes[l_n];
    wxChoice* l_pcChoice = m_apcSetChoices[l_n];
    if (!l_pcList || !l_pcChoice) continue;
    if (!l_bBusy && l_pcChoice->GetSelection() != wxNOT_FOUND &&
        l_pcList->SetActiveList(unsigned(l_pcChoice->GetSelection())))
      l_bChanged = true;
    // The choice shows what the list accepted (and, during a run, what the run uses).
    if (l_pcList->GetActiveList() < l_pcChoice->GetCount()) l_pcChoice->SetSelection(int(l_pcList->GetActiveList()));
  }
  // Marked once after the loop, however many groups changed.
  if (l_bChanged) MarkModified();
  // During a run no list was touched, so what is loaded still fits the sets.
  if (!l_bBusy) m_bNetLoaded = false;
}

// Serves the continuous, stochastic and immediate classes, which share one editor.
void KR_DLG_HybridSimulationResults::EditFunctionSets(const wxString& p_sClass) {
  if (IsBusy()) return;
  {
    KR_DLG_StFunctionOverview l_cDialog(p_sClass, this, wxT("Function overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
    // The choices are filled anew only after OK. The inner block destroys the editor before the
    // method goes on.
    if (l_cDialog.ShowModal() == wxID_OK) LoadSets();
  }
  // Cleared after a cancelled editor too, so the next start reads the net again in any case.
  m_bNetLoaded = false;
}

void KR_DLG_HybridSimulationResults::OnModifyMarkingSets(wxCommandEvent&) {
  if (IsBusy()) return;
  {
    KR_DLG_MarkingOverview l_cDialog(this, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
    if (l_cDialog.ShowModal() == wxID_OK) LoadSets();
  }
  m_bNetLoaded = false;
}

void KR_DLG_HybridSimulationResults::OnModifyConstantSets(wxCommandEvent& p_cEvent) {
  if (IsBusy()) return;
  // The base opens the editor; the test above keeps it from opening during a run, and the flag
  // below makes the next start read the edited constants.
  KR_DLG_RunsSimulation::OnModifyConstantSets(p_cEvent);
  m_bNetLoaded = false;
}

void KR_DLG_HybridSimulationResults::OnModifyFunctionSets(wxCommandEvent&) { EditFunctionSets(KR_DS_CONTINUOUS_TRANS); }
void KR_DLG_HybridSimulationResults::OnModifyStochasicSets(wxCommandEvent&) { EditFunctionSets(KR_DS_STOCHASTIC_TRANS); }
void KR_DLG_HybridSimulationResults::OnModifyImmediateSets(wxCommandEvent&) { EditFunctionSets(KR_DS_IMMEDIATE_TRANS); }

// Replaces the simulator by one of the chosen kind while keeping its settings. The order matters:
// create, add options, take over values, delete the old one, then tell the worker.
void KR_DLG_HybridSimulationResults::OnTimeSyncTypeChanged(wxCommandEvent&) {
  if (IsBusy()) {
    // The worker runs on the simulator: replacing it now would pull it away under the runs.
    m_pcTimeSyncChoice->SetSelection(LabelIndex(m_sSimulatorLabel));
    return;
  }
  // The old simulator has to live until its settings have been copied.
  krsim::Simulator* l_pcPrevious = m_pcMainSimulator;
  m_pcMainSimulator = CreateSimulator(m_pcTimeSyncChoice->GetSelection());
  // The new simulator has not been given the net yet.
  m_bNetLoaded = false;
  // The dialog's own options first, so that their values are taken over with the others.
  AddGuiOption2Simulator();
  m_pcMainSimulator->TakeOverSettings(l_pcPrevious);
  delete l_pcPrevious;
  // The worker still points to the simulator just deleted and must have the new one before it runs
  // again.
  if (m_pcWorkerThread) m_pcWorkerThread->SetSimulator(m_pcMainSimulator);
  auto* l_pcHybridSimulator = dynamic_cast<krsim::HybridSimulator*>(m_pcMainSimulator);
  // The new simulator has not heard of the user's solver choice, so it is passed on again.
  if (l_pcHybridSimulator) l_pcHybridSimulator->SetODESolverType(m_pcSolverChoice->GetSelection());
  // A simulator that is not hybrid has no solver to set; this check does not return, so the new
  // selection is still saved.
  KR_CHECK_POINTER(l_pcHybridSimulator, (void)0);
  SaveSimulatorProperties();
}

void KR_DLG_HybridSimulationResults::OnSolverChanged(wxCommandEvent&) { ChangeODESolver(); }

void KR_DLG_HybridSimulationResults::ChangeODESolver() {
  auto* l_pcHybridSimulator = dynamic_cast<krsim::HybridSimulator*>(m_pcMainSimulator);
  if (IsBusy()) {
    // The row goes back to the solver the simulator really uses during the run.
    if (l_pcHybridSimulator) m_pcSolverChoice->SetSelection(l_pcHybridSimulator->GetODESolverType());
    return;
  }
  KR_CHECK_POINTER(l_pcHybridSimulator, return);
  // The solver is set before saving, because SolverOptions reads the options of whichever solver
  // is in place. The other way round, the old solver's options would be stored with the new
  // number.
  l_pcHybridSimulator->SetODESolverType(m_pcSolverChoice->GetSelection());
  SaveSimulatorProperties();
}

void KR_DLG_HybridSimulationResults::OnODESolverProperties(wxCommandEvent&) {
  if (IsBusy()) return;
  auto* l_pcHybridSimulator = dynamic_cast<krsim::HybridSimulator*>(m_pcMainSimulator);
  // A stochastic simulator integrates no equations, so there are no solver options to show.
  if (!l_pcHybridSimulator || l_pcHybridSimulator->GetSimulatorName() == wxT("Stochastic") ||
      !l_pcHybridSimulator->m_pcODESolver)
    return;
  // The properties dialog works on the solver itself, so comparing the values before and after
  // tells whether anything has to be saved, whichever button closed it.
  const OptionValues l_aBefore = ValuesOf(SolverOptions());
  KR_DLG_SimulationProperties l_cDialog(l_pcHybridSimulator->m_pcODESolver, nullptr, wxT("Simulation Properties"));
  l_cDialog.ShowModal();
  if (ValuesOf(SolverOptions()) != l_aBefore) SaveSimulatorProperties();
}

// The radio is read once, here, and gives 1 for a direct export and 0 otherwise. Refusing a start
// is left to InitializeSimulator, as this step returns true on every path.
bool KR_DLG_HybridSimulationResults::PrepareStart() {
  // A direct export is written when the run ends.
  m_nExportType = m_pcDirectExportRadio && m_pcDirectExportRadio->GetValue() ? 1 : 0;
  m_cExportLines.SetCompress(false);
  return true;
}

// InitializeSimulator does not set the flag itself, so SaveODE, which calls it directly, does not
// mark the net as loaded.
void KR_DLG_HybridSimulationResults::OnInitialised() { m_bNetLoaded = true; }

// Brings the simulator to the point where a run can begin, and returns false for a missing
// simulator, an invalid interval or a failed initialisation. The interval is read first, so a
// typing error costs no loading.
bool KR_DLG_HybridSimulationResults::InitializeSimulator() {
  KR_CHECK_POINTER(m_pcMainSimulator, return false);
  if (!ReadInterval(wxT("The interval end value must be non-negative real number >0. The inputed value is invalid.")))
    return false;
  if (!m_bNetLoaded) {
    wxBusyInfo l_cNotice(wxBusyInfoFlags().Parent(this).Text(wxT("Loading data, please wait....")));
    // The order is needed: LoadPlaces passes the parameter values on and makes the loader that the
    // next two steps use, and connections refer to places and transitions that are already loaded.
    LoadParameters();
    LoadPlaces();
    LoadTransitions();
    LoadConnections();
  }
  // The notice lives as long as its block, so it is gone before the options are read and the
  // method returns.
  bool l_bReady = false;
  {
    wxBusyInfo l_cNotice(wxBusyInfoFlags().Parent(this).Text(wxT("Initializing, please wait....")));
    l_bReady = m_pcMainSimulator->Initialise(true);
  }
  // A simulator without this option leaves the refresh rate as it was.
  if (krsim::Option* l_pcRate = m_pcMainSimulator->GetSimulatorOptions()->GetOption(wxT("Refreshrate")))
    m_nRefreshRate = l_pcRate->GetValueInt();
  SetSimulationProgressGaugeRange(100);
  return l_bReady;
}

void KR_DLG_HybridSimulationResults::DoStartSimulation() {
  SetSimulationStopWatch(0);
  Refresh();
  krsim::SimulatorOptions* l_pcOptions = m_pcMainSimulator->GetSimulatorOptions();
  krsim::Option* l_pcRuns = l_pcOptions ? l_pcOptions->GetOption(wxT("RunCount")) : nullptr;
  // InitializeSimulator has already succeeded by now, so the running display and the prepared
  // export have to be taken back by hand.
  if (!l_pcRuns) {
    KR_CHECK_POINTER(l_pcRuns, (void)0);
    // Nothing starts, so nothing may look as if it did.
    ShowRunning(false);
    DropExport();
    return;
  }
  const long l_nRuns = l_pcRuns->GetValueInt();
  // A negative count becomes 0 before the conversion; cast directly, -1 would turn into 4294967295
  // runs with a 32-bit unsigned.
  StartWorker(unsigned(l_nRuns > 0 ? l_nRuns : 0), wxT("Cannot start the simulation"));
}

KR_DS_SimulatorThread* KR_DLG_HybridSimulationResults::MakeWorker() {
  // The worker gets the simulator that exists now; OnTimeSyncTypeChanged hands it a later one.
  return new KR_DS_SimulatorThreadHybrid(this, m_pcMainSimulator);
}

std::vector<wxString> KR_DLG_HybridSimulationResults::CurveNodeClasses(bool p_bTransitions) const {
  if (p_bTransitions)
    return {KR_DS_STOCHASTIC_TRANS, KR_DS_CONTINUOUS_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS,
            KR_DS_SCHEDULED_TRANS};
  // Continuous places come before discrete ones, as they do in the place names that BuildODEText
  // walks through.
  return {KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE};
}

void KR_DLG_HybridSimulationResults::OnRunFinished(KR_DS_ThreadEvent&) { UpdateSimulationMatrix(nullptr); }

void KR_DLG_HybridSimulationResults::OnAllRunsFinished(KR_DS_ThreadEvent&) {
  // The cast makes the count fit %ld, since wxString::Format checks argument types against the
  // format.
  if (m_pcMainSimulator)
    KR_LOGMESSAGE_(wxString::Format(wxT("Total number of firing events: %ld"),
                                    long(m_pcMainSimulator->GetFiringEventCount())));
}

void KR_DLG_HybridSimulationResults::LoadNetInformation() {
  KR_CHECK_POINTER(m_pcGraph, return);
  // A loader of its own, dropped at the end, supplies the names, so m_pcLoader and what it has
  // loaded stay untouched.
  KR_DS_HybridNetLoader l_cLoader(m_pcGraph, m_pcMainSimulator, m_sSimulatorLabel);
  l_cLoader.LoadNetInformation();
  TakeNames(l_cLoader);
}

void KR_DLG_HybridSimulationResults::LoadPlaces() {
  // A new loader for each load drops what the previous one had gathered. It is given the label as
  // well as the simulator, since the simulator's class alone does not tell "Continuous" from
  // static.
  m_pcLoader = std::make_unique<KR_DS_HybridNetLoader>(m_pcGraph, m_pcMainSimulator, m_sSimulatorLabel);
  // The values go in before the places are read, so the loader has them at hand.
  m_pcLoader->SetParameters(GetParameterValues());
  m_pcLoader->LoadPlaces();
  m_adInitialMarking = m_pcLoader->GetRealMarking();
  // The count marks where the continuous places end in the name list; BuildODEText depends on it.
  m_nContinuousPlaceCount = m_pcLoader->GetContinuousPlaceCount();
  TakeNames(*m_pcLoader);
}

void KR_DLG_HybridSimulationResults::LoadTransitions() {
  // Null when LoadPlaces has not run yet, as that is where the loader is made.
  KR_CHECK_POINTER(m_pcLoader, return);
  m_pcLoader->LoadTransitions();
  TakeNames(*m_pcLoader);
}

void KR_DLG_HybridSimulationResults::LoadConnections() {
  KR_CHECK_POINTER(m_pcLoader, return);
  m_pcLoader->LoadConnections();
}

// Asks until the user names a new file, agrees to overwrite an existing one or cancels, which
// gives an empty path.
wxString KR_DLG_HybridSimulationResults::AskODEFile() {
  wxString l_sFolder;
  wxString l_sName = wxT("parsed-ode.txt");
  for (;;) {
    wxFileDialog l_cDialog(this, wxT("Simulation result file"), l_sFolder, l_sName, wxT("Text file (*.txt)|*.txt"),
                           wxFD_SAVE);
    if (l_cDialog.ShowModal() != wxID_OK) return wxEmptyString;
    const wxString l_sPath = l_cDialog.GetPath();
    if (l_sPath.IsEmpty() || !wxFileExists(l_sPath)) return l_sPath;
    if (KR_MESSAGEBOX(wxT("File ") + l_sPath + wxT(" exists. Overwrite?"), wxT("Overwrite?"),
                      wxYES_NO | wxICON_QUESTION) != wxNO)
      return l_sPath;
    const wxFileName l_cRejected(l_sPath);
    // After a "No" the file dialog opens again where the user was: "/tmp/a.txt" gives the folder
    // "/tmp" and the name "a.txt".
    l_sFolder = l_cRejected.GetPath();
    l_sName = l_cRejected.GetFullName();
  }
}

bool KR_DLG_HybridSimulationResults::SaveODE() {
  // Loading the net again would pull the model away under the runs.
  if (IsBusy()) return false;
  auto* l_pcHybridSimulator = dynamic_cast<krsim::HybridSimulator*>(m_pcMainSimulator);
  if (!l_pcHybridSimulator || m_pcMainSimulator->GetSimulatorName() == wxT("Stochastic")) {
    SetLastError(wxT("ODEs cannot be saved for stochastic simulation"));
    KR_LOGERROR_(GetLastError());
    return false;
  }
  // The equations name places as the simulator reads them: asked before a file is chosen.
  if (!NamesServe(wxT("The equations can not be written"), wxT("Save ODE"))) return false;
  // An empty path does not stop the method here: the simulator is still initialised and released,
  // and the result is true with nothing written.
  const wxString l_sPath = AskODEFile();
  if (!InitializeSimulator()) {
    SetLastError(wxT("Error: Can not Initialize Place ODE"));
    KR_MESSAGEBOX(GetLastError(), wxT("Default caption"), wxOK | wxCENTRE);
    return false;
  }
  // The equations are read from the initialised simulator, so the text is built before
  // AbortSimulation ends the simulation that was prepared but never run.
  const wxString l_sText = BuildODEText();
  m_pcMainSimulator->AbortSimulation();
  if (l_sPath.IsEmpty()) return true;
  return WriteODE(l_sPath, l_sText);
}

wxString KR_DLG_HybridSimulationResults::BuildODEText() {
  auto* l_pcHybridSimulator = dynamic_cast<krsim::HybridSimulator*>(m_pcMainSimulator);
  if (!l_pcHybridSimulator) return wxEmptyString;
  wxString l_sText;
  // The second bound keeps the loop inside the name list should it be shorter than the count.
  for (unsigned long l_n = 0; l_n < m_nContinuousPlaceCount && l_n < m_asPlaceNames.size(); ++l_n)
    l_sText << wxT("d") << m_asPlaceNames[l_n] << wxT("/dt = ") << l_pcHybridSimulator->GetPlaceODE(l_n)
            << wxT("\n\n");
  // The index just past the continuous places stands for the total propensity a0. With two
  // continuous places, 0 and 1 are their equations and 2 is da0/dt.
  l_sText << wxT("\n\n=========== Total propensitiy ODE ==========\n\n") << wxT("da0") << wxT("/dt = ")
          << l_pcHybridSimulator->GetPlaceODE(m_nContinuousPlaceCount) << wxT("\n\n");
  return l_sText;
}

bool KR_DLG_HybridSimulationResults::WriteODE(const wxString& p_sPath, const wxString& p_sText) {
  // A failed write leaves an earlier file as it was.
  wxString l_sReason;
  if (KR_AtomicFile::WriteText(p_sPath, p_sText, &l_sReason)) return true;
  // One text with the path and the reason serves the stored error, the log and the message box, so
  // the three agree.
  SetLastError(wxT("The equations could not be written to \"") + p_sPath + wxT("\": ") + l_sReason);
  KR_LOGERROR_(KR_AT(GetLastError()));
  KR_MESSAGEBOX(GetLastError(), wxT("Save ODE"), wxOK | wxICON_ERROR);
  return false;
}
