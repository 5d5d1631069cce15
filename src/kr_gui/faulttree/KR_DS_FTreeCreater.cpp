/*
 * Makes the new document through its wxWidgets document template and keeps pointers to the
 * document and its canvas, on which the later steps work. CreateDocument therefore has to succeed
 * first: until then NewNode returns null, drawEdge returns false and DoVisualization does nothing.
 * Nodes and edges come from the net's own classes, an edge by replaying the start and end of a
 * drag. The static DrawEdge needs no builder object and serves other graphs as well.
 */
#include "kr_gui/faulttree/KR_DS_FTreeCreater.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

KR_DS_FTreeCreater::KR_DS_FTreeCreater() : m_sLayout(wxT("dot")), m_sGraphKind(wxT("AGDIGRAPH")) {}

KR_GM_DocTemplate* KR_DS_FTreeCreater::FaultTreeTemplate() {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  if (!l_pcManager) return nullptr;
  // The plain fault tree is the class that offers de Morgan's rewriting; the class's table
  // says so, no name is needed.
  for (wxDocTemplate* l_pcEntry : l_pcManager->GetTemplatesVector()) {
    // The manager may also hold templates of another kind, for which the cast gives null. They are
    // skipped like templates without a net class, and the first match wins.
    auto* l_pcTemplate = dynamic_cast<KR_GM_DocTemplate*>(l_pcEntry);
    if (l_pcTemplate && l_pcTemplate->GetNetclass() &&
        l_pcTemplate->GetNetclass()->GetFlags().m_bDeMorgan)
      return l_pcTemplate;
  }
  return nullptr;
}

KR_DS_Graph* KR_DS_FTreeCreater::CreateDocument() {
  KR_GM_DocTemplate* l_pcTemplate = FaultTreeTemplate();
  if (!l_pcTemplate) {
    KR_LOGERROR_(wxT("no document template of plain fault trees"));
    return nullptr;
  }
  // The template is called directly, not through the document manager's own creation, so
  // OnNewDocument has to be called here before the graph is set up.
  auto* l_pcDoc =
      dynamic_cast<KR_MDI_Doc*>(l_pcTemplate->CreateDocument(wxEmptyString, wxDOC_NEW));
  if (!l_pcDoc) {
    KR_LOGERROR_(wxT("no new document of ") + l_pcTemplate->GetDescription());
    return nullptr;
  }
  l_pcDoc->OnNewDocument();
  KR_DS_Graph* l_pcGraph = l_pcDoc->InitGraph(l_pcTemplate->GetNetclass());
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView());
  if (!l_pcGraph || !l_pcView || !l_pcView->GetCanvas()) {
    KR_LOGERROR_(wxT("the new fault-tree document has no graph or no canvas"));
    // With the modified mark cleared, closing does not ask whether to save; in wxWidgets the
    // document goes away with its last view.
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    return nullptr;
  }
  l_pcDoc->ShowAll();
  // Set only on success, so a failed call leaves both pointers as they were.
  m_pcDoc = l_pcDoc;
  m_pcCanvas = l_pcView->GetCanvas();
  return l_pcGraph;
}

KR_DS_Node* KR_DS_FTreeCreater::NewNode(const wxString& p_sClass) {
  if (!m_pcDoc || !m_pcCanvas || !m_pcDoc->GetGraph()) return nullptr;
  KR_DS_Nodeclass* l_pcClass = m_pcDoc->GetGraph()->GetNodeclass(p_sClass);
  if (!l_pcClass) return nullptr;
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(m_pcCanvas->GetNetnumber());
  // New nodes all land on the same spot; spreading them out is left to the layout dialog at the
  // end.
  if (l_pcNode) l_pcNode->ShowOnCanvas(m_pcCanvas, false, 10, 10, 0);
  return l_pcNode;
}

bool KR_DS_FTreeCreater::drawEdge(KR_DS_Node* p_pcUpper, KR_DS_Node* p_pcLower,
                                  KR_Graphic* p_pcFrom) {
  if (!m_pcDoc) return false;
  const bool l_bMade = DrawEdge(m_pcDoc->GetGraph(), p_pcUpper, p_pcLower, p_pcFrom);
  RefreshFrame(m_pcDoc);
  return l_bMade;
}

bool KR_DS_FTreeCreater::DrawEdge(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcUpper,
                                  KR_DS_Node* p_pcLower, KR_Graphic* p_pcFrom) {
  if (!p_pcGraph || !p_pcUpper || !p_pcLower || p_pcGraph->GetEdgeclasses()->empty()) return false;
  if (p_pcUpper->GetGraphics()->empty() || p_pcLower->GetGraphics()->empty()) return false;
  KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclasses()->front();
  KR_Graphic* l_pcFrom = p_pcFrom ? p_pcFrom : p_pcLower->GetGraphics()->front();
  KR_Graphic* l_pcTo = p_pcUpper->GetGraphics()->front();
  KR_DS_Edge* l_pcEdge = nullptr;
  // The drag runs from the lower node to the upper one, which makes the input the edge's source
  // and the gate its target. The end is tried only if the class accepted the start, and a null
  // edge at either step means that it was refused.
  if (l_pcClass->OnStartElement(l_pcFrom, l_pcFrom->GetPosX(), l_pcFrom->GetPosY(), 0, 0))
    l_pcEdge = l_pcClass->OnEndElement(l_pcTo, l_pcTo->GetPosX(), l_pcTo->GetPosY(), 0, 0);
  // A drawing the class did not end must not stay open for the next edge.
  l_pcClass->SetStartShape(nullptr);
  return l_pcEdge != nullptr;
}

void KR_DS_FTreeCreater::CopyAttributes(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget) {
  if (!p_pcSource || !p_pcTarget || !p_pcSource->GetAttributes() || !p_pcTarget->GetAttributes())
    return;
  // Values are paired by position, not by name, and the shorter list ends the copying: with five
  // source and three target attributes the first three are copied.
  auto l_itTarget = p_pcTarget->GetAttributes()->begin();
  for (KR_DS_Attribute* l_pcAttr : *p_pcSource->GetAttributes()) {
    if (l_itTarget == p_pcTarget->GetAttributes()->end()) break;
    // The source's own values are taken as they are: no checks, no prompts, no joins of
    // namesakes that a user's edit would start.
    (*l_itTarget++)->SetValueString(l_pcAttr->GetValueString(), false);
  }
}

void KR_DS_FTreeCreater::RefreshFrame(KR_MDI_Doc* p_pcDoc) {
  if (p_pcDoc) p_pcDoc->Refresh();
}

void KR_DS_FTreeCreater::DoVisualization() {
  if (!m_pcDoc) return;
  auto* l_pcDialog = new KR_DLG_LayoutProperties(nullptr, m_pcDoc, wxT("Layout Properties"),
                                                 wxDEFAULT_DIALOG_STYLE);
  l_pcDialog->ShowModal();
  // wxWidgets windows are released with Destroy, not delete.
  l_pcDialog->Destroy();
  RefreshFrame(m_pcDoc);
}

std::map<wxString, wxString> KR_DS_FTreeCreater::GetAttributes() const {
  // These are Graphviz attribute names; "TB" ranks from top to bottom. Two significant digits are
  // enough to write 0.75 in full.
  return {{wxT("rankdir"), wxT("TB")},
          {wxT("nodesep"), wxString::Format(wxT("%.2G"), 0.75)},
          {wxT("ranksep"), wxString::Format(wxT("%.2G"), 0.75)}};
}
