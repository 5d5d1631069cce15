/*
 * Ties a line shape to two node graphics and carries that tie through showing, moving, copying,
 * splitting and deleting. SetSource and SetTarget store an end and call SynchronizePrim, which
 * waits until both are known, then derives the border state and attaches the line. AddToCanvas
 * needs both ends, takes over the bends collected by the canvas and places a line that has no
 * position yet. AddToDeleteQueue dissolves the tie and leaves both ends null, so a later call
 * stops at its first check.
 */
#include "kr_gr/KR_GR_Edge.h"

#include <cmath>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "ogl/ogl.h"

KR_GR_Edge::KR_GR_Edge(KR_DS_Edge* p_pcEdge) : KR_Graphic(KR_GRAPHIC_EDGE) {
  SetDataParent(p_pcEdge);
}

// Null without a primitive as well as for one that is no line, so test the result unless the
// primitive was checked before.
wxLineShape* KR_GR_Edge::GetLine() { return wxDynamicCast(GetPrimitive(), wxLineShape); }

bool KR_GR_Edge::ShowAttributeGraphic() {
  if (!GetParent()) return false;
  return static_cast<KR_DS_Edge*>(GetParent())->ShowAttributeGraphic(this);
}

double KR_GR_Edge::GetPosAttributesX() {
  double l_nX = 0, l_nY = 0;
  GetPosAttributesXY(&l_nX, &l_nY);
  return l_nX;
}

double KR_GR_Edge::GetPosAttributesY() {
  double l_nX = 0, l_nY = 0;
  GetPosAttributesXY(&l_nX, &l_nY);
  return l_nY;
}

void KR_GR_Edge::GetPosAttributesXY(double* p_pnX, double* p_pnY) {
  // The base class is named on purpose: this class's GetPosX and GetPosY lead back into this
  // method and would recurse without end.
  double l_nX = KR_Graphic::GetPosX(), l_nY = KR_Graphic::GetPosY();
  wxLineShape* l_pcLine = GetLine();
  wxRealPointList* l_plPoints = l_pcLine ? l_pcLine->GetLineControlPoints() : nullptr;
  if (l_plPoints && l_plPoints->GetCount() > 0) {
    // With 4 points the index is 2 and the result lies midway between points 1 and 2. With 3
    // points it is 1, so the first segment is taken. A single point is used as it stands.
    size_t l_nMiddle = l_plPoints->GetCount() / 2;
    wxRealPoint* l_pcPoint = l_plPoints->Item(l_nMiddle)->GetData();
    l_nX = l_pcPoint->x;
    l_nY = l_pcPoint->y;
    if (l_nMiddle > 0) {
      wxRealPoint* l_pcBefore = l_plPoints->Item(l_nMiddle - 1)->GetData();
      l_nX = (l_nX + l_pcBefore->x) / 2;
      l_nY = (l_nY + l_pcBefore->y) / 2;
    }
  }
  if (p_pnX) *p_pnX = l_nX;
  if (p_pnY) *p_pnY = l_nY;
}

// Measures straight from control point to control point, also for a line drawn as a spline.
// KR_GR_MarkAnimator divides its segment distances by this sum, so both have to measure the same
// way.
double KR_GR_Edge::GetLength() {
  KR_CHECK_POINTER(GetPrimitive(), return 0.0);
  wxLineShape* l_pcLine = GetLine();
  KR_CHECK_POINTER(l_pcLine ? l_pcLine->GetLineControlPoints() : nullptr, return 0.0);
  double l_nLength = 0;
  wxRealPoint* l_pcLast = nullptr;
  for (auto l_node = l_pcLine->GetLineControlPoints()->GetFirst(); l_node;
       l_node = l_node->GetNext()) {
    if (l_pcLast) l_nLength += KR_CalculateDistance(l_pcLast, l_node->GetData());
    l_pcLast = l_node->GetData();
  }
  return l_nLength;
}

const wxBrush* KR_GR_Edge::GetBrush() {
  if (GetOwnBrush()) return GetOwnBrush();
  // The brush belongs to the global brush list; callers must not delete it.
  return wxTheBrushList->FindOrCreateBrush(*wxBLACK, wxBRUSHSTYLE_SOLID);
}

// The former source is not told. A caller that replaces an end first takes the edge off the old
// node, as OnFlatten does.
KR_GR_Edge* KR_GR_Edge::SetSource(KR_Graphic* p_pcSource) {
  m_pcSource = p_pcSource;
  SynchronizePrim();
  return this;
}

KR_GR_Edge* KR_GR_Edge::SetTarget(KR_Graphic* p_pcTarget) {
  m_pcTarget = p_pcTarget;
  SynchronizePrim();
  return this;
}

bool KR_GR_Edge::SynchronizePrim() {
  if (!m_pcSource || !m_pcTarget) return false;
  KR_CHECK_POINTER(GetPrimitive(), return false);
  KR_CHECK_POINTER(m_pcSource->GetPrimitive(), return false);
  KR_CHECK_POINTER(m_pcTarget->GetPrimitive(), return false);
  KR_CHECK_BOOL((GetPrimitive()->IsKindOf(CLASSINFO(wxLineShape))), return false);
  // The source's state counts first, the target's only if the source is normal. A normal source
  // and a coarse target node thus give COARSEBORDERTOP, unless the edge is already
  // COARSEBORDERDOWN. Two normal ends leave the edge's state as it was.
  KR_GRAPHIC_STATE l_nState = m_pcSource->GetGraphicState();
  if (l_nState == KR_STATE_NORMAL) l_nState = m_pcTarget->GetGraphicState();
  if (l_nState == KR_STATE_COARSENODE)
    SetGraphicState(GetGraphicState() == KR_STATE_COARSEBORDERDOWN ? KR_STATE_COARSEBORDERDOWN
                                                                   : KR_STATE_COARSEBORDERTOP);
  else if (l_nState != KR_STATE_NORMAL)
    SetGraphicState(l_nState);
  // Called on the source's shape, which makes the source the line's from end. Both ends use
  // attachment 0, and -1 appends the line to each shape's list.
  m_pcSource->GetPrimitive()->AddLine(GetLine(), m_pcTarget->GetPrimitive(), 0, 0, -1, -1);
  return true;
}

bool KR_GR_Edge::ReleaseSource() {
  // The pointer is cleared only if the node agrees to let the edge go; the method returns true
  // either way.
  if (m_pcSource && m_pcSource->RemoveSourceEdge(this, true)) m_pcSource = nullptr;
  return true;
}

bool KR_GR_Edge::ReleaseTarget() {
  if (m_pcTarget && m_pcTarget->RemoveTargetEdge(this, true)) m_pcTarget = nullptr;
  return true;
}

bool KR_GR_Edge::SetControlPoints(wxRealPointList* p_plPoints, double p_nOffset) {
  KR_CHECK_POINTER(GetPrimitive(), return false);
  KR_CHECK_BOOL((GetPrimitive()->IsKindOf(CLASSINFO(wxLineShape))), return false);
  wxLineShape* l_pcLine = GetLine();
  if (p_plPoints && p_plPoints->GetCount() > 0) {
    // The line's points are rebuilt before the values are copied in, so p_plPoints must not be the
    // line's own list. The caller keeps its list; an offset of 10 turns (20,30) into (30,40).
    l_pcLine->MakeLineControlPoints(int(p_plPoints->GetCount()));
    auto l_to = l_pcLine->GetLineControlPoints()->GetFirst();
    for (auto l_from = p_plPoints->GetFirst(); l_from && l_to;
         l_from = l_from->GetNext(), l_to = l_to->GetNext()) {
      l_to->GetData()->x = l_from->GetData()->x + p_nOffset;
      l_to->GetData()->y = l_from->GetData()->y + p_nOffset;
    }
    return true;
  }
  if (!l_pcLine->GetLineControlPoints() || l_pcLine->GetLineControlPoints()->GetCount() == 0)
    l_pcLine->MakeLineControlPoints(2);
  return true;
}

bool KR_GR_Edge::AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) {
  // Null converts to null, so the following check of the window pointer covers both pointers.
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(p_pcCanvas);
  KR_CHECK_POINTER(p_pcCanvas, return false);
  KR_CHECK_POINTER(GetPrimitive(), return false);
  KR_CHECK_POINTER(m_pcSource, return false);
  KR_CHECK_POINTER(m_pcTarget, return false);
  // Another net's canvas, or an edge already shown, is no error: there is simply nothing to add.
  if (l_pcCanvas->GetNetnumber() != GetNetnumber()) return true;
  if (GetPrimitive()->GetCanvas()) return true;
  if (m_pcSource->GetGraphicState() == KR_STATE_COARSEBORDERDOWN ||
      m_pcTarget->GetGraphicState() == KR_STATE_COARSEBORDERDOWN)
    SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  GetPrimitive()->SetX(p_nX);
  GetPrimitive()->SetY(p_nY);
  // The bend points the user clicked while drawing the edge.
  SetControlPoints(l_pcCanvas->GetControlPoints(), 0);
  GetLine()->SetAttachments(0, 0);
  // Needs the points made just above and has to run before ShowAttributeGraphic.
  PlaceNewEnds();
  l_pcCanvas->AddShape(GetPrimitive());
  GetPrimitive()->Show(GetShow());
  ShowAttributeGraphic();
  return true;
}

void KR_GR_Edge::PlaceNewEnds() {
  wxLineShape* l_pcLine = GetLine();
  wxRealPointList* l_plPoints = l_pcLine ? l_pcLine->GetLineControlPoints() : nullptr;
  if (!l_plPoints || l_plPoints->GetCount() < 2 || !m_pcSource->GetPrimitive() ||
      !m_pcTarget->GetPrimitive())
    return;
  // All points at (0,0) mean the line was never placed. One point elsewhere is enough to keep the
  // whole line: (0,0), (50,20) stays untouched.
  for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext())
    if (l_node->GetData()->x != 0 || l_node->GetData()->y != 0) return;
  // A new line without bends runs between its nodes; its ends are laid on their outlines.
  wxShape* l_pcFrom = m_pcSource->GetPrimitive();
  wxShape* l_pcTo = m_pcTarget->GetPrimitive();
  l_pcLine->SetEnds(l_pcFrom->GetX(), l_pcFrom->GetY(), l_pcTo->GetX(), l_pcTo->GetY());
  // The ends lie at the node centres so far. Moving them to the outlines needs the shapes at both
  // ends, which the line has once SynchronizePrim attached it.
  if (l_pcLine->GetFrom() && l_pcLine->GetTo()) l_pcLine->RecomputeEnds();
}

bool KR_GR_Edge::AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask) {
  if (!m_pcSource || !m_pcTarget) return false;
  if (GetDelete()) return true;
  bool l_bOk = KR_Graphic::AddToDeleteQueue(p_nMask);
  // Only 256 is passed on to the border copies; any other mask, such as 255, becomes 0.
  KR_GRAPHIC_STATE l_nMask = p_nMask == 256 ? 256 : 0;
  // A border copy that goes with this edge releases its edges, this one among them, so the
  // ends may be cleared while they are looked at.
  KR_Graphic* l_pcSource = m_pcSource;
  KR_Graphic* l_pcTarget = m_pcTarget;
  // Asked after this edge itself was queued. A border copy that still has other edges stays.
  if (l_pcSource->GetGraphicState() == KR_STATE_COARSEBORDERDOWN &&
      !l_pcSource->HasUndeletedEdges())
    l_bOk = l_pcSource->AddToDeleteQueue(l_nMask) && l_bOk;
  if (l_pcTarget->GetGraphicState() == KR_STATE_COARSEBORDERDOWN &&
      !l_pcTarget->HasUndeletedEdges())
    l_bOk = l_pcTarget->AddToDeleteQueue(l_nMask) && l_bOk;
  if (m_pcTarget) m_pcTarget->RemoveTargetEdge(this, true);
  if (m_pcSource) m_pcSource->RemoveSourceEdge(this, true);
  m_pcSource = nullptr;
  m_pcTarget = nullptr;
  return l_bOk;
}

bool KR_GR_Edge::CloneBase(KR_Graphic* p_pcClone) {
  if (!p_pcClone) return false;
  return KR_Graphic::CloneBase(p_pcClone);
}

// The edge's position is computed from its control points, so shifting them is what moves it.
bool KR_GR_Edge::Translate(double p_nDX, double p_nDY) {
  wxLineShape* l_pcLine = GetLine();
  if (!l_pcLine) return false;
  if (wxRealPointList* l_plPoints = l_pcLine->GetLineControlPoints())
    for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext()) {
      l_node->GetData()->x += p_nDX;
      l_node->GetData()->y += p_nDY;
    }
  // Each child's call stands left of the &&, so the rest still move after one has failed.
  bool l_bOk = true;
  for (KR_Graphic* l_pcChild : *GetGraphicChildren())
    l_bOk = l_pcChild->Translate(p_nDX, p_nDY) && l_bOk;
  return l_bOk;
}

bool KR_GR_Edge::AddToCopyMaps(KR_DS_Graph** p_ppcGraph, KR_GraphicMap* p_pmGraphic2Graphic,
                               KR_DataMap* p_pmData2Data) {
  if (!p_ppcGraph || !p_pmGraphic2Graphic || !p_pmData2Data || !GetParent() || !GetPrimitive())
    return false;
  KR_Data* l_pcCopy =
      GetParent()->AddToCopyMap(p_ppcGraph, this, p_pmGraphic2Graphic, p_pmData2Data);
  if (!l_pcCopy) return false;
  auto* l_pcNew = dynamic_cast<KR_GR_Edge*>(Clone(l_pcCopy));
  if (!l_pcNew) return false;
  // The nodes must be in the map before their edges. An end that was not copied becomes null, and
  // the new line then stays unattached.
  auto l_itSource = p_pmGraphic2Graphic->find(m_pcSource);
  auto l_itTarget = p_pmGraphic2Graphic->find(m_pcTarget);
  // The source is stored directly, so the line is attached just once, by SetTarget, when both ends
  // are there.
  l_pcNew->m_pcSource = l_itSource != p_pmGraphic2Graphic->end() ? l_itSource->second : nullptr;
  l_pcNew->SetTarget(l_itTarget != p_pmGraphic2Graphic->end() ? l_itTarget->second : nullptr);
  if (GetLine()) l_pcNew->SetControlPoints(GetLine()->GetLineControlPoints(), 0);
  l_pcCopy->AddGraphic(l_pcNew);
  (*p_pmGraphic2Graphic)[this] = l_pcNew;
  // Comes after this edge's own entry, so the map handed on already contains it.
  return SynchronizeChildren(p_pmGraphic2Graphic);
}

// Used when a node element is divided and p_pcGrNode goes to p_pcNewNode. False if that graphic is
// neither end of this edge.
bool KR_GR_Edge::Split(KR_Data* p_pcOldNode, KR_Graphic* p_pcGrNode, KR_Data* p_pcNewNode) {
  KR_CHECK_POINTER(p_pcOldNode, return false);
  KR_CHECK_POINTER(p_pcGrNode, return false);
  KR_CHECK_POINTER(p_pcNewNode, return false);
  KR_CHECK_POINTER(GetParent(), return false);
  KR_CHECK_BOOL((GetParent()->GetElementType() == KR_ELEMENT_EDGE), return false);
  auto* l_pcEdge = static_cast<KR_DS_Edge*>(GetParent());
  if (p_pcGrNode == m_pcSource) {
    // The element may come back itself or as a new one. Say E runs from A to B and A's graphic
    // moves to N: if E is returned, A gives it up and N takes it; if a new E2 is returned, A keeps
    // E, and both B and N receive E2.
    KR_DS_Edge* l_pcOwn = l_pcEdge->Split(this);
    if (!l_pcOwn) return false;
    if (l_pcOwn == l_pcEdge)
      p_pcOldNode->RemoveSourceEdge(l_pcOwn);
    else if (l_pcEdge->GetTarget())
      l_pcEdge->GetTarget()->AddTargetEdge(l_pcOwn);
    p_pcNewNode->AddSourceEdge(l_pcOwn);
    return true;
  }
  if (p_pcGrNode == m_pcTarget) {
    // The same with the roles swapped: here a new element is also entered at the source node.
    KR_DS_Edge* l_pcOwn = l_pcEdge->Split(this);
    if (!l_pcOwn) return false;
    if (l_pcOwn == l_pcEdge)
      p_pcOldNode->RemoveTargetEdge(l_pcOwn);
    else if (l_pcEdge->GetSource())
      l_pcEdge->GetSource()->AddSourceEdge(l_pcOwn);
    p_pcNewNode->AddTargetEdge(l_pcOwn);
    return true;
  }
  return false;
}
