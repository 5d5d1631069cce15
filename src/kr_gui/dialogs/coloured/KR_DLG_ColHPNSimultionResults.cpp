/*
 * Adds the value-set rows of a coloured hybrid net to the hybrid simulation dialog and feeds the
 * simulator from the net's unfolding. The constructor builds the rows from a table and binds their
 * controls to handlers that know the row index or the class to edit. The four Load methods share
 * one loader, which EnsureLoader makes on demand and replaces when the simulator, the unfolding or
 * the simulator label differs. Choosing or editing a set works on the graph, and clearing
 * m_bNetLoaded then makes the next start load the net again.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColHPNSimultionResults.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include <utility>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/simulation/KR_DS_ColHybridNetLoader.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"

KR_DLG_ColHPNSimultionResults::KR_DLG_ColHPNSimultionResults(KR_DS_Graph* p_pcGraph,
                                                             KR_DS_ColPN_Unfolding* p_pcUnfolding,
                                                             wxWindow* p_pcParent, const wxString& p_sHelp,
                                                             const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_ColUnfoldedResults<KR_DLG_HybridSimulationResults>(p_pcGraph, p_pcUnfolding, p_pcParent, p_sHelp,
                                                                p_sTitle, p_nStyle) {
  // The order is part of the interface: OnSetChosen takes row 0 for the marking and the last row
  // for the parameters, and GetSetChoice is called with the same indices. A new row belongs
  // between these two, and it shifts the index of the rows after it.
  const struct {
    const wxChar* m_pchLabel;
    int m_nChoice;
    int m_nButton;
    const wxString& m_rsClass;
    const wxChar* m_pchList;
    unsigned m_nStride;
  } l_aRows[] = {
      {wxT("Marking set:"), KR_ID_COLHPN_MARKING_CHOICE, KR_ID_COLHPN_MARKING_SETS, KR_DS_CONTINUOUS_PLACE,
       wxT("MarkingList"), 2},
      {wxT("Continuous rate:"), KR_ID_COLHPN_FUNCTION_CHOICE, KR_ID_COLHPN_FUNCTION_SETS, KR_DS_CONTINUOUS_TRANS,
       wxT("FunctionList"), 1},
      {wxT("Stochastic  rate:"), KR_ID_COLHPN_STOCHASTIC_CHOICE, KR_ID_COLHPN_STOCHASTIC_SETS, KR_DS_STOCHASTIC_TRANS,
       wxT("FunctionList"), 1},
      {wxT("Immediate set:"), KR_ID_COLHPN_IMMEDIATE_CHOICE, KR_ID_COLHPN_IMMEDIATE_SETS, KR_DS_IMMEDIATE_TRANS,
       wxT("FunctionList"), 1},
      {wxT("Delay set:"), KR_ID_COLHPN_DELAY_CHOICE, KR_ID_COLHPN_DELAY_SETS, KR_DS_DETERMINISTIC_TRANS,
       wxT("DelayList"), 1},
      {wxT("Scheduled set:"), KR_ID_COLHPN_SCHEDULED_CHOICE, KR_ID_COLHPN_SCHEDULED_SETS, KR_DS_SCHEDULED_TRANS,
       wxT("PeriodicList"), 3},
      {wxT("Parameter set:"), KR_ID_COLHPN_PARAMETER_CHOICE, KR_ID_COLHPN_PARAMETER_SETS, KR_DS_PARAM,
       wxT("ParameterList"), 0},
  };
  for (size_t l_n = 0; l_n < sizeof l_aRows / sizeof l_aRows[0]; ++l_n) {
    AddSetRow(l_aRows[l_n].m_pchLabel, l_aRows[l_n].m_nChoice, l_aRows[l_n].m_nButton, l_aRows[l_n].m_rsClass,
              l_aRows[l_n].m_pchList, l_aRows[l_n].m_nStride);
    // The row index is captured by value, since the loop variable and the table are gone when an
    // event arrives. The delay choice, fifth in the table, thus calls OnSetChosen(4).
    Bind(wxEVT_CHOICE, [this, l_n](wxCommandEvent&) { OnSetChosen(l_n); }, l_aRows[l_n].m_nChoice);
  }
  // The coloured marking overview holds the continuous and the discrete places.
  const std::pair<int, wxString> l_aEditors[] = {{KR_ID_COLHPN_MARKING_SETS, wxEmptyString},
                                                 {KR_ID_COLHPN_FUNCTION_SETS, KR_DS_CONTINUOUS_TRANS},
                                                 {KR_ID_COLHPN_STOCHASTIC_SETS, KR_DS_STOCHASTIC_TRANS},
                                                 {KR_ID_COLHPN_IMMEDIATE_SETS, KR_DS_IMMEDIATE_TRANS}};
  for (const auto& l_rEditor : l_aEditors) {
    // The handler keeps its own copy of the class name, because the editor table lives only as
    // long as the constructor.
    const wxString l_sClass = l_rEditor.second;
    Bind(wxEVT_BUTTON, [this, l_sClass](wxCommandEvent&) { EditSets(l_sClass); }, l_rEditor.first);
  }
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditUnfoldedList(wxT("DelayList")); }, KR_ID_COLHPN_DELAY_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditUnfoldedList(wxT("PeriodicList")); }, KR_ID_COLHPN_SCHEDULED_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditParameters(); }, KR_ID_COLHPN_PARAMETER_SETS);
  // The size hints are taken after the rows are in place, so that the window's minimum size counts
  // them; the dialog is then laid out and fitted around it.
  m_pcModelConfigWindow->GetSizer()->SetSizeHints(m_pcModelConfigWindow);
  Layout();
  Fit();
}

// Immediate, deterministic and scheduled transitions are left out here, although they have
// value-set rows of their own.
std::vector<wxString> KR_DLG_ColHPNSimultionResults::ColouredNodeClasses(bool p_bTransitions) const {
  if (p_bTransitions) return {KR_DS_CONTINUOUS_TRANS, KR_DS_STOCHASTIC_TRANS};
  return {KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE};
}

// Safe to call before every load step: the loader is kept while all three keys are equal, so the
// steps of one load work on the same object. The stored pointers serve for comparison and own
// nothing.
void KR_DLG_ColHPNSimultionResults::EnsureLoader() {
  if (m_pcLoader && m_pcLoadedFor[0] == m_pcMainSimulator && m_pcLoadedFor[1] == GetUnfolding() &&
      m_sLoadedKind == m_sSimulatorLabel)
    return;
  m_pcLoader = std::make_unique<KR_DS_ColHybridNetLoader>(m_pcGraph, m_pcMainSimulator, m_sSimulatorLabel,
                                                          GetUnfolding());
  m_pcLoadedFor[0] = m_pcMainSimulator;
  m_pcLoadedFor[1] = GetUnfolding();
  m_sLoadedKind = m_sSimulatorLabel;
}

void KR_DLG_ColHPNSimultionResults::LoadParameters() {
  EnsureLoader();
  m_pcLoader->LoadParameters();
}

void KR_DLG_ColHPNSimultionResults::LoadPlaces() {
  EnsureLoader();
  m_pcLoader->LoadPlaces();
  // The cast is unchecked and relies on EnsureLoader having put a KR_DS_ColHybridNetLoader into
  // m_pcLoader. The marking and the continuous count are fetched after the loader's LoadPlaces, so
  // the dialog's copies belong to the places just loaded.
  auto* l_pcLoader = static_cast<KR_DS_ColHybridNetLoader*>(m_pcLoader.get());
  m_adInitialMarking = l_pcLoader->GetUnfoldedMarking();
  m_nContinuousPlaceCount = l_pcLoader->GetUnfoldedContinuousCount();
  TakeNames(*m_pcLoader);
}

void KR_DLG_ColHPNSimultionResults::LoadTransitions() {
  EnsureLoader();
  m_pcLoader->LoadTransitions();
  TakeNames(*m_pcLoader);
}

void KR_DLG_ColHPNSimultionResults::LoadConnections() {
  EnsureLoader();
  m_pcLoader->LoadConnections();
}

void KR_DLG_ColHPNSimultionResults::OnSetChosen(size_t p_nRow) {
  if (p_nRow >= m_vSetRows.size()) return;
  if (IsBusy()) {
    // The run goes on with the sets it started with; the choices say so.
    LoadSets();
    return;
  }
  const KR_DLG_ColSetRow& l_rRow = m_vSetRows[p_nRow];
  bool l_bChanged = false;
  // When the row cannot be applied, the method ends here: nothing is marked modified and the
  // loaded net stays valid.
  if (!l_rRow.Apply(m_pcGraph, &l_bChanged)) return;
  if (p_nRow == 0) {
    // The discrete places follow the continuous places' marking set.
    KR_DLG_ColSetRow l_cDiscrete = l_rRow;
    // A copy is needed because the row itself must keep the continuous class. Both hold the same
    // choice control, so the discrete places get the set selected there.
    l_cDiscrete.m_sClass = KR_DS_DISCRETE_PLACE;
    l_cDiscrete.Apply(m_pcGraph, &l_bChanged);
  }
  if (l_bChanged) MarkModified();
  // With seven rows, index 6 satisfies 6 + 1 == 7 and reloads the parameters. Rows 1 to 5 hand
  // nothing over now and take effect when the net is loaded again.
  if (p_nRow == 0) {
    LoadPlaces();
  } else if (p_nRow + 1 == m_vSetRows.size()) {
    LoadParameters();
  }
  m_bNetLoaded = false;
}

void KR_DLG_ColHPNSimultionResults::EditSets(const wxString& p_sTransitionClass) {
  if (IsBusy()) return;
  if (EditColouredSets(p_sTransitionClass, this)) m_bNetLoaded = false;
}

void KR_DLG_ColHPNSimultionResults::EditUnfoldedList(const wxString& p_sList) {
  if (IsBusy()) return;
  KR_DLG_ColListOverview l_cEditor(p_sList, this, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cEditor.ShowModal() != wxID_OK) return;
  // The rows are refreshed before unfolding, as the editor may have changed the sets they offer.
  LoadSets();
  // Delays and schedules are instantiated per binding: the unfolding must be made again.
  if (Reunfold(true)) m_bNetLoaded = false;
}

void KR_DLG_ColHPNSimultionResults::EditParameters() {
  if (IsBusy()) return;
  {
    KR_DLG_StParameterOverview l_cEditor(this, wxT("Parameter overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
    if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
  }
  // This runs after Cancel too, so opening the parameter editor is enough to have the net loaded
  // again at the next start.
  m_bNetLoaded = false;
}
