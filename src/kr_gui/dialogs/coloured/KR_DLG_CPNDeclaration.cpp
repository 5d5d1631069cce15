/*
 * Asks for a text file and writes the colour declarations of the current net into it. OnDlgOk
 * starts WriteDeclaration, which writes through an atomic file session and hands back one readable
 * reason on failure. The dialog shows that reason and ends with Cancel, so in a modal run OK means
 * that the file was put in place.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_CPNDeclaration.h"

#include <wx/ffile.h>
#include <wx/stattext.h>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_DeclarationText.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

wxIMPLEMENT_CLASS(KR_DLG_CPNDeclaration, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_CPNDeclaration, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_CPNDeclaration::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_CPNDeclaration::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_CPNDeclaration::KR_DLG_CPNDeclaration(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, -1, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcParentWnd(p_pcParent) {
  m_pcMainSizer = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(this, -1, wxT("Filename:")), 0, wxEXPAND | wxALL, 5);
  m_pcFilePickerCtrl = new wxFilePickerCtrl(this, -1, wxEmptyString, wxT("Browse"), wxT("Text files(*.txt)|*.txt"),
                                            wxDefaultPosition, wxDefaultSize,
                                            wxFLP_USE_TEXTCTRL | wxFLP_OPEN | wxFLP_CHANGE_DIR);
  m_pcFilePickerCtrl->SetPath(wxT("Declaration.txt"));
  l_pcRow->Add(m_pcFilePickerCtrl, 1, wxEXPAND | wxALL, 5);
  m_pcMainSizer->Add(l_pcRow, 1, wxEXPAND);
  auto* l_pcSpace = new wxBoxSizer(wxHORIZONTAL);
  l_pcSpace->Add(new wxStaticText(this, -1, wxEmptyString), 1, wxEXPAND | wxALL, 5);
  m_pcMainSizer->Add(l_pcSpace, 1, wxEXPAND);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  m_pcMainSizer->Add(l_pcButtons, 0, wxEXPAND);
  SetSizerAndFit(m_pcMainSizer);
}

// Opens the session, lends its stream to the declaration writer and then commits or discards. The
// reason pointer may be null, and each failure path tests it before filling it in.
bool KR_DLG_CPNDeclaration::WriteDeclaration(wxString* p_psReason) {
  const wxString l_sPath = m_pcFilePickerCtrl->GetPath();
  wxString l_sReason;
  KR_AtomicFile::Session l_cSession;
  if (!l_cSession.Open(l_sPath, &l_sReason)) {
    if (p_psReason) *p_psReason = wxT("The file '") + l_sPath + wxT("' cannot be written: ") + l_sReason;
    return false;
  }
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  wxFFile l_cFile;
  // The writer wants a wxFFile, so the session's stream is attached to one for the time of the
  // writing. wxFFile closes what it holds when it is destroyed, which is why Detach has to come
  // before the session goes on with the stream.
  l_cFile.Attach(l_cSession.GetStream(), l_cSession.GetTemporaryPath());
  wxString l_sMissing;
  const bool l_bWritten =
      KR_CPN_WriteDeclarationText(l_pcDoc ? l_pcDoc->GetGraph() : nullptr, l_cFile, true, &l_sMissing);
  // The error state belongs to the open stream and has to be read before Detach lets it go.
  const bool l_bFileError = l_cFile.Error();
  l_cFile.Detach();
  // Both results are needed: the writer can fail without a stream error, and a stream error counts
  // even if the writer reported success.
  if (!l_bWritten || l_bFileError) {
    // Discarding gives up the temporary file, so the file the user named is not replaced by a
    // partial one.
    l_cSession.Discard();
    // The causes are tried in order: no net, then a stream error, then a missing table. The table
    // comes last because its message needs the name in l_sMissing.
    if (p_psReason)
      *p_psReason = !l_pcDoc || !l_pcDoc->GetGraph() ? wxString(wxT("There is no net whose declarations could be written."))
                    : l_bFileError                   ? wxT("The file '") + l_sPath + wxT("' could not be written.")
                                                     : wxT("The net has no declaration table ") + l_sMissing + wxT(".");
    return false;
  }
  // The chosen file takes on the new content here, so a failure at this point is still reported as
  // nothing written.
  if (!l_cSession.Commit(&l_sReason)) {
    if (p_psReason) *p_psReason = wxT("The file '") + l_sPath + wxT("' could not be written: ") + l_sReason;
    return false;
  }
  return true;
}

void KR_DLG_CPNDeclaration::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // Shown without ShowModal, the dialog just records OK and hides; WriteDeclaration is not called
  // on this path.
  if (!IsModal()) {
    SetReturnCode(wxID_OK);
    Show(false);
    return;
  }
  wxString l_sReason;
  if (!WriteDeclaration(&l_sReason)) {
    KR_MESSAGEBOX(l_sReason, wxT("Error"), wxOK | wxICON_ERROR);
    // A failed write closes the dialog as well; the user has to open it again to try another file.
    EndModal(wxID_CANCEL);
    return;
  }
  EndModal(wxID_OK);
}

void KR_DLG_CPNDeclaration::OnDlgCancel(wxCommandEvent&) {
  // EndModal may be called only on a modal dialog, so the other case sets the return code and
  // hides the window by hand.
  if (IsModal()) {
    EndModal(wxID_CANCEL);
  } else {
    SetReturnCode(wxID_CANCEL);
    Show(false);
  }
}
