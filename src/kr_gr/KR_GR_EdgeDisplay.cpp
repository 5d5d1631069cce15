// KR_GR_Edge: its look, property dialog, handing ends over, coarsening and flattening, and
// the geometry of its control points. Attaching, copying and deleting are in KR_GR_Edge.cpp.
#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Tools.h"
#include "ogl/ogl.h"

void KR_GR_Edge::UpdateSpline(bool p_bWanted) {
  wxLineShape* l_pcLine = GetLine();
  if (!l_pcLine || !KR_Core::Instance()->GetCurrentDoc()) return;
  wxRealPointList* l_plPoints = l_pcLine->GetLineControlPoints();
  // Two points always give a straight line, whatever is wanted. A three-point line that loses its
  // bend therefore stops being a spline at the next Update.
  l_pcLine->SetSpline(l_plPoints && l_plPoints->GetCount() >= 3 && p_bWanted);
}

bool KR_GR_Edge::NetclassDrawsSplines() {
  // Any missing link between the element and its net class means no splines.
  KR_ElementClass* l_pcClass = GetParent() ? GetParent()->GetClassObject() : nullptr;
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  if (!l_pcGraph || !l_pcGraph->GetNetclass()) return false;
  return KR_GR_EdgeSpline(l_pcGraph->GetNetclass()->GetName());
}

// Can be called repeatedly: the whole look is derived anew from the state, the points and the
// preferences. The flag is not used.
bool KR_GR_Edge::Update(bool p_bFlag) {
  KR_CHECK_POINTER(GetPrimitive(), return false);
  wxLineShape* l_pcLine = GetLine();
  if (!l_pcLine) return false;
  UpdateSpline(NetclassDrawsSplines());
  if (GetGraphicState() == KR_STATE_COARSEBORDERDOWN) {
    // Only colour and style come from the border pen; the thickness stays the edge's own. The pens
    // come from the global pen list, which owns them.
    const wxPen* l_pcBorder = KR_GR_BorderPen();
    l_pcLine->SetPen(wxThePenList->FindOrCreatePen(l_pcBorder->GetColour(), GetThickness(),
                                                   l_pcBorder->GetStyle()));
    l_pcLine->SetBrush(KR_GR_BorderBrush());
  } else {
    const wxPen* l_pcPen = GetPen();
    l_pcLine->SetPen(
        wxThePenList->FindOrCreatePen(l_pcPen->GetColour(), GetThickness(), l_pcPen->GetStyle()));
    l_pcLine->SetBrush(GetBrush());
  }
  // Applied last, because pen and brush have just been set anew.
  ToggleHide(GetHide());
  return true;
}

bool KR_GR_Edge::EditProperties() {
  return KR_GR_EditProperties(this, wxT("No attributes on this edge"));
}

bool KR_GR_Edge::OnDoubleClick(int p_nKeys) {
  KR_Core* l_pcCore = KR_Core::Instance();
  // Both conditions are needed: animation mode without a current animation still opens the dialog.
  if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation()) return false;
  return EditProperties();
}

bool KR_GR_Edge::SetControlPoints(KR_GUI_Canvas* p_pcCanvas) {
  // Without a canvas the list overload receives null and so keeps the points there are, or makes
  // two.
  KR_CHECK_POINTER(p_pcCanvas, return SetControlPoints(static_cast<wxRealPointList*>(nullptr), 0));
  return SetControlPoints(KR_GR_Canvas::FromWindow(p_pcCanvas)->GetControlPoints(), 0);
}

bool KR_GR_Edge::OnConsumeEdge(wxShape* p_pcHit, int p_nEnd) {
  KR_CHECK_POINTER(p_pcHit, return false);
  KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(p_pcHit);
  KR_CHECK_POINTER(l_pcGraphic, return false);
  // A drop on a label counts as a drop on its element.
  while (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_ATTRIBUTE &&
         l_pcGraphic->GetGraphicParent() && l_pcGraphic->GetGraphicParent() != l_pcGraphic)
    l_pcGraphic = l_pcGraphic->GetGraphicParent();
  // Remembered before the call below, which may replace the member.
  KR_Graphic* l_pcOldEnd = nullptr;
  bool l_bTaken = false;
  if (p_nEnd == CONTROL_POINT_ENDPOINT_FROM) {
    l_pcOldEnd = m_pcSource;
    l_bTaken = l_pcGraphic->ConsumeSourceEdge(this);
  } else if (p_nEnd == CONTROL_POINT_ENDPOINT_TO) {
    l_pcOldEnd = m_pcTarget;
    l_bTaken = l_pcGraphic->ConsumeTargetEdge(this);
  }
  // Also the way out for an end kind that is neither of the two.
  if (!l_bTaken) return false;
  // Moving the source from A to B with target C updates A, B and C: the old end lost an edge and
  // the new one gained it.
  for (KR_Graphic* l_pcEnd : {l_pcOldEnd, m_pcSource, m_pcTarget})
    if (l_pcEnd) l_pcEnd->Update(false);
  // The sweep may free queued graphics, so the old end must not be used after this line.
  if (!KR_Core::Instance()->RemoveQueuedElements(false)) return false;
  return Update(true);
}

bool KR_GR_Edge::OnFlatten(unsigned p_nTo, unsigned p_nFrom, KR_GraphicList* p_plGraphics) {
  // An edge outside the dissolved net, or a move within one net, needs no work.
  if (p_nFrom == p_nTo || GetNetnumber() != p_nFrom || GetNetnumber() == p_nTo) return true;
  if (!GetParent() || !m_pcSource || !m_pcTarget) return false;
  // An end in state COARSEBORDERDOWN is the copy of a node that lies outside the subnet. If both
  // ends are copies, the source is taken.
  bool l_bSourceCopy = m_pcSource->GetGraphicState() == KR_STATE_COARSEBORDERDOWN;
  bool l_bTargetCopy = !l_bSourceCopy && m_pcTarget->GetGraphicState() == KR_STATE_COARSEBORDERDOWN;
  // An edge wholly inside the subnet just moves up, as the base class does it.
  if (!l_bSourceCopy && !l_bTargetCopy)
    return KR_Graphic::OnFlatten(p_nTo, p_nFrom, p_plGraphics);
  KR_Graphic* l_pcCopy = l_bSourceCopy ? m_pcSource : m_pcTarget;
  l_pcCopy->SetNetnumber(p_nFrom, 0);
  // The element's other graphic, drawn in the net that the subnet is dissolved into.
  auto* l_pcUpper = static_cast<KR_GR_Edge*>(GetParent()->GetGraphicInSubnet(p_nTo));
  if (l_pcUpper && l_pcUpper != this && l_pcUpper->GetGraphicType() == KR_GRAPHIC_EDGE) {
    // The upper part ends at the coarse node; it takes over this part's inner end, which
    // moves up with the subnet.
    if (l_pcUpper->GetGraphicState() != KR_STATE_COARSEBORDERDOWN) {
      // Upper edge and outer node stop being a border here. An upper edge that is itself the inner
      // part of a border further up is left out and keeps its state.
      l_pcUpper->SetGraphicState(KR_STATE_NORMAL);
      KR_Graphic* l_pcOuter = l_bSourceCopy ? l_pcUpper->m_pcSource : l_pcUpper->m_pcTarget;
      if (l_pcOuter) l_pcOuter->SetGraphicState(KR_STATE_NORMAL);
    }
    // Example: above, P leads to coarse node C; inside, P's copy leads to T. The upper edge lets
    // go of C and is attached to T, giving P to T, and T drops the inner edge. The old end is
    // released before SetTarget, which overwrites the pointer.
    if (l_bSourceCopy) {
      if (l_pcUpper->m_pcTarget) l_pcUpper->m_pcTarget->RemoveTargetEdge(l_pcUpper, false);
      l_pcUpper->SetTarget(m_pcTarget);
      m_pcTarget->RemoveTargetEdge(this, false);
    } else {
      // Mirror case: the copy is the target, so the upper edge takes over the inner source.
      if (l_pcUpper->m_pcSource) l_pcUpper->m_pcSource->RemoveSourceEdge(l_pcUpper, false);
      l_pcUpper->SetSource(m_pcSource);
      m_pcSource->RemoveSourceEdge(this, false);
    }
  }
  // The inner part is not needed any more; queued, it is freed by the sweep that ends the
  // flattening instead of staying behind with its element.
  if (l_bTargetCopy && !GetDelete()) KR_Core::Instance()->AddToDeleteQueue(this);
  // A completed hand-over ends here too, so false alone does not mean failure.
  return false;
}

bool KR_GR_Edge::OnCoarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics) {
  if (!p_pcCoarse || !p_plGraphics || !m_pcSource || !m_pcTarget) return false;
  if (!m_pcSource->GetParent() || !m_pcTarget->GetParent() || !p_pcCoarse->GetParent() ||
      !p_pcCoarse->GetParent()->GetCoarse())
    return false;
  if (GetNetnumber() == p_nNet) return true;
  auto l_fMoves = [p_plGraphics](KR_Graphic* p_pcEnd) {
    return std::find(p_plGraphics->begin(), p_plGraphics->end(), p_pcEnd) != p_plGraphics->end();
  };
  // Both ends moving takes the edge along, none leaves it alone, and exactly one means it has to
  // be cut at the border.
  bool l_bSourceIn = l_fMoves(m_pcSource), l_bTargetIn = l_fMoves(m_pcTarget);
  if (l_bSourceIn && l_bTargetIn) return KR_Graphic::OnCoarse(p_nNet, p_pcCoarse, p_plGraphics);
  if (!l_bSourceIn && !l_bTargetIn) return true;
  KR_Graphic* l_pcInner = l_bSourceIn ? m_pcSource : m_pcTarget;
  KR_Graphic* l_pcOuter = l_bSourceIn ? m_pcTarget : m_pcSource;
  // An inner node that is itself coarse is judged by the node class of its coarse data, not by its
  // own class name.
  KR_Data* l_pcInnerElement = l_pcInner->GetParent();
  wxString l_sInner = l_pcInnerElement->GetCoarse()
                          ? l_pcInnerElement->GetCoarse()->GetNodeclassName()
                          : l_pcInnerElement->GetClassName();
  wxString l_sBorder = p_pcCoarse->GetParent()->GetCoarse()->GetNodeclassName();
  // Kinds that may stand at a border of the class count as it.
  if (l_sBorder == KR_DS_STOCHASTIC_TRANS &&
      (l_sInner == KR_DS_IMMEDIATE_TRANS || l_sInner == KR_DS_DETERMINISTIC_TRANS ||
       l_sInner == KR_DS_SCHEDULED_TRANS))
    l_sInner = KR_DS_STOCHASTIC_TRANS;
  // Works one way only: a continuous place passes at a discrete border, but a discrete place at a
  // continuous border stays different and is refused below.
  if (l_sBorder == KR_DS_DISCRETE_PLACE && l_sInner == KR_DS_CONTINUOUS_PLACE)
    l_sInner = KR_DS_DISCRETE_PLACE;
  if (l_sInner != l_sBorder) {
    KR_DS_Attribute* l_pcId = l_pcInnerElement->GetAttribute(wxT("ID"));
    KR_MESSAGEBOX(wxString::Format(wxT("ATTENTION: Deleting arc(-s), because %s with id: %s is at ")
                                   wxT("the border of the coarse %s subnet"),
                                   l_sInner, l_pcId ? l_pcId->GetValueString() : wxString(),
                                   l_sBorder),
                  wxT("Alert"), wxOK | wxICON_EXCLAMATION, nullptr, -1, -1);
    return AddAllToDeleteQueue(255);
  }
  // The node that stays outside gets a second graphic in the subnet, at the same position, for the
  // inner part of the edge to end at.
  KR_Graphic* l_pcCopy = l_pcOuter->GetParent()->AddGraphicInSubnet(p_nNet);
  if (!l_pcCopy) return false;
  l_pcCopy->SetPosXY(l_pcOuter->GetPosX(), l_pcOuter->GetPosY());
  if (l_bSourceIn)
    l_pcInner->RemoveSourceEdge(this, false);
  else
    l_pcInner->RemoveTargetEdge(this, false);
  l_pcCopy->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  // An outer node that is already a copy from a higher net keeps that state.
  if (l_pcOuter->GetGraphicState() != KR_STATE_COARSEBORDERDOWN)
    l_pcOuter->SetGraphicState(KR_STATE_COARSEBORDERTOP);
  // The inner part is another graphic of the same edge element, so the net still has one edge,
  // drawn in two places. It starts with the same bends as this one.
  KR_Graphic* l_pcInnerEdge = GetParent()->AddGraphicInSubnet(p_nNet);
  if (!l_pcInnerEdge || l_pcInnerEdge->GetGraphicType() != KR_GRAPHIC_EDGE) return false;
  if (wxLineShape* l_pcLine = GetLine())
    static_cast<KR_GR_Edge*>(l_pcInnerEdge)->SetControlPoints(l_pcLine->GetLineControlPoints(), 0);
  l_pcInnerEdge->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  // Example: T leads to P, and T moves into coarse node C. In the subnet the new edge runs from T
  // to P's copy; above, this edge now runs from C to P. The else branch does the same for a moving
  // target.
  if (l_bSourceIn) {
    l_pcInner->AddSourceEdge(l_pcInnerEdge, l_pcInner->GetParent());
    l_pcCopy->AddTargetEdge(l_pcInnerEdge, l_pcCopy->GetParent());
    p_pcCoarse->AddSourceEdge(this, p_pcCoarse->GetParent());
    l_pcOuter->AddTargetEdge(this, l_pcOuter->GetParent());
  } else {
    l_pcCopy->AddSourceEdge(l_pcInnerEdge, l_pcCopy->GetParent());
    l_pcInner->AddTargetEdge(l_pcInnerEdge, l_pcInner->GetParent());
    p_pcCoarse->AddTargetEdge(this, p_pcCoarse->GetParent());
    l_pcOuter->AddSourceEdge(this, l_pcOuter->GetParent());
  }
  // An edge that is already the inner part of a higher border stays one.
  if (GetGraphicState() != KR_STATE_COARSEBORDERDOWN) SetGraphicState(KR_STATE_COARSEBORDERTOP);
  return true;
}

namespace {
// Hands over each point by reference, so p_op changes the line in place. A line without a point
// list is left alone.
template <class OP>
void ForEachPoint(wxLineShape* p_pcLine, OP p_op) {
  if (wxRealPointList* l_plPoints = p_pcLine->GetLineControlPoints())
    for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext())
      p_op(*l_node->GetData());
}
}  // namespace

bool KR_GR_Edge::Rotate(double p_nX, double p_nY, double p_nDegrees) {
  wxLineShape* l_pcLine = GetLine();
  if (!l_pcLine) return false;
  const double l_nTheta = p_nDegrees * M_PI / 180.0;
  const double l_nCos = std::cos(l_nTheta), l_nSin = std::sin(l_nTheta);
  double l_nDX = 0, l_nDY = 0;
  ForEachPoint(l_pcLine, [&](wxRealPoint& p_cPoint) {
    // Turning (10,0) by 90 degrees about (0,0) gives (0,-10), which is upwards where y grows
    // downwards, so positive angles run counterclockwise. Both new values are computed before the
    // point is overwritten, since each needs the old x and y.
    double l_nX = (p_cPoint.x - p_nX) * l_nCos + (p_cPoint.y - p_nY) * l_nSin + p_nX;
    double l_nY = -(p_cPoint.x - p_nX) * l_nSin + (p_cPoint.y - p_nY) * l_nCos + p_nY;
    // The labels follow the end at the target, which is the last point.
    l_nDX = l_nX - p_cPoint.x;
    l_nDY = l_nY - p_cPoint.y;
    p_cPoint = wxRealPoint(l_nX, l_nY);
  });
  // The children are shifted, not turned. For a line without points the shift stays 0.
  for (KR_Graphic* l_pcChild : *GetGraphicChildren()) l_pcChild->Translate(l_nDX, l_nDY);
  return true;
}

bool KR_GR_Edge::Flip(double p_nX) {
  wxLineShape* l_pcLine = GetLine();
  if (!l_pcLine) return false;
  // With the axis at 100, x = 30 becomes 170. The order of the points stays, so source and target
  // ends are not exchanged.
  ForEachPoint(l_pcLine, [&](wxRealPoint& p_cPoint) { p_cPoint.x = 2 * p_nX - p_cPoint.x; });
  // Each child is reflected by its own position: one at x = 30 moves by 2 * (100 - 30) = 140, also
  // to 170.
  for (KR_Graphic* l_pcChild : *GetGraphicChildren())
    l_pcChild->Translate(2 * (p_nX - l_pcChild->GetPosX()), 0);
  return true;
}

bool KR_GR_Edge::Mirror(double p_nY) {
  wxLineShape* l_pcLine = GetLine();
  if (!l_pcLine) return false;
  // Flip's calculation for y: with the axis at 100, y = 40 becomes 160.
  ForEachPoint(l_pcLine, [&](wxRealPoint& p_cPoint) { p_cPoint.y = 2 * p_nY - p_cPoint.y; });
  for (KR_Graphic* l_pcChild : *GetGraphicChildren())
    l_pcChild->Translate(0, 2 * (p_nY - l_pcChild->GetPosY()));
  return true;
}

bool KR_GR_Edge::ResetState(KR_Graphic* p_pcGraphic) {
  // Nothing to reset counts as success.
  if (!p_pcGraphic || p_pcGraphic->GetDelete() || !p_pcGraphic->GetParent()) return true;
  KR_GRAPHIC_STATE l_nState = p_pcGraphic->GetGraphicState();
  // The two border states are counterparts: for a graphic on the lower side the upper ones are
  // sought, and the reverse. Any other state gives 0 and ends the method.
  KR_GRAPHIC_STATE l_nOther = l_nState == KR_STATE_COARSEBORDERDOWN   ? KR_STATE_COARSEBORDERTOP
                              : l_nState == KR_STATE_COARSEBORDERTOP ? KR_STATE_COARSEBORDERDOWN
                                                                     : 0;
  if (!l_nOther) return true;
  bool l_bQueued = false;
  // Loops over a copy of the list, so the loop holds even if queueing changes the element's own
  // list.
  KR_GraphicList l_lGraphics = *p_pcGraphic->GetParent()->GetGraphics();
  for (KR_Graphic* l_pcOther : l_lGraphics)
    if (l_pcOther->GetGraphicState() == l_nOther) {
      l_pcOther->AddToDeleteQueue(256);
      l_bQueued = true;
    }
  // Without a counterpart queued here the graphic keeps its border state.
  if (l_bQueued) p_pcGraphic->SetGraphicState(KR_STATE_NORMAL);
  return true;
}
