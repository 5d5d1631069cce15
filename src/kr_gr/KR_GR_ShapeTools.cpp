/*
 * Builds drawn shapes for graphics and reads or replaces the control points of line shapes. A new
 * drawn shape gets its handler and its entry in the core's shape map before the caller sees it;
 * its figure is recorded separately. Line points travel as a vector of copied values, and
 * replacing them on a canvas means deselecting, writing, laying out, updating the graphic and
 * selecting again, in that order.
 */
#include "kr_gr/KR_GR_ShapeTools.h"

#include <memory>

#include <wx/dcclient.h>

#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_ShapeHandler.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

KR_GR_BaseDrawn* KR_GR_NewDrawnShape(KR_Graphic* p_pcOwner) {
  // Held until it is linked: memory running out there frees it.
  std::unique_ptr<KR_GR_BaseDrawn> l_pcShape(new KR_GR_BaseDrawn);
  l_pcShape->SetEventHandler(new KR_GRM_ShapeHandler(l_pcShape.get(), l_pcShape.get()));
  KR_Core::Instance()->AssociateExtern(l_pcShape.get(), p_pcOwner);
  return l_pcShape.release();
}

// Clearing first keeps repeated calls from piling up figures. The box runs from -10 to 10 around
// the shape's origin and the diagonals stop one unit inside it. CalculateSize comes last because
// it measures what has been recorded.
void KR_GR_DrawPlaceholder(KR_GR_BaseDrawn* p_pcShape, const wxPen* p_pcPen,
                           const wxBrush* p_pcBrush) {
  p_pcShape->GetMetaFile().Clear();
  p_pcShape->SetDrawnPen(p_pcPen, true);
  p_pcShape->SetDrawnBrush(p_pcBrush, true);
  p_pcShape->DrawRectangle(wxRect(-10, -10, 20, 20));
  p_pcShape->DrawLine(wxPoint(-9, -9), wxPoint(9, 9));
  p_pcShape->DrawLine(wxPoint(9, -9), wxPoint(-9, 9));
  p_pcShape->CalculateSize();
}

// The points are copied by value, so the result stays usable after the line's own list is remade.
std::vector<wxRealPoint> KR_GR_LinePoints(wxLineShape* p_pcLine) {
  std::vector<wxRealPoint> l_vPoints;
  wxRealPointList* l_plPoints = p_pcLine ? p_pcLine->GetLineControlPoints() : nullptr;
  if (!l_plPoints) return l_vPoints;
  for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext())
    l_vPoints.push_back(*l_node->GetData());
  return l_vPoints;
}

void KR_GR_PutLinePoints(wxLineShape* p_pcLine, const std::vector<wxRealPoint>& p_vPoints) {
  // The list is remade with exactly as many nodes as the vector has points, which keeps the index
  // below in range. The arguments are not checked here; KR_GR_SetLinePoints does that before it
  // calls.
  p_pcLine->MakeLineControlPoints(int(p_vPoints.size()));
  size_t l_nIndex = 0;
  for (auto l_node = p_pcLine->GetLineControlPoints()->GetFirst(); l_node; l_node = l_node->GetNext())
    *l_node->GetData() = p_vPoints[l_nIndex++];
}

bool KR_GR_SetLinePoints(wxLineShape* p_pcLine, const std::vector<wxRealPoint>& p_vPoints) {
  if (!p_pcLine || p_vPoints.size() < 2) return false;
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(p_pcLine);
  // The handles belong to the old points: a selected line drops them first.
  const bool l_bSelected = p_pcLine->Selected() && l_pcCanvas;
  if (l_bSelected) {
    wxClientDC l_cDC(l_pcCanvas);
    l_pcCanvas->PrepareDC(l_cDC);
    p_pcLine->Select(false, &l_cDC);
  }
  KR_GR_PutLinePoints(p_pcLine, p_vPoints);
  if (l_pcCanvas) {
    // Moving an end shape by nothing is what lays the line out again; an end without a shape is
    // skipped.
    if (p_pcLine->GetFrom()) l_pcCanvas->MoveShape(p_pcLine->GetFrom(), 0, 0);
    if (p_pcLine->GetTo()) l_pcCanvas->MoveShape(p_pcLine->GetTo(), 0, 0);
  }
  if (KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(p_pcLine)) l_pcGraphic->Update(false);
  if (l_bSelected) {
    wxClientDC l_cDC(l_pcCanvas);
    l_pcCanvas->PrepareDC(l_cDC);
    p_pcLine->Select(true, &l_cDC);
  }
  if (l_pcCanvas) l_pcCanvas->Refresh();
  return true;
}
