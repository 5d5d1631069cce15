// A spin control for real numbers: a text field and up/down arrows that step the value by a
// fixed increment inside a whole-number range. Its arrow, text and Enter events also reach the
// parent, which reads GetValue() in its own handlers.
#pragma once
#include <wx/panel.h>

#include <cstdint>

class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

class KR_WDG_SpinCtrlDouble : public wxPanel {
 public:
  // For the toolkit's creation by class name: no child controls.
  KR_WDG_SpinCtrlDouble() { Init(); }
  // The style applies to the text field; the value starts at 0.
  KR_WDG_SpinCtrlDouble(wxWindow* p_pcParent, wxWindowID p_nId, double p_nIncrement,
                        const wxPoint& p_cPos = wxDefaultPosition,
                        const wxSize& p_cSize = wxDefaultSize, long p_nStyle = 0);

  double GetValue() const { return m_nValue; }
  // Takes a value inside the range, or any value when forced; false when refused.
  bool SetValue(double p_nValue, bool p_bForce);
  // A value outside the new range moves to its nearer end.
  void SetRange(int64_t p_nMinimum, int64_t p_nMaximum);
  wxString GetStringValue() const;
  wxTextCtrl* GetText() const { return m_pcText; }
  wxSpinButton* GetSpinButton() const { return m_pcSpin; }
  void SetEditable(bool p_bEditable);

 protected:
  void Init();
  void CreateCotrols(wxWindowID p_nId, long p_nStyle, const wxSize& p_cSize);
  void ConnectEvents();
  void UpdateValue();
  void OnSpinUp(wxSpinEvent& p_cEvent);
  void OnSpinDown(wxSpinEvent& p_cEvent);
  void OnText(wxCommandEvent& p_cEvent);
  void OnEnterCommand(wxCommandEvent& p_cEvent);

 private:
  bool InRange(double p_nValue) const;
  void Step(double p_nDelta);

  double m_nValue;
  int64_t m_nMinimum;
  int64_t m_nMaximum;
  double m_nIncrement = 0;
  wxTextCtrl* m_pcText;
  wxSpinButton* m_pcSpin;

  wxDECLARE_DYNAMIC_CLASS(KR_WDG_SpinCtrlDouble);
  wxDECLARE_EVENT_TABLE();
};
