/*
 * Extends the toolkit's line shape for edges. Selection is passed on to the owning graphic, the
 * bounding box is computed from the control points, and a bend point is added by rebuilting the
 * whole point list. Asking for the box is not a pure query, since it also moves the line's
 * position.
 */
#include "kr_gr/primitives/KR_GR_BaseEdge.h"

#include <vector>

#include "kr_core/kr_utilities.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/handlers/KR_GRM_EdgeHandler.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_GR_BaseEdge, wxLineShape);

KR_GR_BaseEdge::KR_GR_BaseEdge() {
  Initialise();
  SetEventHandler(new KR_GRM_EdgeHandler(this, this));
}

void KR_GR_BaseEdge::GetBoundingBoxMin(double* p_pnWidth, double* p_pnHeight) {
  // If either output is null, the line's position is left alone too.
  if (!p_pnWidth || !p_pnHeight) return;
  wxRealPointList* l_plPoints = GetLineControlPoints();
  if (!l_plPoints || l_plPoints->empty()) {
    *p_pnWidth = 0.0;
    *p_pnHeight = 0.0;
    return;
  }
  // The box starts at the first point, so lines far out on the canvas get their true box.
  const wxRealPoint* l_pcFirst = l_plPoints->GetFirst()->GetData();
  double l_nMinX = l_pcFirst->x, l_nMaxX = l_pcFirst->x;
  double l_nMinY = l_pcFirst->y, l_nMaxY = l_pcFirst->y;
  for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext()) {
    const wxRealPoint* l_pcPoint = l_node->GetData();
    if (l_pcPoint->x < l_nMinX) l_nMinX = l_pcPoint->x;
    if (l_pcPoint->x > l_nMaxX) l_nMaxX = l_pcPoint->x;
    if (l_pcPoint->y < l_nMinY) l_nMinY = l_pcPoint->y;
    if (l_pcPoint->y > l_nMaxY) l_nMaxY = l_pcPoint->y;
  }
  *p_pnWidth = l_nMaxX - l_nMinX;
  *p_pnHeight = l_nMaxY - l_nMinY;
  // Points (10, 20) and (50, 100) give a box of 40 by 80 and move the position to (30, 60).
  SetX(l_nMinX + *p_pnWidth / 2);
  SetY(l_nMinY + *p_pnHeight / 2);
}

void KR_GR_BaseEdge::Select(bool p_bSelect, wxDC* p_pcDC) {
  wxLineShape::Select(p_bSelect, p_pcDC);
  KR_GR_SelectGraphicOf(this, p_bSelect, p_pcDC);
}

bool KR_GR_BaseEdge::InsertControlPoint(double p_nX, double p_nY) {
  // The points are copied first, because MakeLineControlPoints replaces the list they live in.
  std::vector<wxRealPoint> l_vPoints;
  bool l_bInserted = false;
  if (wxRealPointList* l_plPoints = GetLineControlPoints()) {
    for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext()) {
      const wxRealPoint& l_cPoint = *l_node->GetData();
      l_vPoints.push_back(l_cPoint);
      // Once the new point is in, or at the last point, which starts no segment, points are merely
      // copied; this keeps the insertion to one place.
      if (l_bInserted || !l_node->GetNext()) continue;
      const wxRealPoint& l_cNext = *l_node->GetNext()->GetData();
      // Both ends are shifted so that the new point is the origin. For (50, 1) on a line from (0,
      // 0) to (100, 0), the ends become (-50, -1) and (50, -1), and the point goes between them.
      if (KR_RectAroundOrigin(l_cPoint.x - p_nX, l_cPoint.y - p_nY, l_cNext.x - p_nX,
                              l_cNext.y - p_nY, 2)) {
        l_vPoints.push_back(wxRealPoint(p_nX, p_nY));
        l_bInserted = true;
      }
    }
  }
  // The list is rebuilt even when no segment was near enough, then with the same points as before.
  MakeLineControlPoints(int(l_vPoints.size()));
  size_t l_nIndex = 0;
  for (auto l_node = GetLineControlPoints()->GetFirst(); l_node; l_node = l_node->GetNext())
    *l_node->GetData() = l_vPoints[l_nIndex++];
  if (auto* l_pcCanvas = dynamic_cast<KR_GR_Canvas*>(GetCanvas())) {
    // A move by zero leaves the end shape in place and serves to lay out its lines again.
    if (GetFrom()) l_pcCanvas->MoveShape(GetFrom(), 0, 0);
    if (GetTo()) l_pcCanvas->MoveShape(GetTo(), 0, 0);
  }
  return true;
}
