// The token game's choice of one colour of a list and of a number of tokens: OK takes the
// chosen colour and the number text when the text is a whole decimal number (a sign allowed);
// any other text is refused with a message and the dialog stays open. What a count of zero or
// below means is left to the caller.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

class KR_DLG_RandomColor : public wxDialog {
 public:
  // The colours belong to the caller, must outlive the dialog and hold at least one colour;
  // the first is selected and the number field holds "1".
  KR_DLG_RandomColor(const wxArrayString* p_pasColors, wxWindow* p_pcParent, const wxString& p_sTitle);

  // Empty until OK accepted the controls.
  const wxString& GetColor() const { return m_sColor; }
  const wxString& GetNumber() const { return m_sNumber; }
  // The number text as a number; p_nFallback when it reads as none.
  long GetCount(long p_nFallback = 1) const;
  // Whether the text reads as a whole decimal number: an optional sign, then digits only.
  static bool IsInteger(const wxString& p_sText, long* p_pnValue = nullptr);

  wxChoice* GetChoice() const { return m_pcChoice; }
  wxTextCtrl* GetNumberField() const { return m_pcNumber; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgClose(wxCommandEvent& p_cEvent);
  void OnTextChanged(wxCommandEvent& p_cEvent);

  const wxArrayString* m_pasColors;
  wxChoice* m_pcChoice = nullptr;
  wxTextCtrl* m_pcNumber = nullptr;
  wxString m_sColor;
  wxString m_sNumber;

  wxDECLARE_CLASS(KR_DLG_RandomColor);
  wxDECLARE_EVENT_TABLE();
};
