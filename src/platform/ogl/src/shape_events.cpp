// The built-in mouse behaviour of a shape: moving by dragging, and resizing by dragging
// one of its box handles. Both preview on the canvas overlay.
#include <wx/dcclient.h>

#include <cmath>

#include "ogl/canvas.h"
#include "ogl/handles.h"
#include "ogl/shape.h"
#include "overlay.h"
#include "shape_extra.h"

void wxShape::OnLeftClick(double x, double y, int keys, int attachment) {}
void wxShape::OnLeftDoubleClick(double x, double y, int keys, int attachment) {}
void wxShape::OnRightClick(double x, double y, int keys, int attachment) {}
void wxShape::OnDragRight(bool draw, double x, double y, int keys, int attachment) {}
void wxShape::OnBeginDragRight(double x, double y, int keys, int attachment) {}
void wxShape::OnEndDragRight(double x, double y, int keys, int attachment) {}
void wxShape::OnSize(double w, double h) {}
// A finished resize ends here through GetEventHandler(), so another handler can take the notice;
// the shape itself does nothing with it.
void wxShape::OnEndSize(double w, double h) {}

void wxShape::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  if (!m_canvas) return;
  Extra& extra = ExtraState();
  // The offset keeps the grabbed point under the pointer. With the centre at 100 and the press at
  // 110 it is -10, so a pointer at 150 puts the centre at 140 before snapping.
  extra.dragOffsetX = m_xpos - x;
  extra.dragOffsetY = m_ypos - y;
  OnDragLeft(true, x, y, keys, attachment);
}

void wxShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  if (!m_canvas) return;
  const Extra& extra = ExtraState();
  double nx = x + extra.dragOffsetX, ny = y + extra.dragOffsetY;
  // The new centre is snapped, not the pointer, so the result does not depend on where the shape
  // was grabbed.
  m_canvas->Snap(&nx, &ny);
  double w = 0.0, h = 0.0;
  GetBoundingBoxMax(&w, &h);
  ogl_overlay::Draw(m_canvas, [&](wxDC& dc) {
    GetEventHandler()->OnDrawOutline(dc, nx, ny, w, h);
  });
}

void wxShape::OnEndDragLeft(double x, double y, int keys, int attachment) {
  if (!m_canvas) return;
  wxShapeCanvas* canvas = m_canvas;
  // The preview goes before the shape is moved. The same offset and snap as in OnDragLeft then put
  // the shape where an outline for this pointer position would be.
  ogl_overlay::Clear(canvas);
  const Extra& extra = ExtraState();
  double nx = x + extra.dragOffsetX, ny = y + extra.dragOffsetY;
  canvas->Snap(&nx, &ny);
  wxClientDC dc(canvas);
  canvas->PrepareDC(dc);
  Move(dc, nx, ny, true);
  canvas->Refresh(false);
}

void wxShape::SizingBox(wxControlPoint* pt, double x, double y, double* nx, double* ny,
                        double* nw, double* nh) const {
  // Handles live in the extra record, so a sizing drag always finds one.
  static const Extra kNone;
  const Extra& extra = m_extra ? *m_extra : kNone;
  *nx = extra.sizingX;
  *ny = extra.sizingY;
  *nw = extra.sizingW;
  *nh = extra.sizingH;
  // The sign tells the handle's side: 1 towards larger x, -1 towards smaller x, 0 in the middle,
  // which leaves this axis at its starting values.
  const int sx = pt->GetXOffset() > 0 ? 1 : (pt->GetXOffset() < 0 ? -1 : 0);
  const int sy = pt->GetYOffset() > 0 ? 1 : (pt->GetYOffset() < 0 ? -1 : 0);
  // The side (or corner) opposite the dragged handle stays where it is.
  if (sx != 0 && !m_fixedWidth && pt->GetType() != CONTROL_POINT_VERTICAL) {
    // With centre 100, width 40 and the right handle, the fixed side is at 80. A pointer at 140
    // gives width 60 and centre 110; one dragged across to 70 gives width 10 and centre 75, since
    // fabs keeps the width positive.
    const double fixedX = extra.sizingX - sx * extra.sizingW / 2.0;
    *nw = std::fabs(x - fixedX);
    *nx = (x + fixedX) / 2.0;
  }
  if (sy != 0 && !m_fixedHeight && pt->GetType() != CONTROL_POINT_HORIZONTAL) {
    const double fixedY = extra.sizingY - sy * extra.sizingH / 2.0;
    *nh = std::fabs(y - fixedY);
    *ny = (y + fixedY) / 2.0;
  }
}

void wxShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                    int attachment) {
  Extra& extra = ExtraState();
  // The box is recorded once, at the press. Each step works from it and not from the step before,
  // so rounding and snapping do not add up.
  extra.sizingX = m_xpos;
  extra.sizingY = m_ypos;
  GetBoundingBoxMin(&extra.sizingW, &extra.sizingH);
  OnSizingDragLeft(pt, true, x, y, keys, attachment);
}

void wxShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys,
                               int attachment) {
  if (!m_canvas || !pt) return;
  double nx, ny, nw, nh;
  // Here the pointer is snapped, unlike in a move: the dragged side follows the grid, and the
  // centre follows from it.
  m_canvas->Snap(&x, &y);
  SizingBox(pt, x, y, &nx, &ny, &nw, &nh);
  ogl_overlay::Draw(m_canvas, [&](wxDC& dc) {
    GetEventHandler()->OnDrawOutline(dc, nx, ny, nw, nh);
  });
}

void wxShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                  int attachment) {
  if (!m_canvas || !pt) return;
  wxShapeCanvas* canvas = m_canvas;
  ogl_overlay::Clear(canvas);
  double nx, ny, nw, nh;
  canvas->Snap(&x, &y);
  SizingBox(pt, x, y, &nx, &ny, &nw, &nh);
  // The size is set before the move, because the centre in nx, ny belongs to the new box. The
  // handles are reset last, when both are in place.
  SetSize(nw, nh);
  wxClientDC dc(canvas);
  canvas->PrepareDC(dc);
  Move(dc, nx, ny, false);
  GetEventHandler()->OnEndSize(nw, nh);
  ResetControlPoints();
  canvas->Refresh(false);
}
