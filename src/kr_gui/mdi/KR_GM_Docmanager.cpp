/*
 * Adds the program's own rules to the toolkit's document handling. CreateDocument refuses or asks
 * before the toolkit makes a document, then sets up, draws and verifies the new net, or puts the
 * window back in order if none came of it. The two Select methods supply the file and template
 * choices that the toolkit asks for on the way. Page setup, print and preview share one set of
 * print data, and DecideClosing settles the fate of all changed nets before any change is given
 * up.
 */
#include "kr_gui/mdi/KR_GM_Docmanager.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_ListRows.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

// The page setup data is built from the print data, so m_pcPrintData has to be declared before
// m_pcPageSetupData in the class: members are initialised in the order of declaration.
KR_GM_Docmanager::KR_GM_Docmanager()
    : m_pcPrintData(new wxPrintData),
      m_pcPageSetupData(new wxPageSetupDialogData(*m_pcPrintData)) {
  // Handlers bound at run time are tried before those of an event table, so print and preview come
  // here and not to the toolkit's own handlers for the same ids.
  Bind(wxEVT_MENU, &KR_GM_Docmanager::OnSaveSign, this, KR_ID_SAVE_SIGN);
  Bind(wxEVT_UPDATE_UI, &KR_GM_Docmanager::OnUpdateSaveSign, this, KR_ID_SAVE_SIGN);
  Bind(wxEVT_MENU, &KR_GM_Docmanager::OnPageSetup, this, wxID_PAGE_SETUP);
  Bind(wxEVT_MENU, &KR_GM_Docmanager::OnPrint, this, wxID_PRINT);
  Bind(wxEVT_MENU, &KR_GM_Docmanager::OnPreview, this, wxID_PREVIEW);
}

KR_GM_Docmanager::~KR_GM_Docmanager() = default;

// The text is always kept; it goes to the error stream as well only while a command line name is
// set, in the form "program: file: text".
void KR_GM_Docmanager::SetLastOpenError(const wxString& p_sText) {
  m_sLastOpenError = p_sText;
  if (m_sCommandLineName.IsEmpty()) return;
  std::fprintf(stderr, "%s: %s: %s\n", KR_APP_SHORT_NAME.utf8_str().data(), m_sCommandLineName.utf8_str().data(),
               p_sText.utf8_str().data());
  std::fflush(stderr);
}

void KR_GM_Docmanager::OnPageSetup(wxCommandEvent&) {
  // The page setup data carries print data of its own. Copying ours in before the dialog and both
  // results out after it keeps the two in step, so the next print or preview uses the chosen
  // paper.
  m_pcPageSetupData->SetPrintData(*m_pcPrintData);
  wxView* l_pcView = GetCurrentView();
  wxPageSetupDialog l_cDialog(l_pcView ? l_pcView->GetFrame() : nullptr, m_pcPageSetupData.get());
  l_cDialog.ShowModal();
  *m_pcPrintData = l_cDialog.GetPageSetupDialogData().GetPrintData();
  *m_pcPageSetupData = l_cDialog.GetPageSetupDialogData();
}

void KR_GM_Docmanager::OnPrint(wxCommandEvent&) {
  wxView* l_pcView = GetCurrentView();
  if (!l_pcView) return;
  // The printer does not take the printout over, so it is freed here on return.
  std::unique_ptr<wxPrintout> l_pcPrintout(l_pcView->OnCreatePrintout());
  if (!l_pcPrintout) return;
  wxPrintDialogData l_cData(*m_pcPrintData);
  wxPrinter l_cPrinter(&l_cData);
  // A printer's failure is logged as an error by the toolkit.
  l_cPrinter.Print(l_pcView->GetFrame(), l_pcPrintout.get(), true);
}

void KR_GM_Docmanager::OnPreview(wxCommandEvent&) {
  wxView* l_pcView = GetCurrentView();
  if (!l_pcView) return;
  // A plain pointer, unlike in OnPrint, because the preview takes the printout over.
  wxPrintout* l_pcPrintout = l_pcView->OnCreatePrintout();
  if (!l_pcPrintout) return;
  wxPrintDialogData l_cData(*m_pcPrintData);
  // The preview owns both printouts; the second prints from the preview's window.
  auto* l_pcPreview = new wxPrintPreview(l_pcPrintout, l_pcView->OnCreatePrintout(), &l_cData);
  if (!l_pcPreview->IsOk()) {
    // Deleting the preview deletes both printouts with it.
    delete l_pcPreview;
    KR_MESSAGEBOX(_("Sorry, print preview needs a printer to be installed."));
    return;
  }
  // The frame takes over the preview and destroys itself when the user closes it, so neither is
  // freed here.
  auto* l_pcFrame = new wxPreviewFrame(l_pcPreview, wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                       _("Print Preview"), wxPoint(100, 100), wxSize(600, 650));
  l_pcFrame->Centre(wxBOTH);
  // Initialize builds the frame's canvas and control bar and has to run before the frame is shown.
  l_pcFrame->Initialize();
  l_pcFrame->Show(true);
}

void KR_GM_Docmanager::OnSaveSign(wxCommandEvent&) {
  // The current document may be a subnet's; the loop below climbs to the top document, and that
  // one is saved and signed.
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetCurrentDocument());
  while (l_pcDoc && l_pcDoc->GetParentDoc()) l_pcDoc = l_pcDoc->GetParentDoc();
  // If the save is cancelled or fails, nothing is signed.
  if (!l_pcDoc || !l_pcDoc->SaveAs()) return;
  l_pcDoc->Sign();
}

void KR_GM_Docmanager::OnUpdateSaveSign(wxUpdateUIEvent& p_cEvent) {
  // Needs a current document, and stays disabled during a simulation.
  p_cEvent.Enable(GetCurrentDocument() && !KR_Core::Instance()->GetSimulationMode());
}

KR_GM_DocTemplate* KR_GM_Docmanager::GetTemplate(const wxString& p_sDescription) {
  // An empty description never matches. Otherwise upper and lower case are treated alike, and
  // templates of other types are passed over.
  if (p_sDescription.IsEmpty()) return nullptr;
  for (wxList::compatibility_iterator l_it = GetTemplates().GetFirst(); l_it; l_it = l_it->GetNext()) {
    auto* l_pcTemplate = dynamic_cast<KR_GM_DocTemplate*>(l_it->GetData());
    if (l_pcTemplate && l_pcTemplate->GetDescription().IsSameAs(p_sDescription, false))
      return l_pcTemplate;
  }
  return nullptr;
}

namespace {
// Makes the path absolute and resolves dots and the tilde, so that different spellings of one path
// compare equal: in the directory /tmp/nets, "./a.pn" and "../nets/a.pn" both become
// "/tmp/nets/a.pn".
wxString Normalised(const wxString& p_sPath) {
  wxFileName l_cName(p_sPath);
  l_cName.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
  return l_cName.GetFullPath();
}
}  // namespace

wxDocument* KR_GM_Docmanager::FindOpenDocument(const wxString& p_sPath) {
  if (p_sPath.IsEmpty()) return nullptr;
  // File names differ in case on this system: Net.pn and net.pn are two files.
  wxString l_sPath = Normalised(p_sPath);
  // Documents without a file name are skipped before normalising, because an empty name would be
  // made into the current directory.
  for (wxDocument* l_pcDoc : GetDocumentsVector())
    if (!l_pcDoc->GetFilename().IsEmpty() && Normalised(l_pcDoc->GetFilename()) == l_sPath)
      return l_pcDoc;
  return nullptr;
}

wxDocument* KR_GM_Docmanager::CreateDocument(const wxString& p_sPath, long p_nFlags) {
  // A new net comes with an empty path, for which FindOpenDocument returns null, so this test
  // stops only files that are already open.
  if (FindOpenDocument(p_sPath)) {
    SetLastOpenError(wxT("File already opened."));
    KR_MESSAGEBOX(wxT("File already opened."), wxT("Message"), wxOK | wxICON_EXCLAMATION);
    return nullptr;
  }
  KR_Core* l_pcCore = KR_Core::Instance();
  // An animation can be overruled by the user, where Cancel gives up the opening; the simulation
  // test below leaves no choice.
  if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation() &&
      KR_MESSAGEBOX(wxT("Currently running animation will be terminated!?"), wxT("Warning"),
                    wxOK | wxCANCEL | wxICON_EXCLAMATION) == wxCANCEL)
    return nullptr;
  if (l_pcCore->GetSimulationMode()) {
    KR_MESSAGEBOX(wxT("Currently running simulation!?"), wxT("Warning"), wxOK | wxICON_EXCLAMATION);
    return nullptr;
  }
  // A net that fails to open has shown its own side-pane trees in place of the current net's
  // while it was made; the current net's come back when it is gone.
  wxDocument* l_pcShown = GetCurrentDocument();
  // The toolkit finds the template and makes document and view, calling SelectDocumentPath or
  // SelectDocumentType when it has to ask.
  wxDocument* l_pcDoc = wxDocManager::CreateDocument(p_sPath, p_nFlags);
  if (!l_pcDoc) {
    KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
    ForgetInsertedWindow();
    // The document shown before may itself have been closed during the attempt, so its pointer is
    // looked for among the open ones before it is used.
    const wxVector<wxDocument*> l_vOpen = GetDocumentsVector();
    if (l_pcMainframe && l_pcShown && std::find(l_vOpen.begin(), l_vOpen.end(), l_pcShown) != l_vOpen.end())
      l_pcMainframe->ShowTreesOf(dynamic_cast<KR_MDI_Doc*>(l_pcShown));
    return nullptr;
  }
  auto* l_pcNetDoc = dynamic_cast<KR_MDI_Doc*>(l_pcDoc);
  // A document that is no net needs none of the steps below.
  if (!l_pcNetDoc) return l_pcDoc;
  // The net class comes from the template that made the document. The graph has to be set up
  // before it can be shown and drawn.
  if (auto* l_pcTemplate = dynamic_cast<KR_GM_DocTemplate*>(l_pcNetDoc->GetDocumentTemplate()))
    l_pcNetDoc->InitGraph(l_pcTemplate->GetNetclass());
  l_pcNetDoc->ShowAll();
  l_pcNetDoc->DrawAllElements(false, false);
  // The result is shown over the drawn net.
  l_pcNetDoc->VerifySignature();
  return l_pcDoc;
}

bool KR_GM_Docmanager::DecideClosing() {
  // A net answered No keeps its changes until every net is decided: a later Cancel leaves it
  // open as it was.
  std::vector<KR_MDI_Doc*> l_vDropped;
  for (wxDocument* l_pcDoc : GetDocumentsVector()) {
    auto* l_pcNet = dynamic_cast<KR_MDI_Doc*>(l_pcDoc);
    // A subnet's document is decided together with its top document, so the user is asked once per
    // net.
    if (!l_pcNet || l_pcNet->GetParentDoc()) continue;
    // Comes before the modified test, so that a change it makes to the net is still noticed.
    l_pcNet->TakeKeptMarking();
    if (!l_pcNet->IsModified()) continue;
    const int l_nAnswer = l_pcNet->AskToSave();
    // Example: with the answers No for the first net and Cancel for the second, the method returns
    // here and the first net still counts as modified.
    if (l_nAnswer == wxCANCEL) return false;
    if (l_nAnswer == wxNO) l_vDropped.push_back(l_pcNet);
  }
  // Reached only when no answer was Cancel. Clearing the flag keeps the nets answered No from
  // being asked about again when they close.
  for (KR_MDI_Doc* l_pcNet : l_vDropped) l_pcNet->Modify(false);
  return true;
}

// On platforms other than GTK the body is empty, so CreateDocument can call it without a test of
// its own.
void KR_GM_Docmanager::ForgetInsertedWindow() {
#ifdef __WXGTK__
  // The toolkit marks its parent frame when a child window is added and, at the next idle
  // time, attaches the menu bar of the then current child as that of a new one. The failed
  // net's window goes, and the current child's menu bar is attached already (the toolkit
  // asserts); the frame's ordinary idle handling shows the current child's menus.
  if (KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe()) l_pcMainframe->m_justInserted = false;
#endif
}

wxString KR_GM_Docmanager::GetOpenFilter() {
  wxString l_sFilter = wxT("All known Netclasses (*.*)|");
  wxString l_sAll, l_sEach;
  for (wxList::compatibility_iterator l_it = GetTemplates().GetFirst(); l_it; l_it = l_it->GetNext()) {
    auto* l_pcTemplate = static_cast<wxDocTemplate*>(l_it->GetData());
    if (!l_pcTemplate->IsVisible()) continue;
    if (!l_sAll.IsEmpty()) l_sAll += wxT(";");
    l_sAll += l_pcTemplate->GetFileFilter();
    l_sEach += wxT("|") + l_pcTemplate->GetDescription() + wxT(" (") +
               l_pcTemplate->GetFileFilter() + wxT(")|") + l_pcTemplate->GetFileFilter();
  }
  return l_sFilter + l_sAll + l_sEach;
}

wxDocTemplate* KR_GM_Docmanager::SelectDocumentPath(wxDocTemplate** p_ppcTemplates, int p_nCount,
                                                    wxString& p_rsPath, long, bool) {
  wxFileDialog l_cDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, _("Open File"),
                         GetLastDirectory(), wxEmptyString, GetOpenFilter(),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // On Cancel the caller's path is left as it was.
  if (l_cDialog.ShowModal() != wxID_OK) return nullptr;
  p_rsPath = l_cDialog.GetPath();
  SetLastDirectory(wxFileName(p_rsPath).GetPath());
  // The template follows from the file's name, not from the filter picked in the dialog. It is
  // accepted only if it is among those the caller offered; if none fits, the loop does not run and
  // the message comes up.
  wxDocTemplate* l_pcTemplate = FindTemplateForPath(p_rsPath);
  for (int l_n = 0; l_pcTemplate && l_n < p_nCount; ++l_n)
    if (p_ppcTemplates[l_n] == l_pcTemplate) return l_pcTemplate;
  KR_MESSAGEBOX(wxString::Format(wxT("No net class reads the file %s."), p_rsPath),
                wxT("Open File"), wxOK | wxICON_EXCLAMATION);
  // The path is emptied so that the caller gets neither a template nor a path to go on with.
  p_rsPath.Clear();
  return nullptr;
}

wxDocTemplate* KR_GM_Docmanager::SelectDocumentType(wxDocTemplate** p_ppcTemplates, int p_nCount, bool p_bSort) {
  // The toolkit's offer: the visible templates, a document and view pair once.
  std::vector<wxDocTemplate*> l_vOffered;
  for (int l_n = 0; l_n < p_nCount; ++l_n) {
    wxDocTemplate* l_pcTemplate = p_ppcTemplates[l_n];
    if (!l_pcTemplate->IsVisible()) continue;
    // This runs before the sorting, so among templates with the same document and view names the
    // first in the caller's order stays.
    const bool l_bSeen = std::any_of(l_vOffered.begin(), l_vOffered.end(), [l_pcTemplate](wxDocTemplate* p_pcOther) {
      return p_pcOther->GetDocumentName() == l_pcTemplate->GetDocumentName() &&
             p_pcOther->GetViewName() == l_pcTemplate->GetViewName();
    });
    if (!l_bSeen) l_vOffered.push_back(l_pcTemplate);
  }
  // The stable sort keeps templates with equal descriptions in their given order.
  if (p_bSort)
    std::stable_sort(l_vOffered.begin(), l_vOffered.end(), [](wxDocTemplate* p_pcA, wxDocTemplate* p_pcB) {
      return p_pcA->GetDescription() < p_pcB->GetDescription();
    });
  // No choice is put to the user when there is none: an empty offer gives null, a single template
  // is returned at once.
  if (l_vOffered.size() < 2) return l_vOffered.empty() ? nullptr : l_vOffered.front();
  wxArrayString l_asNames;
  // The names are added in the order of l_vOffered, so the index chosen in the dialog is also the
  // index of the template.
  for (wxDocTemplate* l_pcTemplate : l_vOffered) l_asNames.Add(l_pcTemplate->GetDescription());
  wxSingleChoiceDialog l_cDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, _("Select a document template"),
                                 _("Templates"), l_asNames);
  KR_GUI_ShowListWhole(&l_cDialog);
  if (l_cDialog.ShowModal() != wxID_OK) return nullptr;
  const int l_nChosen = l_cDialog.GetSelection();
  // The range check turns a missing selection, which the dialog reports as a negative index, into
  // null.
  return l_nChosen >= 0 && size_t(l_nChosen) < l_vOffered.size() ? l_vOffered[size_t(l_nChosen)] : nullptr;
}
