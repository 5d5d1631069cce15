// "Colored Hybrid Simulation results" of a coloured hybrid net, simulated through its unfolding:
// the plain hybrid dialog with the seven value-set rows of a coloured net (marking, continuous
// rate, stochastic rate, immediate, delay, scheduled and parameter sets), the unfolded net loaded
// into the simulator of the chosen time synchronisation, and the curves of unfolded nodes,
// coloured nodes and auxiliary variables. Nothing changes a set while a run goes on.
#pragma once
#include "kr_gui/dialogs/coloured/KR_DLG_ColUnfoldedResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"

enum {
  KR_ID_COLHPN_MARKING_SETS = 12460,
  KR_ID_COLHPN_FUNCTION_SETS = 12461,
  KR_ID_COLHPN_PARAMETER_SETS = 12462,
  KR_ID_COLHPN_STOCHASTIC_SETS = 12463,
  KR_ID_COLHPN_MARKING_CHOICE = 12464,
  KR_ID_COLHPN_FUNCTION_CHOICE = 12465,
  KR_ID_COLHPN_PARAMETER_CHOICE = 12466,
  KR_ID_COLHPN_DELAY_CHOICE = 12468,
  KR_ID_COLHPN_IMMEDIATE_CHOICE = 12469,
  KR_ID_COLHPN_SCHEDULED_CHOICE = 12470,
  KR_ID_COLHPN_STOCHASTIC_CHOICE = 12471,
  KR_ID_COLHPN_DELAY_SETS = 12477,
  KR_ID_COLHPN_IMMEDIATE_SETS = 12478,
  KR_ID_COLHPN_SCHEDULED_SETS = 12479
};

class KR_DLG_ColHPNSimultionResults : public KR_DLG_ColUnfoldedResults<KR_DLG_HybridSimulationResults> {
 public:
  // Takes over the unfolding of the graph's net.
  KR_DLG_ColHPNSimultionResults(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Unfolding* p_pcUnfolding, wxWindow* p_pcParent,
                                const wxString& p_sHelp = wxEmptyString,
                                const wxString& p_sTitle = wxT("Colored Hybrid Simulation results"),
                                long p_nStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  // --- the unfolded net into the simulator ---
  void LoadParameters() override;
  void LoadPlaces() override;
  void LoadTransitions() override;
  void LoadConnections() override;

  // The choice of the row (0 marking, 1 continuous rate, 2 stochastic rate, 3 immediate,
  // 4 delay, 5 scheduled, 6 parameter).
  wxChoice* GetSetChoice(size_t p_nRow) const { return p_nRow < m_vSetRows.size() ? m_vSetRows[p_nRow].m_pcChoice : nullptr; }
  // What a choice of the row does: the set becomes active (a marking set for the continuous and
  // the discrete places), the places or parameters go to the simulator at once, and the next start
  // loads the net again. Ignored while a run goes on.
  void OnSetChosen(size_t p_nRow);

 protected:
  std::vector<wxString> ColouredNodeClasses(bool p_bTransitions) const override;
  // The coloured marking overview (no class) or the function overview of the transition class.
  void EditSets(const wxString& p_sTransitionClass);
  void EditUnfoldedList(const wxString& p_sList);
  void EditParameters();
  void EnsureLoader();

 private:
  const void* m_pcLoadedFor[2] = {nullptr, nullptr};
  wxString m_sLoadedKind;
};
