/*
 * Edits the refresh, time-out and step settings through public members that are copied to the
 * controls by UpdateControls and back by OnOK. The constructor leaves the check boxes clear and
 * the sliders at their minimum, so UpdateControls has to run before the dialog is shown; otherwise
 * OK would overwrite the members with those starting values. Cancel leaves the members as they
 * were.
 */
#include "kr_gui/dialogs/steering/KR_DS_GUI_SteeringSetting.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Adds a label and a slider as one row and returns the slider, which its parent window owns. The
// parent has to be the static box whose sizer receives the row, so that the controls are children
// of the box that surrounds them.
wxSlider* AddSliderRow(wxWindow* p_pcParent, wxSizer* p_pcSizer, const wxString& p_sLabel, int p_nMin, int p_nMax) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcParent, wxID_ANY, p_sLabel), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The minimum is passed twice, first as the starting value and then as the lower bound.
  auto* l_pcSlider = new wxSlider(p_pcParent, wxID_ANY, p_nMin, p_nMin, p_nMax, wxDefaultPosition, wxSize(200, -1),
                                  wxSL_HORIZONTAL | wxSL_LABELS | wxSL_MIN_MAX_LABELS | wxSL_VALUE_LABEL);
  l_pcRow->Add(l_pcSlider, 1, wxEXPAND | wxALL, 5);
  p_pcSizer->Add(l_pcRow, 0, wxEXPAND);
  return l_pcSlider;
}

}  // namespace

KR_DS_GUI_SteeringSetting::KR_DS_GUI_SteeringSetting(wxWindow* p_pcParent)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Setting"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX) {
  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRuntime = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Runtime statistics"));
  m_pcRuntimeCheck = new wxCheckBox(l_pcRuntime->GetStaticBox(), wxID_ANY, wxT("Refresh periodically"));
  l_pcRuntime->Add(m_pcRuntimeCheck, 0, wxALL, 5);
  m_pcRuntimeSlider = AddSliderRow(l_pcRuntime->GetStaticBox(), l_pcRuntime, wxT("Refresh:"), 1, 500);
  l_pcMain->Add(l_pcRuntime, 0, wxEXPAND | wxALL, 5);

  auto* l_pcResults = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Results"));
  m_pcResultCheck = new wxCheckBox(l_pcResults->GetStaticBox(), wxID_ANY, wxT("Refresh periodically"));
  l_pcResults->Add(m_pcResultCheck, 0, wxALL, 5);
  m_pcResultSlider = AddSliderRow(l_pcResults->GetStaticBox(), l_pcResults, wxT("Refresh:"), 1, 500);
  l_pcMain->Add(l_pcResults, 0, wxEXPAND | wxALL, 5);

  auto* l_pcTimeout = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("Timeout"));
  // The time-out starts at 5 seconds where the two refresh intervals start at 1, so the user
  // cannot pick a shorter wait.
  m_pcTimeoutSlider = AddSliderRow(l_pcTimeout->GetStaticBox(), l_pcTimeout, wxT("Operation Timeout(s):"), 5, 500);
  l_pcMain->Add(l_pcTimeout, 0, wxEXPAND | wxALL, 5);

  auto* l_pcGeneral = new wxStaticBoxSizer(wxVERTICAL, this, wxT("General"));
  m_pcAutoAdjustCheck = new wxCheckBox(l_pcGeneral->GetStaticBox(), wxID_ANY, wxT("Auto adjust the result's refresh time"));
  l_pcGeneral->Add(m_pcAutoAdjustCheck, 0, wxALL, 5);
  auto* l_pcSpinRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcSpinRow->Add(new wxStaticText(l_pcGeneral->GetStaticBox(), wxID_ANY, wxT("Spin tick value:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_pcSpinText = new wxTextCtrl(l_pcGeneral->GetStaticBox(), wxID_ANY);
  l_pcSpinRow->Add(m_pcSpinText, 1, wxEXPAND | wxALL, 5);
  l_pcGeneral->Add(l_pcSpinRow, 0, wxEXPAND);
  l_pcMain->Add(l_pcGeneral, 0, wxEXPAND | wxALL, 5);

  l_pcMain->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcMain);
  Centre(wxBOTH);
  // OnOK does not skip the event, so the dialog's default OK handling does not run and OnOK has to
  // end the dialog itself.
  Bind(wxEVT_BUTTON, &KR_DS_GUI_SteeringSetting::OnOK, this, wxID_OK);
}

void KR_DS_GUI_SteeringSetting::UpdateControls() {
  m_pcRuntimeCheck->SetValue(m_bRuntimePeriodic);
  // Sliders hold whole seconds, so a fraction is cut off: 2.7 is shown as 2, and OK then stores 2.
  m_pcRuntimeSlider->SetValue(int(m_dRuntimeSeconds));
  m_pcResultCheck->SetValue(m_bResultPeriodic);
  m_pcResultSlider->SetValue(int(m_dResultSeconds));
  m_pcTimeoutSlider->SetValue(m_nTimeoutSeconds);
  m_pcAutoAdjustCheck->SetValue(m_bAutoAdjust);
  // %g keeps six significant digits, so 0.1234567 appears as 0.123457.
  m_pcSpinText->SetValue(wxString::Format(wxT("%g"), m_dSpinIncrement));
}

void KR_DS_GUI_SteeringSetting::OnOK(wxCommandEvent&) {
  m_bRuntimePeriodic = m_pcRuntimeCheck->GetValue();
  m_bResultPeriodic = m_pcResultCheck->GetValue();
  // The intervals are taken even when their check box is clear, so a chosen time is kept while
  // periodic refresh is off.
  m_dRuntimeSeconds = m_pcRuntimeSlider->GetValue();
  m_dResultSeconds = m_pcResultSlider->GetValue();
  m_nTimeoutSeconds = m_pcTimeoutSlider->GetValue();
  m_bAutoAdjust = m_pcAutoAdjustCheck->GetValue();
  double l_dValue = 0;
  // Parsed into a local so that a failed conversion cannot touch the step: " 0.25 " gives 0.25,
  // while an empty text or "abc" keeps the old value.
  if (m_pcSpinText->GetValue().Strip(wxString::both).ToCDouble(&l_dValue)) m_dSpinIncrement = l_dValue;
  // EndModal requires that the dialog was opened with ShowModal.
  EndModal(wxID_OK);
}
