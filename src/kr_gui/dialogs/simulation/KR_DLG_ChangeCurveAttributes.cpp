/*
 * Edits a curve's colour, width and line style, with a tick box that overrides all three. The
 * constructor turns the incoming values into list positions and ticks the box; a later change in a
 * list or the picker clears it through the two change handlers. OnOk reads the box first and only
 * then decides whether the controls count. The results stay in members for the getters, and
 * leaving by Cancel keeps the values that the constructor set.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ChangeCurveAttributes.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Style entries and the pen styles they stand for.
const int kPenStyles[] = {100, 101, 102, 103, 104};

}  // namespace

KR_DLG_ChangeCurveAttributes::KR_DLG_ChangeCurveAttributes(wxWindow* p_pcParent, const wxString& p_sColour,
                                                           const int& p_nLineWidth, int p_nLineStyle)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Edit curve properties"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      m_nLineWidth(p_nLineWidth),
      m_nLineStyle(p_nLineStyle) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcUpper = new wxBoxSizer(wxVERTICAL);
  auto* l_pcLower = new wxBoxSizer(wxVERTICAL);

  auto* l_pcColourRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcColourRow->Add(new wxStaticText(this, wxID_ANY, wxT("Curve color")), 0, wxALL, 5);
  m_pcColourPicker = new wxColourPickerCtrl(this, wxID_ANY, wxColour(p_sColour));
  l_pcColourRow->Add(m_pcColourPicker, 0, wxALL, 5);
  l_pcUpper->Add(l_pcColourRow, 1, wxEXPAND, 0);

  auto* l_pcWidthRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcWidthRow->Add(new wxStaticText(this, wxID_ANY, wxT("Curve width")), 1, wxALL, 5);
  m_pcWidthChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(100, -1));
  // Entry index and width differ by one: index 0 is width 1 and index 19 is width 20. The
  // preselection below and OnOk both rely on that.
  for (int l_n = 1; l_n <= 20; ++l_n) m_pcWidthChoice->Append(wxString::Format(wxT("%d"), l_n));
  l_pcWidthRow->Add(m_pcWidthChoice, 1, wxALL, 5);
  l_pcUpper->Add(l_pcWidthRow, 1, wxEXPAND, 0);

  auto* l_pcStyleRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcStyleRow->Add(new wxStaticText(this, wxID_ANY, wxT("Line style")), 1, wxALL, 5);
  m_pcStyleChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(100, -1));
  // The labels must stay in the order of kPenStyles, because the selected index is used directly
  // as an index into that array.
  for (const wxChar* l_sStyle : {wxT("Solid"), wxT("Dot"), wxT("Long Dash"), wxT("Short Dash"), wxT("Dot Dash")})
    m_pcStyleChoice->Append(l_sStyle);
  l_pcStyleRow->Add(m_pcStyleChoice, 1, wxALL, 5);
  l_pcUpper->Add(l_pcStyleRow, 1, wxEXPAND, 0);

  auto* l_pcDefaultRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcDefaultBox = new wxCheckBox(this, wxID_ANY, wxT("use default setting"), wxDefaultPosition, wxDefaultSize,
                                  wxCHK_3STATE);
  l_pcDefaultRow->Add(m_pcDefaultBox, 1, wxALL, 5);
  l_pcLower->Add(l_pcDefaultRow, 1, 0, 0);
  l_pcLower->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND, 0);
  l_pcTop->Add(l_pcUpper, 1, wxEXPAND, 0);
  l_pcTop->Add(l_pcLower, 0, wxEXPAND, 0);

  // The colour is read back from the picker rather than taken from the string, so the default case
  // returns what the picker actually held on opening.
  m_cInitialColour = m_pcColourPicker->GetColour();
  m_cColour = m_cInitialColour;
  // Widths beyond the list show the widest entry; none is stored by the program.
  const int l_nWidth = m_nLineWidth <= 0 ? 2 : std::min(m_nLineWidth, 20);
  // A width of 3 selects index 2. A width of 0 or -1 is shown as 2, and 25 is shown as 20.
  m_pcWidthChoice->SetSelection(l_nWidth - 1);
  // A style that is not in kPenStyles, such as the -1 this dialog itself returns, falls back to
  // the first entry; 103 selects index 3.
  int l_nStyle = 0;
  for (int l_n = 0; l_n < 5; ++l_n)
    if (kPenStyles[l_n] == m_nLineStyle) l_nStyle = l_n;
  m_pcStyleChoice->SetSelection(l_nStyle);
  m_pcDefaultBox->Set3StateValue(wxCHK_CHECKED);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);

  Bind(wxEVT_BUTTON, &KR_DLG_ChangeCurveAttributes::OnOk, this, wxID_OK);
  // Bound without an id, so choice events from both the width and the style list arrive here.
  Bind(wxEVT_CHOICE, &KR_DLG_ChangeCurveAttributes::OnComboBoxChange, this);
  Bind(wxEVT_COLOURPICKER_CHANGED, &KR_DLG_ChangeCurveAttributes::OnCurveColorChanged, this);
}

void KR_DLG_ChangeCurveAttributes::OnComboBoxChange(wxCommandEvent&) { m_pcDefaultBox->Set3StateValue(wxCHK_UNCHECKED); }

void KR_DLG_ChangeCurveAttributes::OnCurveColorChanged(wxColourPickerEvent&) {
  m_pcDefaultBox->Set3StateValue(wxCHK_UNCHECKED);
}

void KR_DLG_ChangeCurveAttributes::OnOk(wxCommandEvent&) {
  if (m_pcDefaultBox->Get3StateValue() == wxCHK_CHECKED) {
    m_nLineWidth = -1;
    m_nLineStyle = -1;
    m_cColour = m_cInitialColour;
  } else {
    m_nLineWidth = m_pcWidthChoice->GetSelection() + 1;
    // GetSelection gives -1 when nothing is selected; the max keeps the array index valid.
    m_nLineStyle = kPenStyles[std::max(0, m_pcStyleChoice->GetSelection())];
    m_cColour = m_pcColourPicker->GetColour();
  }
  // EndModal may only be called while a modal loop runs, so a dialog opened with Show sets its
  // return code and hides instead.
  if (IsModal()) {
    EndModal(wxID_OK);
    return;
  }
  SetReturnCode(wxID_OK);
  Hide();
}
