/*
 * Routes the dialog's events to four preference objects, which build the controls of the pages and
 * read them back. Construction first saves those objects to a config in memory, then picks a net
 * class and builds its pages. m_sNetclass names the class whose controls are on show, so values
 * must be applied under it before it changes and the pages are rebuilt. OK and a class switch
 * apply the pages only when validation and transfer succeed, while Cancel reloads the saved copy.
 * Both end in Finish and a redraw of the canvas when the dialog closes.
 */
#include "kr_gui/dialogs/preferences/KR_DLG_GlobalPreferences.h"

#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_GPR_Fonts.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_toolkit/KR_WDG_Notebook.h"

namespace {
// The "Animation" page also gives id 0 to a spin control. The two do not collide because the event
// table binds this id to radio box events only.
constexpr int kNetclassBoxId = 0;
// This id and kBrowseId must equal the constants of the same names in KR_GPR_AnimationPage.cpp:
// the controls sit on a notebook page, and their command events travel up to this dialog, where
// the table matches them by id.
constexpr int kAnalysisTypeId = 12236;
constexpr int kBrowseId = 12257;
constexpr int kTransShapeId = 12243;
constexpr int kTransWidthId = 12244;
constexpr int kTransHeightId = 12245;
// Ten consecutive ids, both ends included; OnUpdateFont turns them into the indices 0 to 9.
constexpr int kFirstFontButtonId = 12246;
constexpr int kLastFontButtonId = 12255;
// Pages are appended in the order they are asked for.
constexpr unsigned kAppendOrdering = 4294967295u;
}  // namespace

wxIMPLEMENT_CLASS(KR_DLG_GlobalPreferences, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_GlobalPreferences, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_GlobalPreferences::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_GlobalPreferences::OnDlgCancel)
  EVT_BUTTON(kBrowseId, KR_DLG_GlobalPreferences::OnUpdateSound)
  EVT_RADIOBOX(kAnalysisTypeId, KR_DLG_GlobalPreferences::OnKlick)
  EVT_RADIOBOX(kNetclassBoxId, KR_DLG_GlobalPreferences::OnUpdateNetClass)
  EVT_RADIOBOX(kTransShapeId, KR_DLG_GlobalPreferences::OnUpdateTransShape)
  EVT_SPINCTRL(kTransWidthId, KR_DLG_GlobalPreferences::OnUpdateTransWidth)
  EVT_SPINCTRL(kTransHeightId, KR_DLG_GlobalPreferences::OnUpdateTransHeight)
  EVT_COMMAND_RANGE(kFirstFontButtonId, kLastFontButtonId, wxEVT_BUTTON,
                    KR_DLG_GlobalPreferences::OnUpdateFont)
wxEND_EVENT_TABLE()

KR_DLG_GlobalPreferences::KR_DLG_GlobalPreferences(wxWindow* p_pcParent)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Global Preferences"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_pcCanvasPrefs(KR_GPR_Canvas::Instance()),
      m_pcAnimationPrefs(KR_GPR_Animation::Instance()),
      m_pcElementPrefs(KR_GPR_Elements::Instance()),
      m_pcFontPrefs(KR_GPR_Fonts::Instance()) {
  // What Cancel returns to: the class switches and the buttons that act at once store into the
  // objects before OK.
  m_pcKept = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
  for (KR_GPR_Base* l_pcPrefs : PreferenceObjects()) l_pcPrefs->WriteToConfig(*m_pcKept);
  KR_Core* l_pcCore = KR_Core::Instance();
  for (unsigned l_n = 0; l_n < l_pcCore->GetNetclassCount(); ++l_n)
    m_asNetclasses.Add(l_pcCore->GetNetclassName(int(l_n)));
  KR_MDI_Doc* l_pcDoc = CurrentDocument();
  // The class of the current net is preferred, then the first registered one; with neither, the
  // name stays empty.
  if (l_pcDoc && l_pcDoc->GetGraph() && l_pcDoc->GetGraph()->GetNetclass())
    m_sNetclass = l_pcDoc->GetGraph()->GetNetclass()->GetName();
  else if (!m_asNetclasses.IsEmpty())
    m_sNetclass = m_asNetclasses[0];

  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  m_pcMainSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pcNetclassBox = new wxRadioBox(this, kNetclassBoxId, wxT("Net class"), wxDefaultPosition,
                                   wxDefaultSize, m_asNetclasses, 1, wxRA_SPECIFY_COLS);
  // The search is case-sensitive, and a name that is not found must not reach SetSelection, since
  // wxNOT_FOUND is no valid item.
  int l_nIndex = m_asNetclasses.Index(m_sNetclass);
  if (l_nIndex != wxNOT_FOUND) m_pcNetclassBox->SetSelection(l_nIndex);
  m_pcMainSizer->Add(m_pcNetclassBox, 0, wxEXPAND | wxALL, 5);
  m_pcMainSizer->Add(10, 0);
  m_pcNotebook = new KR_WDG_Notebook(this, wxT("Properties"), wxDefaultPosition, wxSize(400, 400), 0);
  // Has to run after the notebook exists and before SetSizerAndFit, because it sets the notebook's
  // minimum size, from which the first window size is computed.
  CreateNotebookPages();
  m_pcMainSizer->Add(m_pcNotebook, 1, wxEXPAND | wxALL, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  m_pcSizer->Add(m_pcMainSizer, 1, wxEXPAND, 0);
  m_pcSizer->Add(l_pcButtons, 0, wxEXPAND, 0);
  SetSizerAndFit(m_pcSizer);
  Centre(wxBOTH);
  KR_LOGDEBUG_(wxT("Config path: ") + wxFileConfig::GetLocalFileName(KR_APP_SHORT_NAME));
}

KR_MDI_Doc* KR_DLG_GlobalPreferences::CurrentDocument() {
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) return l_pcDoc;
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  // The cast turns a current document of another type into null, so callers need just one check.
  return l_pcManager ? dynamic_cast<KR_MDI_Doc*>(l_pcManager->GetCurrentDocument()) : nullptr;
}

void KR_DLG_GlobalPreferences::CreateNotebookPages() {
  // Destroys the old controls together with any values not yet applied, so a caller who wants to
  // keep them calls ApplyTo first.
  m_pcNotebook->DeleteAllPages();
  m_pcCanvasPrefs->AddToDialogPage(m_sNetclass,
                                   m_pcNotebook->AddOrGetPage(wxT("Canvas"), kAppendOrdering));
  m_pcAnimationPrefs->AddToDialogPage(
      m_sNetclass, m_pcNotebook->AddOrGetPage(wxT("Animation"), kAppendOrdering));
  m_pcElementPrefs->AddToDialogPage(m_sNetclass,
                                    m_pcNotebook->AddOrGetPage(wxT("Elements"), kAppendOrdering));
  m_pcFontPrefs->AddToDialogPage(m_sNetclass,
                                 m_pcNotebook->AddOrGetPage(wxT("Fonts"), kAppendOrdering));
  // The book takes the size its largest page needs, so that no page is cut off.
  wxSize l_cPage;
  // IncTo grows width and height separately: pages needing 300x500 and 450x200 give 450x500. Pages
  // without a sizer are passed over.
  for (size_t l_n = 0; l_n < m_pcNotebook->GetPageCount(); ++l_n)
    if (wxSizer* l_pcSizer = m_pcNotebook->GetPage(l_n)->GetSizer())
      l_cPage.IncTo(l_pcSizer->GetMinSize());
  // Adds the room for tabs and borders around the page area; without it the largest page would
  // still be cut off.
  wxSize l_cBook = m_pcNotebook->CalcSizeFromPage(l_cPage);
  l_cBook.IncTo(wxSize(400, 400));
  m_pcNotebook->SetMinSize(l_cBook);
}

// The class is passed in because the controls on show belong to the class they were built for.
// Callers check Accepted() first, as nothing is validated here.
void KR_DLG_GlobalPreferences::ApplyTo(const wxString& p_sNetclass) {
  m_pcCanvasPrefs->OnDialogOk(p_sNetclass);
  m_pcAnimationPrefs->OnDialogOk(p_sNetclass);
  m_pcElementPrefs->OnDialogOk(p_sNetclass);
  m_pcFontPrefs->OnDialogOk(p_sNetclass);
}

void KR_DLG_GlobalPreferences::Finish(int p_nCode) {
  // EndModal may be called only while the dialog runs modally. A modeless dialog is just hidden,
  // not destroyed, and keeps its return code for the caller.
  if (IsModal()) {
    EndModal(p_nCode);
  } else {
    SetReturnCode(p_nCode);
    Hide();
  }
}

void KR_DLG_GlobalPreferences::OnDlgOk(wxCommandEvent&) {
  // On refused input nothing is applied and the dialog stays open; the redraw below runs in either
  // case.
  if (Accepted()) {
    ApplyTo(m_sNetclass);
    Finish(wxID_OK);
  }
  UpdateCanvas();
}

// Defined here, where wxFileConfig is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete its object.
KR_DLG_GlobalPreferences::~KR_DLG_GlobalPreferences() = default;

// Saving and restoring both walk this list, so an object missing from it would keep its changes
// after Cancel.
std::vector<KR_GPR_Base*> KR_DLG_GlobalPreferences::PreferenceObjects() const {
  return {m_pcCanvasPrefs, m_pcAnimationPrefs, m_pcElementPrefs, m_pcFontPrefs};
}

// Also reached through the window's close box, which wxDialog turns into a Cancel button event.
// The objects are restored before the redraw, so that the net is drawn with the old values.
void KR_DLG_GlobalPreferences::OnDlgCancel(wxCommandEvent&) {
  for (KR_GPR_Base* l_pcPrefs : PreferenceObjects()) l_pcPrefs->UpdateFromConfig(*m_pcKept);
  Finish(wxID_CANCEL);
  UpdateCanvas();
}

void KR_DLG_GlobalPreferences::OnUpdateNetClass(wxCommandEvent&) {
  // Remembered because the rebuild loses the selection; a user on "Elements", index 2, returns to
  // "Elements" for the new class.
  int l_nPage = m_pcNotebook->GetSelection();
  // The values shown for the old class are kept before its pages go.
  if (Accepted()) ApplyTo(m_sNetclass);
  // Must stay between ApplyTo, which needs the old name, and CreateNotebookPages, which reads the
  // new one.
  m_sNetclass = m_pcNetclassBox->GetStringSelection();
  CreateNotebookPages();
  if (l_nPage != wxNOT_FOUND && size_t(l_nPage) < m_pcNotebook->GetPageCount())
    m_pcNotebook->SetSelection(size_t(l_nPage));
  // Grows when the new class's pages need more room; never shrinks under the user.
  const wxSize l_cFit = m_pcSizer->ComputeFittingWindowSize(this);
  // The minimum follows the new class and may drop, while the size can only grow: a 700x500 window
  // with a fit of 650x560 becomes 700x560.
  SetMinSize(l_cFit);
  wxSize l_cSize = GetSize();
  l_cSize.IncTo(l_cFit);
  SetSize(l_cSize);
  // Needed even when the size did not change, since SetSize then brings no size event and the new
  // pages would not be laid out.
  Layout();
}

// Like the sound and transition handlers below, it forwards the event only once the whole dialog
// validates, so a wrong entry elsewhere blocks it.
void KR_DLG_GlobalPreferences::OnKlick(wxCommandEvent&) {
  if (Accepted()) m_pcAnimationPrefs->OnKlick(m_sNetclass);
}

void KR_DLG_GlobalPreferences::OnUpdateSound(wxCommandEvent&) {
  if (Accepted()) m_pcAnimationPrefs->OnUpdateSound();
}

void KR_DLG_GlobalPreferences::OnUpdateTransShape(wxCommandEvent&) {
  if (Accepted()) m_pcElementPrefs->OnUpdateTransShape();
}

void KR_DLG_GlobalPreferences::OnUpdateTransWidth(wxSpinEvent&) {
  if (Accepted()) m_pcElementPrefs->OnUpdateTransWidth();
}

void KR_DLG_GlobalPreferences::OnUpdateTransHeight(wxSpinEvent&) {
  if (Accepted()) m_pcElementPrefs->OnUpdateTransHeight();
}

void KR_DLG_GlobalPreferences::OnUpdateFont(wxCommandEvent& p_cEvent) {
  // The button's offset in the id range is the font's index: id 12249 gives 3. This works only
  // while the ids stay consecutive.
  m_pcFontPrefs->ChooseFont(this, m_sNetclass, p_cEvent.GetId() - kFirstFontButtonId);
}

void KR_DLG_GlobalPreferences::UpdateCanvas() {
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  auto* l_pcChild = l_pcMain ? dynamic_cast<wxDocMDIChildFrame*>(l_pcMain->GetActiveChild())
                             : nullptr;
  auto* l_pcView = l_pcChild ? dynamic_cast<KR_MDI_View*>(l_pcChild->GetView()) : nullptr;
  KR_GUI_Canvas* l_pcCanvas = l_pcView ? l_pcView->GetCanvas() : nullptr;
  // Each step of the chain above may give null, for instance with no child window open; then there
  // is nothing to redraw.
  if (!l_pcCanvas) return;
  wxClientDC l_cDC(l_pcCanvas);
  l_pcCanvas->DoPrepareDC(l_cDC);
  KR_MDI_Doc* l_pcDoc = CurrentDocument();
  if (l_pcDoc && l_pcDoc->GetGraph()) l_pcDoc->GetGraph()->ShowOnCanvas(l_pcCanvas, false);
}
