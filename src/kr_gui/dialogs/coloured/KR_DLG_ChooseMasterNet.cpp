/*
 * Collects the subnet file, a colour set name and a variable name for the generator. The
 * constructor lays out the fields with their defaults, and OK copies their contents into strings
 * that the caller reads after the dialog has closed. Until then the strings are empty.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ChooseMasterNet.h"

#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {
constexpr int ID_COLORSET = 2;
constexpr int ID_VARIABLE = 3;

// A label and a field side by side.
wxSizer* Row(wxWindow* p_pcParent, const wxString& p_sLabel, wxWindow* p_pcField) {
  // The new sizer belongs to the sizer it is added to, so a caller must add it and not delete it.
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcParent, wxID_ANY, p_sLabel), 0, wxEXPAND | wxALL, 5);
  // The field has proportion 1 and the label 0, so extra width goes to the field.
  l_pcRow->Add(p_pcField, 1, wxEXPAND | wxALL, 5);
  return l_pcRow;
}
}  // namespace

wxIMPLEMENT_CLASS(KR_DLG_ChooseMasterNet, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_ChooseMasterNet, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ChooseMasterNet::OnDlgOk)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_ChooseMasterNet::OnDlgClose)
wxEND_EVENT_TABLE()

KR_DLG_ChooseMasterNet::KR_DLG_ChooseMasterNet(wxWindow* p_pcParent, const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);

  auto* l_pcFile = new wxBoxSizer(wxVERTICAL);
  l_pcFile->Add(new wxStaticText(this, wxID_ANY, wxT("File specifying subnets:")), 0, wxEXPAND | wxALL, 5);
  m_pcFilePicker = new wxFilePickerCtrl(this, wxID_ANY, wxEmptyString, wxT("Browse"), wxT("Text files(*.inv)|*.inv"),
                                        wxDefaultPosition, wxDefaultSize,
                                        wxFLP_OPEN | wxFLP_USE_TEXTCTRL | wxFLP_CHANGE_DIR);
  // The widening comes before SetSizerAndFit, so that the window size is worked out with the wider
  // path field.
  KR_WDG_WindowFit::WidenPathField(m_pcFilePicker);
  l_pcFile->Add(m_pcFilePicker, 1, wxEXPAND | wxALL, 5);
  l_pcTop->Add(l_pcFile, 0, wxEXPAND | wxALL, 1);

  // The defaults "CS" and "x" let the user press OK after choosing nothing but a file.
  m_pcColorSet = new wxTextCtrl(this, ID_COLORSET, wxT("CS"));
  l_pcTop->Add(Row(this, wxT("Set a color set Name:"), m_pcColorSet), 0, wxEXPAND | wxALL, 1);
  m_pcVariable = new wxTextCtrl(this, ID_VARIABLE, wxT("x"));
  l_pcTop->Add(Row(this, wxT("Set a variable name:"), m_pcVariable), 0, wxEXPAND | wxALL, 1);

  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

void KR_DLG_ChooseMasterNet::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // The three values are copied together once validation has passed, and before CloseDialog,
  // because the caller reads them as soon as ShowModal returns. Nothing is tested here, so an
  // empty path or name gets through.
  m_sFile = m_pcFilePicker->GetPath();
  m_sColorSetName = m_pcColorSet->GetValue();
  m_sVariableName = m_pcVariable->GetValue();
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

void KR_DLG_ChooseMasterNet::OnDlgClose(wxCommandEvent&) {
  SetReturnCode(wxID_CANCEL);
  Hide();
}
