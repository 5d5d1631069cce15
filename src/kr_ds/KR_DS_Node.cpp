/*
 * Keeps a node and its edges consistent while nodes are connected, merged, split, copied and drawn
 * several times. An edge points to its end nodes and each node lists its edges, so attaching and
 * detaching change both sides together; a coarse node passes new edges on to its coarse link
 * instead. Merging moves the other node's edges over one at a time through the same detach and
 * attach steps. Splitting goes the other way: a clone without graphics takes over a graphic, its
 * edges and the graphics coupled to it. Duplicate and Merge apply the idea to the graphics of one
 * logical node.
 */
#include "kr_ds/KR_DS_Node.h"

#include <algorithm>
#include <memory>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "ogl/ogl.h"

KR_DS_Node::KR_DS_Node(KR_DS_Nodeclass* p_pcClass, unsigned p_nNet)
    : KR_DS_Element(KR_ELEMENT_NODE, p_nNet), m_pcNodeclass(p_pcClass) {}

KR_DS_Node::~KR_DS_Node() {
  // The edges' own end pointers are not reset here. Remove() does that, so it has to run first for
  // a node whose edges live on.
  m_lSourceEdges.clear();
  m_lTargetEdges.clear();
}

bool KR_DS_Node::Equals(KR_Data* p_pcOther) {
  if (!p_pcOther || p_pcOther->GetElementType() != KR_ELEMENT_NODE) return false;
  auto* l_pcOther = static_cast<KR_DS_Node*>(p_pcOther);
  // A node without a class equals nothing, not even itself.
  if (!m_pcNodeclass || !l_pcOther->m_pcNodeclass) return false;
  return m_pcNodeclass->GetName() == l_pcOther->m_pcNodeclass->GetName();
}

KR_Graphic* KR_DS_Node::NewGraphicInSubnet(unsigned p_nNet) {
  KR_Graphic* l_pcOwn = KR_Data::NewGraphicInSubnet(p_nNet);
  KR_CHECK_POINTER(l_pcOwn, return nullptr);
  AdoptAttributeGraphics(l_pcOwn, p_nNet, true);
  return l_pcOwn;
}

bool KR_DS_Node::AddDialogAttributes(KR_DialogAttributeMap* p_ptmAttributes) {
  KR_LOGDEBUG_(wxString::Format(wxT("Node %p with "), static_cast<void*>(this)) +
               wxString::Format(wxT("%d"), int(m_lSourceEdges.size())) + wxT(" Source and ") +
               wxString::Format(wxT("%d"), int(m_lTargetEdges.size())) + wxT(" Target edges."));
  return KR_DS_Element::AddDialogAttributes(p_ptmAttributes);
}

bool KR_DS_Node::Remove() {
  // Each call takes the front edge out of the list, which is what ends the loops; an iterator
  // would be invalidated by the erase. The call stands before the && so that it still runs after
  // an earlier failure.
  bool l_bOk = true;
  while (!m_lSourceEdges.empty()) l_bOk = RemoveSourceEdge(m_lSourceEdges.front()) && l_bOk;
  while (!m_lTargetEdges.empty()) l_bOk = RemoveTargetEdge(m_lTargetEdges.front()) && l_bOk;
  if (m_pcNodeclass) l_bOk = m_pcNodeclass->RemoveElement(this) && l_bOk;
  return l_bOk;
}

wxString KR_DS_Node::GetClassName() {
  return m_pcNodeclass ? m_pcNodeclass->GetName() : wxString();
}

KR_ElementClass* KR_DS_Node::GetClassObject() { return m_pcNodeclass; }

KR_DS_Nodeclass* KR_DS_Node::SetNodeclass(KR_DS_Nodeclass* p_pcClass) {
  m_pcNodeclass = p_pcClass;
  // The coarse link hears of every class change made here, including one to null.
  if (GetCoarse()) GetCoarse()->ChangedClass(p_pcClass);
  return m_pcNodeclass;
}

// The copy is held until it is given back: memory running out while its parts are copied
// frees it.
KR_DS_Node* KR_DS_Node::Clone(bool p_bWithGraphics) {
  std::unique_ptr<KR_DS_Node> l_pcNew(new KR_DS_Node(m_pcNodeclass, GetNetnumber()));
  CloneAttributesInto(l_pcNew.get(), p_bWithGraphics);
  l_pcNew->SetLogical(GetLogical());
  // When the coarse link yields no clone, the copy simply has no coarse link and is still
  // returned.
  if (GetCoarse())
    if (KR_DS_Coarse* l_pcCoarse = GetCoarse()->Clone()) l_pcNew->SetCoarse(l_pcCoarse);
  if (!p_bWithGraphics) return l_pcNew.release();
  // The copy is released before the call, so from here on the unique_ptr no longer guards it.
  return static_cast<KR_DS_Node*>(
      CloneGraphicsInto(l_pcNew.release(), KR_GRAPHIC_NODE,
                        wxT("Wrong type for the graphic associated in KR_DS_Node")));
}

// ---------------------------------------------------------------------------------------------
// edges

KR_Data* KR_DS_Node::AttachEdge(KR_DS_Edge* p_pcEdge, bool p_bAsSource) {
  // A coarse node leaves its own two lists untouched: the coarse link decides which inner node
  // takes the edge, and its answer is returned as it is.
  if (GetCoarse())
    return p_bAsSource ? GetCoarse()->AddSourceEdge(p_pcEdge) : GetCoarse()->AddTargetEdge(p_pcEdge);
  KR_EdgeList& l_lEdges = p_bAsSource ? m_lSourceEdges : m_lTargetEdges;
  // The end of an edge opposite to this node: the target for a leaving edge, the source for an
  // entering one.
  auto l_fFar = [p_bAsSource](KR_DS_Edge* p_pcOf) {
    return p_bAsSource ? p_pcOf->GetTarget() : p_pcOf->GetSource();
  };
  // A parallel edge of the same class towards a logical node merges into the first one.
  KR_Data* l_pcFar = l_fFar(p_pcEdge);
  if (l_pcFar && l_pcFar->GetLogical()) {
    for (KR_DS_Edge* l_pcEdge : l_lEdges) {
      if (l_pcEdge == p_pcEdge || l_pcEdge->GetEdgeclass() != p_pcEdge->GetEdgeclass() ||
          l_fFar(l_pcEdge) != l_pcFar)
        continue;
      // Example: this node already has an edge to logical node L, and a second edge of the same
      // class to L is attached. The first edge takes over the second's data, and the second is
      // neither listed here nor given this node as its end. The caller still holds it; MoveEdges
      // deletes it when it is marked absorbed.
      l_pcEdge->MergeData(p_pcEdge);
      return this;
    }
  }
  // A listed edge names this node as its end, so only an edge that does may be listed
  // already: the others are appended without a search (a node of many edges would make
  // connecting them quadratic). An edge kept for undo names its end without being listed.
  const bool l_bNamesThis = (p_bAsSource ? p_pcEdge->GetSource() : p_pcEdge->GetTarget()) == this;
  if (!l_bNamesThis || std::find(l_lEdges.begin(), l_lEdges.end(), p_pcEdge) == l_lEdges.end())
    l_lEdges.push_back(p_pcEdge);
  // The end is set only now, because the test above has to see the end that the edge had before
  // the call.
  p_bAsSource ? p_pcEdge->SetSource(this) : p_pcEdge->SetTarget(this);
  return this;
}

KR_Data* KR_DS_Node::AddSourceEdge(KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(p_pcEdge, return nullptr);
  return AttachEdge(p_pcEdge, true);
}

KR_Data* KR_DS_Node::AddTargetEdge(KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(p_pcEdge, return nullptr);
  return AttachEdge(p_pcEdge, false);
}

bool KR_DS_Node::RemoveSourceEdge(KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  // The end is cleared without looking whether the edge is listed here, so call this only on the
  // node that is the edge's source. The edge itself is not deleted.
  p_pcEdge->SetSource(nullptr);
  m_lSourceEdges.remove(p_pcEdge);
  return true;
}

bool KR_DS_Node::RemoveTargetEdge(KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  // As for the source, the end is cleared even if this node does not list the edge.
  p_pcEdge->SetTarget(nullptr);
  m_lTargetEdges.remove(p_pcEdge);
  return true;
}

namespace {
// An edge that an equal logical edge absorbed has left its class and holds no graphics;
// nothing refers to it any more.
void DeleteIfAbsorbed(KR_DS_Edge* p_pcEdge) {
  if (p_pcEdge->GetAbsorbed()) delete p_pcEdge;
}
}  // namespace

bool KR_DS_Node::MoveEdges(KR_DS_Node* p_pcNode, bool p_bAsSource) {
  // Moving the edges to this very node would never end.
  if (p_pcNode == this) return false;
  KR_EdgeList& l_lEdges = p_bAsSource ? m_lSourceEdges : m_lTargetEdges;
  bool l_bOk = true;
  // Every turn detaches the front edge, so the list shrinks even when the other node refuses it;
  // such an edge stays without that end and the result becomes false.
  while (!l_lEdges.empty()) {
    KR_DS_Edge* l_pcEdge = l_lEdges.front();
    if (p_bAsSource) {
      // Detaching must come before attaching: RemoveSourceEdge sets the source to null and would
      // otherwise wipe out the one that AddSourceEdge has just set.
      l_bOk = RemoveSourceEdge(l_pcEdge) && l_bOk;
      l_bOk = (p_pcNode->AddSourceEdge(l_pcEdge) != nullptr) && l_bOk;
    } else {
      l_bOk = RemoveTargetEdge(l_pcEdge) && l_bOk;
      l_bOk = (p_pcNode->AddTargetEdge(l_pcEdge) != nullptr) && l_bOk;
    }
    // Done last in the turn, as the edge may be gone afterwards. The detach above has already
    // taken it out of this node's list, so no pointer to it is left there.
    DeleteIfAbsorbed(l_pcEdge);
  }
  return l_bOk;
}

bool KR_DS_Node::SetNewSource(KR_DS_Node* p_pcNode) {
  // A null node moves nothing and still counts as success.
  KR_CHECK_POINTER(p_pcNode, return true);
  return MoveEdges(p_pcNode, true);
}

bool KR_DS_Node::SetNewTarget(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return true);
  return MoveEdges(p_pcNode, false);
}

bool KR_DS_Node::IsSourceOf(KR_DS_Node* p_pcNode) {
  // Null answers true before any edge is looked at. Otherwise only direct edges count, not paths
  // over other nodes.
  KR_CHECK_POINTER(p_pcNode, return true);
  for (KR_DS_Edge* l_pcEdge : m_lSourceEdges)
    if (l_pcEdge->GetTarget() == p_pcNode) return true;
  return false;
}

bool KR_DS_Node::IsTargetOf(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return true);
  for (KR_DS_Edge* l_pcEdge : m_lTargetEdges)
    if (l_pcEdge->GetSource() == p_pcNode) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// logical nodes

KR_Data* KR_DS_Node::GetSibling(const wxString& p_sAttributeName) {
  KR_CHECK_POINTER(GetNodeclass(), return nullptr);
  return m_pcNodeclass->GetRelative(this, p_sAttributeName, true);
}

bool KR_DS_Node::MergeData(KR_Data* p_pcElement) {
  KR_CHECK_POINTER(p_pcElement, return false);
  KR_CHECK_BOOL((p_pcElement->GetElementType() == KR_ELEMENT_NODE), return false);
  auto* l_pcOther = static_cast<KR_DS_Node*>(p_pcElement);
  // Asked before the first change, so that a refusal comes before attributes, edges or graphics
  // have been moved.
  if (!CanAbsorbAttributes(l_pcOther)) return false;
  bool l_bOk = AbsorbAttributes(l_pcOther);
  // The edges move while both nodes still exist in full. An edge that becomes parallel to one
  // already here, with the same class and a logical far end, is merged into it on the way.
  l_bOk = l_pcOther->SetNewSource(this) && l_bOk;
  l_bOk = l_pcOther->SetNewTarget(this) && l_bOk;
  l_bOk = KR_Data::MergeData(l_pcOther) && l_bOk;
  // The emptied node leaves its class last; it is not deleted here, so the caller still has a
  // valid pointer to look at.
  if (l_pcOther->GetNodeclass()) l_pcOther->GetNodeclass()->RemoveElement(l_pcOther);
  return l_bOk;
}

bool KR_DS_Node::SynchronizeAttributes() { return SynchronizeLogical(); }

bool KR_DS_Node::Split(KR_GraphicList* p_plGraphics) {
  KR_CHECK_POINTER(p_plGraphics, return true);
  KR_CHECK_POINTER(GetNodeclass(), return false);
  bool l_bOk = true;
  // A copy, because the caller may pass this node's own graphic list, which shrinks with each
  // split.
  KR_GraphicList l_lGraphics = *p_plGraphics;
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    KR_GraphicList* l_plOwn = GetGraphics();
    // An earlier turn may have handed this graphic over as a coupled one; it then belongs to
    // another node and is passed over.
    if (std::find(l_plOwn->begin(), l_plOwn->end(), l_pcGraphic) == l_plOwn->end()) continue;
    KR_DS_Node* l_pcNew = Split(l_pcGraphic);
    l_bOk = m_pcNodeclass->AddElement(l_pcNew) && l_bOk;
  }
  return l_bOk;
}

KR_DS_Node* KR_DS_Node::Split(KR_Graphic* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcGraphic, return this);
  KR_CHECK_POINTER(GetNodeclass(), return nullptr);
  int l_nNormal = 0, l_nTop = 0;
  for (KR_Graphic* l_pcGraphic : *GetGraphics()) {
    if (l_pcGraphic->GetGraphicState() == KR_STATE_NORMAL) ++l_nNormal;
    if (l_pcGraphic->GetGraphicState() == KR_STATE_COARSEBORDERTOP) ++l_nTop;
  }
  // Nothing can be split off when the node has a single normal graphic, or no normal one and
  // exactly one at a coarse border's top: the node itself stops being logical and is returned.
  // With two normal graphics neither case holds and a copy is made; the same goes for one normal
  // graphic beside one border graphic, as the size is then 2.
  if ((l_nNormal == 0 && l_nTop == 1) || (l_nNormal == 1 && GetGraphics()->size() == 1)) {
    SetLogical(false);
    return this;
  }
  // Cloned without graphics, since the existing ones change their owner below instead of being
  // copied.
  KR_DS_Node* l_pcCopy = Clone(false);
  KR_GraphicList l_lCoupled;
  GetCoupledGraphics(l_lCoupled, p_pcGraphic);
  for (KR_Graphic* l_pcCoupled : l_lCoupled) {
    KR_GraphicList* l_plOwn = GetGraphics();
    // Repeats in the coupled list stand for graphics already handed over.
    if (std::find(l_plOwn->begin(), l_plOwn->end(), l_pcCoupled) == l_plOwn->end()) continue;
    SplitEdges(l_pcCoupled, l_pcCopy);
    HandOverGraphic(l_pcCopy, l_pcCoupled);
  }
  // Clone took over the logical flag, so it is cleared on the copy; this node keeps its own flag.
  l_pcCopy->SetLogical(false);
  return l_pcCopy;
}

// Finds the other graphics that stand for this node at the same edges. If an edge is drawn by two
// lines starting at graphics A and B, asking for A yields A, B; a second edge drawn the same way
// adds B again, so callers must expect repeats. The search is a single step: it does not go on
// from B.
void KR_DS_Node::GetCoupledGraphics(KR_GraphicList& p_lResult, KR_Graphic* p_pcGraphic) {
  p_lResult.push_back(p_pcGraphic);
  // A graphic in the normal state is coupled to nothing but itself.
  if (p_pcGraphic->GetGraphicState() == KR_STATE_NORMAL) return;
  for (KR_DS_Edge* l_pcEdge : m_lSourceEdges) {
    bool l_bHere = false;
    for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics())
      if (static_cast<KR_GR_Edge*>(l_pcGraphic)->GetSource() == p_pcGraphic) l_bHere = true;
    if (!l_bHere) continue;
    for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics()) {
      KR_Graphic* l_pcSource = static_cast<KR_GR_Edge*>(l_pcGraphic)->GetSource();
      // A line may have no source graphic, so null is left out here.
      if (l_pcSource && l_pcSource != p_pcGraphic) p_lResult.push_back(l_pcSource);
    }
  }
  for (KR_DS_Edge* l_pcEdge : m_lTargetEdges) {
    bool l_bHere = false;
    for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics())
      if (static_cast<KR_GR_Edge*>(l_pcGraphic)->GetTarget() == p_pcGraphic) l_bHere = true;
    if (!l_bHere) continue;
    for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics()) {
      KR_Graphic* l_pcTarget = static_cast<KR_GR_Edge*>(l_pcGraphic)->GetTarget();
      if (l_pcTarget && l_pcTarget != p_pcGraphic) p_lResult.push_back(l_pcTarget);
    }
  }
}

bool KR_DS_Node::SplitEdges(KR_Graphic* p_pcGraphic, KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  // A graphic that is not a node graphic has no edges to split and gives false.
  auto* l_pcGrNode = dynamic_cast<KR_GR_Node*>(p_pcGraphic);
  KR_CHECK_POINTER(l_pcGrNode, return false);
  return l_pcGrNode->SplitEdges(p_pcNode);
}

// ---------------------------------------------------------------------------------------------
// copies

KR_Data* KR_DS_Node::AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                                  KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) {
  KR_CHECK_POINTER(p_ppcGraph, return nullptr);
  KR_CHECK_POINTER(p_pmData2Data, return nullptr);
  bool l_bNew = false;
  // The copy is cloned without graphics, because SynchronizeChildren adds those. A node shown
  // several times arrives here once per graphic and gets the same copy back.
  auto* l_pcCopy = static_cast<KR_DS_Node*>(
      FindOrMakeCopy(p_ppcGraph, p_pmData2Data, [this] { return Clone(false); }, l_bNew));
  if (!l_pcCopy) return nullptr;
  // Only a fresh copy gets its subnet filled; doing so for each further graphic of the node would
  // run the subnet copy again.
  if (l_bNew && GetCoarse() && l_pcCopy->GetCoarse())
    GetCoarse()->AddToCopyMap(l_pcCopy->GetCoarse()->GetGraphRef(), p_pcGraphic,
                              p_pmGraphic2Graphic, p_pmData2Data);
  return SynchronizeChildren(l_pcCopy, p_pcGraphic, p_pmGraphic2Graphic);
}

KR_DS_Node* KR_DS_Node::SynchronizeChildren(KR_DS_Node* p_pcNode, KR_Graphic* p_pcGraphic,
                                            KR_GraphicMap* p_pmGraphic2Graphic) {
  KR_CHECK_POINTER(p_pcNode, return nullptr);
  KR_CHECK_POINTER(p_pcGraphic, return nullptr);
  KR_CHECK_POINTER(p_pcGraphic->GetGraphicChildren(), return nullptr);
  KR_CHECK_POINTER(p_pmGraphic2Graphic, return nullptr);
  CopyChildGraphics(p_pcNode, p_pcGraphic, p_pmGraphic2Graphic,
                    wxT("KR_DS_Node::SynchronizeChildren, KR_Graphic::GetParent() returned null"));
  return p_pcNode;
}

// ---------------------------------------------------------------------------------------------
// duplicating and merging the graphics of one node

void KR_DS_Node::DuplicateEnds(KR_GR_Node* p_pcGraphic, KR_GUI_Canvas* p_pcCanvas,
                               bool p_bAsSource, int& p_nCount) {
  // Edge and graphic lists are both copied, so that the walk does not depend on what reattaching a
  // line does to the originals.
  KR_EdgeList l_lEdges = p_bAsSource ? m_lSourceEdges : m_lTargetEdges;
  for (KR_DS_Edge* l_pcEdge : l_lEdges) {
    KR_GraphicList l_lGraphics = *l_pcEdge->GetGraphics();
    for (KR_Graphic* l_pcGraphic : l_lGraphics) {
      auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcGraphic);
      if ((p_bAsSource ? l_pcLine->GetSource() : l_pcLine->GetTarget()) != p_pcGraphic) continue;
      // The first edge end keeps the given graphic. With two leaving ends and one entering, the
      // count goes 0, 1, 2: the second leaving end gets a graphic shifted by 10 in both
      // directions, the entering one by 20, and Duplicate returns 3.
      if (p_nCount > 0) {
        KR_Graphic* l_pcNew = NewGraphicInSubnet(p_pcGraphic->GetNetnumber());
        if (l_pcNew) {
          l_pcNew->AddToCanvas(p_pcCanvas, p_pcGraphic->GetPosX() + 10 * p_nCount,
                               p_pcGraphic->GetPosY() + 10 * p_nCount, 0);
          if (p_bAsSource) {
            p_pcGraphic->RemoveSourceEdge(l_pcLine, false);
            l_pcNew->AddSourceEdge(l_pcLine, this);
          } else {
            p_pcGraphic->RemoveTargetEdge(l_pcLine, false);
            l_pcNew->AddTargetEdge(l_pcLine, this);
          }
          if (p_pcCanvas)
            KR_GR_Canvas::FromWindow(p_pcCanvas)->MoveShape(l_pcNew->GetPrimitive(), 0, 0);
        }
      }
      // Counted even when no new graphic could be made; the line then stays at the given graphic.
      ++p_nCount;
    }
  }
}

int KR_DS_Node::Duplicate(KR_GR_Node* p_pcGraphic, KR_GUI_Canvas* p_pcCanvas) {
  auto* l_pcLogic =
      static_cast<KR_DS_LogicAttribute*>(GetFirstAttributeByType(KR_ATTRIBUTE_LOGIC));
  if (!l_pcLogic) {
    KR_LOGDEBUG_(wxT("KR_DS_Node::Duplicate not possible, because of missing KR_ATTRIBUTE_LOGIC!"));
    return 0;
  }
  // Counts edges, not lines at this graphic. An edge from the node to itself is in both lists and
  // so counts twice.
  if (m_lSourceEdges.size() + m_lTargetEdges.size() <= 1) {
    KR_LOGDEBUG_(wxT("Node has not enough edges for duplicate (<=1)!"));
    return 0;
  }
  // Becoming logical would merge this node into a logical namesake and delete it under our
  // feet; duplicating is then not possible.
  if (!GetLogical() && GetSibling(l_pcLogic->GetReference())) {
    KR_LOGDEBUG_(wxT("KR_DS_Node::Duplicate not possible, a logical node of that name exists!"));
    return 0;
  }
  l_pcLogic->SetValueString(wxT("1"), true);
  // One counter runs through both calls, so only the first end of the two passes together keeps
  // the original graphic.
  int l_nCount = 0;
  DuplicateEnds(p_pcGraphic, p_pcCanvas, true, l_nCount);
  DuplicateEnds(p_pcGraphic, p_pcCanvas, false, l_nCount);
  Update(false);
  return l_nCount;
}

int KR_DS_Node::Merge(KR_GR_Node* p_pcGraphic, KR_GUI_Canvas* p_pcCanvas) {
  KR_DS_Attribute* l_pcLogic = GetFirstAttributeByType(KR_ATTRIBUTE_LOGIC);
  if (!l_pcLogic) {
    KR_LOGDEBUG_(wxT("KR_DS_Node::Merge not possible, because of missing KR_ATTRIBUTE_LOGIC!"));
    return 0;
  }
  if (GetGraphics()->size() == 1) {
    KR_LOGDEBUG_(wxT("Node has not enough graphics for merge!"));
    return 0;
  }
  // Starts at 1 for the given graphic, into which the others are merged.
  int l_nCount = 1;
  // A copy, since merging takes graphics away from the node during the loop.
  KR_GraphicList l_lGraphics = *GetGraphics();
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    if (l_pcGraphic == p_pcGraphic || l_pcGraphic->GetNetnumber() != p_pcGraphic->GetNetnumber())
      continue;
    if (l_pcGraphic->Merge(p_pcGraphic)) ++l_nCount;
  }
  // The queue is worked off before the size is read below, so that graphics waiting for removal
  // are not counted as remaining.
  KR_Core::Instance()->RemoveQueuedElements(false);
  // Logical is dropped only when one graphic is left over all nets. With two graphics in this net
  // and one in another, merging leaves two and the node stays logical.
  if (GetGraphics()->size() == 1) l_pcLogic->SetValueString(wxT("0"), true);
  Update(false);
  if (p_pcCanvas && p_pcGraphic->GetPrimitive())
    KR_GR_Canvas::FromWindow(p_pcCanvas)->MoveShape(p_pcGraphic->GetPrimitive(), 0, 0);
  return l_nCount;
}
