/*
 * Asks for one colour and a token count, and keeps the answers as text for the caller to fetch
 * afterwards. OnDlgOk() copies both controls into members and closes the dialog only if
 * IsInteger() accepts the number. GetCount() puts the stored text through the same test, so both
 * agree on what counts as a number.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_RandomColor.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {
constexpr int ID_NUMBER = 0;
constexpr int ID_CHOICE = 1;
}  // namespace

wxIMPLEMENT_CLASS(KR_DLG_RandomColor, wxDialog);

// Cancel has no entry here and is left to wxDialog's own handling.
wxBEGIN_EVENT_TABLE(KR_DLG_RandomColor, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_RandomColor::OnDlgOk)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_RandomColor::OnDlgClose)
  EVT_TEXT(ID_NUMBER, KR_DLG_RandomColor::OnTextChanged)
wxEND_EVENT_TABLE()

KR_DLG_RandomColor::KR_DLG_RandomColor(const wxArrayString* p_pasColors, wxWindow* p_pcParent,
                                       const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pasColors(p_pasColors) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcInner = new wxBoxSizer(wxVERTICAL);

  auto* l_pcColorRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcColorRow->Add(new wxStaticText(this, wxID_ANY, wxT("Choose a Color:")), 0, wxEXPAND | wxALL, 5);
  m_pcChoice = new wxChoice(this, ID_CHOICE, wxDefaultPosition, wxDefaultSize,
                            m_pasColors ? *m_pasColors : wxArrayString());
  // With a null or empty list nothing is selected, and the colour read on OK is then an empty
  // string.
  if (m_pcChoice->GetCount() > 0) m_pcChoice->SetSelection(0);
  l_pcColorRow->Add(m_pcChoice, 1, wxEXPAND | wxALL, 5);
  l_pcInner->Add(l_pcColorRow, 0, wxEXPAND | wxALL, 1);

  auto* l_pcNumberRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcNumberRow->Add(new wxStaticText(this, wxID_ANY, wxT("Set a number:")), 0, wxEXPAND | wxALL, 5);
  m_pcNumber = new wxTextCtrl(this, ID_NUMBER, wxT("1"));
  l_pcNumberRow->Add(m_pcNumber, 1, wxEXPAND | wxALL, 5);
  l_pcInner->Add(l_pcNumberRow, 0, wxEXPAND | wxALL, 1);

  l_pcTop->Add(l_pcInner, 0, wxEXPAND | wxALL, 1);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

// The sign is stepped over first, then at least one digit must follow: "-12" is read as -12, while
// "+", "1.5", "12 " and the empty text are refused.
bool KR_DLG_RandomColor::IsInteger(const wxString& p_sText, long* p_pnValue) {
  size_t l_nDigit = 0;
  if (!p_sText.empty() && (p_sText[0] == '+' || p_sText[0] == '-')) l_nDigit = 1;
  if (l_nDigit >= p_sText.length()) return false;
  // The characters are checked before the conversion because ToLong() follows strtol, which would
  // let leading blanks through.
  for (size_t l_n = l_nDigit; l_n < p_sText.length(); ++l_n)
    if (p_sText[l_n] < '0' || p_sText[l_n] > '9') return false;
  long l_nValue = 0;
  // Digits beyond the range of a long are no count either.
  if (!p_sText.ToLong(&l_nValue, 10)) return false;
  // The output is written only on success, so a caller's own value survives a refused text.
  if (p_pnValue) *p_pnValue = l_nValue;
  return true;
}

// Before OK was pressed the stored text is empty and the fallback is returned. Zero and negative
// numbers are valid results and do not trigger it: "0" gives 0 and "-3" gives -3.
long KR_DLG_RandomColor::GetCount(long p_nFallback) const {
  long l_nValue = 0;
  return IsInteger(m_sNumber, &l_nValue) ? l_nValue : p_nFallback;
}

void KR_DLG_RandomColor::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  m_sColor = m_pcChoice->GetStringSelection();
  m_sNumber = m_pcNumber->GetValue();
  if (!IsInteger(m_sNumber)) {
    KR_MESSAGEBOX(wxT("Please input an integer."), wxT("Number input error"), wxOK | wxICON_ERROR);
    return;
  }
  // This is reached only with a readable number, since the branch above returns early and leaves
  // the dialog open for a correction.
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

void KR_DLG_RandomColor::OnDlgClose(wxCommandEvent&) {
  SetReturnCode(wxID_CANCEL);
  Hide();
}

void KR_DLG_RandomColor::OnTextChanged(wxCommandEvent&) {}
