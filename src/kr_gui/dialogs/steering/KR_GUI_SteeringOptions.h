// "Steering Options": send the active net as a new model under a name, or attach to a model
// that runs on the server. Lists the running models through the connected client and asks the
// server to remove a model before one of the same name replaces it.
#pragma once
#include <wx/dialog.h>

class wxChoice;
class wxRadioBox;
class wxTextCtrl;

namespace krsa {
class SteeringClient;
}

class KR_GUI_SteeringOptions : public wxDialog {
 public:
  // The client is borrowed. The model name starts as the file name of the active document.
  KR_GUI_SteeringOptions(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient, const bool& p_bNewModelAllowed,
                         const wxString& p_sTitle);

  void OnModelOptionChanged(wxCommandEvent& p_cEvent);
  void OnOkButtonClicked(wxCommandEvent& p_cEvent);
  // Refills the running-model list from the server, keeping the selected index.
  void UpdateModelnames();
  // Whether a running model has exactly this name.
  bool IsModelNameExist(const wxString& p_sName);

  // Whether the dialog's choice is to send a new model.
  bool SendNewModel() const;
  wxString GetModelName() const;
  // The running model chosen, -1 for none.
  int GetSelectedModel() const;

  wxRadioBox* m_pcModelOptionBox = nullptr;
  wxChoice* m_pcRunningModels = nullptr;
  wxTextCtrl* m_pcModelName = nullptr;
  krsa::SteeringClient* m_pcClient;
  bool m_bNewModelAllowed;
};
