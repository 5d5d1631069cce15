/*
 * Fetches the settings of a remote simulator, shows an editor for each and sends the changed
 * record back. The constructor receives the record and builds the controls; OK checks the input,
 * writes it into the record and sends it. Editors and settings are matched by index alone, so the
 * record must keep its order and size while the dialog is open.
 */
#include "kr_gui/dialogs/steering/KR_DLG_SimulatorSetting.h"

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/helper/SimulatorAttribute.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"

// Loads the settings before any control is made, since the rows depend on them.
KR_DLG_SimulatorSetting::KR_DLG_SimulatorSetting(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient,
                                                 const wxString& p_sSimulatorName)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Simulator Setting"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_pcClient(p_pcClient),
      m_sSimulatorName(p_sSimulatorName),
      m_pcSettings(new krsa::SimulatorAttribute()) {
  m_pcMainSizer = new wxBoxSizer(wxVERTICAL);
  m_pcSettings->Clear();
  // Without a client or a successful answer the dialog keeps only an empty sizer, with no buttons
  // and no OK handler, and m_bLoaded is not set to true.
  if (!m_pcClient || m_pcClient->ReceiveSimulatorSetting(m_sSimulatorName, m_pcSettings.get()) != krsa::SUCCESS) {
    SetSizer(m_pcMainSizer);
    return;
  }
  CreateCtrls();
  m_bLoaded = true;
  m_pcMainSizer->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(m_pcMainSizer);
  Centre(wxBOTH);
  Bind(wxEVT_BUTTON, &KR_DLG_SimulatorSetting::OnOK, this, wxID_OK);
}

// Defined where krsa::SimulatorAttribute is a complete type, so that the smart pointer can delete
// the record.
KR_DLG_SimulatorSetting::~KR_DLG_SimulatorSetting() = default;

// Picks the editor by attribute type: 1 gives a choice, 2 a check box, anything else a text field.
bool KR_DLG_SimulatorSetting::CreateCtrls() {
  if (!m_pcSettings) return false;
  const unsigned l_nCount = unsigned(m_pcSettings->size());
  // One slot per setting, so that DoOK finds the editor of setting n at index n.
  m_apcEditors.assign(l_nCount, nullptr);
  for (unsigned l_n = 0; l_n < l_nCount; ++l_n) {
    wxString l_sName, l_sCaption, l_sValue;
    unsigned l_nType = 0;
    double l_dMin = 0, l_dMax = 0;
    m_pcSettings->GetAttribute(l_n, l_sName, l_sCaption, l_sValue, l_nType, l_dMin, l_dMax);
    wxControl* l_pcEditor = nullptr;
    if (l_nType == 1) {
      auto* l_pcChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(100, -1));
      for (const wxString& l_sPossible : m_pcSettings->GetPossibleValues(l_n)) l_pcChoice->Append(l_sPossible);
      // If the current value is not among the possible ones, FindString returns wxNOT_FOUND and
      // nothing is selected; DoOK then keeps the old value.
      l_pcChoice->SetSelection(l_pcChoice->FindString(l_sValue, true));
      l_pcEditor = l_pcChoice;
    } else if (l_nType == 2) {
      auto* l_pcCheck = new wxCheckBox(this, wxID_ANY, wxEmptyString);
      long l_nValue = 0;
      // Checked only for a non-zero whole number: "1" checks the box, while "0" and text that is
      // no number leave it clear.
      l_pcCheck->SetValue(l_sValue.ToLong(&l_nValue) && l_nValue != 0);
      l_pcEditor = l_pcCheck;
    } else {
      l_pcEditor = new wxTextCtrl(this, wxID_ANY, l_sValue);
    }
    m_apcEditors[l_n] = l_pcEditor;
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(this, wxID_ANY, l_sCaption), 1, wxEXPAND | wxALL, 5);
    l_pcRow->Add(l_pcEditor, 0, wxALL, 5);
    m_pcMainSizer->Add(l_pcRow, 1, wxEXPAND | wxALL, 5);
  }
  return true;
}

// Works in two passes over the editors, collecting the texts in l_asValues in between. Returns
// false, with the record unchanged, at the first value that is refused.
bool KR_DLG_SimulatorSetting::DoOK() {
  const unsigned l_nCount = unsigned(m_apcEditors.size());
  std::vector<wxString> l_asValues(l_nCount);
  // Every value is checked before any is stored: the user corrects the one named and nothing
  // that was typed is lost.
  for (unsigned l_n = 0; l_n < l_nCount; ++l_n) {
    wxString l_sName, l_sCaption, l_sValue;
    unsigned l_nType = 0;
    double l_dMin = 0, l_dMax = 0;
    m_pcSettings->GetAttribute(l_n, l_sName, l_sCaption, l_sValue, l_nType, l_dMin, l_dMax);
    if (auto* l_pcChoice = dynamic_cast<wxChoice*>(m_apcEditors[l_n])) {
      // A choice without a selection keeps the value it had.
      l_asValues[l_n] = l_pcChoice->GetSelection() == wxNOT_FOUND ? l_sValue : l_pcChoice->GetStringSelection();
    } else if (auto* l_pcCheck = dynamic_cast<wxCheckBox*>(m_apcEditors[l_n])) {
      // Written as "1" or "0", the form that CreateCtrls reads back.
      l_asValues[l_n] = wxString::Format(wxT("%d"), l_pcCheck->GetValue() ? 1 : 0);
    } else if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(m_apcEditors[l_n])) {
      l_asValues[l_n] = l_pcText->GetValue();
      double l_dValue = 0;
      // Only type 0 is checked as a number; other text is taken as typed. ToCDouble expects a
      // decimal point whatever the user's locale, and both limits are allowed. For a range of 0 to
      // 10, "2.5" and "10" pass, while "12" and "2,5" are refused. Blanks around the number are
      // ignored in the check but stay in the stored text.
      if (l_nType == 0 && (!l_asValues[l_n].Strip(wxString::both).ToCDouble(&l_dValue) || l_dValue < l_dMin ||
                           l_dValue > l_dMax)) {
        KR_MESSAGEBOX(wxT("Invalid input. The value of ") + l_sCaption + wxT(" Should be between ") +
                          wxString::Format(wxT("%g"), l_dMin) + wxT(" and ") + wxString::Format(wxT("%g"), l_dMax),
                      wxMessageBoxCaptionStr, wxOK | wxCENTRE);
        // Puts the cursor in the refused field, as the dialog stays open.
        l_pcText->SetFocus();
        return false;
      }
    }
  }
  for (unsigned l_n = 0; l_n < l_nCount; ++l_n) {
    wxString l_sName, l_sCaption, l_sValue;
    unsigned l_nType = 0;
    double l_dMin = 0, l_dMax = 0;
    // Read again so that name, caption, type and limits go back unchanged and only the value
    // differs.
    m_pcSettings->GetAttribute(l_n, l_sName, l_sCaption, l_sValue, l_nType, l_dMin, l_dMax);
    m_pcSettings->UpdateAttribute(l_n, l_sName, l_sCaption, l_asValues[l_n], l_nType, l_dMin, l_dMax);
  }
  return true;
}

// A refused value ends the handler here and leaves the dialog open for correction.
void KR_DLG_SimulatorSetting::OnOK(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow() || !DoOK()) return;
  // A failed transfer is reported, yet the dialog still ends with wxID_OK. The caller cannot tell
  // from the return code whether the simulator received the settings.
  if (!m_pcClient || m_pcClient->SendSimulatorSetting(m_sSimulatorName, m_pcSettings.get()) != krsa::SUCCESS) {
    KR_MESSAGEBOX(wxT("Remote simulator setting could not be saved"), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
  }
  // The record went out or the user was told it did not: the dialog has done its part.
  EndModal(wxID_OK);
}
