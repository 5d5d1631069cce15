/*
 * Gives import code a handle on the document it fills. Current and CoreCurrent wrap a document
 * that is already open, while Create opens a new one and also records its view, canvas and net
 * number. The remaining methods act on that document and do nothing to it when there is none. The
 * handle does not delete the document itself; Discard closes it through the document manager.
 */
#include "kr_gui/formats/KR_ImportDocument.h"

#include <wx/dcclient.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

// Asks the wx document manager, whereas CoreCurrent asks KR_Core. Only the document is set in
// either case.
KR_ImportDocument KR_ImportDocument::Current() {
  KR_ImportDocument l_cDocument;
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  l_cDocument.m_pcDoc = l_pcManager ? dynamic_cast<KR_MDI_Doc*>(l_pcManager->GetCurrentDocument()) : nullptr;
  return l_cDocument;
}

KR_ImportDocument KR_ImportDocument::CoreCurrent() {
  KR_ImportDocument l_cDocument;
  l_cDocument.m_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return l_cDocument;
}

// Clears the old state first, so a failed call cannot leave the view or canvas of an earlier
// document.
KR_DS_Graph* KR_ImportDocument::Create(const wxString& p_sNetclass) {
  m_pcDoc = nullptr;
  m_pcView = nullptr;
  m_pcCanvas = nullptr;
  m_nNetnumber = 0;
  auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
  KR_GM_DocTemplate* l_pcTemplate = l_pcManager ? l_pcManager->GetTemplate(p_sNetclass) : nullptr;
  if (l_pcTemplate) m_pcDoc = dynamic_cast<KR_MDI_Doc*>(l_pcTemplate->CreateDocument(wxEmptyString, wxDOC_NEW));
  // A set m_pcDoc implies a template, since it was cleared above and is assigned only when one was
  // found.
  KR_DS_Graph* l_pcGraph = m_pcDoc ? m_pcDoc->InitGraph(l_pcTemplate->GetNetclass()) : nullptr;
  if (l_pcGraph) m_pcView = dynamic_cast<KR_MDI_View*>(m_pcDoc->GetFirstView());
  // The view is the last link of the chain, so this one test covers a missing template, document,
  // graph or view.
  if (!m_pcView) {
    KR_LOGERROR_(KR_AT(wxT("no document of the class ") + p_sNetclass + wxT(" could be created")));
    return nullptr;
  }
  // The import manager finishes the import on the current document; the frame's activation,
  // which would make it current too, may come later.
  KR_Core::Instance()->ManageDocChange(m_pcDoc);
  m_pcView->ShowFrame();
  m_pcCanvas = m_pcView->GetCanvas();
  if (m_pcCanvas) m_nNetnumber = m_pcCanvas->GetNetnumber();
  m_pcDoc->DoSetModify(true, m_pcDoc);
  // Null is also returned when the view has no canvas, although the document is open by then.
  return m_pcCanvas ? l_pcGraph : nullptr;
}

KR_DS_Graph* KR_ImportDocument::GetGraph() const { return m_pcDoc ? m_pcDoc->GetGraph() : nullptr; }

void KR_ImportDocument::OfferLayout() const {
  if (!m_pcDoc) return;
  auto* l_pcDialog = new KR_DLG_LayoutProperties(nullptr, m_pcDoc, wxT("Layout Properties"));
  l_pcDialog->ShowModal();
  l_pcDialog->Destroy();
}

void KR_ImportDocument::Discard() {
  if (!m_pcDoc) return;
  // Cleared before closing, because wx asks about saving a modified document even when the close
  // is forced.
  m_pcDoc->Modify(false);
  if (wxDocManager* l_pcManager = wxDocManager::GetDocumentManager()) l_pcManager->CloseDocument(m_pcDoc, true);
  // Closing destroys the document, so the pointer is dropped and a second call does nothing.
  m_pcDoc = nullptr;
}

void KR_ImportDocument::SetModified() const {
  if (m_pcDoc) m_pcDoc->Modify(true);
}

void KR_ImportDocument::Redraw() const {
  if (auto* l_pcView = m_pcDoc ? dynamic_cast<KR_MDI_View*>(m_pcDoc->GetFirstView()) : nullptr) l_pcView->DoRefresh();
}

// Redraws the current document's graph in the active child window, then refreshes the held
// document, which may be a different one.
void KR_ImportDocument::RefreshFrame() const {
  KR_GUI_Mainframe* l_pcFrame = wxGetApp().GetMainframe();
  KR_GUI_Childframe* l_pcChild = l_pcFrame ? l_pcFrame->GetActiveChildframe() : nullptr;
  auto* l_pcView = l_pcChild ? dynamic_cast<KR_MDI_View*>(l_pcChild->GetView()) : nullptr;
  KR_MDI_Doc* l_pcCurrent = KR_Core::Instance()->GetCurrentDoc();
  if (l_pcView && l_pcView->GetCanvas() && l_pcCurrent && l_pcCurrent->GetGraph()) {
    wxClientDC l_cDC(l_pcView->GetCanvas());
    l_pcView->GetCanvas()->DoPrepareDC(l_cDC);
    l_pcCurrent->GetGraph()->ShowOnCanvas(l_pcView->GetCanvas(), false);
  }
  if (m_pcDoc) m_pcDoc->Refresh();
}

void KR_RefreshDeclarationTree(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return;
  // A graph may yield no declaration tree, in which case there is nothing to update.
  if (KR_WDG_DeclarationTreectrl* l_pcTree = p_pcGraph->CreateDeclarationTree()) l_pcTree->UpdateOtherTree();
}
