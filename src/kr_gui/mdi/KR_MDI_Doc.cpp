#include "kr_gui/mdi/KR_MDI_Doc.h"

#include <wx/cmdproc.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_Doc, wxDocument);

KR_MDI_Doc::~KR_MDI_Doc() {
  if (wxCommandProcessor* l_pcProcessor = GetCommandProcessor()) l_pcProcessor->ClearCommands();
  delete m_pcGraph;
  m_pcGraph = nullptr;
}

void KR_MDI_Doc::Refresh() {
  for (wxView* l_pcView : GetViewsVector())
    if (auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView))
      if (KR_GUI_Canvas* l_pcCanvas = l_pcNetView->GetCanvas()) l_pcCanvas->Refresh();
}

bool KR_MDI_Doc::DrawAllElements(bool p_bOnlyShownViews, bool p_bWithSubDocuments) {
  if (!m_pcGraph) return false;
  bool l_bOk = true;
  for (wxView* l_pcView : GetViewsVector()) {
    auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView);
    KR_GUI_Canvas* l_pcCanvas = l_pcNetView ? l_pcNetView->GetCanvas() : nullptr;
    if (!l_pcCanvas) continue;
    if (p_bOnlyShownViews && !l_pcCanvas->IsShownOnScreen()) continue;
    l_bOk = m_pcGraph->ShowOnCanvas(l_pcCanvas, true) && l_bOk;
    l_pcCanvas->Refresh();
  }
  return l_bOk;
}

KR_MDI_Doc* KR_MDI_Doc::FindDocument(KR_DS_Graph* p_pcGraph) {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  if (!p_pcGraph || !l_pcManager) return nullptr;
  for (wxDocument* l_pcDoc : l_pcManager->GetDocumentsVector())
    if (auto* l_pcNetDoc = dynamic_cast<KR_MDI_Doc*>(l_pcDoc))
      if (l_pcNetDoc->GetGraph() == p_pcGraph) return l_pcNetDoc;
  return nullptr;
}
