// "Colored continuous simulation results" of a coloured continuous net, solved through its
// unfolding: the plain continuous dialog with the marking, function and parameter rows of a
// coloured net, the unfolded net loaded into the solver, and the curves of unfolded nodes,
// coloured nodes and auxiliary variables. A marking or parameter set chosen is handed to the
// solver at once; a function set at the next start. An edited marking or function set unfolds
// the net again.
#pragma once
#include "kr_gui/dialogs/coloured/KR_DLG_ColUnfoldedResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"

enum {
  KR_ID_COLCPN_MARKING_SETS = 12460,
  KR_ID_COLCPN_FUNCTION_SETS = 12461,
  KR_ID_COLCPN_PARAMETER_SETS = 12462,
  KR_ID_COLCPN_MARKING_CHOICE = 12463,
  KR_ID_COLCPN_FUNCTION_CHOICE = 12464,
  KR_ID_COLCPN_PARAMETER_CHOICE = 12465
};

class KR_DLG_ColCPNSimulationResults : public KR_DLG_ColUnfoldedResults<KR_DLG_CPNSimulationResults> {
 public:
  // Takes over the unfolding of the graph's net.
  KR_DLG_ColCPNSimulationResults(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Unfolding* p_pcUnfolding, wxWindow* p_pcParent,
                                 const wxString& p_sHelp = wxEmptyString,
                                 const wxString& p_sTitle = wxT("Colored continuous simulation results"),
                                 long p_nStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  // --- the unfolded net into the solver ---
  void LoadParameters() override;
  void LoadPlaces() override;
  void LoadTransitions() override;
  void LoadConnections() override;

  // --- the set choices; ignored (the choice shows the set in use) while the solver runs ---
  void OnMarkingSetChanged(wxCommandEvent& p_cEvent) override;
  void OnFunctionSetChanged(wxCommandEvent& p_cEvent) override;
  void OnParameterSetChanged(wxCommandEvent& p_cEvent) override;
  void OnModifyParameterSets(wxCommandEvent& p_cEvent) override;
  // The coloured marking overview, the function overview of the continuous transitions.
  void OnModifyMarkingSets(wxCommandEvent& p_cEvent) override;
  void OnModifyFunctionSets(wxCommandEvent& p_cEvent) override;

  // The choice of the row (0 marking, 1 function, 2 parameter).
  wxChoice* GetSetChoice(size_t p_nRow) const { return p_nRow < m_vSetRows.size() ? m_vSetRows[p_nRow].m_pcChoice : nullptr; }

 protected:
  std::vector<wxString> ColouredNodeClasses(bool p_bTransitions) const override;
  void EnsureLoader();
  // Applies the row's choice unless the solver runs; false then (the choices are shown again).
  bool ApplyRow(size_t p_nRow);

 private:
  const void* m_pcLoadedFor[2] = {nullptr, nullptr};
};
