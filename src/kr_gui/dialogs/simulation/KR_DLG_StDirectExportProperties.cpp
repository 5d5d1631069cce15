/*
 * Builds the export settings dialog, copies the caller's values into its controls, and on a
 * confirmed modal OK copies them back through the same pointers. The edit type picks the title,
 * the caption of the OK button and whether a compress box exists. The constructor creates the
 * controls first and then calls LoadData, which needs them; SaveData runs from the OK handler and
 * can veto closing. Each of the three pointers is tested for null before use, so a caller may
 * leave out a value it does not care about.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "kr_core/kr_utilities.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

KR_DLG_StDirectExportProperties::KR_DLG_StDirectExportProperties(KR_DS_StExportCSVEditDlgType p_nType,
                                                                 wxDialog* p_pcParent, wxString* p_psFileName,
                                                                 int* p_pnSpacer, bool* p_pbCompress,
                                                                 const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxSize(500, 300),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_nEditType(p_nType),
      m_psFileName(p_psFileName),
      m_pnSpacer(p_pnSpacer),
      m_pbCompress(p_pbCompress) {
  const bool l_bDirect = m_nEditType == KR_DS_EXPORT_CSV_DIRECT_EXPORT;
  // Replaces p_sTitle, which the base class has just received: the title depends on the edit type
  // alone.
  SetTitle(l_bDirect ? wxT("Direct export properties") : wxT("Export properties"));

  m_pcMainSizer = new wxBoxSizer(wxVERTICAL);
  m_pcPropertiesSizer = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Export properties for main table"));

  auto* l_pcFileRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcFileRow->Add(new wxStaticText(this, wxID_ANY, wxT("Filename:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  // wxFLP_USE_TEXTCTRL lets the user type a path without opening the file dialog. The overwrite
  // question is therefore asked in SaveData, which covers typed and browsed paths alike.
  m_pcFilePicker = new wxFilePickerCtrl(this, wxID_ANY, wxEmptyString, wxT("Browse"), wxT("CSV files (*.csv)|*.csv"),
                                        wxDefaultPosition, wxDefaultSize,
                                        wxFLP_USE_TEXTCTRL | wxFLP_SAVE);
  l_pcFileRow->Add(m_pcFilePicker, 1, wxALL | wxEXPAND, 5);
  m_pcPropertiesSizer->Add(l_pcFileRow, 0, wxEXPAND);

  auto* l_pcSpacerRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcSpacerRow->Add(new wxStaticText(this, wxID_ANY, wxT("Spacer:")), 1, wxALL | wxEXPAND, 5);
  m_pcSpacerChoice = new wxChoice(this, wxID_ANY);
  // The position in this list is the number exchanged with the caller: 0 colon, 1 comma, 2
  // semicolon, 3 tabulator. Reordering the names or inserting one changes the meaning of the index
  // a caller already holds.
  for (const wxChar* l_sName : {wxT("Colon"), wxT("Comma"), wxT("SemiColon"), wxT("Tabulator")})
    m_pcSpacerChoice->Append(l_sName);
  l_pcSpacerRow->Add(m_pcSpacerChoice, 1, wxALL | wxEXPAND, 5);
  m_pcPropertiesSizer->Add(l_pcSpacerRow, 0, wxEXPAND);

  // For the one-off export m_pcCompressCheckBox stays null, and LoadData and SaveData use that to
  // leave the flag alone.
  if (l_bDirect) {
    m_pcCompressCheckBox = new wxCheckBox(this, wxID_ANY, wxT("Compress Exact Output"));
    m_pcPropertiesSizer->Add(m_pcCompressCheckBox, 0, wxALL | wxEXPAND, 5);
  }
  m_pcMainSizer->Add(m_pcPropertiesSizer, 1, wxALL | wxEXPAND, 5);

  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(this, wxID_OK, l_bDirect ? wxT("Ok") : wxT("Export")), 0,
                   wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcButtons->Add(new wxButton(this, wxID_CANCEL, wxT("Cancel")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
  m_pcMainSizer->Add(l_pcButtons, 0, wxALL, 5);

  // Handlers bound here run before wxDialog's own and do not skip the event, so the default OK and
  // Cancel handling no longer takes place; OnDlgOk has to validate and close by itself.
  Bind(wxEVT_BUTTON, &KR_DLG_StDirectExportProperties::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_StDirectExportProperties::OnDlgCancel, this, wxID_CANCEL);

  // Needs the controls made above. Called from a constructor, it runs this class's LoadData, not
  // an override in a derived class.
  LoadData();
  KR_WDG_WindowFit::WidenPathField(m_pcFilePicker);
  // Comes last because the fit is computed from the minimum sizes the controls have at this
  // moment; it replaces the 500 by 300 given to the base class.
  SetSizerAndFit(m_pcMainSizer);
}

void KR_DLG_StDirectExportProperties::LoadData() {
  if (m_psFileName) m_pcFilePicker->SetPath(*m_psFileName);
  // An index outside the list leaves the choice empty; OK then keeps the caller's index.
  if (m_pnSpacer && *m_pnSpacer >= 0 && unsigned(*m_pnSpacer) < m_pcSpacerChoice->GetCount())
    m_pcSpacerChoice->SetSelection(*m_pnSpacer);
  if (m_pcCompressCheckBox && m_pbCompress) m_pcCompressCheckBox->SetValue(*m_pbCompress);
}

bool KR_DLG_StDirectExportProperties::SaveData() {
  const wxString l_sPath = m_pcFilePicker->GetPath();
  // Asked before anything is written, so a "No" leaves the caller's three variables as they were.
  // An empty path or one that names no existing file passes without a question.
  if (wxFileName::FileExists(l_sPath) &&
      KR_MESSAGEBOX(wxT("File ") + l_sPath + wxT(" exists. Overwrite?"), wxT("Overwrite?"),
                    wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return false;
  if (m_psFileName) *m_psFileName = l_sPath;
  if (m_pnSpacer && m_pcSpacerChoice->GetSelection() != wxNOT_FOUND) *m_pnSpacer = m_pcSpacerChoice->GetSelection();
  if (m_pcCompressCheckBox && m_pbCompress) *m_pbCompress = m_pcCompressCheckBox->GetValue();
  return true;
}

void KR_DLG_StDirectExportProperties::OnDlgOk(wxCommandEvent&) {
  // A failed validation returns with the dialog still open.
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!IsModal()) {
    SetReturnCode(wxID_OK);
    Hide();
    return;
  }
  // When the user declines to overwrite, the dialog stays open and another name can be chosen.
  if (SaveData()) EndModal(wxID_OK);
}

void KR_DLG_StDirectExportProperties::OnDlgCancel(wxCommandEvent&) {
  // EndModal is allowed only in a modal loop; a dialog opened with Show gets its return code set
  // and is hidden instead.
  if (IsModal()) {
    EndModal(wxID_CANCEL);
    return;
  }
  SetReturnCode(wxID_CANCEL);
  Hide();
}
