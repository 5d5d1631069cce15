/*
 * Paints a rectangle with one pen and brush, replacing invalid ones by transparent ones and
 * skipping rectangles without width or height.
 */
#include "chart/areadraw.h"

FillAreaDraw::FillAreaDraw(const wxPen& borderPen, const wxBrush& fillBrush)
    : m_borderPen(borderPen.IsOk() ? borderPen : *wxTRANSPARENT_PEN),
      m_fillBrush(fillBrush.IsOk() ? fillBrush : *wxTRANSPARENT_BRUSH) {}

void FillAreaDraw::Draw(wxDC& dc, wxRect rc) {
  if (rc.width <= 0 || rc.height <= 0) return;
  dc.SetPen(m_borderPen);
  dc.SetBrush(m_fillBrush);
  dc.DrawRectangle(rc);
}
