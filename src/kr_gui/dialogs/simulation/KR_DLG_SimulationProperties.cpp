/*
 * Builds a dialog from a simulator's option list, one labelled control per option, and writes the
 * edited values back when OK is pressed. SetProperties creates the controls and GetProperties
 * reads them, paired by index through m_apcOptionControls, so the option list must keep its order
 * while the dialog is open. Alternatively a KR_DS_Simulation adds its own controls and is asked to
 * accept them on OK. Either way a refused value keeps the dialog open, and both buttons end in
 * Finish.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/KR_DS_Simulation.h"
#include "krsim/Options.h"
#include "krsim/Simulator.h"

// The standard buttons made in the constructors carry these two ids, which is what routes them to
// the handlers.
wxBEGIN_EVENT_TABLE(KR_DLG_SimulationProperties, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_SimulationProperties::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_SimulationProperties::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_SimulationProperties::KR_DLG_SimulationProperties(krsim::Simulator* p_pcSimulator, wxWindow* p_pcParent,
                                                         const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_SimulationProperties(p_pcSimulator, p_pcParent, p_sTitle, p_nStyle, false) {}

// The option rows go into the sizer before the buttons, which puts the buttons at the bottom. With
// a null simulator the dialog holds the buttons alone.
KR_DLG_SimulationProperties::KR_DLG_SimulationProperties(krsim::Simulator* p_pcSimulator, wxWindow* p_pcParent,
                                                         const wxString& p_sTitle, long p_nStyle, bool p_bButtonRow)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_pcMainSizer(new wxBoxSizer(wxVERTICAL)),
      m_pcSimulator(p_pcSimulator) {
  if (m_pcSimulator) SetProperties();
  if (p_bButtonRow) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);
    m_pcMainSizer->Add(l_pcRow, 0, wxALIGN_RIGHT);
  } else {
    m_pcMainSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  }
  SetSizerAndFit(m_pcMainSizer);
  Centre(wxBOTH);
}

// The address of the simulation is kept and used again on OK, so the object must outlive the
// dialog. m_pcSimulator stays null, which makes OnDlgOk skip GetProperties.
KR_DLG_SimulationProperties::KR_DLG_SimulationProperties(KR_DS_Simulation& p_rOwnSimulator, wxWindow* p_pcParent,
                                                         const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_pcMainSizer(new wxBoxSizer(wxVERTICAL)),
      m_pcSimulator(nullptr),
      m_pcOwnSimulator(&p_rOwnSimulator) {
  m_pcOwnSimulator->AddToSimulationProperties(this, m_pcMainSizer);
  m_pcMainSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(m_pcMainSizer);
  Centre(wxBOTH);
}

void KR_DLG_SimulationProperties::SetProperties() {
  krsim::SimulatorOptions* l_pcOptions = m_pcSimulator ? m_pcSimulator->GetSimulatorOptions() : nullptr;
  if (!l_pcOptions) return;
  const std::vector<krsim::Option*>& l_apcOptions = l_pcOptions->GetOptions();
  // One slot per option, at the option's own index; GetProperties depends on this pairing.
  m_apcOptionControls.assign(l_apcOptions.size(), nullptr);
  for (size_t l_n = 0; l_n < l_apcOptions.size(); ++l_n) {
    const krsim::Option* l_pcOption = l_apcOptions[l_n];
    wxWindow* l_pcControl = nullptr;
    switch (l_pcOption->GetType()) {
      case 2: {
        auto* l_pcBox = new wxCheckBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxCHK_2STATE);
        long l_nValue = 0;
        // Any nonzero number ticks the box, while text that is not a number leaves it clear.
        l_pcBox->SetValue(l_pcOption->GetValue().ToLong(&l_nValue, 10) && l_nValue != 0);
        l_pcControl = l_pcBox;
        break;
      }
      case 1: {
        auto* l_pcChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(100, -1));
        l_pcChoice->Clear();
        for (const wxString& l_sValue : l_pcOption->GetPossibleValues()) l_pcChoice->Append(l_sValue);
        // The search is case-sensitive. A value missing from the list gives wxNOT_FOUND, so
        // nothing is selected and GetProperties later leaves the option alone.
        l_pcChoice->SetSelection(l_pcChoice->FindString(l_pcOption->GetValue(), true));
        l_pcControl = l_pcChoice;
        break;
      }
      // Type 0, the one with a numeric range, and every type without a case of its own are edited
      // as plain text.
      default:
        l_pcControl = new wxTextCtrl(this, wxID_ANY, l_pcOption->GetValue());
    }
    m_apcOptionControls[l_n] = l_pcControl;
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(this, wxID_ANY, l_pcOption->GetDescription()), 1, wxEXPAND | wxALL, 5);
    l_pcRow->Add(l_pcControl, 0, wxALL, 5);
    m_pcMainSizer->Add(l_pcRow, 1, wxEXPAND | wxALL, 5);
  }
}

// True means OnDlgOk may go on, which includes having no options to save; false means a value was
// refused and nothing has been written.
bool KR_DLG_SimulationProperties::GetProperties() {
  krsim::SimulatorOptions* l_pcOptions = m_pcSimulator ? m_pcSimulator->GetSimulatorOptions() : nullptr;
  if (!l_pcOptions) return true;
  const std::vector<krsim::Option*>& l_apcOptions = l_pcOptions->GetOptions();
  // First every value is read and checked; only when all pass is any of them written, so an
  // error never leaves half of the user's edits applied and the rest silently dropped.
  std::vector<std::pair<krsim::Option*, wxString>> l_vNew;
  // The second bound covers a control list shorter than the option list, for instance when no
  // controls were created.
  for (size_t l_n = 0; l_n < l_apcOptions.size() && l_n < m_apcOptionControls.size(); ++l_n) {
    krsim::Option* l_pcOption = l_apcOptions[l_n];
    wxWindow* l_pcControl = m_apcOptionControls[l_n];
    wxString l_sText;
    if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcControl)) {
      l_sText = wxString::Format(wxT("%d"), l_pcBox->GetValue() ? 1 : 0);
    } else if (auto* l_pcChoice = dynamic_cast<wxChoice*>(l_pcControl)) {
      // Nothing chosen keeps the value: an empty text is no value of the list.
      if (l_pcChoice->GetSelection() == wxNOT_FOUND) continue;
      l_sText = l_pcChoice->GetStringSelection();
    } else if (auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcControl)) {
      l_sText = l_pcField->GetValue();
    } else {
      continue;
    }
    wxString l_sMessage;
    // Only type 0 needs the check: a check box yields just "0" or "1", and a choice only entries
    // of its own list.
    if (l_pcOption->GetType() == 0 && !CheckValue(*l_pcOption, l_sText, &l_sMessage, BoundFormat())) {
      KR_MESSAGEBOX(l_sMessage, wxT("Default caption"), wxOK, this);
      if (l_pcControl) l_pcControl->SetFocus();
      return false;
    }
    l_vNew.emplace_back(l_pcOption, l_sText);
  }
  for (const auto& l_new : l_vNew) l_new.first->SetValue(l_new.second);
  return true;
}

// Tells whether a text is a legal value for the option's type. The message is written only on
// failure and may be null if the caller wants just the answer.
bool KR_DLG_SimulationProperties::CheckValue(const krsim::Option& p_cOption, const wxString& p_sText,
                                             wxString* p_psMessage, BoundFormatter p_fBound) {
  // Without a formatter the bounds appear in %g form, so 1000000 reads as 1e+06.
  auto l_fBound = [p_fBound](double p_dValue) {
    return p_fBound ? p_fBound(p_dValue) : wxString::Format(wxT("%g"), p_dValue);
  };
  switch (p_cOption.GetType()) {
    case 0: {
      double l_dValue = 0;
      wxString l_sText = p_sText;
      l_sText.Trim(true).Trim(false);
      // Both bounds are inclusive and the whole text must be a number with a decimal point,
      // whatever the locale. For a range of 0 to 1, " 0.5 " and "1" pass, while "0,5", "1.5" and
      // an empty text fail.
      if (l_sText.ToCDouble(&l_dValue) && !std::isnan(l_dValue) && l_dValue >= p_cOption.GetMin() &&
          l_dValue <= p_cOption.GetMax())
        return true;
      if (p_psMessage)
        *p_psMessage = wxT("Invalid input. The value of ") + p_cOption.GetDescription() + wxT(" Should be between ") +
                       l_fBound(p_cOption.GetMin()) + wxT(" and ") + l_fBound(p_cOption.GetMax());
      return false;
    }
    case 1:
      for (const wxString& l_sAllowed : p_cOption.GetPossibleValues())
        if (l_sAllowed == p_sText) return true;
      if (p_psMessage)
        *p_psMessage = wxT("\"") + p_sText + wxT("\" is not a value of ") + p_cOption.GetDescription();
      return false;
    case 2:
      if (p_sText == wxT("0") || p_sText == wxT("1")) return true;
      if (p_psMessage) *p_psMessage = p_cOption.GetDescription() + wxT(" takes 0 or 1, not \"") + p_sText + wxT("\"");
      return false;
    // Other types have no rule here, so any text is accepted.
    default:
      return true;
  }
}

// Each step can refuse, and the dialog then stays open with the user's entries. Finish comes last
// because it closes or hides the window.
void KR_DLG_SimulationProperties::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  if (m_pcSimulator && !GetProperties()) return;
  if (m_pcOwnSimulator && !m_pcOwnSimulator->OnSimulationPropertiesOk()) return;
  Finish(wxID_OK);
}

// Option values are written only in GetProperties, so leaving this way does not touch them.
void KR_DLG_SimulationProperties::OnDlgCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

// EndModal is allowed only while the dialog runs modally. Shown modelessly, it stores the return
// code and is merely hidden, so the object still exists and its owner has to destroy it.
void KR_DLG_SimulationProperties::Finish(int p_nCode) {
  if (IsModal()) {
    EndModal(p_nCode);
  } else {
    SetReturnCode(p_nCode);
    Hide();
  }
}
