// The modal choice of an x-axis variable: a type ("Place", "Time", "Transition", ...) and a
// name within it, from the simulation dialog's map of variable lists (referred to, not owned).
#pragma once
#include <wx/dialog.h>

#include <map>
#include <vector>

class wxChoice;

class KR_DLG_SelectXAxisVariable : public wxDialog {
 public:
  KR_DLG_SelectXAxisVariable(wxWindow* p_pcParent, std::map<wxString, std::vector<wxString>*>* p_pmNames,
                             const wxString& p_sType, const wxString& p_sName);

  const wxString& GetChosenType() const { return m_sType; }
  const wxString& GetChosenName() const { return m_sName; }
  wxChoice* GetTypeChoice() const { return m_pcTypeChoice; }
  wxChoice* GetNameChoice() const { return m_pcNameChoice; }

  void OnVariableTypeChanged(wxCommandEvent& p_cEvent);
  void OnVariableNameChanged(wxCommandEvent& p_cEvent);
  // Fills the name choice with the names of the chosen type; disabled when there are none.
  void AddItemNames();

 private:
  wxString m_sType;
  wxString m_sName;
  std::map<wxString, std::vector<wxString>*> m_mNames;
  wxChoice* m_pcTypeChoice = nullptr;
  wxChoice* m_pcNameChoice = nullptr;
};
