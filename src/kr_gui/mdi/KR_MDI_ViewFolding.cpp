/*
 * Binds three menu commands to a view and runs one generator for each. Every handler first
 * resolves the view's net document and graph through NetOf and returns silently when either is
 * missing. It then creates a generator on the stack, so nothing carries over from one run to the
 * next. Success and HasChanged() are judged separately: either one marks the document modified,
 * but only success writes the log line.
 */
#include "kr_gui/mdi/KR_MDI_ViewFolding.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenMasterNet.h"
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenTwinNet.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

// The net document of the view and its graph; false without them.
bool NetOf(KR_MDI_View* p_pcView, KR_MDI_Doc** p_ppcDoc, KR_DS_Graph** p_ppcGraph) {
  *p_ppcDoc = p_pcView ? p_pcView->GetNetDocument() : nullptr;
  *p_ppcGraph = *p_ppcDoc ? (*p_ppcDoc)->GetGraph() : nullptr;
  // Both out parameters are written on every path, so callers never read stale pointers. A
  // document without a graph still yields false, with the document pointer set.
  return *p_ppcGraph != nullptr;
}

}  // namespace

void KR_MDI_ViewFolding::Bind(KR_MDI_View* p_pcView) {
  // The lambda keeps the bare view pointer, which stays valid because the handler is bound to that
  // same view. The view must not be null here.
  p_pcView->Bind(wxEVT_MENU, [p_pcView](wxCommandEvent&) { OnGenerateMasterNets(p_pcView); }, KR_ID_MASTER_NETS);
  p_pcView->Bind(wxEVT_MENU, [p_pcView](wxCommandEvent&) { OnGenerateTwinNets(p_pcView); }, KR_ID_TWIN_NETS);
  p_pcView->Bind(wxEVT_MENU, [p_pcView](wxCommandEvent&) { OnColorizeAnyNets(p_pcView); }, KR_ID_COLORIZE);
}

void KR_MDI_ViewFolding::OnGenerateMasterNets(KR_MDI_View* p_pcView) {
  KR_MDI_Doc* l_pcDoc = nullptr;
  KR_DS_Graph* l_pcGraph = nullptr;
  if (!NetOf(p_pcView, &l_pcDoc, &l_pcGraph)) return;
  KR_CPN_GenMasterNet l_cGenerator(l_pcGraph);
  const bool l_bDone = l_cGenerator.GenerateMasterNet();
  if (l_bDone || l_cGenerator.HasChanged()) {
    l_pcDoc->Modify(true);
    p_pcView->Refresh(true);
  }
  if (l_bDone) KR_LOGMESSAGE_(wxT("A master net has been generated.\n"));
}

void KR_MDI_ViewFolding::OnGenerateTwinNets(KR_MDI_View* p_pcView) {
  KR_MDI_Doc* l_pcDoc = nullptr;
  KR_DS_Graph* l_pcGraph = nullptr;
  if (!NetOf(p_pcView, &l_pcDoc, &l_pcGraph)) return;
  KR_CPN_GenTwinNet l_cGenerator;
  const bool l_bDone = l_cGenerator.GenerateTwinNet(l_pcGraph, p_pcView->GetCanvas(), l_pcDoc, p_pcView);
  if (l_bDone || l_cGenerator.HasChanged()) {
    l_pcDoc->Modify(true);
    p_pcView->Refresh(true);
    // The canvas may be null, so it is tested again although the generator has already received
    // it.
    if (p_pcView->GetCanvas()) p_pcView->GetCanvas()->Show(true);
  }
  if (l_bDone) KR_LOGMESSAGE_(wxT("A Twin net has been generated.\n"));
}

void KR_MDI_ViewFolding::OnColorizeAnyNets(KR_MDI_View* p_pcView) {
  KR_MDI_Doc* l_pcDoc = nullptr;
  KR_DS_Graph* l_pcGraph = nullptr;
  if (!NetOf(p_pcView, &l_pcDoc, &l_pcGraph)) return;
  KR_CPN_GenTwinNet l_cGenerator;
  const bool l_bDone = l_cGenerator.GenerateAnyNet(l_pcGraph, p_pcView);
  if (l_bDone || l_cGenerator.HasChanged()) l_pcDoc->Modify(true);
  if (l_bDone) KR_LOGMESSAGE_(wxT("A colored net has been generated.\n"));
}
