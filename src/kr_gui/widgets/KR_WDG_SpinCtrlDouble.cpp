/*
 * Combines a text field and a pair of arrows into an editor for a floating-point value. The stored
 * m_nValue is the authority and the text only a rounded view of it: typing updates the value
 * through OnText, whereas arrows, SetValue and SetRange change the value and rewrite the text
 * through UpdateValue. Construction has to run Init, CreateCotrols and ConnectEvents in that
 * order, since each relies on what the one before set up.
 */
#include "kr_gui/widgets/KR_WDG_SpinCtrlDouble.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <climits>

#include "zelk/auxi/Convert.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_WDG_SpinCtrlDouble, wxPanel);

wxBEGIN_EVENT_TABLE(KR_WDG_SpinCtrlDouble, wxPanel)
  EVT_TEXT_ENTER(wxID_ANY, KR_WDG_SpinCtrlDouble::OnEnterCommand)
wxEND_EVENT_TABLE()

KR_WDG_SpinCtrlDouble::KR_WDG_SpinCtrlDouble(wxWindow* p_pcParent, wxWindowID p_nId,
                                             double p_nIncrement, const wxPoint& p_cPos,
                                             const wxSize& p_cSize, long p_nStyle)
    : wxPanel(p_pcParent, p_nId, p_cPos, p_cSize, wxBORDER_NONE) {
  m_nIncrement = p_nIncrement;
  Init();
  CreateCotrols(p_nId, p_nStyle, p_cSize);
  ConnectEvents();
}

void KR_WDG_SpinCtrlDouble::Init() {
  m_nValue = 0;
  m_nMinimum = 0;
  m_nMaximum = 999999999999999999LL;
  m_pcText = nullptr;
  m_pcSpin = nullptr;
}

void KR_WDG_SpinCtrlDouble::CreateCotrols(wxWindowID p_nId, long p_nStyle, const wxSize& p_cSize) {
  SetBackgroundColour(wxColour(255, 255, 255, 255));
  auto* l_pcSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pcText = new wxTextCtrl(this, p_nId, wxT("0"), wxDefaultPosition, wxDefaultSize,
                            p_nStyle | wxTE_PROCESS_ENTER);
  l_pcSizer->Add(m_pcText, 1, wxEXPAND, 0);
  m_pcText->SetToolTip(wxT("You can use the keyboard to enter a value and then press the Enter key"));
  Fit();
  m_pcSpin = new wxSpinButton(this, p_nId, wxDefaultPosition, wxSize(-1, p_cSize.GetHeight()),
                              wxSP_VERTICAL | wxSP_ARROW_KEYS, wxT("wxSpinButton"));
  // The arrows must never stop at an end of their own; the range that counts is ours.
  m_pcSpin->SetRange(INT_MIN, INT_MAX);
  l_pcSizer->Add(m_pcSpin, 0, wxEXPAND | wxLEFT, 3);
  SetSizer(l_pcSizer);
  SetInitialSize(p_cSize);
  m_pcText->SetFocus();
}

void KR_WDG_SpinCtrlDouble::ConnectEvents() {
  m_pcSpin->Bind(wxEVT_SPIN_UP, &KR_WDG_SpinCtrlDouble::OnSpinUp, this, m_pcSpin->GetId());
  m_pcSpin->Bind(wxEVT_SPIN_DOWN, &KR_WDG_SpinCtrlDouble::OnSpinDown, this,
                 m_pcSpin->GetId());
  m_pcText->Bind(wxEVT_TEXT, &KR_WDG_SpinCtrlDouble::OnText, this, m_pcText->GetId());
}

bool KR_WDG_SpinCtrlDouble::InRange(double p_nValue) const {
  // Both ends belong to the range, and NaN fails both comparisons. The limits are compared as
  // doubles, so the initial maximum of 999999999999999999 rounds to 1e18.
  return static_cast<double>(m_nMinimum) <= p_nValue && p_nValue <= static_cast<double>(m_nMaximum);
}

void KR_WDG_SpinCtrlDouble::Step(double p_nDelta) {
  const double l_nCandidate = m_nValue + p_nDelta;
  // A step that would leave the range is dropped, not cut to the limit: with a maximum of 10 and
  // an increment of 1, 9.5 stays 9.5.
  if (!InRange(l_nCandidate)) return;
  m_nValue = l_nCandidate;
  UpdateValue();
}

void KR_WDG_SpinCtrlDouble::OnSpinUp(wxSpinEvent& p_cEvent) {
  Step(m_nIncrement);
  p_cEvent.Skip();
}

void KR_WDG_SpinCtrlDouble::OnSpinDown(wxSpinEvent& p_cEvent) {
  Step(-m_nIncrement);
  p_cEvent.Skip();
}

void KR_WDG_SpinCtrlDouble::OnText(wxCommandEvent& p_cEvent) {
  // Text that is not wholly a number (a typo, half an exponent) keeps the value in force: a
  // parent that steers a running model from GetValue() must never see it drop to 0.
  const wxString l_sText = m_pcText->GetValue().Strip(wxString::both);
  double l_nNumber = 0;
  if (!l_sText.empty() && l_sText.ToCDouble(&l_nNumber) && InRange(l_nNumber)) m_nValue = l_nNumber;
  // The event travels on to the parent only after the value is stored, so a handler there can
  // already read the new one.
  p_cEvent.Skip();
}

// The value was already taken over while typing; Enter is just passed on for a parent to act on.
void KR_WDG_SpinCtrlDouble::OnEnterCommand(wxCommandEvent& p_cEvent) { p_cEvent.Skip(); }

bool KR_WDG_SpinCtrlDouble::SetValue(double p_nValue, bool p_bForce) {
  // With p_bForce a value outside the range is accepted and stays until something changes it, for
  // example the next SetRange.
  if (!p_bForce && !InRange(p_nValue)) return false;
  m_nValue = p_nValue;
  UpdateValue();
  return true;
}

void KR_WDG_SpinCtrlDouble::UpdateValue() {
  // ChangeValue raises no text event, so the stored value keeps its full precision instead of
  // being read back from the six digits shown.
  if (m_pcText) m_pcText->ChangeValue(wxString::Format(wxT("%g"), m_nValue));
}

void KR_WDG_SpinCtrlDouble::SetRange(int64_t p_nMinimum, int64_t p_nMaximum) {
  m_nMinimum = p_nMinimum;
  m_nMaximum = p_nMaximum;
  // Pulls the current value to the nearer limit when the new range excludes it. No text event is
  // raised, so a parent is not told of the change.
  if (m_nValue < static_cast<double>(m_nMinimum)) {
    m_nValue = static_cast<double>(m_nMinimum);
    UpdateValue();
  } else if (m_nValue > static_cast<double>(m_nMaximum)) {
    m_nValue = static_cast<double>(m_nMaximum);
    UpdateValue();
  }
}

wxString KR_WDG_SpinCtrlDouble::GetStringValue() const {
  // Built from the stored value, not from the rounded text on display.
  return wxString::FromUTF8(zelkmc::aux::toString(m_nValue));
}

void KR_WDG_SpinCtrlDouble::SetEditable(bool p_bEditable) {
  if (m_pcText) m_pcText->SetEditable(p_bEditable);
  if (m_pcSpin) m_pcSpin->Enable(p_bEditable);
}
