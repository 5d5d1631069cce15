/*
 * Lets the user name a new model or pick one that runs on the server, and checks a new name
 * against the running models before the dialog closes with OK. The constructor creates the radio
 * box and the name field only where a new model is allowed; otherwise their pointers stay null,
 * which the methods test for. The list of running models exists in both cases and is filled
 * through the client. SendNewModel() tells whether GetModelName() or GetSelectedModel() holds the
 * choice.
 */
#include "kr_gui/dialogs/steering/KR_GUI_SteeringOptions.h"

#include <krsa/SteeringAPI/SteeringClient.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// The label takes the spare width (proportion 1) and the control none, so the controls of
// successive rows share one right edge.
wxChoice* AddRow(wxWindow* p_pcParent, wxSizer* p_pcSizer, const wxString& p_sLabel, wxWindow* p_pcControl) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcParent, wxID_ANY, p_sLabel), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  l_pcRow->Add(p_pcControl, 0, wxALL, 5);
  p_pcSizer->Add(l_pcRow, 0, wxEXPAND);
  return dynamic_cast<wxChoice*>(p_pcControl);
}

}  // namespace

KR_GUI_SteeringOptions::KR_GUI_SteeringOptions(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient,
                                               const bool& p_bNewModelAllowed, const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      m_pcClient(p_pcClient),
      m_bNewModelAllowed(p_bNewModelAllowed) {
  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  if (m_bNewModelAllowed) {
    const wxString l_asOptions[] = {wxT("Send a New Model"), wxT("Use an Existing Model")};
    // Id 0 is the one the wxEVT_RADIOBOX binding below listens for. The order of the labels
    // matters too: index 1 is tested elsewhere as the choice of an existing model.
    m_pcModelOptionBox = new wxRadioBox(this, 0, wxEmptyString, wxDefaultPosition, wxDefaultSize, 2, l_asOptions, 2,
                                        wxRA_SPECIFY_COLS);
    l_pcMain->Add(m_pcModelOptionBox, 0, wxEXPAND | wxALL, 5);
  }
  m_pcRunningModels = new wxChoice(this, 1, wxDefaultPosition, wxSize(200, -1));
  AddRow(this, l_pcMain, wxT("Running Models"), m_pcRunningModels);
  UpdateModelnames();
  if (m_bNewModelAllowed) {
    // Matches the radio box, which starts on its first entry, the new model.
    m_pcRunningModels->Enable(false);
    wxString l_sName;
    if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
      l_sName = wxFileName(l_pcDoc->GetFilename()).GetFullName();
    m_pcModelName = new wxTextCtrl(this, wxID_ANY, l_sName, wxDefaultPosition, wxSize(200, -1));
    AddRow(this, l_pcMain, wxT("Model Name"), m_pcModelName);
  }
  l_pcMain->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcMain);
  Centre(wxBOTH);
  Bind(wxEVT_RADIOBOX, &KR_GUI_SteeringOptions::OnModelOptionChanged, this, 0);
  Bind(wxEVT_BUTTON, &KR_GUI_SteeringOptions::OnOkButtonClicked, this, wxID_OK);
}

void KR_GUI_SteeringOptions::OnModelOptionChanged(wxCommandEvent&) {
  if (!m_pcModelOptionBox) return;
  if (m_pcModelOptionBox->GetSelection() == 1) {
    m_pcRunningModels->Enable(true);
    if (m_pcModelName) m_pcModelName->Enable(false);
    if (m_pcRunningModels->GetCount() == 0) m_pcModelOptionBox->SetSelection(0);
    UpdateModelnames();
  } else {
    m_pcRunningModels->Enable(false);
    if (m_pcModelName) m_pcModelName->Enable(true);
  }
}

void KR_GUI_SteeringOptions::UpdateModelnames() {
  std::vector<wxString> l_asNames;
  if (m_pcClient) m_pcClient->GetRuningModelNames(l_asNames);
  const int l_nSelected = m_pcRunningModels->GetSelection();
  m_pcRunningModels->Clear();
  for (const wxString& l_sName : l_asNames) m_pcRunningModels->Append(l_sName);
  // Clear() has dropped the selection, so the index saved before it is restored if the new list
  // still reaches that far: with index 2 and two models left, 2 < 2 fails and nothing is selected.
  if (l_nSelected >= 0 && unsigned(l_nSelected) < m_pcRunningModels->GetCount())
    m_pcRunningModels->SetSelection(l_nSelected);
}

// Asks the server anew, since the displayed list may be older than the models now running. Without
// a client the answer is false.
bool KR_GUI_SteeringOptions::IsModelNameExist(const wxString& p_sName) {
  std::vector<wxString> l_asNames;
  if (m_pcClient) m_pcClient->GetRuningModelNames(l_asNames);
  for (const wxString& l_sName : l_asNames)
    if (l_sName == p_sName) return true;
  return false;
}

bool KR_GUI_SteeringOptions::SendNewModel() const {
  return m_bNewModelAllowed && m_pcModelOptionBox && m_pcModelOptionBox->GetSelection() != 1;
}

wxString KR_GUI_SteeringOptions::GetModelName() const { return m_pcModelName ? m_pcModelName->GetValue() : wxString(); }

int KR_GUI_SteeringOptions::GetSelectedModel() const { return m_pcRunningModels->GetSelection(); }

// The event is not skipped, so the default OK handling does not run and each early return leaves
// the dialog open.
void KR_GUI_SteeringOptions::OnOkButtonClicked(wxCommandEvent&) {
  if (SendNewModel()) {
    const wxString l_sName = m_pcModelName->GetValue();
    if (l_sName.IsEmpty()) {
      KR_MESSAGEBOX(wxT("Model's Name can't be empty"), wxT("Default caption"), wxOK | wxCENTRE);
      return;
    }
    if (IsModelNameExist(l_sName)) {
      if (KR_MESSAGEBOX(wxT("A model with this name is already exist, Do you want to overwrite it?"),
                        wxT("Steering client"), wxYES_NO, this) != wxYES)
        return;
      // The call must succeed and the server's answer must also be nonzero; either one failing
      // keeps the dialog open with the name still editable.
      int l_nAnswer = 0;
      if (!m_pcClient || m_pcClient->RemoveModel(l_sName, l_nAnswer) != krsa::SUCCESS || l_nAnswer == 0) {
        KR_MESSAGEBOX(wxT("This model can not be overwritten, It might be used by another user"),
                      wxT("Default caption"), wxOK | wxCENTRE);
        return;
      }
    }
  }
  EndModal(wxID_OK);
}
