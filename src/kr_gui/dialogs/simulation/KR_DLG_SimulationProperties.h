// The modal editor of a simulator's options: one row per option with a control that suits its
// kind (number field, choice, check box, free text). OK checks every field first and writes all
// values or none: a faulty number is named in a message and the dialog stays open.
#pragma once
#include <wx/dialog.h>

#include <vector>

class wxBoxSizer;
class wxWindow;
class KR_DS_Simulation;

namespace krsim {
class Option;
class Simulator;
}  // namespace krsim

class KR_DLG_SimulationProperties : public wxDialog {
 public:
  // The simulator is not owned and may be null (then only the buttons are shown).
  KR_DLG_SimulationProperties(krsim::Simulator* p_pcSimulator, wxWindow* p_pcParent, const wxString& p_sTitle,
                              long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // For one of the program's own simulators (not owned): it adds its rows, and OK goes through
  // its check, which keeps the dialog open when it refuses a value.
  KR_DLG_SimulationProperties(KR_DS_Simulation& p_rOwnSimulator, wxWindow* p_pcParent, const wxString& p_sTitle,
                              long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // Creates the option rows from the simulator's option list.
  virtual void SetProperties();
  // Writes the controls' values into the options, all or none; false (after the message) when
  // a value is refused.
  virtual bool GetProperties();

  // Control i edits option i.
  const std::vector<wxWindow*>& GetOptionControls() const { return m_apcOptionControls; }

  // Whether the text is a value the option takes: a number within the inclusive bounds for
  // number options, one of the allowed values for choices, "0" or "1" for booleans, anything
  // for free text. On refusal the message says why.
  // Writes a bound of a number option into the range message.
  using BoundFormatter = wxString (*)(double);
  // The bounds in the message are written by p_fBound ("%g" when null).
  static bool CheckValue(const krsim::Option& p_cOption, const wxString& p_sText, wxString* p_psMessage,
                         BoundFormatter p_fBound = nullptr);

 protected:
  // p_bButtonRow: OK and Cancel sit right-aligned in a row of their own.
  KR_DLG_SimulationProperties(krsim::Simulator* p_pcSimulator, wxWindow* p_pcParent, const wxString& p_sTitle,
                              long p_nStyle, bool p_bButtonRow);
  // How the range message writes a bound; null for "%g".
  virtual BoundFormatter BoundFormat() const { return nullptr; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void Finish(int p_nCode);

  wxBoxSizer* m_pcMainSizer;
  krsim::Simulator* m_pcSimulator;
  KR_DS_Simulation* m_pcOwnSimulator = nullptr;
  std::vector<wxWindow*> m_apcOptionControls;

  wxDECLARE_EVENT_TABLE();
};
