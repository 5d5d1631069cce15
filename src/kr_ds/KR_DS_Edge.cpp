/*
 * Connects an edge to its two end elements and their graphics, and builds the further graphics
 * needed when an end is a coarse node or a border copy. SetNodes on graphics drives this: it
 * checks the net hierarchy, connects the data ends, attaches the edge graphic, then lets
 * CompleteCoarse go down into a subnet and CompleteCoarseBorder climb to the nets above.
 * m_bCompleting marks the nested SetNodes call on the way down, so that it attaches without
 * completing again. Cloning, splitting, merging and copying lean on helpers for attributes and
 * graphics that are inherited.
 */
#include "kr_ds/KR_DS_Edge.h"

#include <memory>
#include <set>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "ogl/ogl.h"

namespace {
// A border copy stays one; anything else takes the new state.
void SetStateUnlessDown(KR_Graphic* p_pcGraphic, KR_GRAPHIC_STATE p_nState) {
  // CompleteCoarse reads the states of both ends again after CompleteCoarseSide has relabelled
  // them; overwriting the border copy state here would lose the climb to the net above.
  if (p_pcGraphic->GetGraphicState() != KR_STATE_COARSEBORDERDOWN)
    p_pcGraphic->SetGraphicState(p_nState);
}

KR_GUI_Canvas* CanvasOf(KR_Graphic* p_pcGraphic) {
  return KR_GR_Canvas::ToWindow(
      KR_GR_Canvas::OfShape(p_pcGraphic ? p_pcGraphic->GetPrimitive() : nullptr));
}

// The coarse node whose subnet holds the net, found through the element's class.
KR_DS_Node* CoarseNodeOf(KR_Data* p_pcElement, unsigned p_nNet) {
  // A missing element, class or graph gives null just like a net that lies in no subnet, so
  // CheckNetsAbove takes it as the top of the hierarchy.
  KR_ElementClass* l_pcClass = p_pcElement ? p_pcElement->GetClassObject() : nullptr;
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  return l_pcGraph ? l_pcGraph->GetCoarseNode(p_nNet) : nullptr;
}
}  // namespace

KR_DS_Edge::KR_DS_Edge(KR_DS_Edgeclass* p_pcClass, unsigned p_nNet)
    : KR_DS_Element(KR_ELEMENT_EDGE, p_nNet), m_pcEdgeclass(p_pcClass) {}

KR_DS_Edge::~KR_DS_Edge() = default;

KR_Graphic* KR_DS_Edge::NewGraphicInSubnet(unsigned p_nNet) {
  KR_Graphic* l_pcOwn = KR_Data::NewGraphicInSubnet(p_nNet);
  KR_CHECK_POINTER(l_pcOwn, return nullptr);
  AdoptAttributeGraphics(l_pcOwn, p_nNet, true);
  return l_pcOwn;
}

KR_DELETE_STATE KR_DS_Edge::RemoveGraphic(KR_GraphicList* p_plGraphic, bool p_bDelete) {
  KR_CHECK_POINTER(p_plGraphic, return KR_DELETE_ERROR);
  for (KR_Graphic* l_pcGraphic : *p_plGraphic) {
    if (l_pcGraphic->GetGraphicType() != KR_GRAPHIC_EDGE) continue;
    auto* l_pcEdge = static_cast<KR_GR_Edge*>(l_pcGraphic);
    l_pcEdge->ReleaseSource();
    l_pcEdge->ReleaseTarget();
  }
  // Comes after the loop: with p_bDelete set, the graphics may no longer exist once this returns.
  return KR_Data::RemoveGraphic(p_plGraphic, p_bDelete);
}

bool KR_DS_Edge::AddDialogAttributes(KR_DialogAttributeMap* p_ptmAttributes) {
  KR_LOGDEBUG_(wxString::Format(wxT("Edge %p with source %p target %p"), static_cast<void*>(this),
                                static_cast<void*>(m_pcSource), static_cast<void*>(m_pcTarget)));
  return KR_DS_Element::AddDialogAttributes(p_ptmAttributes);
}

bool KR_DS_Edge::Remove() {
  if (m_pcSource) m_pcSource->RemoveSourceEdge(this);
  if (m_pcTarget) m_pcTarget->RemoveTargetEdge(this);
  // An edge without a class has no list to leave, so detaching it from the ends completes the
  // removal.
  if (!m_pcEdgeclass) return true;
  return m_pcEdgeclass->RemoveElement(this);
}

wxString KR_DS_Edge::GetClassName() {
  return m_pcEdgeclass ? m_pcEdgeclass->GetName() : wxString();
}

KR_ElementClass* KR_DS_Edge::GetClassObject() { return m_pcEdgeclass; }

// ---------------------------------------------------------------------------------------------
// connection

KR_DS_Edge* KR_DS_Edge::SetNodes(KR_Data* p_pcSource, KR_Data* p_pcTarget) {
  KR_CHECK_POINTER(p_pcSource, return nullptr);
  KR_CHECK_POINTER(p_pcTarget, return nullptr);
  // The end returned is stored, not the one passed in, because a coarse node answers with an inner
  // node of its subnet; CompleteCoarse then works on that node.
  m_pcSource = p_pcSource->AddSourceEdge(this);
  m_pcTarget = p_pcTarget->AddTargetEdge(this);
  // Both ends have been asked by now, so a refusal by one can leave the edge listed at the other.
  // NewElement calls Remove after a null result for that reason.
  KR_CHECK_POINTER(m_pcSource, return nullptr);
  KR_CHECK_POINTER(m_pcTarget, return nullptr);
  return this;
}

KR_Graphic* KR_DS_Edge::SetNodes(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget,
                                 KR_Graphic* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcSource, return nullptr);
  KR_CHECK_POINTER(p_pcTarget, return nullptr);
  // The graphic is taken before connecting: an equal logical edge may absorb this edge and
  // its graphics, and the graphic must still be attached to the ends then.
  if (!p_pcGraphic) {
    KR_CHECK_POINTER(GetGraphics(), return nullptr);
    p_pcGraphic = GetGraphics()->empty() ? nullptr : GetGraphics()->front();
    KR_CHECK_POINTER(p_pcGraphic, return nullptr);
  }
  // A malformed hierarchy is refused before anything is connected or made.
  if (!m_bCompleting && (!CheckHierarchyAt(p_pcSource) || !CheckHierarchyAt(p_pcTarget)))
    return nullptr;
  // After this call the edge may already be absorbed and its graphics moved to the equal edge. The
  // steps below therefore use p_pcGraphic and not the edge's own list, and NewElement finds the
  // surviving edge through the parent of the graphic returned.
  if (!SetNodes(p_pcSource->GetParent(), p_pcTarget->GetParent())) return nullptr;
  if (!p_pcSource->AddSourceEdge(p_pcGraphic, m_pcSource)) return nullptr;
  if (!p_pcTarget->AddTargetEdge(p_pcGraphic, m_pcTarget)) return nullptr;
  KR_Graphic* l_pcResult = CompleteCoarse(p_pcSource, p_pcTarget, p_pcGraphic);
  // The nested call clears the flag too, once its graphic is attached, so that the second side and
  // the border climb of the outer CompleteCoarse still run.
  m_bCompleting = false;
  return l_pcResult;
}

KR_GR_Edge* KR_DS_Edge::BorderGraphic(unsigned p_nNet) {
  auto* l_pcGraphic = dynamic_cast<KR_GR_Edge*>(AddGraphicInSubnet(p_nNet));
  if (l_pcGraphic) l_pcGraphic->SetControlPoints(static_cast<wxRealPointList*>(nullptr), 0);
  return l_pcGraphic;
}

KR_Graphic* KR_DS_Edge::CompleteCoarseSide(KR_Graphic* p_pcCoarse, KR_Graphic* p_pcOther,
                                           KR_Data* p_pcInner, KR_Graphic* p_pcSelf,
                                           bool p_bAtTarget) {
  KR_LOGDEBUG_(p_bAtTarget ? wxT("p_pcTarget->GetParent()->GetCoarse()")
                           : wxT("p_pcSource->GetParent()->GetCoarse()"));
  p_pcCoarse->SetGraphicState(KR_STATE_COARSENODE);
  unsigned l_nNet = p_pcInner->GetNetnumber();
  KR_Graphic* l_pcInner = p_pcInner->GetGraphics()->front();
  // The inner node goes halfway between the ends: a coarse node at (100, 40) and another end at
  // (300, 80) put it at (200, 60).
  l_pcInner->SetPosXY((p_pcCoarse->GetPosX() + p_pcOther->GetPosX()) * 0.5,
                      (p_pcCoarse->GetPosY() + p_pcOther->GetPosY()) * 0.5);
  KR_Graphic* l_pcCopy = p_pcOther->GetParent()->AddGraphicInSubnet(l_nNet);
  KR_GR_Edge* l_pcInnerEdge = BorderGraphic(l_nNet);
  if (!l_pcCopy || !l_pcInnerEdge) return nullptr;
  // A position of exactly (0, 0) counts as not placed yet, so the copy starts where the original
  // lies. A copy already at (50, 20), say, stays there.
  if (l_pcCopy->GetPosX() == 0.0 && l_pcCopy->GetPosY() == 0.0) {
    l_pcCopy->SetPosXY(p_pcOther->GetPosX(), p_pcOther->GetPosY());
    l_pcCopy->ShowAttributeGraphic();
  }
  // The graphics in the outer net become the upper halves of border pairs, those in the subnet the
  // lower halves. An outer graphic that is itself a lower half keeps that state.
  SetStateUnlessDown(p_pcOther, KR_STATE_COARSEBORDERTOP);
  l_pcCopy->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  SetStateUnlessDown(p_pcSelf, KR_STATE_COARSEBORDERTOP);
  l_pcInnerEdge->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  // The copy is marked as a border copy by now, so without the flag the nested SetNodes would
  // climb straight back to the net just left.
  m_bCompleting = true;
  if (p_bAtTarget)
    SetNodes(l_pcCopy, l_pcInner, l_pcInnerEdge);
  else
    SetNodes(l_pcInner, l_pcCopy, l_pcInnerEdge);
  return l_pcInnerEdge;
}

bool KR_DS_Edge::CheckNetsAbove(KR_Data* p_pcElement, unsigned p_nNet) {
  std::set<unsigned> l_sSeen;
  wxString l_sPath;
  // Example: net 5 is the subnet of a coarse node in net 2, and net 2 lies in no subnet; the walk
  // visits 5 and 2 and returns true. If net 2 were the subnet of a node in net 5, the second
  // insert of 5 would fail and the reported path would be 5 2 5.
  for (unsigned l_nNet = p_nNet;;) {
    l_sPath << wxT(" ") << l_nNet;
    if (!l_sSeen.insert(l_nNet).second) {
      SetLastError(wxString::Format(wxT("The coarse nodes above net %u form a cycle:"), p_nNet) +
                   l_sPath);
      KR_LOGERROR_(KR_AT(GetLastError()));
      return false;
    }
    KR_DS_Node* l_pcCoarse = CoarseNodeOf(p_pcElement, l_nNet);
    if (!l_pcCoarse) return true;
    l_nNet = l_pcCoarse->GetNetnumber();
  }
}

bool KR_DS_Edge::CheckHierarchyAt(KR_Graphic* p_pcEnd) {
  KR_Data* l_pcElement = p_pcEnd->GetParent();
  if (!l_pcElement) return true;
  // For a coarse node the walk starts at its subnet, the net that CompleteCoarseSide will draw in;
  // for a border copy it starts at the net of the copy.
  if (l_pcElement->GetCoarse() &&
      !CheckNetsAbove(l_pcElement, l_pcElement->GetCoarse()->GetNetnumber()))
    return false;
  return p_pcEnd->GetGraphicState() != KR_STATE_COARSEBORDERDOWN ||
         CheckNetsAbove(l_pcElement, p_pcEnd->GetNetnumber());
}

bool KR_DS_Edge::CheckCompletion(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget,
                                 KR_Graphic* p_pcSelf) {
  KR_CHECK_POINTER(p_pcSource, return false);
  KR_CHECK_POINTER(p_pcTarget, return false);
  KR_CHECK_POINTER(p_pcSource->GetParent(), return false);
  KR_CHECK_POINTER(p_pcTarget->GetParent(), return false);
  KR_CHECK_POINTER(p_pcSelf, return false);
  return true;
}

KR_Graphic* KR_DS_Edge::CompleteCoarse(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget,
                                       KR_Graphic* p_pcSelf) {
  if (m_bCompleting) return p_pcSelf;
  if (!CheckCompletion(p_pcSource, p_pcTarget, p_pcSelf)) return nullptr;
  KR_Graphic* l_pcResult = p_pcSelf;
  // An inner node without graphics is passed over. When both ends are coarse nodes, both sides are
  // built and the inner graphic at the source is the one returned.
  if (p_pcTarget->GetParent()->GetCoarse() && m_pcTarget && !m_pcTarget->GetGraphics()->empty())
    if (KR_Graphic* l_pcInner = CompleteCoarseSide(p_pcTarget, p_pcSource, m_pcTarget, p_pcSelf, true))
      l_pcResult = l_pcInner;
  if (p_pcSource->GetParent()->GetCoarse() && m_pcSource && !m_pcSource->GetGraphics()->empty())
    if (KR_Graphic* l_pcInner = CompleteCoarseSide(p_pcSource, p_pcTarget, m_pcSource, p_pcSelf, false))
      l_pcResult = l_pcInner;
  // The states are read after both sides have run, and the result of the climb replaces theirs.
  if (p_pcSource->GetGraphicState() == KR_STATE_COARSEBORDERDOWN ||
      p_pcTarget->GetGraphicState() == KR_STATE_COARSEBORDERDOWN)
    return CompleteCoarseBorder(p_pcSource, p_pcTarget, p_pcSelf);
  return l_pcResult;
}

KR_Graphic* KR_DS_Edge::CompleteBorderSide(KR_Graphic* p_pcCopy, KR_Graphic* p_pcSelf,
                                           bool p_bAtSource) {
  KR_Data* l_pcEnd = p_bAtSource ? m_pcSource : m_pcTarget;
  KR_LOGDEBUG_(p_bAtSource ? wxT("p_pcSource->GetGraphicState() == KR_STATE_COARSEBORDERDOWN")
                           : wxT("p_pcTarget->GetGraphicState() == KR_STATE_COARSEBORDERDOWN"));
  // The coarse node whose subnet holds the border copy, one level up.
  KR_DS_Node* l_pcCoarse = CoarseNodeOf(l_pcEnd, p_pcCopy->GetNetnumber());
  // There is no level to climb to; on null the caller keeps the graphic it came with.
  if (!l_pcCoarse || !l_pcCoarse->GetCoarse()) return nullptr;
  unsigned l_nNet = l_pcCoarse->GetNetnumber();
  KR_Graphic* l_pcUpper = l_pcEnd->AddGraphicInSubnet(l_nNet);
  // In the upper net the coarse node stands for what its subnet holds, so the upper edge graphic
  // joins it to the graphic that the copied end has there.
  KR_Graphic* l_pcCoarseGraphic = l_pcCoarse->GetCoarse()->GetGraphic();
  KR_GR_Edge* l_pcEdge = BorderGraphic(l_nNet);
  if (!l_pcUpper || !l_pcCoarseGraphic || !l_pcEdge) return nullptr;
  // With net 5 inside net 2 inside net 1, the graphic made in net 2 is first marked as an upper
  // half here; the next call up then turns it into a lower half and makes its partner in net 1.
  l_pcEdge->SetGraphicState(KR_STATE_COARSEBORDERTOP);
  p_pcSelf->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  KR_Graphic* l_pcFrom = p_bAtSource ? l_pcUpper : l_pcCoarseGraphic;
  KR_Graphic* l_pcTo = p_bAtSource ? l_pcCoarseGraphic : l_pcUpper;
  l_pcFrom->AddSourceEdge(l_pcEdge, m_pcSource);
  l_pcTo->AddTargetEdge(l_pcEdge, m_pcTarget);
  // Built without a canvas, the graphic waits for the net to be drawn.
  if (KR_GUI_Canvas* l_pcCanvas = CanvasOf(p_bAtSource ? l_pcCoarseGraphic : l_pcUpper))
    l_pcEdge->AddToCanvas(l_pcCanvas, -1.0, -1.0, 0);
  // One level further up; that level checks the hierarchy above it before it changes anything.
  if (l_pcUpper->GetGraphicState() == KR_STATE_COARSEBORDERDOWN)
    CompleteCoarseBorder(l_pcFrom, l_pcTo, l_pcEdge);
  // The result of a further climb is not passed on: the caller gets the graphic one level up, not
  // the topmost one.
  return l_pcEdge;
}

KR_Graphic* KR_DS_Edge::CompleteCoarseBorder(KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget,
                                             KR_Graphic* p_pcSelf) {
  if (m_bCompleting) return p_pcSelf;
  if (!CheckCompletion(p_pcSource, p_pcTarget, p_pcSelf)) return nullptr;
  // Each level climbs only along a hierarchy that ends at the top: a cycle of subnets would
  // climb for ever.
  const bool l_bSource = p_pcSource->GetGraphicState() == KR_STATE_COARSEBORDERDOWN;
  const bool l_bTarget = p_pcTarget->GetGraphicState() == KR_STATE_COARSEBORDERDOWN;
  // Both ends are checked before either side is built, so a cycle above the target is found before
  // the source side has made graphics at this level.
  if ((l_bSource && !CheckNetsAbove(m_pcSource, p_pcSource->GetNetnumber())) ||
      (l_bTarget && !CheckNetsAbove(m_pcTarget, p_pcTarget->GetNetnumber())))
    return nullptr;
  KR_Graphic* l_pcResult = p_pcSelf;
  if (l_bSource)
    if (KR_Graphic* l_pcUpper = CompleteBorderSide(p_pcSource, p_pcSelf, true))
      l_pcResult = l_pcUpper;
  // With border copies at both ends, the upper graphic of the target side is the one returned.
  if (l_bTarget)
    if (KR_Graphic* l_pcUpper = CompleteBorderSide(p_pcTarget, p_pcSelf, false))
      l_pcResult = l_pcUpper;
  return l_pcResult;
}

bool KR_DS_Edge::CanConnectNodes(KR_Data* p_pcSource, KR_Data* p_pcTarget) {
  if (!p_pcSource) p_pcSource = m_pcSource;
  if (!p_pcTarget) p_pcTarget = m_pcTarget;
  KR_CHECK_POINTER(p_pcSource, return false);
  KR_CHECK_POINTER(p_pcTarget, return false);
  KR_CHECK_POINTER(m_pcEdgeclass, return false);
  KR_DS_Graph* l_pcGraph = m_pcEdgeclass->GetParentGraph();
  KR_CHECK_POINTER(l_pcGraph, return false);
  KR_DS_Netclass* l_pcNetclass = l_pcGraph->GetNetclass();
  KR_CHECK_POINTER(l_pcNetclass, return false);
  return KR_DS_SimpleGraph::AllowsEdge(l_pcNetclass, this, m_pcEdgeclass, p_pcSource, p_pcTarget);
}

// ---------------------------------------------------------------------------------------------
// clone, split, merge, copy

// The copy is held until it is given back: memory running out while its parts are copied
// frees it.
KR_DS_Edge* KR_DS_Edge::Clone(bool p_bWithGraphics) {
  std::unique_ptr<KR_DS_Edge> l_pcNew(new KR_DS_Edge(m_pcEdgeclass, GetNetnumber()));
  CloneAttributesInto(l_pcNew.get(), p_bWithGraphics);
  l_pcNew->SetLogical(GetLogical());
  if (GetCoarse())
    if (KR_DS_Coarse* l_pcCoarse = GetCoarse()->Clone()) l_pcNew->SetCoarse(l_pcCoarse);
  if (!p_bWithGraphics) return l_pcNew.release();
  return static_cast<KR_DS_Edge*>(
      CloneGraphicsInto(l_pcNew.release(), KR_GRAPHIC_EDGE,
                        wxT("Wrong type for the graphic associated in KR_DS_Edge")));
}

KR_DS_Edge* KR_DS_Edge::Split(KR_Graphic* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcGraphic, return this);
  KR_CHECK_POINTER(GetEdgeclass(), return nullptr);
  if (NothingToSplit()) return this;
  KR_DS_Edge* l_pcNew = Clone(false);
  HandOverGraphic(l_pcNew, p_pcGraphic);
  // Clone copied the logical flag, which does not fit an edge that receives just the one graphic
  // handed over.
  l_pcNew->SetLogical(false);
  m_pcEdgeclass->AddElement(l_pcNew);
  return l_pcNew;
}

bool KR_DS_Edge::MergeData(KR_Data* p_pcElement) {
  KR_CHECK_POINTER(p_pcElement, return false);
  KR_CHECK_BOOL((p_pcElement->GetElementType() == KR_ELEMENT_EDGE), return false);
  auto* l_pcOther = static_cast<KR_DS_Edge*>(p_pcElement);
  // Asked before anything changes, so a refusal leaves both edges as they were.
  if (!CanAbsorbAttributes(l_pcOther)) return false;
  bool l_bOk = AbsorbAttributes(l_pcOther);
  SetLogical(true);
  // The call stands left of "&&" so that it runs even after the attributes failed; the same holds
  // for Remove below. With the operands swapped, an early failure would leave the other edge's
  // graphics unmerged and the edge still connected.
  l_bOk = KR_Data::MergeData(l_pcOther) && l_bOk;
  l_bOk = l_pcOther->Remove() && l_bOk;
  // The absorbed edge is not deleted here, since its creator may still hold it: NewElement reads
  // this flag, skips a second Remove and deletes the edge itself.
  l_pcOther->m_bAbsorbed = l_pcOther->GetGraphics()->empty();
  return l_bOk;
}

KR_Data* KR_DS_Edge::AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                                  KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) {
  KR_CHECK_POINTER(p_ppcGraph, return nullptr);
  KR_CHECK_POINTER(p_pmData2Data, return nullptr);
  bool l_bNew = false;
  auto* l_pcCopy = static_cast<KR_DS_Edge*>(
      FindOrMakeCopy(p_ppcGraph, p_pmData2Data, [this] { return Clone(false); }, l_bNew));
  if (!l_pcCopy) return nullptr;
  // The ends are connected once, when the copy is made, so both must be in the map before their
  // edge is copied. A later call that finds the copy does not try again.
  if (l_bNew) {
    // An end that was not copied stands for null, so such an edge stays unconnected.
    auto l_itSource = p_pmData2Data->find(m_pcSource);
    auto l_itTarget = p_pmData2Data->find(m_pcTarget);
    // SetNodes tests both ends before it touches either, so one missing end leaves the other
    // without the edge as well.
    l_pcCopy->SetNodes(l_itSource != p_pmData2Data->end() ? l_itSource->second : nullptr,
                       l_itTarget != p_pmData2Data->end() ? l_itTarget->second : nullptr);
  }
  return SynchronizeChildren(l_pcCopy, p_pcGraphic, p_pmGraphic2Graphic);
}

KR_DS_Edge* KR_DS_Edge::SynchronizeChildren(KR_DS_Edge* p_pcEdge, KR_Graphic* p_pcGraphic,
                                            KR_GraphicMap* p_pmGraphic2Graphic) {
  KR_CHECK_POINTER(p_pcEdge, return nullptr);
  KR_CHECK_POINTER(p_pcGraphic, return nullptr);
  KR_CHECK_POINTER(p_pcGraphic->GetGraphicChildren(), return nullptr);
  KR_CHECK_POINTER(p_pmGraphic2Graphic, return nullptr);
  CopyChildGraphics(p_pcEdge, p_pcGraphic, p_pmGraphic2Graphic, wxEmptyString);
  return p_pcEdge;
}
