// The direct simulation of a coloured continuous net: the coloured continuous solver integrates
// the colouring of the net (one state per coloured place, standing for each of its colours) with
// no unfolding. It is the continuous simulation dialog with the colouring as its net model: the
// solver is "BDF(Stiff)" or "ADAMS (Unstiff)", the value sets are the marking, function and
// parameter sets of the coloured net, and the views show a place's own column ("Unfolded"), the
// coloured places and transitions folded from the columns ("Colored") and the net's auxiliary
// variables. A marking or function set chosen here prepares the colouring anew before the next
// run; no set or solver changes while a run goes on.
#pragma once
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNDirSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"

class KR_DS_ColPN_Coloring;

enum {
  KR_ID_BUTTON_DIR_MODIFY_MARKING_SETS = 12460,
  KR_ID_BUTTON_DIR_MODIFY_FUNCTION_SETS = 12461,
  KR_ID_BUTTON_DIR_MODIFY_PARAMETER_SETS = 12462,
  KR_ID_CHOICE_DIR_MARKING_SETS = 12463,
  KR_ID_CHOICE_DIR_FUNCTION_SETS = 12464,
  KR_ID_CHOICE_DIR_PARAMETER_SETS = 12465
};

class KR_DLG_DirColorSimulation : public KR_DS_ColoredPNDirSimulation, public KR_DLG_CPNSimulationResults {
 public:
  // Takes the prepared colouring of the net and its instances (owned from now on; without
  // instances they are made here).
  KR_DLG_DirColorSimulation(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Coloring* p_pcColoring, wxWindow* p_pcParent,
                            wxString p_sUnused = wxEmptyString,
                            wxString p_sTitle = wxT("Direct Colored Continuous  Simulation"),
                            long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_ColPN_Unfolding* p_pcInstances = nullptr);
  ~KR_DLG_DirColorSimulation() override;

  // The maker of the view's direct-simulation row: colours the net and makes its instances
  // first and opens the dialog only when both succeed (the reason is told otherwise).
  static wxWindow* Make(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle);

  // --- value sets ---
  // Marking sets from the first coloured place's table (its column labels up to ":", two
  // columns per set), function sets from the first transition's, parameter sets from the first
  // "Parameter" node's rows; always from this dialog's own net.
  void LoadSets() override;
  void OnMarkingSetChanged(wxCommandEvent& p_cEvent) override;
  void OnFunctionSetChanged(wxCommandEvent& p_cEvent) override;
  void OnParameterSetChanged(wxCommandEvent& p_cEvent) override;
  void OnModifyMarkingSets(wxCommandEvent& p_cEvent) override;
  void OnModifyFunctionSets(wxCommandEvent& p_cEvent) override;
  void OnModifyParameterSets(wxCommandEvent& p_cEvent) override;

  // --- solver ---
  // The choice's selection as stored: 0 for BDF, 8 for ADAMS.
  int GetCureentSelectedSimulator() override;
  // BDF for 0, ADAMS for any other index.
  krsim::Simulator* CreateSimulator(const int& p_nIndex) override;
  int LoadSimulatorProperties() override;
  void SaveSimulatorProperties() override;
  // Prepares the colouring anew when a set changed since, then checks and loads as the
  // continuous dialog does.
  bool InitializeSimulator() override;

  // --- loading ---
  void LoadNetInformation() override;
  void LoadPlaces() override;
  // The constants and the "Parameter" nodes under the sets chosen now.
  void LoadParameters() override;

  // --- results ---
  // Folds the solver's columns into the coloured results and evaluates the auxiliary variables.
  void LoadColAuxResults() override;
  // The auxiliary variables over the last run (the columns of the instances); false without a
  // net.
  bool ComputeAuxiliaryVars() override;
  bool LoadViewerData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView, wxArrayString& p_asNames) override;
  // The solver's columns (places only), the coloured nodes and the auxiliary variables.
  std::vector<wxString> CurveNames(const wxString& p_sNodeclass, KR_DS_OutputType p_eType) override;
  // One "Colored" row (not shown) per coloured place or transition.
  void InitializeEmptyView(KR_DS_Metadata* p_pcView) override;
  // "Place-colored" and "Transition-colored" by name, otherwise the output times.
  void CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) override;
  // The current view's exported curves, every one with a value column under its header.
  void DirectExportToCSV() override;
  void OnLoadData(wxCommandEvent& p_cEvent) override;
  KR_DLG_ShowAllModelView* NewViewWindow(KR_DS_Metadata* p_pcView) override;
  std::unique_ptr<KR_DLG_SimulationProperties> NewPropertiesDialog() override;

  // --- equation texts of coloured places ---
  wxString GetODEString(KR_DS_Node* p_pcPlace);
  wxString FillInPreConnection(KR_DS_Node* p_pcPlace);
  wxString FillInPostConnection(KR_DS_Node* p_pcPlace);
  wxString GetODETranswGuard(KR_DS_Node* p_pcPlace);
  wxString FillInPreConnguard(KR_DS_Node* p_pcPlace, wxString p_sColor);
  wxString FillInPostConnguard(KR_DS_Node* p_pcPlace, wxString p_sColor);
  static wxString GetTransRate(wxString p_sRate);
  bool Testcolorsetofallplaces();
  static int GetConnectionType(const wxString& p_sEdgeClass);

  // --- state, for the views, the exports and tests ---
  const KR_CPN_ResultMatrix& GetColoredPlaceResults() const { return m_vvdColPlaceResults; }
  const KR_CPN_ResultMatrix& GetColoredTransitionResults() const { return m_vvdColTransResults; }
  const KR_CPN_ResultMatrix& GetAuxPlaceResults() const { return m_vvdAuxPlaceResults; }
  wxChoice* GetMarkingSetChoice() const { return m_pcMarkingSetChoice; }
  wxChoice* GetFunctionSetChoice() const { return m_pcFunctionSetChoice; }
  wxChoice* GetParameterSetChoice() const { return m_pcParameterSetChoice; }
  bool IsColoringStale() const { return m_bColoringStale; }

 protected:
  std::unique_ptr<KR_DS_ContinuousNetLoader> MakeLoader() override;

 private:
  // True, after putting the choices back to the sets in use, while a run goes on.
  bool RefuseWhileRunning();
  // The colours of the place's colour set in the dialog's registry; none when unknown.
  std::vector<wxString> ColorsOf(KR_DS_Node* p_pcPlace);
  // The rate text of the transition's active set; empty without a "FunctionList".
  wxString RateOf(KR_DS_Node* p_pcTransition);

  wxChoice* m_pcMarkingSetChoice = nullptr;
  wxChoice* m_pcFunctionSetChoice = nullptr;
  wxChoice* m_pcParameterSetChoice = nullptr;
  // A marking or function set changed: the colouring is prepared anew before the next run.
  bool m_bColoringStale = false;
  // The registry of the equation texts is read from the net when it is first needed.
  bool m_bRegistryLoaded = false;
  KR_CPN_ResultMatrix m_vvdColPlaceResults;
  KR_CPN_ResultMatrix m_vvdColTransResults;
  KR_CPN_ResultMatrix m_vvdAuxPlaceResults;
  KR_CPN_ResultMatrix m_vvdAuxTransResults;
  std::vector<wxString> m_vsColPlaceNamesList;
  std::vector<wxString> m_vsColTransNamesList;
  KR_CPN_ColorSetClass m_cColorSetClass;
  KR_CPN_ValueAssign m_cValueAssign;

  wxDECLARE_EVENT_TABLE();
};
