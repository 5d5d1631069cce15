/*
 * Simplifies an open fault tree in place, by deleting gates through the view and drawing new gates
 * and edges through the net's classes. The Do methods take a list of nodes in which the position
 * tells the role, such as the surviving gate first or the shared event before its gates. Parents
 * and inputs are read from the edges, so they have to be collected before a gate is deleted.
 * Listed nodes may have gone in an earlier step, which is why Exists is asked before they are
 * used.
 */
#include "kr_gui/faulttree/KR_DS_FTreeReductionTransformer.h"

#include <algorithm>
#include <vector>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/faulttree/KR_DS_FTreeCreater.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

bool Contains(const std::list<KR_DS_Node*>& p_lNodes, const KR_DS_Node* p_pcNode) {
  return std::find(p_lNodes.begin(), p_lNodes.end(), p_pcNode) != p_lNodes.end();
}

bool IsLeaf(KR_DS_Node* p_pcNode) {
  const wxString l_sClass = p_pcNode->GetClassName();
  return l_sClass == wxT("Basic Event") || l_sClass == wxT("Undeveloped Event");
}

// A node without a drawing is taken to stand at (10, 10).
void PositionOf(KR_DS_Node* p_pcNode, double* p_pnX, double* p_pnY) {
  *p_pnX = *p_pnY = 10;
  if (!p_pcNode->GetGraphics()->empty()) p_pcNode->GetGraphics()->front()->GetPosXY(p_pnX, p_pnY);
}

}  // namespace

// Compares addresses and never looks into p_pcNode, so it can be asked about a node that has
// already been deleted. Null is in no graph.
bool KR_DS_FTreeReductionTransformer::IsInGraph(KR_DS_Graph* p_pcGraph, const KR_DS_Node* p_pcNode) {
  if (!p_pcGraph || !p_pcNode) return false;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (l_pcNode == p_pcNode) return true;
  return false;
}

KR_MDI_View* KR_DS_FTreeReductionTransformer::View() const {
  return m_pcDoc ? dynamic_cast<KR_MDI_View*>(m_pcDoc->GetFirstView()) : nullptr;
}

void KR_DS_FTreeReductionTransformer::RefreshFrame(KR_MDI_Doc* p_pcDoc) {
  if (p_pcDoc) p_pcDoc->Refresh();
}

// Gives the gate above, or null at the top. With several outgoing edges the first one that ends at
// a node decides, so for a shared event this is just one of its parents.
KR_DS_Node* KR_DS_FTreeReductionTransformer::FindTargetNode(KR_DS_Node* p_pcNode) {
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetSourceEdges())
    if (auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget())) return l_pcTarget;
  return nullptr;
}

// The result has one entry per edge, so a node joined twice appears twice. It is a list of its own
// and stays usable after the gate is deleted.
std::list<KR_DS_Node*> KR_DS_FTreeReductionTransformer::FindAllSourceNodes(KR_DS_Node* p_pcNode) {
  std::list<KR_DS_Node*> l_lInputs;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges())
    if (auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource()))
      l_lInputs.push_back(l_pcSource);
  return l_lInputs;
}

std::list<KR_DS_Node*> KR_DS_FTreeReductionTransformer::EliminateDuplicateNodes(
    const std::list<KR_DS_Node*>& p_lNodes) {
  std::list<KR_DS_Node*> l_lUnique;
  // The first occurrence stays and the order is kept: A, B, A, C becomes A, B, C.
  for (KR_DS_Node* l_pcNode : p_lNodes)
    if (!Contains(l_lUnique, l_pcNode)) l_lUnique.push_back(l_pcNode);
  return l_lUnique;
}

bool KR_DS_FTreeReductionTransformer::drawEdge(KR_DS_Node* p_pcTarget, KR_DS_Node* p_pcSource) {
  // DrawEdge refuses a null node, so the result of a failed search or creation may be passed on
  // here. The edge leaves from the source's first graphic.
  const bool l_bMade = KR_DS_FTreeCreater::DrawEdge(m_pcGraph, p_pcTarget, p_pcSource);
  RefreshFrame(m_pcDoc);
  return l_bMade;
}

void KR_DS_FTreeReductionTransformer::DeleteNode(KR_DS_Node* p_pcNode) {
  KR_MDI_View* l_pcView = View();
  if (!l_pcView || !Exists(p_pcNode)) return;
  // The view gets a copy, because the node's own list changes when its graphics are deleted.
  std::list<KR_Graphic*> l_lGraphics(p_pcNode->GetGraphics()->begin(),
                                     p_pcNode->GetGraphics()->end());
  l_pcView->DoDelete(&l_lGraphics);
}

KR_DS_Node* KR_DS_FTreeReductionTransformer::NewGate(const wxString& p_sClass, double p_nX,
                                                    double p_nY) {
  KR_MDI_View* l_pcView = View();
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sClass) : nullptr;
  if (!l_pcView || !l_pcView->GetCanvas() || !l_pcClass) return nullptr;
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(l_pcView->GetCanvas()->GetNetnumber());
  if (l_pcNode) l_pcNode->ShowOnCanvas(l_pcView->GetCanvas(), false, p_nX, p_nY, 0);
  return l_pcNode;
}

// Removes a drawing that lost its edge when a gate was deleted. Of three drawings with edges
// leaving from the first and third, the second goes. A node with a single drawing is skipped, so
// the node itself is never removed here.
void KR_DS_FTreeReductionTransformer::FindNodesWithoutEdges(const std::list<KR_DS_Node*>& p_lNodes) {
  KR_MDI_View* l_pcView = View();
  if (!l_pcView) return;
  for (KR_DS_Node* l_pcNode : p_lNodes) {
    if (!Exists(l_pcNode) || l_pcNode->GetGraphics()->size() < 2) continue;
    for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics()) {
      bool l_bConnected = false;
      for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges())
        for (KR_Graphic* l_pcLine : *l_pcEdge->GetGraphics()) {
          auto* l_pcEdgeGraphic = dynamic_cast<KR_GR_Edge*>(l_pcLine);
          // An edge belongs to the node as a whole; only its graphic tells from which of the
          // node's drawings it leaves.
          l_bConnected = l_bConnected || (l_pcEdgeGraphic && l_pcEdgeGraphic->GetSource() == l_pcGraphic);
        }
      if (l_bConnected) continue;
      std::list<KR_Graphic*> l_lGraphics{l_pcGraphic};
      l_pcView->DoDelete(&l_lGraphics);
      // The deletion changes the list being walked, so the loop must end here. One pass over a
      // node thus removes one drawing at most.
      break;
    }
  }
}

// Takes out gates that merely pass on one input and joins that input to the gate's parent. Only
// the first input is joined again, so the listed gates must have no more than one. Chains work
// too: for P over G1 over G2 over A, removing G1 gives P over G2, and removing G2 then gives P
// over A.
void KR_DS_FTreeReductionTransformer::DoEliminateUnneededNodes(const std::list<KR_DS_Node*>& p_lNodes) {
  for (KR_DS_Node* l_pcNode : p_lNodes) {
    // A gate without inputs would leave front() with nothing to return, and one without a parent
    // has nothing to join the input to.
    if (!Exists(l_pcNode) || l_pcNode->GetTargetEdges()->empty() ||
        l_pcNode->GetSourceEdges()->empty())
      continue;
    KR_DS_Node* l_pcParent = FindTargetNode(l_pcNode);
    KR_DS_Node* l_pcInput = FindAllSourceNodes(l_pcNode).front();
    if (View() && View()->GetCanvas()) View()->GetCanvas()->Modify(true);
    DeleteNode(l_pcNode);
    drawEdge(l_pcParent, l_pcInput);
  }
}

// Merges nested gates of one kind into the first of the list. With P over G2, G2 over G1 and A, G1
// over B, and the list G1, G2, the gate G2 goes, A moves to G1, and P is joined to G1, which then
// holds B and A.
void KR_DS_FTreeReductionTransformer::DoCombineIdenticalGates(const std::list<KR_DS_Node*>& p_lChain) {
  if (p_lChain.empty() || !Exists(p_lChain.front())) return;
  KR_DS_Node* l_pcSurvivor = p_lChain.front();
  std::list<KR_DS_Node*> l_lCollected;
  KR_DS_Node* l_pcOuterParent = nullptr;
  for (auto l_it = std::next(p_lChain.begin()); l_it != p_lChain.end(); ++l_it) {
    KR_DS_Node* l_pcGate = *l_it;
    if (!Exists(l_pcGate) || l_pcGate->GetTargetEdges()->empty()) continue;
    // The topmost gate that goes is the one whose parent lies outside the chain.
    KR_DS_Node* l_pcParent = FindTargetNode(l_pcGate);
    if (!l_pcOuterParent && l_pcParent && !Contains(p_lChain, l_pcParent)) l_pcOuterParent = l_pcParent;
    for (KR_DS_Node* l_pcInput : FindAllSourceNodes(l_pcGate))
      if (l_pcInput != l_pcSurvivor) l_lCollected.push_back(l_pcInput);
    DeleteNode(l_pcGate);
  }
  // Collected inputs may be gates of the chain that are deleted by now; comparing them with the
  // list by address leaves them out without touching them.
  for (KR_DS_Node* l_pcInput : l_lCollected)
    if (!Contains(p_lChain, l_pcInput)) drawEdge(l_pcSurvivor, l_pcInput);
  // The survivor needs a new parent only if its own was among the deleted gates; a survivor at the
  // top of the chain keeps its edge.
  if (l_pcSurvivor->GetSourceEdges()->empty() && Exists(l_pcOuterParent))
    drawEdge(l_pcOuterParent, l_pcSurvivor);
}

// The list holds an OR gate followed by its AND gates. AND(A, B), AND(A, C) and AND(B, C) under
// the OR become one gate with M = 2, the inputs of one AND, and N = 3, the distinct events.
void KR_DS_FTreeReductionTransformer::DoCombineToMofNGate(const std::list<KR_DS_Node*>& p_lNodes) {
  // The class is looked up before anything is deleted, so a net without M-OF-N gates stays
  // unchanged.
  if (p_lNodes.size() < 2 || !Exists(p_lNodes.front()) || !m_pcGraph->GetNodeclass(wxT("M-OF-N")))
    return;
  KR_DS_Node* l_pcOr = p_lNodes.front();
  double l_nX = 0, l_nY = 0;
  PositionOf(l_pcOr, &l_nX, &l_nY);
  KR_DS_Node* l_pcParent = FindTargetNode(l_pcOr);
  DeleteNode(l_pcOr);
  KR_DS_Node* l_pcGate = NewGate(wxT("M-OF-N"), l_nX, l_nY);
  if (!l_pcGate) return;
  if (l_pcParent) drawEdge(l_pcParent, l_pcGate);
  std::list<KR_DS_Node*> l_lEvents;
  size_t l_nM = 0;
  for (auto l_it = std::next(p_lNodes.begin()); l_it != p_lNodes.end(); ++l_it) {
    KR_DS_Node* l_pcAnd = *l_it;
    if (!Exists(l_pcAnd) || l_pcAnd->GetTargetEdges()->empty()) continue;
    // The last AND visited sets M, so the AND gates must all have the same number of inputs.
    l_nM = l_pcAnd->GetTargetEdges()->size();
    for (KR_DS_Node* l_pcInput : FindAllSourceNodes(l_pcAnd))
      if (IsLeaf(l_pcInput)) l_lEvents.push_back(l_pcInput);
    DeleteNode(l_pcAnd);
  }
  l_lEvents = EliminateDuplicateNodes(l_lEvents);
  // N before any input edge: the class admits no more than N inputs.
  if (KR_DS_Attribute* l_pcN = l_pcGate->GetAttribute(wxT("N")))
    l_pcN->SetValueString(wxString::Format(wxT("%ld"), long(l_lEvents.size())), true);
  if (KR_DS_Attribute* l_pcM = l_pcGate->GetAttribute(wxT("M")))
    l_pcM->SetValueString(wxString::Format(wxT("%ld"), long(l_nM)), true);
  for (KR_DS_Node* l_pcEvent : l_lEvents) drawEdge(l_pcGate, l_pcEvent);
  // An event used by several AND gates may have had a drawing for each, but only its first one is
  // joined to the new gate.
  FindNodesWithoutEdges(l_lEvents);
}

// Factors out a shared event by the distributive law: OR(AND(E, A), AND(E, B)) becomes AND(E,
// OR(A, B)), and likewise with AND and OR exchanged. The list holds the event, the upper gate and
// at least two lower gates, hence the minimum of four.
void KR_DS_FTreeReductionTransformer::DoRelocateMultipleInputs(const std::list<KR_DS_Node*>& p_lNodes) {
  if (p_lNodes.size() < 4) return;
  auto l_it = p_lNodes.begin();
  KR_DS_Node* l_pcEvent = *l_it++;
  KR_DS_Node* l_pcUpper = *l_it++;
  if (!Exists(l_pcEvent) || !Exists(l_pcUpper)) return;
  const std::list<KR_DS_Node*> l_lLower(l_it, p_lNodes.end());
  const wxString l_sUpper = l_pcUpper->GetClassName() == wxT("AND") ? wxT("AND") : wxT("OR");
  const wxString l_sLower = l_sUpper == wxT("AND") ? wxT("OR") : wxT("AND");
  double l_nEventX = 0, l_nEventY = 0, l_nUpperX = 0, l_nUpperY = 0;
  PositionOf(l_pcEvent, &l_nEventX, &l_nEventY);
  PositionOf(l_pcUpper, &l_nUpperX, &l_nUpperY);

  KR_DS_Node* l_pcTop = NewGate(l_sLower, l_nUpperX, l_nUpperY - 30.0);
  // Up to here nothing has been deleted, so a refused gate leaves the tree as it was.
  if (!l_pcTop) return;
  // With no more inputs than there are lower gates, the upper gate holds nothing else and is
  // replaced. An upper gate with three inputs over two lower gates stays, and the new gate becomes
  // one of its inputs.
  if (l_pcUpper->GetTargetEdges()->size() <= l_lLower.size()) {
    KR_DS_Node* l_pcParent = FindTargetNode(l_pcUpper);
    DeleteNode(l_pcUpper);
    if (l_pcParent) drawEdge(l_pcParent, l_pcTop);
  } else {
    drawEdge(l_pcUpper, l_pcTop);
  }
  // What each lower gate holds besides the shared event.
  std::vector<std::list<KR_DS_Node*>> l_vRests;
  std::list<KR_DS_Node*> l_lTouched{l_pcEvent};
  bool l_bEmptyRest = false;
  for (KR_DS_Node* l_pcGate : l_lLower) {
    if (!Exists(l_pcGate)) continue;
    std::list<KR_DS_Node*> l_lRest;
    for (KR_DS_Node* l_pcInput : FindAllSourceNodes(l_pcGate))
      if (l_pcInput != l_pcEvent) l_lRest.push_back(l_pcInput);
    l_bEmptyRest = l_bEmptyRest || l_lRest.empty();
    l_lTouched.insert(l_lTouched.end(), l_lRest.begin(), l_lRest.end());
    l_vRests.push_back(l_lRest);
    DeleteNode(l_pcGate);
  }
  drawEdge(l_pcTop, l_pcEvent);
  // A lower gate that held the shared event alone makes the whole place the event itself.
  if (!l_bEmptyRest) {
    KR_DS_Node* l_pcBottom = NewGate(l_sUpper, l_nEventX + 10.0, l_nEventY - 20.0);
    if (l_pcBottom) {
      drawEdge(l_pcTop, l_pcBottom);
      double l_nOffset = 0;
      for (const auto& l_rRest : l_vRests) {
        // A single remaining input hangs directly on the bottom gate, while several need a gate of
        // the lower kind: AND(E, A, B) and AND(E, C) leave OR(AND(A, B), C).
        if (l_rRest.size() == 1) {
          drawEdge(l_pcBottom, l_rRest.front());
          continue;
        }
        // Shifts each group gate by a further 20 so that they do not cover one another: the first
        // stands 30 to the right of the event, the second 50.
        l_nOffset += 20.0;
        KR_DS_Node* l_pcGroup = NewGate(l_sLower, l_nEventX + 10.0 + l_nOffset, l_nEventY - 10.0);
        if (!l_pcGroup) continue;
        drawEdge(l_pcBottom, l_pcGroup);
        for (KR_DS_Node* l_pcInput : l_rRest) drawEdge(l_pcGroup, l_pcInput);
      }
    }
  }
  FindNodesWithoutEdges(l_lTouched);
}
