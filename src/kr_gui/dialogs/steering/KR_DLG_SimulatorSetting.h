// "Simulator Setting": the settings of one simulator of the steering server, one editor per
// setting by its kind (text, choice, check box), sent back on OK once every value is valid.
#pragma once
#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxBoxSizer;
class wxControl;

namespace krsa {
class SimulatorAttribute;
class SteeringClient;
}  // namespace krsa

class KR_DLG_SimulatorSetting : public wxDialog {
 public:
  // Receives the settings; IsLoaded() tells whether that worked. The client is not owned.
  KR_DLG_SimulatorSetting(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient, const wxString& p_sSimulatorName);
  ~KR_DLG_SimulatorSetting() override;

  bool IsLoaded() const { return m_bLoaded; }
  bool CreateCtrls();
  // Checks every value and, only when all are valid, stores them, sends the record and ends the
  // dialog. An invalid value is named in a message and the dialog stays open with nothing sent.
  void OnOK(wxCommandEvent& p_cEvent);
  // Copies the editors into the record; false (with the message shown, nothing stored) when a
  // value is out of its bounds or no number.
  bool DoOK();

  krsa::SimulatorAttribute* GetSettings() { return m_pcSettings.get(); }
  const std::vector<wxControl*>& GetEditors() const { return m_apcEditors; }

 private:
  krsa::SteeringClient* m_pcClient;
  wxString m_sSimulatorName;
  std::unique_ptr<krsa::SimulatorAttribute> m_pcSettings;
  std::vector<wxControl*> m_apcEditors;
  wxBoxSizer* m_pcMainSizer;
  bool m_bLoaded = false;
};
