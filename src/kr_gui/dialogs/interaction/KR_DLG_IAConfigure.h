// "Configure Interaction": connects the net of the current document (the source) with other
// open nets, lists the commands registered for the pair of net classes, activates and
// deactivates them for the pair of nets, configures an active one, and loads and saves the
// active commands of a pair as an interaction configuration file. Nets are known by their
// documents' file names.
#pragma once
#include <wx/dialog.h>

#include <map>

class KR_IA_Command;
class KR_IA_Event;
class KR_IA_Manager;
class wxButton;
class wxListBox;
class wxTextCtrl;

class KR_DLG_IAConfigure : public wxDialog {
 public:
  KR_DLG_IAConfigure(wxWindow* p_pcParent, KR_IA_Manager* p_pcManager);

  // The file names of the open net documents, each once; fills the net-class map.
  wxArrayString GetOpenNets();
  // The file name of the current net document; empty without one.
  static wxString GetSourceName();
  // Hides from the registered list every command whose trigger equals the given one.
  void BlockCommands(KR_IA_Event* p_pcTrigger);
  // "COMMAND ... TRIGGER ... ACTION ON TARGET" of the command; empty without one.
  static wxString CreateDescription(KR_IA_Command* p_pcCommand);

 private:
  void OnConnect(wxCommandEvent& p_cEvent);
  void OnDisconnect(wxCommandEvent& p_cEvent);
  void OnSelectTarget(wxCommandEvent& p_cEvent);
  void ShowDescription(wxCommandEvent& p_cEvent);
  void OnActivate(wxCommandEvent& p_cEvent);
  void OnDeactivate(wxCommandEvent& p_cEvent);
  void OnSelectActiveCommand(wxCommandEvent& p_cEvent);
  void OnCommandConfig(wxCommandEvent& p_cEvent);
  void OnLoadConfig(wxCommandEvent& p_cEvent);
  void OnSaveConfig(wxCommandEvent& p_cEvent);
  void OnDlgClose(wxCommandEvent& p_cEvent);
  void OnCloseWindow(wxCloseEvent& p_cEvent);
  // The connection submenus learn of the changes; the blocked lists are forgotten.
  void Finish(int p_nCode);

  wxString NetclassOf(const wxString& p_sFile) const;
  wxString Source() const;
  wxString Target() const;
  // The trigger of the command registered under the pair's classes; null when none.
  KR_IA_Event* TriggerOf(const wxString& p_sName);
  // Activates the command for the pair shown; on success lists it and blocks its trigger.
  bool Activate(const wxString& p_sName);
  void FillCommandLists();
  // The file chosen in a file dialog of that style; empty when cancelled, or (with a message)
  // when no target is shown.
  wxString AskForFile(long p_nStyle);

  KR_IA_Manager* m_pcManager;
  wxListBox* m_pcOpenNets = nullptr;
  wxListBox* m_pcTargetNets = nullptr;
  wxTextCtrl* m_pcSource = nullptr;
  wxTextCtrl* m_pcTarget = nullptr;
  wxListBox* m_pcRegistered = nullptr;
  wxListBox* m_pcActivated = nullptr;
  wxTextCtrl* m_pcDescription = nullptr;
  wxButton* m_pcConfigure = nullptr;
  std::map<wxString, wxString> m_mNetclasses;
  std::map<KR_IA_Event*, wxArrayString> m_mBlocked;

  wxDECLARE_CLASS(KR_DLG_IAConfigure);
};
