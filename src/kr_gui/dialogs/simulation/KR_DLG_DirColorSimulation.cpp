// The direct coloured continuous simulation dialog: its set rows and solver, the colouring
// handed to the solver, the coloured results and auxiliary variables, the views and exports.
// The equation texts of coloured places live in KR_DLG_DirColorEquations.cpp.
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"

#include <algorithm>
#include <array>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColDirNetLoader.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColTraceAnalyzer.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColSimulationProperties.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"
#include "krsim/CVODEContinuous.h"

namespace {

// Runs a continuous simulation of a coloured net from one dialog: it colours and unfolds the net,
// lets the user pick marking, function and parameter sets, and hands the net to a BDF or ADAMS
// solver through a loader. The solver's rows are then turned into coloured and auxiliary matrices,
// which the views, the x axis and the CSV export read by column position. Two flags link the set
// controls to the next run: m_bSimulatorDataLoaded is cleared when a set changes, and
// m_bColoringStale is set as well when the change touches markings or functions.
// InitializeSimulator acts on both, so the colouring is renewed at the start of a run and not on
// each click.
const wxChar g_pchBdf[] = wxT("BDF(Stiff)");
const wxChar g_pchAdams[] = wxT("ADAMS (Unstiff)");

// The set name of a column label: the text before its first ":".
wxString SetOfLabel(const wxString& p_sLabel) { return p_sLabel.BeforeFirst(wxT(':')); }

// Selects the entry, or entry 0 when there is no such entry.
void Select(wxChoice* p_pcChoice, unsigned p_nEntry) {
  // A missing or empty choice is left as it is, since there is no entry 0 to fall back on. With 3
  // entries, p_nEntry 2 selects the last one and p_nEntry 5 selects entry 0.
  if (!p_pcChoice || p_pcChoice->IsEmpty()) return;
  p_pcChoice->SetSelection(p_nEntry < p_pcChoice->GetCount() ? int(p_nEntry) : 0);
}

}  // namespace

// The ids must match those given to the choices and buttons in the constructor. Events without an
// entry here are looked up in the table of KR_DLG_CPNSimulationResults.
wxBEGIN_EVENT_TABLE(KR_DLG_DirColorSimulation, KR_DLG_CPNSimulationResults)
  EVT_BUTTON(KR_ID_BUTTON_DIR_MODIFY_MARKING_SETS, KR_DLG_DirColorSimulation::OnModifyMarkingSets)
  EVT_BUTTON(KR_ID_BUTTON_DIR_MODIFY_FUNCTION_SETS, KR_DLG_DirColorSimulation::OnModifyFunctionSets)
  EVT_BUTTON(KR_ID_BUTTON_DIR_MODIFY_PARAMETER_SETS, KR_DLG_DirColorSimulation::OnModifyParameterSets)
  EVT_CHOICE(KR_ID_CHOICE_DIR_MARKING_SETS, KR_DLG_DirColorSimulation::OnMarkingSetChanged)
  EVT_CHOICE(KR_ID_CHOICE_DIR_FUNCTION_SETS, KR_DLG_DirColorSimulation::OnFunctionSetChanged)
  EVT_CHOICE(KR_ID_CHOICE_DIR_PARAMETER_SETS, KR_DLG_DirColorSimulation::OnParameterSetChanged)
wxEND_EVENT_TABLE()

KR_DLG_DirColorSimulation::KR_DLG_DirColorSimulation(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Coloring* p_pcColoring,
                                                     wxWindow* p_pcParent, wxString, wxString p_sTitle, long p_nStyle,
                                                     KR_DS_ColPN_Unfolding* p_pcInstances)
    : KR_DS_ColoredPNDirSimulation(p_pcColoring, p_pcInstances),
      KR_DLG_CPNSimulationResults(p_pcGraph, p_pcParent, wxEmptyString, p_sTitle, p_nStyle,
                                  wxArrayString(2, std::array<const wxChar*, 2>{g_pchBdf, g_pchAdams}.data())) {
  m_cValueAssign.SetGraph(m_pcGraph);
  // Any stored index but 0 is ADAMS (nets store 8 for it).
  LoadSimulatorProperties();
  // The cast gives null when there is no simulator or one of another type; the choice then starts
  // on entry 0, BDF.
  auto* l_pcSolver = dynamic_cast<krsim::CVODEContinuous*>(m_pcMainSimulator);
  m_pcSolverChoice->SetSelection(l_pcSolver && !l_pcSolver->IsBdf() ? 1 : 0);
  // Holds the list index 0 or 1, not the 0 or 8 that GetCureentSelectedSimulator returns.
  m_nSolverInUse = m_pcSolverChoice->GetSelection();

  // The map holds the addresses of the two member lists, not copies. InitializeSimulator can
  // therefore refresh the lists after a new colouring without touching the map, but the lists must
  // live as long as the map is used.
  m_mNodeNames.clear();
  m_mNodeNames[wxT("Place-colored")] = &m_vsColPlaceNamesList;
  m_mNodeNames[wxT("Transition-colored")] = &m_vsColTransNamesList;
  m_vsColPlaceNamesList = m_vsColPlaceNames;
  m_vsColTransNamesList = m_vsColTransNames;

  // The choices are children of m_pcModelConfigWindow, so wxWidgets deletes them with that window
  // and the dialog must not delete them itself.
  m_pcMarkingSetChoice = new wxChoice(m_pcModelConfigWindow, KR_ID_CHOICE_DIR_MARKING_SETS, wxDefaultPosition,
                                      wxSize(100, -1));
  m_pcFunctionSetChoice = new wxChoice(m_pcModelConfigWindow, KR_ID_CHOICE_DIR_FUNCTION_SETS, wxDefaultPosition,
                                       wxSize(100, -1));
  m_pcParameterSetChoice = new wxChoice(m_pcModelConfigWindow, KR_ID_CHOICE_DIR_PARAMETER_SETS, wxDefaultPosition,
                                        wxSize(100, -1));
  AddSetRow(wxT("Marking set:"), m_pcMarkingSetChoice, KR_ID_BUTTON_DIR_MODIFY_MARKING_SETS);
  AddSetRow(wxT("Function set:"), m_pcFunctionSetChoice, KR_ID_BUTTON_DIR_MODIFY_FUNCTION_SETS);
  AddSetRow(wxT("Parameter set:"), m_pcParameterSetChoice, KR_ID_BUTTON_DIR_MODIFY_PARAMETER_SETS);
  // The run lock covers them with the other set controls.
  m_apcSetChoices = {m_pcMarkingSetChoice, m_pcFunctionSetChoice, m_pcParameterSetChoice};
  if (m_pcModelConfigWindow && m_pcModelConfigWindow->GetSizer())
    m_pcModelConfigWindow->GetSizer()->SetSizeHints(m_pcModelConfigWindow);
  // Fitted only now that the three set rows exist, so that the dialog's size takes them in. The
  // false argument keeps a sizer set earlier from being deleted.
  SetSizerAndFit(m_pcMainSizer, false);
  Fit();
  Layout();
}

KR_DLG_DirColorSimulation::~KR_DLG_DirColorSimulation() {
  // Stored here, while the choice still answers with this dialog's encoding.
  SaveSimulatorProperties();
  // Dropped in the destructor body, which runs before the base classes are torn down: the loader
  // was given the unfolding and the simulator, and must not outlive them.
  m_pcLoader.reset();
}

// Colours the net first, then unfolds it, and builds the dialog only when both succeed. On failure
// the user sees the reason and the caller gets nullptr, so the result must be checked before use.
// The dialog is created but not shown here.
wxWindow* KR_DLG_DirColorSimulation::Make(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle) {
  auto l_pcColoring = std::make_unique<KR_DS_ColPN_Coloring>(p_pcGraph);
  if (!KR_DS_ColoredPNDirSimulation::ColourNet(*l_pcColoring)) {
    KR_MESSAGEBOX(l_pcColoring->GetLastError(), wxT("Error"), wxOK | wxICON_ERROR);
    return nullptr;
  }
  wxString l_sReason;
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcInstances = MakeInstances(p_pcGraph, &l_sReason);
  if (!l_pcInstances) {
    KR_MESSAGEBOX(l_sReason, wxT("Error"), wxOK | wxICON_ERROR);
    return nullptr;
  }
  (void)p_sTitle;  // the dialog always bears its own title
  // Up to this point the unique_ptrs free the colouring and the instances on an early return;
  // release() gives up that ownership as the raw pointers go to the constructor.
  return new KR_DLG_DirColorSimulation(p_pcGraph, l_pcColoring.release(), p_pcParent, wxEmptyString,
                                       wxT("Direct Colored Continuous  Simulation"), wxDEFAULT_DIALOG_STYLE,
                                       l_pcInstances.release());
}

// --- value sets ---

void KR_DLG_DirColorSimulation::LoadSets() {
  // All three choices are emptied before any table is read, so a net without one of the tables
  // leaves that choice empty and its change handler stops at wxNOT_FOUND. Clearing and selecting
  // from code sends no choice event in wxWidgets, so reloading does not set off the handlers.
  for (wxChoice* l_pcChoice : {m_pcMarkingSetChoice, m_pcFunctionSetChoice, m_pcParameterSetChoice})
    if (l_pcChoice) l_pcChoice->Clear();
  if (!m_pcGraph) return;
  if (KR_DS_ColListAttribute* l_pcMarkings = m_pcGraph->GetFirstTable(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST)) {
    // Column 0 is no set, and each set takes two columns: columns 1, 3 and 5 become entries 0, 1
    // and 2. A label such as "Main:x" is listed as "Main".
    for (unsigned l_nColumn = 1; l_nColumn < l_pcMarkings->GetColCount(); l_nColumn += 2)
      m_pcMarkingSetChoice->Append(SetOfLabel(l_pcMarkings->GetColLabel(l_nColumn)));
    // The active value is used directly as an entry index, so 1 means the second set, not table
    // column 1. The handlers pass the selection to ActivateSet in the same counting.
    Select(m_pcMarkingSetChoice, l_pcMarkings->GetActiveColumn());
  }
  if (KR_DS_ColListAttribute* l_pcParameters = m_pcGraph->GetFirstTable(KR_DS_PARAM, wxT("ParameterList"))) {
    // Parameter sets are rows, not columns: the name is the cell in column 0, and row n becomes
    // entry n.
    for (unsigned l_nRow = 0; l_nRow < l_pcParameters->GetRowCount(); ++l_nRow)
      m_pcParameterSetChoice->Append(l_pcParameters->GetCell(l_nRow, 0u));
    Select(m_pcParameterSetChoice, l_pcParameters->GetActiveList());
  }
  if (KR_DS_ColListAttribute* l_pcFunctions = m_pcGraph->GetFirstTable(KR_DS_CONTINUOUS_TRANS, wxT("FunctionList"))) {
    // Here a set takes a single column, so the step is 1 and columns 1, 2 and 3 become entries 0,
    // 1 and 2.
    for (unsigned l_nColumn = 1; l_nColumn < l_pcFunctions->GetColCount(); ++l_nColumn)
      m_pcFunctionSetChoice->Append(SetOfLabel(l_pcFunctions->GetColLabel(l_nColumn)));
    Select(m_pcFunctionSetChoice, l_pcFunctions->GetActiveColumn());
  }
}

// Returns true while a run is going on, and the caller must then change nothing. A missing
// simulator counts as not running.
bool KR_DLG_DirColorSimulation::RefuseWhileRunning() {
  if (!m_pcMainSimulator || !m_pcMainSimulator->IsSimulationRunning()) return false;
  // The user's click has already moved the choice; reading the tables again puts it back on the
  // set that is still active.
  LoadSets();
  return true;
}

void KR_DLG_DirColorSimulation::OnMarkingSetChanged(wxCommandEvent&) {
  if (RefuseWhileRunning() || m_pcMarkingSetChoice->GetSelection() == wxNOT_FOUND) return;
  if (ActivateSet(m_pcGraph, KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST,
                  unsigned(m_pcMarkingSetChoice->GetSelection()), true))
    MarkModified();
  // Both flags are set whatever ActivateSet returned. They belong together: InitializeSimulator
  // renews the colouring only when it is stale and the data is not loaded, so setting the first
  // alone would have no effect on the next run.
  m_bColoringStale = true;
  m_bSimulatorDataLoaded = false;
}

void KR_DLG_DirColorSimulation::OnFunctionSetChanged(wxCommandEvent&) {
  if (RefuseWhileRunning() || m_pcFunctionSetChoice->GetSelection() == wxNOT_FOUND) return;
  if (ActivateSet(m_pcGraph, KR_DS_CONTINUOUS_TRANS, wxT("FunctionList"),
                  unsigned(m_pcFunctionSetChoice->GetSelection()), true))
    MarkModified();
  m_bColoringStale = true;
  m_bSimulatorDataLoaded = false;
}

void KR_DLG_DirColorSimulation::OnParameterSetChanged(wxCommandEvent&) {
  if (RefuseWhileRunning() || m_pcParameterSetChoice->GetSelection() == wxNOT_FOUND) return;
  if (ActivateSet(m_pcGraph, KR_DS_PARAM, wxT("ParameterList"), unsigned(m_pcParameterSetChoice->GetSelection()),
                  false))
    MarkModified();
  // A change of parameter set needs only the data loaded again. The colouring is not marked stale,
  // but a mark left by an earlier marking or function change stays.
  m_bSimulatorDataLoaded = false;
}

// The coloured overviews edit the dialog's own net; after their OK the colouring is prepared
// anew before the next run.
void KR_DLG_DirColorSimulation::OnModifyMarkingSets(wxCommandEvent&) {
  if (RefuseWhileRunning()) return;
  KR_DLG_ColStMarkingOverview l_cEditor(this, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  // Anything but OK leaves the choices and both flags alone, so data already loaded stays in use.
  if (l_cEditor.ShowModal() != wxID_OK) return;
  LoadSets();
  m_bColoringStale = true;
  m_bSimulatorDataLoaded = false;
}

void KR_DLG_DirColorSimulation::OnModifyFunctionSets(wxCommandEvent&) {
  if (RefuseWhileRunning()) return;
  KR_DLG_ColStFunctionOverview l_cEditor(KR_DS_CONTINUOUS_TRANS, this, wxT("Function overview"),
                                         wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cEditor.ShowModal() != wxID_OK) return;
  LoadSets();
  m_bColoringStale = true;
  m_bSimulatorDataLoaded = false;
}

void KR_DLG_DirColorSimulation::OnModifyParameterSets(wxCommandEvent&) {
  if (RefuseWhileRunning()) return;
  KR_DLG_StParameterOverview l_cEditor(this, wxT("Parameter overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  // The choices are refilled only after OK, but the data is loaded again however the overview was
  // closed.
  if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
  m_bSimulatorDataLoaded = false;
}

// --- solver ---

int KR_DLG_DirColorSimulation::GetCureentSelectedSimulator() {
  // Turns the list index into the number kept with the net: entry 0 gives 0 and entry 1 gives 1 +
  // 7 * 1 = 8. No choice control or no selection counts as entry 0.
  const int l_nSelection =
      m_pcSolverChoice && m_pcSolverChoice->GetSelection() != wxNOT_FOUND ? m_pcSolverChoice->GetSelection() : 0;
  return l_nSelection + 7 * l_nSelection;
}

krsim::Simulator* KR_DLG_DirColorSimulation::CreateSimulator(const int& p_nIndex) {
  // Only 0 makes the BDF solver. Any other value makes ADAMS, so the list index 1 and the stored
  // number 8 lead to the same solver. The caller receives a plain pointer to a new object.
  return p_nIndex == 0 ? new krsim::CVODECOL(2, 2) : new krsim::CVODECOL(1, 1);
}

int KR_DLG_DirColorSimulation::LoadSimulatorProperties() { return KR_DLG_Simulation::LoadSimulatorProperties(); }

void KR_DLG_DirColorSimulation::SaveSimulatorProperties() { KR_DLG_Simulation::SaveSimulatorProperties(); }

bool KR_DLG_DirColorSimulation::InitializeSimulator() {
  if (m_bColoringStale && !m_bSimulatorDataLoaded) {
    wxString l_sReason;
    // On failure the run is refused and m_bColoringStale stays set, so the next attempt prepares
    // the colouring again.
    if (!PrepareColoringAnew(&l_sReason)) {
      KR_MESSAGEBOX(l_sReason, wxT("Error"), wxOK | wxICON_ERROR, this);
      return false;
    }
    m_bColoringStale = false;
    // The loader read the colouring that was replaced.
    m_pcLoader.reset();
    // Copied again because the new colouring may have other names; m_mNodeNames points at these
    // lists and so follows.
    m_vsColPlaceNamesList = m_vsColPlaceNames;
    m_vsColTransNamesList = m_vsColTransNames;
  }
  return KR_DLG_CPNSimulationResults::InitializeSimulator();
}

// --- loading ---

std::unique_ptr<KR_DS_ContinuousNetLoader> KR_DLG_DirColorSimulation::MakeLoader() {
  // The loader is given the unfolding that is current at this moment, which is why
  // InitializeSimulator discards the old loader after a new colouring.
  return std::make_unique<KR_DS_ColDirNetLoader>(m_pcGraph, GetInstances(), m_pcMainSimulator);
}

void KR_DLG_DirColorSimulation::LoadNetInformation() {
  Loader().LoadNetInformation();
  TakeNames();
}

void KR_DLG_DirColorSimulation::LoadPlaces() {
  Loader().LoadPlaces();
  TakeNames();
}

void KR_DLG_DirColorSimulation::LoadParameters() {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  Loader().LoadParameters();
  // What the loader handed over, so that arc weights naming a constant or parameter are numbers.
  const std::vector<wxString> l_asNames = m_pcMainSimulator->GetParameterNames();
  const std::vector<double> l_adValues = m_pcMainSimulator->GetParameterValues();
  // Cleared first, so that names from an earlier load do not linger. The loop stops at the shorter
  // of the two lists, which leaves out a name without a value; a repeated name keeps its last
  // value.
  m_mParameterValues.clear();
  for (size_t l_n = 0; l_n < l_asNames.size() && l_n < l_adValues.size(); ++l_n)
    m_mParameterValues[l_asNames[l_n]] = l_adValues[l_n];
}

// --- results ---

void KR_DLG_DirColorSimulation::LoadColAuxResults() {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  const size_t l_nRows = m_pcMainSimulator->GetGeneratedResultPointsCount();
  // These are copies, so cutting them to the reached rows leaves the simulator's own matrices
  // whole. If a matrix has 1001 rows and the run stopped after 400, the coloured results are made
  // from 400.
  KR_CPN_ResultMatrix l_vvPlaces = m_pcMainSimulator->GetResultMatrix();
  KR_CPN_ResultMatrix l_vvTransitions = m_pcMainSimulator->GetRateResultMatrix();
  // Rows not reached (an aborted run) are no results.
  if (l_vvPlaces.size() > l_nRows) l_vvPlaces.resize(l_nRows);
  if (l_vvTransitions.size() > l_nRows) l_vvTransitions.resize(l_nRows);
  GetColPlaceResults(l_vvPlaces, m_vvdColPlaceResults);
  GetColTransResults(l_vvTransitions, m_vvdColTransResults);
  ComputeAuxiliaryVars();
}

bool KR_DLG_DirColorSimulation::ComputeAuxiliaryVars() {
  // Old results go before the first check, so a failure leaves no variables from an earlier run
  // behind.
  m_vvdAuxPlaceResults.clear();
  m_asAuxPlaceVariables.Clear();
  KR_CHECK_POINTER(m_pcMainSimulator, return false);
  KR_CPN_ResultMatrix l_vvPlaces = m_pcMainSimulator->GetResultMatrix();
  const size_t l_nRows = m_pcMainSimulator->GetGeneratedResultPointsCount();
  if (l_vvPlaces.size() > l_nRows) l_vvPlaces.resize(l_nRows);
  std::vector<wxString> l_vsNames;
  KR_CHECK_POINTER(GetInstances(), return false);
  // The analyzer gets the addresses of the trimmed matrix, the member matrix and the name list to
  // fill. Names and matrix must match by index, because LoadViewerData uses one position for both.
  KR_DS_ColTraceAnalyzer l_cAnalyzer(GetInstances(), &l_vvPlaces, &m_vvdAuxPlaceResults, &l_vsNames);
  const bool l_bDone = l_cAnalyzer.Compute();
  for (const wxString& l_sName : l_vsNames) m_asAuxPlaceVariables.Add(l_sName);
  return l_bDone;
}

std::vector<wxString> KR_DLG_DirColorSimulation::CurveNames(const wxString& p_sNodeclass, KR_DS_OutputType p_eType) {
  const bool l_bPlace = p_sNodeclass == wxT("Place");
  // Any node class other than Place and Transition has no curves and gives an empty list, as do
  // unfolded transitions below.
  if (!l_bPlace && p_sNodeclass != wxT("Transition")) return {};
  switch (p_eType) {
    case KR_DS_OutputType::Unfolded:
      return l_bPlace ? m_asPlaceNames : std::vector<wxString>();
    case KR_DS_OutputType::Colored:
      return l_bPlace ? m_vsColPlaceNames : m_vsColTransNames;
    case KR_DS_OutputType::Auxiliary:
      break;
  }
  const wxArrayString& l_asVariables = l_bPlace ? m_asAuxPlaceVariables : m_asAuxTransitionVariables;
  return std::vector<wxString>(l_asVariables.begin(), l_asVariables.end());
}

bool KR_DLG_DirColorSimulation::LoadViewerData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView,
                                               wxArrayString& p_asNames) {
  KR_CHECK_POINTER(p_pcView, return false);
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("Nodeclass"));
  KR_CHECK_POINTER(l_pcAttribute, return false);
  KR_CHECK_POINTER(p_pcViewer, return false);
  // The viewer is emptied before CurveInfo is looked up, so a view without that list ends with no
  // curves and not with the old ones.
  p_pcViewer->ClearCurves();
  p_pcViewer->ClearShownCurves();
  auto* l_pcCurveInfoList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo")));
  KR_CHECK_POINTER(l_pcCurveInfoList, return false);
  const wxString l_sNodeclass = l_pcAttribute->GetValueString();
  // Refreshed from the current names on each call, as the colouring may have been renewed since
  // the last one. Unfolded transitions stay empty because they have no result matrix.
  m_asUnfoldedPlaceNames.assign(m_asPlaceNames.begin(), m_asPlaceNames.end());
  m_asUnfoldedTransitionNames.Clear();
  m_asColoredPlaceNames.assign(m_vsColPlaceNames.begin(), m_vsColPlaceNames.end());
  m_asColoredTransitionNames.assign(m_vsColTransNames.begin(), m_vsColTransNames.end());
  // Both calls must come before the loop below, which takes the curve rows as it finds them.
  CreateViewerDataFromRegex(p_pcView);
  AlignCurveRows(p_pcView);

  unsigned l_nRow = 0;
  while (l_nRow < l_pcCurveInfoList->GetRowCount()) {
    unsigned long l_nPosition = 0;
    if (!ParsePosition(l_pcCurveInfoList->GetCell(l_nRow, 0), &l_nPosition)) return false;
    // A type text that is not recognised is treated as Auxiliary.
    const KR_DS_OutputType l_eType = KR_DS_OutputTypeOr(l_pcCurveInfoList->GetCell(l_nRow, 1), KR_DS_OutputType::Auxiliary);
    const wxArrayString* l_pasNames = NodeNameList(l_sNodeclass, l_eType);
    const bool l_bPlace = l_sNodeclass == wxT("Place");
    // "Unfolded" curves of places are the solver's own columns; transitions have none.
    const std::vector<std::vector<double>>* l_pvvMatrix =
        l_eType == KR_DS_OutputType::Unfolded  ? (l_bPlace ? &m_anResultMatrix : nullptr)
        : l_eType == KR_DS_OutputType::Colored ? (l_bPlace ? &m_vvdColPlaceResults : &m_vvdColTransResults)
                                               : (l_bPlace ? &m_vvdAuxPlaceResults : &m_vvdAuxTransResults);
    if (!l_pasNames || !l_pvvMatrix || l_nPosition >= l_pasNames->GetCount()) {
      // One stale row must not take the later curves with it.
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("Invalid node names: curve row %u (\"%s\") of view \"%s\" is dropped"),
                                          l_nRow, l_pcCurveInfoList->GetCell(l_nRow, 6),
                                          GetViewAttributeValue(p_pcView, wxT("Name")))));
      // The index is not advanced, because the following rows move up. If row 1 of 4 is dropped,
      // the former row 2 is now row 1 and is read next, and the loop ends at the new count of 3.
      l_pcCurveInfoList->RemoveRow(l_nRow);
      continue;
    }
    const wxString l_sName = (*l_pasNames)[l_nPosition];
    // The matrix is passed by the address of a member, so the pointer stays valid after this
    // method returns, for as long as the dialog lives.
    p_pcViewer->AddCurve(l_sName, l_nPosition, l_pvvMatrix, wxEmptyString, -1, -1);
    if (l_pcCurveInfoList->GetCell(l_nRow, 6) != l_sName)
      KR_LOGWARNING_(KR_AT(wxString::Format(wxT("Name for position (%u) is changed to "), l_nRow) + l_sName));
    // The position decides, not the stored name: if a row at position 2 says "A" but the current
    // list has "B" there, the curve is shown as "B" and the row is rewritten to match.
    l_pcCurveInfoList->SetCell(l_nRow, 6, l_sName);
    p_asNames.Add(l_sName);
    ++l_nRow;
  }
  return true;
}

void KR_DLG_DirColorSimulation::InitializeEmptyView(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(p_pcView, return);
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("Nodeclass"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  // Any node class but Transition is handled as places. The names and the colours must be of the
  // same class, so both are chosen by this flag.
  const bool l_bTransition = l_pcAttribute->GetValueString() == wxT("Transition");
  std::vector<wxString> l_asColours;
  LoadNodeColours(l_bTransition ? KR_DS_CONTINUOUS_TRANS : KR_DS_CONTINUOUS_PLACE, l_asColours, p_pcView);
  AppendShownCurves(p_pcView, l_bTransition ? m_vsColTransNames : m_vsColPlaceNames, l_asColours,
                    KR_DS_OutputType::Colored);
}

void KR_DLG_DirColorSimulation::CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  const wxString l_sType = GetViewAttributeValue(p_pcView, wxT("XAxisVariable"));
  const wxString l_sName = GetViewAttributeValue(p_pcView, wxT("XAxisVariableName"));
  p_adValues.clear();
  const bool l_bPlace = l_sType == wxT("Place-colored");
  if ((l_bPlace || l_sType == wxT("Transition-colored")) && !l_sName.IsEmpty()) {
    const std::vector<wxString>& l_asNames = l_bPlace ? m_vsColPlaceNames : m_vsColTransNames;
    const auto l_it = std::find(l_asNames.begin(), l_asNames.end(), l_sName);
    // A name the net no longer has plots against time.
    if (l_it != l_asNames.end()) {
      const size_t l_nColumn = size_t(l_it - l_asNames.begin());
      // Gives one x value per result row. A row too short for the column adds 0.0 and is not
      // skipped, so the later values keep their row.
      for (const std::vector<double>& l_rvRow : l_bPlace ? m_vvdColPlaceResults : m_vvdColTransResults)
        p_adValues.push_back(l_nColumn < l_rvRow.size() ? l_rvRow[l_nColumn] : 0.0);
      return;
    }
  }
  const unsigned long l_nRows = m_pcMainSimulator->GetGeneratedResultPointsCount();
  // Each time is worked out from the row number, so rounding errors do not add up from row to row:
  // with start 0 and step 0.5, row 3 is at 1.5.
  for (unsigned long l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
    p_adValues.push_back(m_pcMainSimulator->m_dOutputStart + double(l_nRow) * m_pcMainSimulator->m_dOutputStep);
}

void KR_DLG_DirColorSimulation::DirectExportToCSV() {
  if (!GetExportStream()) return;
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  KR_CHECK_POINTER(m_pcCurrentTablePlot, return);
  auto* l_pcCurveInfoList =
      dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurrentTablePlot->GetAttribute(wxT("CurveInfo")));
  KR_CHECK_POINTER(l_pcCurveInfoList, return);
  const bool l_bPlace = GetViewAttributeValue(m_pcCurrentTablePlot, wxT("Nodeclass")) == wxT("Place");
  // Copied once, ahead of the row loop. The pointers collected below may refer to this local, so
  // it has to stay in scope until the last row is written.
  KR_CPN_ResultMatrix l_vvOwn = l_bPlace ? m_pcMainSimulator->GetResultMatrix() : KR_CPN_ResultMatrix();
  // The header named every curve of this selection: each gets its value column, in its order.
  const std::vector<KR_DS_CsvCurve> l_acCurves = SelectExportCurves();
  // Entry n of both vectors belongs to curve n of the selection. An unfolded curve of a transition
  // gets a null matrix but keeps its place, so the columns stay in line with the header.
  std::vector<const KR_CPN_ResultMatrix*> l_apvvMatrices;
  std::vector<unsigned long> l_anPositions;
  for (const KR_DS_CsvCurve& l_cCurve : l_acCurves) {
    const KR_DS_OutputType l_eType =
        KR_DS_OutputTypeOr(l_pcCurveInfoList->GetCell(l_cCurve.m_nRow, 1), KR_DS_OutputType::Auxiliary);
    l_apvvMatrices.push_back(l_eType == KR_DS_OutputType::Unfolded  ? (l_bPlace ? &l_vvOwn : nullptr)
                             : l_eType == KR_DS_OutputType::Colored ? (l_bPlace ? &m_vvdColPlaceResults : &m_vvdColTransResults)
                                                                    : (l_bPlace ? &m_vvdAuxPlaceResults : &m_vvdAuxTransResults));
    l_anPositions.push_back(l_cCurve.m_nPosition);
  }
  // The values of a row are gathered from several matrices into curve order beforehand, so the
  // column list is simply 0, 1, 2 for three curves.
  std::vector<unsigned long> l_anColumns(l_acCurves.size());
  for (size_t l_n = 0; l_n < l_anColumns.size(); ++l_n) l_anColumns[l_n] = l_n;
  std::vector<double> l_adValues(l_acCurves.size());
  const unsigned long l_nRows = m_pcMainSimulator->GetGeneratedResultPointsCount();
  for (unsigned long l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    for (size_t l_n = 0; l_n < l_acCurves.size(); ++l_n) {
      const KR_CPN_ResultMatrix* l_pvv = l_apvvMatrices[l_n];
      // A cell outside its matrix (a stale position, a row not computed) is written as 0.
      l_adValues[l_n] = l_pvv && l_nRow < l_pvv->size() && l_anPositions[l_n] < (*l_pvv)[l_nRow].size()
                            ? (*l_pvv)[l_nRow][l_anPositions[l_n]]
                            : 0.0;
    }
    const double l_dTime = m_pcMainSimulator->m_dOutputStart + double(l_nRow) * m_pcMainSimulator->m_dOutputStep;
    // The first failed row ends the export; the rows already written are not taken back.
    if (!WriteExportRow(l_dTime, l_adValues, l_anColumns)) {
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("Writing row %lu of the export failed"), l_nRow)));
      return;
    }
  }
}

void KR_DLG_DirColorSimulation::OnLoadData(wxCommandEvent& p_cEvent) {
  KR_DLG_CPNSimulationResults::OnLoadData(p_cEvent);
  // Skipped during a run. The coloured and auxiliary matrices are rebuilt before LoadResults,
  // because the views take their curves from them.
  if (m_pcMainSimulator && !m_pcMainSimulator->IsSimulationRunning()) {
    LoadColAuxResults();
    LoadResults();
  }
}

std::unique_ptr<KR_DLG_SimulationProperties> KR_DLG_DirColorSimulation::NewPropertiesDialog() {
  return std::make_unique<KR_DLG_ColSimulationProperties>(m_pcMainSimulator, this, wxT("Simulation Properties"));
}

KR_DLG_ShowAllModelView* KR_DLG_DirColorSimulation::NewViewWindow(KR_DS_Metadata* p_pcView) {
  // Returned as a plain pointer, unlike the properties dialog above, whose unique_ptr deletes it
  // when the caller is done.
  return new KR_DLG_ColShowAllModelView(this, p_pcView, m_pcGraph);
}
