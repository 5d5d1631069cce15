#include "kr_gui/KR_GUI_UserServices.h"

#include <wx/choicdlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/netclasses/KR_DS_InteractionClasses.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/KR_DLG_StTransformation.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomColor.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/mdi/KR_MDI_ViewInteraction.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

bool OnScreen(wxWindow* p_pcWindow) {
  return p_pcWindow && p_pcWindow->IsShown() && !p_pcWindow->IsBeingDeleted();
}

// A window the user can work in: shown, and not shut off by a modal window above it.
bool Usable(wxWindow* p_pcWindow, wxWindow* p_pcLog) {
  return OnScreen(p_pcWindow) && p_pcWindow->IsEnabled() && p_pcWindow != p_pcLog;
}

// While a modal window runs, every other window is shut off; the one the user is in is the
// newest window still open to input (a progress window opened by a modal dialog, for one).
// Null when no window is shut off.
wxWindow* InnermostModal(wxWindow* p_pcLog) {
  bool l_bShutOff = false;
  wxWindow* l_pcInnermost = nullptr;
  for (wxWindow* l_pcWindow : wxTopLevelWindows) {
    if (!OnScreen(l_pcWindow) || l_pcWindow == p_pcLog) continue;
    if (!l_pcWindow->IsEnabled())
      l_bShutOff = true;
    else
      l_pcInnermost = l_pcWindow;
  }
  return l_bShutOff ? l_pcInnermost : nullptr;
}

// A progress window may go at any moment, so the toolkit lets no box belong to it: its box
// belongs to the window that opened it.
wxWindow* Owning(wxWindow* p_pcWindow) {
  while (p_pcWindow && p_pcWindow->HasExtraStyle(wxWS_EX_TRANSIENT) && p_pcWindow->GetParent())
    p_pcWindow = wxGetTopLevelParent(p_pcWindow->GetParent());
  return p_pcWindow;
}

}  // namespace

long KR_GUI_UserServices::BoxLayer() {
  // The window manager keeps a window that stays on top above every other one, the boxes of
  // its own dialog among them unless they stay on top as well.
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (OnScreen(l_pcWindow) && l_pcWindow->HasFlag(wxSTAY_ON_TOP)) return wxSTAY_ON_TOP;
  return 0;
}

wxWindow* KR_GUI_UserServices::BoxParent(wxWindow* p_pcParent) {
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  wxWindow* l_pcLog = l_pcMain && l_pcMain->GetExportLogWindow() ? l_pcMain->GetExportLogWindow()->GetFrame() : nullptr;
  // A box over a window that a modal window covers would open beneath that modal window, out
  // of the user's sight, and shut off the window the user is in.
  if (wxWindow* l_pcGiven = p_pcParent ? wxGetTopLevelParent(p_pcParent) : nullptr)
    if (OnScreen(l_pcGiven) && (l_pcGiven->IsEnabled() || !InnermostModal(l_pcLog))) return l_pcGiven;
  // The window the user works in; the log window only shows what happened. The toolkit learns
  // which window is active only when the window manager has said so, which a window just
  // opened may not have.
  wxWindow* l_pcActive = wxGetActiveWindow() ? wxGetTopLevelParent(wxGetActiveWindow()) : nullptr;
  if (Usable(l_pcActive, l_pcLog)) return Owning(l_pcActive);
  if (wxWindow* l_pcModal = InnermostModal(l_pcLog)) return Owning(l_pcModal);
  return OnScreen(l_pcMain) ? l_pcMain : nullptr;
}

int KR_GUI_UserServices::MessageBox(const wxString& p_sMessage, const wxString& p_sCaption,
                                    long p_nStyle, wxWindow* p_pcParent, int p_nX, int p_nY) {
  // The box belongs to a window of the program, and the window system keeps it above that
  // window. The log window does not come up while the box is open, with what was logged before
  // the box or during it: a window coming up then would cover the box. It comes up once the box
  // is closed.
  wxWindow* l_pcParent = BoxParent(p_pcParent);
  KR_GUI_LogWindow::HoldBack l_cHold;
  return wxMessageBox(p_sMessage, p_sCaption, p_nStyle | BoxLayer(), l_pcParent, p_nX, p_nY);
}

void KR_GUI_UserServices::TellOutcome(const wxString& p_sCommand, const wxString& p_sFailure) {
  if (!p_sFailure.IsEmpty()) MessageBox(p_sFailure, p_sCommand, wxOK | wxICON_ERROR, nullptr, -1, -1);
  if (KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe()) l_pcMain->RaiseLogWindow();
}

bool KR_GUI_UserServices::PromptText(const wxString& p_sCaption, const wxString& p_sMessage,
                                     wxString* p_psText) {
  if (!p_psText) return false;
  // Opens as a message box does.
  KR_GUI_LogWindow::HoldBack l_cHold;
  wxTextEntryDialog l_cDialog(BoxParent(nullptr), p_sMessage, p_sCaption, *p_psText,
                              wxOK | wxCANCEL | wxCENTRE | BoxLayer());
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  *p_psText = l_cDialog.GetValue();
  return true;
}

int KR_GUI_UserServices::ChooseOne(const wxString& p_sCaption, const wxString& p_sMessage,
                                   const wxArrayString& p_asChoices) {
  KR_GUI_LogWindow::HoldBack l_cHold;
  return wxGetSingleChoiceIndex(p_sMessage, p_sCaption, p_asChoices, BoxParent(nullptr), -1, -1, true, 200,
                                150);
}

int KR_GUI_UserServices::ChooseBinding(const wxArrayString& p_asBindings) {
  KR_ListedBindings l_cBindings(p_asBindings);
  return ChooseBinding(l_cBindings);
}

int KR_GUI_UserServices::ChooseBinding(KR_BindingSource& p_rBindings) {
  auto* l_pcDialog = new KR_DLG_BindingSelection(p_rBindings, nullptr, wxEmptyString, wxT("Binding selection"));
  const int l_nChosen = l_pcDialog->ShowModal() == wxID_OK ? l_pcDialog->GetChosenIndex() : -1;
  l_pcDialog->Destroy();
  return l_nChosen;
}

bool KR_GUI_UserServices::ChooseColorTokens(const wxString& p_sTitle, const wxArrayString& p_asColors,
                                            wxString* p_psColor, wxString* p_psNumber) {
  if (p_asColors.empty() || !p_psColor || !p_psNumber) return false;
  KR_DLG_RandomColor l_cDialog(&p_asColors, nullptr, p_sTitle);
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  *p_psColor = l_cDialog.GetColor();
  *p_psNumber = l_cDialog.GetNumber();
  return true;
}

bool KR_GUI_UserServices::ChooseTransitionKinds(const std::vector<KR_DS_Node*>& p_vTransitions,
                                                std::vector<wxString>* p_pvChoices) {
  if (p_vTransitions.empty() || !p_pvChoices) return false;
  KR_DLG_StTransformation l_cDialog(p_vTransitions, nullptr,
                                    wxT("Transformation between transitions"));
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  *p_pvChoices = l_cDialog.GetComboBoxValue();
  return true;
}

bool KR_GUI_UserServices::EditProperties(KR_Graphic* p_pcGraphic, KR_DialogAttributeMap* p_pmPages,
                                         bool* p_pbChanged) {
  if (p_pbChanged) *p_pbChanged = false;
  if (!p_pcGraphic || !p_pmPages) return false;
  auto* l_pcDialog =
      new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false, wxDEFAULT_DIALOG_STYLE);
  l_pcDialog->AddDialogGraphic(p_pcGraphic);
  bool l_bShown = l_pcDialog->ShowDialogAttributes(p_pmPages);
  if (l_bShown) {
    l_pcDialog->ShowModal();
    if (p_pbChanged) *p_pbChanged = l_pcDialog->HasChanged();
  }
  // Deleted at once, not at the next idle time, so its graphics are released when this returns.
  delete l_pcDialog;
  return l_bShown;
}

bool KR_GUI_UserServices::GetCompress(KR_DS_Graph* p_pcGraph) {
  KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph);
  return l_pcDoc && l_pcDoc->GetCompress();
}

void KR_GUI_UserServices::SetCompress(KR_DS_Graph* p_pcGraph, bool p_bCompress) {
  if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph)) l_pcDoc->SetCompress(p_bCompress);
}

wxString KR_GUI_UserServices::GetNetFolder(KR_DS_Graph* p_pcGraph) {
  KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph);
  return l_pcDoc ? wxPathOnly(l_pcDoc->GetFilename()) : wxString();
}

bool KR_GUI_UserServices::ShowSubnet(KR_DS_Coarse* p_pcCoarse, bool p_bShow) {
  return KR_MDI_CoarseDoc::ShowSubnet(p_pcCoarse, p_bShow);
}

bool KR_GUI_UserServices::UpdateSubnet(KR_DS_Coarse* p_pcCoarse) {
  return KR_MDI_CoarseDoc::UpdateSubnet(p_pcCoarse);
}

bool KR_GUI_UserServices::ShowAnimationWindow(KR_DS_Animation* p_pcAnimation) {
  if (!p_pcAnimation) return false;
  // A paused game comes back in its own window, where the user left it.
  KR_DLG_Animation*& l_rpcWindow = m_mAnimationWindows[p_pcAnimation];
  if (l_rpcWindow) {
    l_rpcWindow->Show(true);
    l_rpcWindow->Raise();
    return true;
  }
  l_rpcWindow = new KR_DLG_Animation(p_pcAnimation, nullptr);
  return l_rpcWindow->Show(true);
}

void KR_GUI_UserServices::HideAnimationWindow(KR_DS_Animation* p_pcAnimation) {
  if (!p_pcAnimation) return;
  p_pcAnimation->StopTimer();
  if (KR_DLG_Animation* l_pcWindow = GetAnimationWindow(p_pcAnimation)) {
    l_pcWindow->ResetPlayButtons();
    l_pcWindow->Hide();
  }
}

void KR_GUI_UserServices::CloseAnimationWindow(KR_DS_Animation* p_pcAnimation) {
  if (p_pcAnimation) p_pcAnimation->StopTimer();
  auto l_it = m_mAnimationWindows.find(p_pcAnimation);
  if (l_it == m_mAnimationWindows.end()) return;
  KR_DLG_Animation* l_pcWindow = l_it->second;
  m_mAnimationWindows.erase(l_it);
  // The animation leaves the window's handler chain before either goes.
  l_pcWindow->CleanUp();
  l_pcWindow->Hide();
  l_pcWindow->Destroy();
}

KR_DLG_Animation* KR_GUI_UserServices::GetAnimationWindow(KR_DS_Animation* p_pcAnimation) const {
  auto l_it = m_mAnimationWindows.find(p_pcAnimation);
  return l_it == m_mAnimationWindows.end() ? nullptr : l_it->second;
}

KR_DS_Graph* KR_GUI_UserServices::GetDocumentGraph(KR_MDI_Doc* p_pcDoc) {
  return p_pcDoc ? p_pcDoc->GetGraph() : nullptr;
}

bool KR_GUI_UserServices::RedrawDocument(KR_MDI_Doc* p_pcDoc) {
  return p_pcDoc ? p_pcDoc->DrawAllElements(false, false) : true;
}

bool KR_GUI_UserServices::SubmitInteraction(std::list<KR_Data*>* p_plElements,
                                            KR_IA_EVENT_T p_eType) {
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  if (!l_pcManager || !p_plElements || p_plElements->empty()) return false;
  KR_IA_Event l_cProbe(p_plElements, p_eType);
  if (!l_pcManager->IAModeEnabled(l_cProbe.GetSourceGraph(), nullptr)) return false;
  return l_pcManager->SubmitEvent(new KR_IA_Event(p_plElements, p_eType));
}

void KR_GUI_UserServices::UndoInteractionsOfTokenGame(KR_MDI_Doc* p_pcDoc) {
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  if (!l_pcManager || !p_pcDoc) return;
  const wxString l_sFile = p_pcDoc->GetFilename();
  if (!l_pcManager->IAModeEnabled(l_sFile, wxEmptyString)) return;
  for (const wxString& l_sTarget : l_pcManager->GetConnectedNets(l_sFile)) {
    KR_DS_Graph* l_pcTarget = l_pcManager->GetGraphFromFilename(l_sTarget);
    if (l_pcTarget && l_pcTarget->GetNetclass() &&
        l_pcTarget->GetNetclass()->GetName().IsSameAs(KR_DS_InteractionClasses::ReachabilityGraph(), false))
      l_pcManager->UndoLastSubmit(l_pcTarget, true);
  }
}

bool KR_GUI_UserServices::SubmitSelection(KR_GR_Canvas* p_pcCanvas, KR_IA_EVENT_T p_eType) {
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  KR_GUI_Canvas* l_pcCanvas = KR_GR_Canvas::ToWindow(p_pcCanvas);
  KR_MDI_View* l_pcView = l_pcCanvas ? l_pcCanvas->GetView() : nullptr;
  KR_MDI_Doc* l_pcDoc = l_pcView ? l_pcView->GetNetDocument() : nullptr;
  if (!l_pcManager || !l_pcDoc || !l_pcManager->IAModeEnabled(l_pcDoc->GetGraph(), nullptr))
    return false;
  return KR_MDI_ViewInteraction::SubmitSelection(l_pcView, p_eType);
}

int KR_GUI_UserServices::RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) {
  if (!p_pcHolder) return wxID_CANCEL;
  KR_DLG_ColStUnfolding l_cDialog(p_pcHolder, nullptr, wxT("Unfolding"),
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  return l_cDialog.ShowModal();
}
