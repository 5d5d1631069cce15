// KR_MDI_View: folding a selection into a coarse node and flattening coarse nodes again.
// Neither goes through the command history: both rebuild the subnet structure of the graph.
#include <wx/dcclient.h>

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ChoseCoarse.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

namespace {
// The class of the nodes a coarse node stands for; empty for any other node.
wxString CoarseClassOf(KR_Data* p_pcElement) {
  // The type test comes first, so GetCoarse() is only asked of nodes; the null test before it lets
  // callers pass a graphic's parent unchecked.
  if (!p_pcElement || p_pcElement->GetElementType() != KR_ELEMENT_NODE || !p_pcElement->GetCoarse())
    return wxString();
  return p_pcElement->GetCoarse()->GetNodeclassName();
}

// The node classes whose nodes hold subnets, by name; the user picks one. Empty when there is
// none or the choice is cancelled.
wxString ChooseCoarseClass(KR_DS_Graph* p_pcGraph) {
  KR_DLG_ChoseCoarse l_cDialog(nullptr, wxT("Coarse Elements"));
  // The short circuit matters: when SetChoices fails there is nothing to pick, and the dialog is
  // never shown.
  if (!l_cDialog.SetChoices(p_pcGraph) || l_cDialog.ShowModal() != wxID_OK) return wxString();
  return l_cDialog.GetChosenClass();
}

// Takes the graphic and its attribute graphics off the canvas.
void RemoveFromCanvas(KR_Graphic* p_pcGraphic) {
  p_pcGraphic->RemoveFromCanvas();
  // Recurses, so attributes of attributes are taken off too. The graphics themselves stay
  // allocated.
  for (KR_Graphic* l_pcChild : *p_pcGraphic->GetGraphicChildren()) RemoveFromCanvas(l_pcChild);
}

// The error box of a refused fold.
bool Refuse(const wxString& p_sDebug, const wxString& p_sMessage) {
  KR_LOGDEBUG_(p_sDebug);
  KR_MESSAGEBOX(p_sMessage + wxT("\nCoarse will be aborted!"), wxT("Error"), wxOK);
  return false;
}
}  // namespace

// Works from the selection state of the shapes on the canvas, not from the list passed in, so the
// caller must select the nodes first. An edge counts only if both its ends are selected. Results
// are appended, and whatever the list already holds is kept.
bool KR_MDI_View::FindConnectedEdges(std::list<KR_Graphic*>* p_plGraphics) {
  wxDiagram* l_pcDiagram = m_pcCanvas ? m_pcCanvas->GetDiagram() : nullptr;
  if (!p_plGraphics || !GetDocument() || !l_pcDiagram) return false;
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    auto* l_pcLine = dynamic_cast<wxLineShape*>(l_node->GetData());
    if (!l_pcLine || !l_pcLine->GetFrom() || !l_pcLine->GetTo()) continue;
    if (!l_pcLine->GetFrom()->Selected() || !l_pcLine->GetTo()->Selected()) continue;
    if (KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcLine))
      p_plGraphics->push_back(l_pcGraphic);
  }
  return true;
}

// Reduces the selection to its nodes, adds the edges running between them and hands both to
// DoCoarse. Edges the user selected directly are dropped at first and return only if both their
// ends are among the nodes.
void KR_MDI_View::OnCoarse(wxCommandEvent&) {
  std::list<wxShape*> l_lShapes;
  FindSelectedShapes(l_lShapes);
  std::list<KR_Graphic*> l_lNodes;
  for (wxShape* l_pcShape : l_lShapes) {
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcShape);
    if (l_pcGraphic && l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE)
      l_lNodes.push_back(l_pcGraphic);
  }
  SelectAll(false);
  if (!m_pcCanvas) return;
  KR_MDI_SelectionBox l_cBox;
  {
    wxClientDC l_cDC(m_pcCanvas);
    m_pcCanvas->PrepareDC(l_cDC);
    for (KR_Graphic* l_pcGraphic : l_lNodes) {
      l_pcGraphic->GetPrimitive()->Select(true, &l_cDC);
      double l_nX1 = 0, l_nY1 = 0, l_nX2 = 0, l_nY2 = 0;
      l_pcGraphic->GetBoundingBox(&l_nX1, &l_nY1, &l_nX2, &l_nY2);
      l_cBox.Add(l_nX1, l_nY1, l_nX2, l_nY2);
    }
    std::list<KR_Graphic*> l_lEdges;
    // Has to follow the loop above, because the search looks for lines whose ends are selected.
    // The edges come after the box is complete, so they do not shift its centre.
    FindConnectedEdges(&l_lEdges);
    for (KR_Graphic* l_pcEdge : l_lEdges) {
      l_lNodes.push_back(l_pcEdge);
      if (wxShape* l_pcShape = l_pcEdge->GetPrimitive()) l_pcShape->Select(true, &l_cDC);
    }
  }
  m_pcCanvas->Refresh(true);
  // With no node selected nothing was added to the box, and there is no position for a coarse
  // node.
  if (l_cBox.IsEmpty()) return;
  // The empty class name makes DoCoarse ask the user for one.
  DoCoarse(&l_lNodes, l_cBox.GetCenterX(), l_cBox.GetCenterY(), wxString());
}

// Creates the coarse node first, checks the fold against it and only then moves the graphics into
// its subnet. Until the check has passed, each failure after creation goes through the discard
// lambda, so a refused fold leaves the selected graphics where they were.
bool KR_MDI_View::DoCoarse(std::list<KR_Graphic*>* p_plGraphics, double p_nX, double p_nY,
                           const wxString& p_sNodeclass) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!p_plGraphics || p_plGraphics->empty() || !GetDocument() || !l_pcGraph || !m_pcCanvas)
    return false;
  // The class is settled before anything is created, so a cancelled dialog leaves nothing to undo.
  wxString l_sClass = p_sNodeclass.IsEmpty() ? ChooseCoarseClass(l_pcGraph) : p_sNodeclass;
  if (l_sClass.IsEmpty()) return false;
  KR_DS_Nodeclass* l_pcClass = l_pcGraph->GetNodeclass(l_sClass);
  if (!l_pcClass) return false;
  KR_DS_Node* l_pcCoarse = l_pcClass->NewElement(m_nNetnumber);
  if (!l_pcCoarse) return false;
  // Undoes the creation: shapes leave the canvas, then the graphics are removed, then the node is
  // taken out and deleted. The node is gone afterwards, so every use is followed by a return.
  auto l_fnDiscard = [l_pcCoarse]() {
    // Freed graphics would leave their shapes drawn on the canvas.
    for (KR_Graphic* l_pcGraphic : *l_pcCoarse->GetGraphics()) RemoveFromCanvas(l_pcGraphic);
    l_pcCoarse->RemoveAllGraphics(true);
    l_pcCoarse->Remove();
    delete l_pcCoarse;
  };
  if (!l_pcCoarse->GetCoarse()) {
    l_fnDiscard();
    return false;
  }
  // The node must be shown before the fold, since its first graphic is what the folded graphics
  // are attached to.
  l_pcCoarse->ShowOnCanvas(m_pcCanvas, true, p_nX, p_nY, 0);
  KR_Graphic* l_pcCoarseGraphic =
      l_pcCoarse->GetGraphics()->empty() ? nullptr : l_pcCoarse->GetGraphics()->front();
  if (!l_pcCoarseGraphic || !CheckCoarseConsistency(p_plGraphics, l_pcCoarse)) {
    l_fnDiscard();
    m_pcCanvas->Refresh(true);
    return false;
  }
  SelectAll(false);
  unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
  // Each graphic gets the whole list as well as the subnet number, so it can be handled with
  // regard to what else is being folded.
  for (KR_Graphic* l_pcGraphic : *p_plGraphics)
    l_pcGraphic->Coarse(l_nSubnet, l_pcCoarseGraphic, p_plGraphics);
  if (wxShape* l_pcShape = l_pcCoarseGraphic->GetPrimitive()) m_pcCanvas->MoveShape(l_pcShape, 0, 0);
  // Queued elements are removed only after the loop, so that no graphic is freed while the list is
  // still being walked.
  KR_Core::Instance()->RemoveQueuedElements(false);
  l_pcGraph->ResetCoarseTree();
  if (KR_MDI_Doc* l_pcDoc = GetNetDocument()) l_pcDoc->Modify(true);
  m_pcCanvas->Refresh(true);
  return true;
}

// Looks at the edges that cross the border of the selection, in both directions. A coarse node on
// the far side refuses the fold; a far node of the coarse node's own class leaves the decision to
// the user.
bool KR_MDI_View::CheckCoarseConsistency(std::list<KR_Graphic*>* p_plGraphics,
                                         KR_DS_Node* p_pcCoarse) {
  if (!p_plGraphics || !p_pcCoarse) return false;
  const wxString l_sCoarseClass = CoarseClassOf(p_pcCoarse);
  // A single coarse node may be folded again only into a coarse node of the same class.
  if (p_plGraphics->size() == 1) {
    KR_Data* l_pcOnly = p_plGraphics->front()->GetParent();
    if (l_pcOnly && l_pcOnly->GetCoarse() && CoarseClassOf(l_pcOnly) != l_sCoarseClass)
      return Refuse(wxT("Error: You selected the wrong coarse type, which is not allowed!!"),
                    wxT("Error: You selected the wrong coarse type!!"));
  }
  auto l_fnListed = [p_plGraphics](KR_Graphic* p_pcGraphic) {
    return std::find(p_plGraphics->begin(), p_plGraphics->end(), p_pcGraphic) !=
           p_plGraphics->end();
  };
  // One border edge: false when the fold must stop.
  auto l_fnBorder = [&](KR_DS_Edge* p_pcEdge, bool p_bLeaving) {
    auto* l_pcEdgeGraphic = dynamic_cast<KR_GR_Edge*>(p_pcEdge->GetGraphicInSubnet(m_nNetnumber));
    // An edge not drawn in this view's subnet has no bearing on the fold.
    if (!l_pcEdgeGraphic) return true;
    KR_Graphic* l_pcFar = p_bLeaving ? l_pcEdgeGraphic->GetTarget() : l_pcEdgeGraphic->GetSource();
    // The far end is being folded too, so this edge is internal and not a border edge.
    if (l_fnListed(l_pcFar)) return true;
    KR_Data* l_pcFarNode = p_bLeaving ? p_pcEdge->GetTarget() : p_pcEdge->GetSource();
    if (l_pcFar && l_pcFar->GetParent() && l_pcFar->GetParent()->GetCoarse())
      return Refuse(wxT("Error: Border node is coarse node!!"),
                    wxT("Error: Border node is coarse node!!"));
    // The question is put per edge, not per node: two edges to the same border node ask twice, and
    // the first answer other than yes ends the check.
    if (l_pcFarNode && l_pcFarNode->GetClassName() == l_sCoarseClass) {
      KR_LOGDEBUG_(p_bLeaving
                       ? wxT("Attention: Border node and coarse node are from the same type!!")
                       : wxT("Attention: Border node and coarse node are from the same type"));
      return KR_MESSAGEBOX(wxT("Attention: Border node and coarse node are from the same type!!\n"
                               "Do you really want to continue?"),
                           wxT("Attention"), wxYES_NO) == wxYES;
    }
    return true;
  };
  for (KR_Graphic* l_pcGraphic : *p_plGraphics) {
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    // Edges in the list are skipped, as they are reached through their nodes. This test also
    // justifies the static_cast below.
    if (!l_pcElement || l_pcElement->GetElementType() != KR_ELEMENT_NODE) continue;
    auto* l_pcNode = static_cast<KR_DS_Node*>(l_pcElement);
    // Copies: answering a question runs the event loop.
    KR_EdgeList l_lLeaving = *l_pcNode->GetSourceEdges();
    for (KR_DS_Edge* l_pcEdge : l_lLeaving)
      if (!l_fnBorder(l_pcEdge, true)) return false;
    KR_EdgeList l_lEntering = *l_pcNode->GetTargetEdges();
    for (KR_DS_Edge* l_pcEdge : l_lEntering)
      if (!l_fnBorder(l_pcEdge, false)) return false;
  }
  return true;
}

void KR_MDI_View::OnFlatten(wxCommandEvent&) {
  std::list<wxShape*> l_lShapes;
  FindSelectedShapes(l_lShapes);
  std::list<KR_Graphic*> l_lCoarse;
  for (wxShape* l_pcShape : l_lShapes) {
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcShape);
    // Only graphics in the coarse node state can be flattened; the rest of the selection is
    // dropped without a message.
    if (l_pcGraphic && l_pcGraphic->GetGraphicState() == KR_STATE_COARSENODE)
      l_lCoarse.push_back(l_pcGraphic);
  }
  SelectAll(false);
  if (!m_pcCanvas) return;
  {
    wxClientDC l_cDC(m_pcCanvas);
    m_pcCanvas->PrepareDC(l_cDC);
    for (KR_Graphic* l_pcGraphic : l_lCoarse) l_pcGraphic->GetPrimitive()->Select(true, &l_cDC);
  }
  m_pcCanvas->Refresh(true);
  DoFlatten(&l_lCoarse);
}

// Asks for confirmation, flattens the nodes one by one and puts the graphics that come out on the
// canvas. The closing steps run after a failure too, because earlier nodes may already have been
// flattened.
bool KR_MDI_View::DoFlatten(std::list<KR_Graphic*>* p_plGraphics) {
  if (!p_plGraphics || p_plGraphics->empty()) return false;
  if (KR_MESSAGEBOX(wxT("Do you really want to flatten the selected nodes?"), wxT("Flatten"),
                    wxYES_NO | wxICON_QUESTION) != wxYES)
    return false;
  KR_GraphicList l_lResult;
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : *p_plGraphics) {
    // A node is queued for deletion only once its content has been flattened. If the second of
    // three fails, the first stays flattened and queued, the third is not touched, and the result
    // is false.
    l_bOk = l_pcGraphic->Flatten(m_nNetnumber, &l_lResult);
    if (l_bOk) l_bOk = l_pcGraphic->AddToDeleteQueue(255);
    if (!l_bOk) break;
  }
  if (m_pcCanvas) {
    wxClientDC l_cDC(m_pcCanvas);
    m_pcCanvas->PrepareDC(l_cDC);
    for (KR_Graphic* l_pcGraphic : l_lResult) {
      l_pcGraphic->AddToCanvas(m_pcCanvas, -1, -1, 0);
      wxShape* l_pcShape = l_pcGraphic->GetPrimitive();
      if (!l_pcShape) continue;
      // Attribute graphics are put on the canvas but not selected; nodes and edges end up
      // selected.
      if (l_pcGraphic->GetGraphicType() != KR_GRAPHIC_ATTRIBUTE && !l_pcShape->Selected())
        l_pcShape->Select(true, &l_cDC);
      if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE) m_pcCanvas->MoveShape(l_pcShape, 0, 0);
    }
  }
  // The call stands left of the && so that the queue is emptied even when l_bOk is already false.
  l_bOk = KR_Core::Instance()->RemoveQueuedElements(false) && l_bOk;
  if (KR_DS_Graph* l_pcGraph = GetGraph()) l_pcGraph->ResetCoarseTree();
  if (KR_MDI_Doc* l_pcDoc = GetNetDocument()) l_pcDoc->Modify(true);
  if (m_pcCanvas) m_pcCanvas->Refresh(true);
  return l_bOk;
}

void KR_MDI_View::OnActivateView(bool p_bActivate, wxView* p_pcActivated, wxView*) {
  // The toolkit names this view as both the activated and the deactivated one.
  if (!p_bActivate || p_pcActivated != this) return;
  KR_DS_Graph* l_pcGraph = GetGraph();
  KR_WDG_CoarseTreectrl* l_pcTree = l_pcGraph ? l_pcGraph->CreateCoarseTree() : nullptr;
  // For a document of another type the cast gives null, and the tree is told so instead of keeping
  // its previous document.
  if (l_pcTree) l_pcTree->SetCurrentDoc(dynamic_cast<KR_MDI_CoarseDoc*>(GetDocument()), false);
}
