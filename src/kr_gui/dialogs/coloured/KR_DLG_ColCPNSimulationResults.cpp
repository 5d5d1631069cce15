/*
 * Extends the continuous simulation dialog to coloured nets by working on their unfolding. The
 * constructor adds a row for the marking, function and parameter sets, and the load methods fill
 * the main simulator through one shared loader that EnsureLoader keeps current. A changed choice
 * goes through ApplyRow, which refuses while a simulation runs. Markings and parameters then reach
 * the solver at once, while a new function set clears m_bSimulatorDataLoaded.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColCPNSimulationResults.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/simulation/KR_DS_ColContinuousNetLoader.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"
#include "krsim/Simulator.h"

KR_DLG_ColCPNSimulationResults::KR_DLG_ColCPNSimulationResults(KR_DS_Graph* p_pcGraph,
                                                               KR_DS_ColPN_Unfolding* p_pcUnfolding,
                                                               wxWindow* p_pcParent, const wxString& p_sHelp,
                                                               const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_ColUnfoldedResults<KR_DLG_CPNSimulationResults>(p_pcGraph, p_pcUnfolding, p_pcParent, p_sHelp, p_sTitle,
                                                             p_nStyle) {
  // The order of these three calls fixes the row numbers that the change handlers pass to
  // ApplyRow: 0 for markings, 1 for functions, 2 for parameters. A row put in between would make
  // the handlers apply the wrong set.
  AddSetRow(wxT("Marking set:"), KR_ID_COLCPN_MARKING_CHOICE, KR_ID_COLCPN_MARKING_SETS, KR_DS_CONTINUOUS_PLACE,
            KR_DS_CPN_MARKINGLIST, 2);
  AddSetRow(wxT("Function set:"), KR_ID_COLCPN_FUNCTION_CHOICE, KR_ID_COLCPN_FUNCTION_SETS, KR_DS_CONTINUOUS_TRANS,
            wxT("FunctionList"), 1);
  AddSetRow(wxT("Parameter set:"), KR_ID_COLCPN_PARAMETER_CHOICE, KR_ID_COLCPN_PARAMETER_SETS, KR_DS_PARAM,
            wxT("ParameterList"), 0);
  Bind(wxEVT_CHOICE, &KR_DLG_ColCPNSimulationResults::OnMarkingSetChanged, this, KR_ID_COLCPN_MARKING_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_ColCPNSimulationResults::OnFunctionSetChanged, this, KR_ID_COLCPN_FUNCTION_CHOICE);
  Bind(wxEVT_CHOICE, &KR_DLG_ColCPNSimulationResults::OnParameterSetChanged, this, KR_ID_COLCPN_PARAMETER_CHOICE);
  Bind(wxEVT_BUTTON, &KR_DLG_ColCPNSimulationResults::OnModifyMarkingSets, this, KR_ID_COLCPN_MARKING_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_ColCPNSimulationResults::OnModifyFunctionSets, this, KR_ID_COLCPN_FUNCTION_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_ColCPNSimulationResults::OnModifyParameterSets, this, KR_ID_COLCPN_PARAMETER_SETS);
  // A run disables what would reload the solver under it.
  for (const KR_DLG_ColSetRow& l_rRow : m_vSetRows) m_apcModifyButtons.push_back(l_rRow.m_pcChoice);
  // The buttons are looked up by id, which works only after the rows above have been added.
  for (int l_nButton : {KR_ID_COLCPN_MARKING_SETS, KR_ID_COLCPN_FUNCTION_SETS, KR_ID_COLCPN_PARAMETER_SETS})
    m_apcModifyButtons.push_back(FindWindow(l_nButton));
  // The rows were added after the base constructor had laid out the window, so its minimum size
  // and the dialog's layout are worked out again.
  m_pcModelConfigWindow->GetSizer()->SetSizeHints(m_pcModelConfigWindow);
  Layout();
  Fit();
}

std::vector<wxString> KR_DLG_ColCPNSimulationResults::ColouredNodeClasses(bool p_bTransitions) const {
  return {p_bTransitions ? KR_DS_CONTINUOUS_TRANS : KR_DS_CONTINUOUS_PLACE};
}

// Keeps the present loader only if it was made for the same simulator and the same unfolding and
// is of the coloured continuous kind. Otherwise a loader would write into an old simulator or read
// an old unfolding.
void KR_DLG_ColCPNSimulationResults::EnsureLoader() {
  if (m_pcLoader && m_pcLoadedFor[0] == m_pcMainSimulator && m_pcLoadedFor[1] == GetUnfolding() &&
      dynamic_cast<KR_DS_ColContinuousNetLoader*>(m_pcLoader.get()))
    return;
  m_pcLoader = std::make_unique<KR_DS_ColContinuousNetLoader>(m_pcGraph, m_pcMainSimulator, GetUnfolding());
  // Both addresses are remembered for the next comparison. The loader holds these same pointers,
  // so the three have to change together.
  m_pcLoadedFor[0] = m_pcMainSimulator;
  m_pcLoadedFor[1] = GetUnfolding();
}

void KR_DLG_ColCPNSimulationResults::LoadParameters() {
  EnsureLoader();
  m_pcLoader->LoadParameters();
}

void KR_DLG_ColCPNSimulationResults::LoadPlaces() {
  EnsureLoader();
  // TakeNames follows the loading, here and for the transitions, so that it finds the names the
  // loader has just produced.
  m_pcLoader->LoadPlaces();
  TakeNames();
}

void KR_DLG_ColCPNSimulationResults::LoadTransitions() {
  EnsureLoader();
  m_pcLoader->LoadTransitions();
  TakeNames();
}

void KR_DLG_ColCPNSimulationResults::LoadConnections() {
  EnsureLoader();
  m_pcLoader->LoadConnections();
  // The lookup tables have no load step of their own in this class and come in right after the
  // connections.
  m_pcLoader->LoadLookupTables();
}

// Applies the chosen set of one row to the net. False tells the handler to leave the solver alone:
// the row does not exist, a simulation is running or the row could not be applied.
bool KR_DLG_ColCPNSimulationResults::ApplyRow(size_t p_nRow) {
  if (p_nRow >= m_vSetRows.size()) return false;
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) {
    // The user has already moved the choice, so the sets are loaded again to bring the rows back
    // in line with the net.
    LoadSets();
    return false;
  }
  bool l_bChanged = false;
  if (!m_vSetRows[p_nRow].Apply(m_pcGraph, &l_bChanged)) return false;
  // Choosing the set that is already in force returns true without marking the net as modified.
  if (l_bChanged) MarkModified();
  return true;
}

void KR_DLG_ColCPNSimulationResults::OnMarkingSetChanged(wxCommandEvent&) {
  // The solver gets the places with the new marking now.
  if (ApplyRow(0)) LoadPlaces();
}

void KR_DLG_ColCPNSimulationResults::OnFunctionSetChanged(wxCommandEvent&) {
  // The solver is not touched here. Clearing the flag leaves the loading of the new functions to
  // the next start.
  if (ApplyRow(1)) m_bSimulatorDataLoaded = false;
}

void KR_DLG_ColCPNSimulationResults::OnParameterSetChanged(wxCommandEvent&) {
  // Parameters go to the solver at once, and its other data stay as loaded.
  if (ApplyRow(2)) LoadParameters();
}

void KR_DLG_ColCPNSimulationResults::OnModifyParameterSets(wxCommandEvent&) {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  KR_DLG_StParameterOverview l_cEditor(this, wxT("Parameter overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
  // The flag is cleared however the editor was closed, whereas the rows are read again only after
  // OK.
  m_bSimulatorDataLoaded = false;
}

void KR_DLG_ColCPNSimulationResults::OnModifyMarkingSets(wxCommandEvent&) {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  // The next start loads the new unfolding whole.
  if (EditColouredSets(wxEmptyString, this)) m_bSimulatorDataLoaded = false;
}

void KR_DLG_ColCPNSimulationResults::OnModifyFunctionSets(wxCommandEvent&) {
  // The button is disabled during a run, and this test also stops an event that still arrives
  // then. The loaded data are given up only if EditColouredSets reports success.
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  if (EditColouredSets(KR_DS_CONTINUOUS_TRANS, this)) m_bSimulatorDataLoaded = false;
}
