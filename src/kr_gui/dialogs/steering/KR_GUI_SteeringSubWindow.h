// A scrolled column of number editors, one per steered place or parameter of the steered model;
// every committed edit goes to the server at once.
#pragma once
#include <wx/scrolwin.h>

#include <vector>

class wxSpinEvent;
class KR_WDG_SpinCtrlDouble;

namespace krsa {
class SteeringClient;
}

class KR_GUI_SteeringSubWindow : public wxScrolledWindow {
 public:
  // "Places" edits places; any other kind edits parameters. The client is not owned.
  KR_GUI_SteeringSubWindow(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient, const wxString& p_sKind);

  void AddVariable(const wxString& p_sName, const double& p_dValue);
  // Rebuilds the editors from the steered positions; positions that the lists do not have
  // are dropped.
  void ShowSteeredItems(const std::vector<wxString>& p_asNames, const std::vector<double>& p_adValues);
  // Lets the user choose the steered items; true when the choice was confirmed.
  bool OnSelectItemToEdit();
  // Sends one value and reads the values back; false (reported with the server's reason, nothing
  // logged as done) when the server did not take it.
  bool ChangeValue(const unsigned long& p_nPosition, const double& p_dValue);
  int SaveSteeredPositions();
  int LoadSteeredPositions();
  int RefreshValues();
  void OnSpinValueChanged(wxSpinEvent& p_cEvent);
  void OnEnterPressed(wxCommandEvent& p_cEvent);

  bool IsPlaces() const { return m_bPlaces; }
  void SetClient(krsa::SteeringClient* p_pcClient) { m_pcClient = p_pcClient; }
  double GetIncrement() const { return m_dIncrement; }
  void SetIncrement(double p_dIncrement) { m_dIncrement = p_dIncrement; }
  const std::vector<unsigned long>& GetSteeredPositions() const { return m_anPositions; }
  void SetSteeredPositions(const std::vector<unsigned long>& p_an) { m_anPositions = p_an; }
  const std::vector<KR_WDG_SpinCtrlDouble*>& GetEditors() const { return m_apcEditors; }

 private:
  // The names and values of the current model that this window edits; false without a model.
  bool Lists(std::vector<wxString>& p_asNames, std::vector<double>& p_adValues);
  void Commit(int p_nIndex);

  krsa::SteeringClient* m_pcClient;
  bool m_bPlaces;
  wxSizer* m_pcColumn;
  double m_dIncrement = 0.1;
  std::vector<KR_WDG_SpinCtrlDouble*> m_apcEditors;
  std::vector<unsigned long> m_anPositions;
  unsigned m_nEditorCount = 0;
};
