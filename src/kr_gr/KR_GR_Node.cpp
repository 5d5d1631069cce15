/*
 * Connects a node's graphic with the edges at it: attaching, detaching, handing edges to another
 * node, and deleting. The shape's list of lines is the source for which edges belong to the node,
 * and GetEdges turns it into edge graphics on every call. Methods that loop while lines come off
 * therefore ask again after each step. Detaching an edge also works out the node's graphic state
 * anew from the edges that remain. Merging hands the edges one by one to the other graphic, which
 * re-points both the drawn edge and its data.
 */
#include "kr_gr/KR_GR_Node.h"

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "ogl/ogl.h"

KR_GR_Node::KR_GR_Node(KR_DS_Node* p_pcNode) : KR_Graphic(KR_GRAPHIC_NODE) {
  SetDataParent(p_pcNode);
}

// Returns a new list, so a caller can walk it while lines are being attached or detached. Lines
// with no edge graphic behind them are left out, and a node without a shape gives an empty list.
std::list<KR_GR_Edge*> KR_GR_Node::GetEdges() {
  std::list<KR_GR_Edge*> l_lEdges;
  wxShape* l_pcShape = GetPrimitive();
  if (!l_pcShape) return l_lEdges;
  KR_Core* l_pcCore = KR_Core::Instance();
  for (auto l_node = l_pcShape->GetLines().GetFirst(); l_node; l_node = l_node->GetNext()) {
    KR_Graphic* l_pcGraphic = l_pcCore->ResolveExtern(l_node->GetData());
    if (l_pcGraphic && l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
      l_lEdges.push_back(static_cast<KR_GR_Edge*>(l_pcGraphic));
  }
  return l_lEdges;
}

bool KR_GR_Node::ResetGraphicState() {
  if (!GetPrimitive()) return false;
  // A coarse node keeps its state whatever its edges are.
  if (GetGraphicState() == KR_STATE_COARSENODE) return true;
  // A border copy has no purpose without edges, so it is queued for deletion. Mask 0 is needed
  // here: a mask with bit 8 set would make AddToDeleteQueue refuse a node in this very state.
  if (GetGraphicState() == KR_STATE_COARSEBORDERDOWN && !HasUndeletedEdges())
    return AddToDeleteQueue(0);
  unsigned l_nUnion = 0;
  for (KR_GR_Edge* l_pcEdge : GetEdges()) {
    KR_Graphic* l_pcSource = l_pcEdge->GetSource();
    KR_Graphic* l_pcTarget = l_pcEdge->GetTarget();
    // An edge whose other end is itself a lower border copy says nothing about this node's state
    // and is left out of the union, in either direction.
    if (l_pcSource == this && l_pcTarget &&
        l_pcTarget->GetGraphicState() == KR_STATE_COARSEBORDERDOWN)
      continue;
    if (l_pcTarget == this && l_pcSource &&
        l_pcSource->GetGraphicState() == KR_STATE_COARSEBORDERDOWN)
      continue;
    l_nUnion |= l_pcEdge->GetGraphicState();
  }
  // The top border wins over the lower one: a single edge in that state is enough, whatever the
  // others are.
  if (l_nUnion & KR_STATE_COARSEBORDERTOP)
    SetGraphicState(KR_STATE_COARSEBORDERTOP);
  else if (l_nUnion & KR_STATE_COARSEBORDERDOWN)
    SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  else
    SetGraphicState(KR_STATE_NORMAL);
  return true;
}

// Sets this node as one end of the edge and hands the same edge back; null means it was not
// attached.
KR_Graphic* KR_GR_Node::AttachEdge(KR_Graphic* p_pcEdge, bool p_bAsSource) {
  KR_CHECK_POINTER(p_pcEdge, return nullptr);
  if (p_pcEdge->GetGraphicType() != KR_GRAPHIC_EDGE) {
    KR_LOGDEBUG_(p_bAsSource
                     ? wxT("KR_GR_Node::AddSourceEdge doesn't actually know how to connect two nodes!")
                     : wxT("KR_GR_Node::AddTargetEdge doesn't actually know how to connect two nodes!"));
    return nullptr;
  }
  auto* l_pcEdge = static_cast<KR_GR_Edge*>(p_pcEdge);
  p_bAsSource ? l_pcEdge->SetSource(this) : l_pcEdge->SetTarget(this);
  return p_pcEdge;
}

KR_Graphic* KR_GR_Node::AddSourceEdge(KR_Graphic* p_pcEdge, KR_Data* p_pcElement) {
  return AttachEdge(p_pcEdge, true);
}

KR_Graphic* KR_GR_Node::AddTargetEdge(KR_Graphic* p_pcEdge, KR_Data* p_pcElement) {
  return AttachEdge(p_pcEdge, false);
}

// A null edge counts as already detached and gives true, whereas a missing shape or data parent
// gives false. With p_bElement the edge is also taken out of the data node's list.
bool KR_GR_Node::DetachEdge(KR_Graphic* p_pcEdge, bool p_bElement, bool p_bAsSource) {
  KR_CHECK_POINTER(p_pcEdge, return true);
  KR_CHECK_POINTER(GetPrimitive(), return false);
  KR_CHECK_POINTER(p_pcEdge->GetPrimitive(), return false);
  KR_CHECK_POINTER(GetParent(), return false);
  if (auto* l_pcLine = wxDynamicCast(p_pcEdge->GetPrimitive(), wxLineShape))
    GetPrimitive()->RemoveLine(l_pcLine);
  // The line has to be off the shape before this call, because ResetGraphicState reads the
  // remaining edges from the shape and would otherwise still count the one leaving.
  if (!p_bElement) return ResetGraphicState();
  if (!ResetGraphicState()) return false;
  auto* l_pcEdge = static_cast<KR_DS_Edge*>(p_pcEdge->GetParent());
  return p_bAsSource ? GetParent()->RemoveSourceEdge(l_pcEdge)
                     : GetParent()->RemoveTargetEdge(l_pcEdge);
}

bool KR_GR_Node::RemoveSourceEdge(KR_Graphic* p_pcEdge, bool p_bElement) {
  return DetachEdge(p_pcEdge, p_bElement, true);
}

bool KR_GR_Node::RemoveTargetEdge(KR_Graphic* p_pcEdge, bool p_bElement) {
  return DetachEdge(p_pcEdge, p_bElement, false);
}

bool KR_GR_Node::ShowAttributeGraphic() {
  if (!GetParent()) return false;
  return static_cast<KR_DS_Node*>(GetParent())->ShowAttributeGraphic(this);
}

bool KR_GR_Node::AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) {
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(p_pcCanvas);
  KR_CHECK_POINTER(p_pcCanvas, return false);
  // A canvas showing another net is no error: there is nothing to draw there, so the answer is
  // true. The same holds below for a shape already on a canvas.
  if (l_pcCanvas->GetNetnumber() != GetNetnumber()) return true;
  KR_CHECK_POINTER(GetPrimitive(), return false);
  if (GetPrimitive()->GetCanvas()) return true;
  // A -1 in either coordinate keeps the present place: (-1, 50) moves nothing, not even
  // vertically.
  if (p_nX != -1 && p_nY != -1) SetPosXY(p_nX, p_nY);
  l_pcCanvas->AddShape(GetPrimitive());
  GetPrimitive()->Show(GetShow());
  ShowAttributeGraphic();
  return true;
}

bool KR_GR_Node::AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask) {
  if (!GetPrimitive() || !GetParent()) return false;
  if (GetDelete()) return true;
  // Bit 8 of the mask spares lower border copies: 255 contains it and is refused here, while 0 and
  // 256 do not and go on.
  if ((p_nMask & 8) && GetGraphicState() == KR_STATE_COARSEBORDERDOWN) return false;
  // Handling an edge detaches its line, so the first line is taken anew each time; a line
  // that stays attached (no edge graphic behind it) is passed over.
  std::list<KR_GR_Edge*> l_lSeen;
  // Each round handles one edge not seen before and ends the loop when there is none, so it
  // finishes even if an edge stays attached.
  for (;;) {
    KR_GR_Edge* l_pcNext = nullptr;
    for (KR_GR_Edge* l_pcEdge : GetEdges())
      if (std::find(l_lSeen.begin(), l_lSeen.end(), l_pcEdge) == l_lSeen.end()) {
        l_pcNext = l_pcEdge;
        break;
      }
    if (!l_pcNext) break;
    l_lSeen.push_back(l_pcNext);
    // Mask 256 leaves the edges out of the delete queue; they are merely released from both their
    // ends.
    if (p_nMask != 256) l_pcNext->AddAllToDeleteQueue(p_nMask);
    l_pcNext->ReleaseSource();
    l_pcNext->ReleaseTarget();
  }
  return KR_Graphic::AddToDeleteQueue(p_nMask);
}

// Edges already marked for deletion do not count, even though their lines may still hang on the
// shape.
bool KR_GR_Node::HasUndeletedEdges() {
  for (KR_GR_Edge* l_pcEdge : GetEdges())
    if (!l_pcEdge->GetDelete()) return true;
  return false;
}

bool KR_GR_Node::CloneBase(KR_Graphic* p_pcClone) {
  if (!p_pcClone) return false;
  if (auto* l_pcNode = dynamic_cast<KR_GR_Node*>(p_pcClone)) {
    l_pcNode->m_bFixedSize = m_bFixedSize;
    // The flag alone does not reach a shape that already exists, so the clone's shape is told as
    // well, for width and height alike.
    if (wxShape* l_pcShape = l_pcNode->GetPrimitive())
      l_pcShape->SetFixedSize(m_bFixedSize, m_bFixedSize);
  }
  return KR_Graphic::CloneBase(p_pcClone);
}

void KR_GR_Node::SetFixedSize(bool p_bFixed) {
  m_bFixedSize = p_bFixed;
  if (wxShape* l_pcShape = GetPrimitive()) l_pcShape->SetFixedSize(p_bFixed, p_bFixed);
}

// Split stands left of the && so that it is tried on every edge even after one has failed; the
// result is true only if all succeeded.
bool KR_GR_Node::SplitEdges(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(GetPrimitive(), return false);
  KR_CHECK_POINTER(GetParent(), return false);
  bool l_bOk = true;
  for (KR_GR_Edge* l_pcEdge : GetEdges())
    l_bOk = l_pcEdge->Split(GetParent(), this, p_pcNode) && l_bOk;
  return l_bOk;
}

// Makes this node the source or target of an edge in place of its old end, in the drawing and in
// the data.
bool KR_GR_Node::ConsumeEdge(KR_Graphic* p_pcEdge, bool p_bAsSource) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(GetParent(), return false);
  KR_CHECK_BOOL((p_pcEdge->GetGraphicType() == KR_GRAPHIC_EDGE), return false);
  auto* l_pcEdge = static_cast<KR_GR_Edge*>(p_pcEdge);
  auto* l_pcData = dynamic_cast<KR_DS_Edge*>(l_pcEdge->GetParent());
  KR_CHECK_POINTER(l_pcData, return false);
  KR_Data* l_pcOldEnd = p_bAsSource ? l_pcData->GetSource() : l_pcData->GetTarget();
  // When this graphic's node is already the edge's end, only the drawing changes hands and the
  // connection rule need not be asked. Otherwise just the new end is passed, with null for the one
  // that stays.
  if (GetParent() != l_pcOldEnd &&
      !(p_bAsSource ? l_pcData->CanConnectNodes(GetParent(), nullptr)
                    : l_pcData->CanConnectNodes(nullptr, GetParent())))
    return false;
  // An edge that runs into coarse nodes is re-pointed inside them too, level by level.
  KR_GR_Edge* l_pcLevel = l_pcEdge;
  // For an edge running from here into a coarse node, the edge's graphic in that subnet gets a
  // copy of this node as its source. If its far end there is coarse too, the next round goes one
  // net deeper; the first end that is not coarse stops the loop.
  for (;;) {
    KR_Graphic* l_pcFar = p_bAsSource ? l_pcLevel->GetTarget() : l_pcLevel->GetSource();
    if (!l_pcFar || l_pcFar->GetGraphicState() != KR_STATE_COARSENODE || !l_pcFar->GetParent() ||
        !l_pcFar->GetParent()->GetCoarse())
      break;
    unsigned l_nNet = l_pcFar->GetParent()->GetCoarse()->GetNetnumber();
    auto* l_pcInner = static_cast<KR_GR_Edge*>(l_pcData->GetGraphicInSubnet(l_nNet));
    KR_Graphic* l_pcCopy = GetParent()->AddGraphicInSubnet(l_nNet);
    if (!l_pcInner || !l_pcCopy) break;
    p_bAsSource ? l_pcInner->ReleaseSource() : l_pcInner->ReleaseTarget();
    l_pcCopy->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
    l_pcCopy->SetPosXY(GetPosX(), GetPosY());
    p_bAsSource ? l_pcInner->SetSource(l_pcCopy) : l_pcInner->SetTarget(l_pcCopy);
    l_pcInner->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
    l_pcLevel = l_pcInner;
  }
  // Read before the release, as it is needed further down to delete the old end's graphic.
  KR_Graphic* l_pcOldGraphic = p_bAsSource ? l_pcEdge->GetSource() : l_pcEdge->GetTarget();
  if (!(p_bAsSource ? l_pcEdge->ReleaseSource() : l_pcEdge->ReleaseTarget())) return false;
  p_bAsSource ? AddSourceEdge(l_pcEdge, GetParent()) : AddTargetEdge(l_pcEdge, GetParent());
  p_bAsSource ? GetParent()->AddSourceEdge(l_pcData) : GetParent()->AddTargetEdge(l_pcData);
  // A node left without any edge goes.
  auto* l_pcOldNode = dynamic_cast<KR_DS_Node*>(l_pcOldEnd);
  // The comparison with GetParent() protects the case of two graphics of one node: that node still
  // lives in this graphic and must not be removed.
  if (l_pcOldNode && l_pcOldNode != GetParent() && l_pcOldNode->GetSourceEdges()->empty() &&
      l_pcOldNode->GetTargetEdges()->empty() && l_pcOldGraphic) {
    l_pcOldGraphic->AddAllToDeleteQueue(255);
    l_pcOldNode->Remove();
  }
  return true;
}

bool KR_GR_Node::ConsumeSourceEdge(KR_Graphic* p_pcEdge) { return ConsumeEdge(p_pcEdge, true); }

bool KR_GR_Node::ConsumeTargetEdge(KR_Graphic* p_pcEdge) { return ConsumeEdge(p_pcEdge, false); }

bool KR_GR_Node::Merge(KR_Graphic* p_pcOther) {
  if (!p_pcOther || p_pcOther == this || !Equals(p_pcOther, 255)) return false;
  // The edges are fetched anew each round because a consumed edge leaves this shape.
  for (;;) {
    std::list<KR_GR_Edge*> l_lEdges = GetEdges();
    if (l_lEdges.empty()) break;
    KR_GR_Edge* l_pcEdge = l_lEdges.front();
    bool l_bOk = false;
    if (l_pcEdge->GetTarget() == this)
      l_bOk = p_pcOther->ConsumeTargetEdge(l_pcEdge);
    else if (l_pcEdge->GetSource() == this)
      l_bOk = p_pcOther->ConsumeSourceEdge(l_pcEdge);
    // This also ends the loop for an edge that has neither end here, which would otherwise be
    // picked again without end. The base class merges only once no edge is left.
    if (!l_bOk) return false;
  }
  return KR_Graphic::Merge(p_pcOther);
}
