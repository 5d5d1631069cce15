// The node selection of the views of a coloured simulation: the plain selection dialog whose
// names come from its simulation dialog's own lists, in the order of the result columns the
// curves read: the unfolded instances ("Unfolded"), the coloured nodes ("Colored") and the
// auxiliary variables of places. "Advanced:" moves every instance of one coloured node into the
// selection at once, found through the unfolding's (or colouring's) instance ranges, never by
// name; "Edit Auxilary" edits the auxiliary-variable definitions and lets the simulation dialog
// evaluate them again. KR_DLG_ColPlacesSelection serves the simulations through unfolding,
// KR_DLG_DColPlacesSelection the direct coloured simulation.
#pragma once
#include <map>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_gui/dialogs/simulation/KR_DLG_PlacesSelection.h"


class KR_DLG_DirColorSimulation;
class KR_DLG_Simulation;

template <class BASE>
class KR_DLG_ColSelection : public BASE {
 public:
  KR_DLG_ColSelection(KR_DLG_Simulation* p_pcSimulation, KR_DS_Metadata* p_pcView, wxWindow* p_pcParent,
                      const wxString& p_sTitle, long p_nStyle);

  // Each chosen name with its output type and its position in that type's list; a name in
  // none of the lists is dropped with a warning.
  void GetSelResults() override;
  void OnColPlaceSel(wxCommandEvent& p_cEvent) override;
  void OnEditAuxVariable(wxCommandEvent& p_cEvent) override;
  void AddtoCurLBInStrings(wxString p_sName) override;
  // A name leaves the pool for the right list: it is chosen as a curve of the current type.
  void RemovefromCurLBInStrings(wxString p_sName) override;
  void Initialize() override;
  void OnChangedPlaceTransition(wxCommandEvent& p_cEvent) override;

  wxChoice* GetAdvancedChoice() const { return this->m_pcAdvancedChoice; }
  bool GetAuxPerRun() const { return this->m_bAuxPerRun; }

 protected:
  // The instance range of every coloured place (transition), by its index in the coloured
  // list; positions are indices into the "Unfolded" list. Null without a source.
  virtual const std::map<long, KR_CPN_ColCountInterval>* InstanceRanges(bool p_bTransitions) const = 0;
  // Lets the simulation dialog evaluate the auxiliary variables over its current results.
  virtual void EvaluateAuxiliaryVariables() = 0;
  // The "Advanced:" choice: an empty entry, then the coloured nodes of the node kind.
  void FillAdvancedChoice();
  // The simulation dialog's names of a node kind and output type.
  virtual wxArrayString SimulationNames(const wxString& p_sNodeType, KR_DS_OutputType p_eOutputType) const;

  // A name may stand in two lists (a direct simulation names a place's own column after the
  // place): the types under which it was chosen, in order, decide what its curve is.
  void Chosen(const wxString& p_sName, KR_DS_OutputType p_eType) { m_mChosenTypes[p_sName].push_back(p_eType); }
  // The chosen types of the view's stored curves.
  void TakeStoredTypes();

  KR_DLG_Simulation* m_pcSimulation;
  std::map<wxString, std::vector<KR_DS_OutputType>> m_mChosenTypes;
  std::map<wxString, long> m_mColPlaceIndex;
  std::map<wxString, long> m_mColTransIndex;
};

class KR_DLG_ColPlacesSelection : public KR_DLG_ColSelection<KR_DLG_PlacesSelection> {
 public:
  KR_DLG_ColPlacesSelection(KR_DLG_Simulation* p_pcSimulation, KR_DS_Metadata* p_pcView, wxWindow* p_pcParent,
                            const wxString& p_sTitle, long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 protected:
  const std::map<long, KR_CPN_ColCountInterval>* InstanceRanges(bool p_bTransitions) const override;
  void EvaluateAuxiliaryVariables() override;

 private:
  wxDECLARE_CLASS(KR_DLG_ColPlacesSelection);
};

class KR_DLG_DColPlacesSelection : public KR_DLG_ColSelection<KR_DLG_DPlacesSelection> {
 public:
  KR_DLG_DColPlacesSelection(KR_DLG_DirColorSimulation* p_pcSimulation, KR_DS_Metadata* p_pcView,
                             wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 protected:
  const std::map<long, KR_CPN_ColCountInterval>* InstanceRanges(bool p_bTransitions) const override;
  void EvaluateAuxiliaryVariables() override;
  // The dialog's own lists; before it has loaded a view, the colouring's coloured places and
  // transitions and each place's own column under its label (transitions have none).
  wxArrayString SimulationNames(const wxString& p_sNodeType, KR_DS_OutputType p_eOutputType) const override;

 private:
  KR_DLG_DirColorSimulation* m_pcDirect;

  wxDECLARE_CLASS(KR_DLG_DColPlacesSelection);
};
