/*
 * Gives the box, ellipse, text and bitmap shapes their size, hit area, outline points and drawing.
 * Width and height are stored around the centre kept in wxShape, so moving a shape leaves them
 * alone. DrawBody runs with the pen and brush already set on the DC and, except for bitmaps,
 * passes the shape's own geometry to DrawOutlineAt, which takes any centre and size. Text and
 * bitmap shapes reuse the rectangle's geometry.
 */
#include "ogl/basicshapes.h"

#include "geometry.h"

using ogl_geometry::Round;

wxIMPLEMENT_DYNAMIC_CLASS(wxRectangleShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxEllipseShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxCircleShape, wxEllipseShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxTextShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapShape, wxRectangleShape);

// --- rectangle ---------------------------------------------------------------------------

wxRectangleShape::wxRectangleShape(double w, double h)
    : m_width(w), m_height(h), m_cornerRadius(0.0) {}

void wxRectangleShape::GetBoundingBoxMin(double* w, double* h) {
  if (w) *w = m_width;
  if (h) *h = m_height;
}

void wxRectangleShape::SetSize(double w, double h, bool recursive) {
  // Negative sizes become 0: SetSize(-5, 20) stores 0 x 20.
  m_width = w < 0 ? 0 : w;
  m_height = h < 0 ? 0 : h;
}

bool wxRectangleShape::MayDrawIn(const wxDC& dc, double left, double top, double right,
                                 double bottom) {
  return BoxMayDrawIn(dc, m_width, m_height, left, top, right, bottom);
}

bool wxRectangleShape::GetPerimeterPoint(double x1, double y1, double x2, double y2,
                                         double* x3, double* y3) {
  // The outline is taken around (x2, y2), not the stored centre, so a caller can ask about a
  // position the shape does not have.
  return ogl_geometry::BoxExit(x2, y2, m_width, m_height, x1, y1, x3, y3);
}

void wxRectangleShape::DrawOutlineAt(wxDC& dc, double x, double y, double w, double h) {
  // (x, y) is the centre while wxDC wants the top left corner: a 40 x 20 box at (100, 50) starts
  // at (80, 40).
  const wxCoord left = Round(x - w / 2.0), top = Round(y - h / 2.0);
  if (m_cornerRadius > 0.0)
    dc.DrawRoundedRectangle(left, top, Round(w), Round(h), m_cornerRadius);
  else
    dc.DrawRectangle(left, top, Round(w), Round(h));
}

void wxRectangleShape::DrawBody(wxDC& dc) {
  // A box with neither outline nor fill (a text shape) needs no drawing call at all.
  if (dc.GetPen().GetStyle() == wxPENSTYLE_TRANSPARENT &&
      dc.GetBrush().GetStyle() == wxBRUSHSTYLE_TRANSPARENT)
    return;
  DrawOutlineAt(dc, m_xpos, m_ypos, m_width, m_height);
}

// --- ellipse and circle ------------------------------------------------------------------

wxEllipseShape::wxEllipseShape(double w, double h) : m_width(w), m_height(h) {}

void wxEllipseShape::GetBoundingBoxMin(double* w, double* h) {
  if (w) *w = m_width;
  if (h) *h = m_height;
}

void wxEllipseShape::SetSize(double w, double h, bool recursive) {
  m_width = w < 0 ? 0 : w;
  m_height = h < 0 ? 0 : h;
}

bool wxEllipseShape::MayDrawIn(const wxDC& dc, double left, double top, double right,
                               double bottom) {
  return BoxMayDrawIn(dc, m_width, m_height, left, top, right, bottom);
}

bool wxEllipseShape::HitTest(double x, double y, int* attachment, double* distance) {
  // *attachment is set even on a miss, *distance only on a hit.
  if (attachment) *attachment = 0;
  // The corners of the bounding box do not count: in a 40 x 20 ellipse at (0, 0) the point (18, 9)
  // misses, as 0.81 + 0.81 is more than 1.
  if (!ogl_geometry::InsideEllipse(x, y, m_xpos, m_ypos, m_width, m_height)) return false;
  if (distance) *distance = ogl_geometry::Distance(x, y, m_xpos, m_ypos);
  return true;
}

bool wxEllipseShape::GetPerimeterPoint(double x1, double y1, double x2, double y2,
                                       double* x3, double* y3) {
  return ogl_geometry::EllipseExit(x2, y2, m_width, m_height, x1, y1, x3, y3);
}

void wxEllipseShape::DrawOutlineAt(wxDC& dc, double x, double y, double w, double h) {
  dc.DrawEllipse(Round(x - w / 2.0), Round(y - h / 2.0), Round(w), Round(h));
}

void wxEllipseShape::DrawBody(wxDC& dc) {
  DrawOutlineAt(dc, m_xpos, m_ypos, m_width, m_height);
}

wxCircleShape::wxCircleShape(double diameter) : wxEllipseShape(diameter, diameter) {}

// --- text --------------------------------------------------------------------------------

wxTextShape::wxTextShape(double w, double h) : wxRectangleShape(w, h) {
  // With both transparent, wxRectangleShape::DrawBody returns before drawing the box.
  SetPen(wxTRANSPARENT_PEN);
  SetBrush(wxTRANSPARENT_BRUSH);
}

// --- bitmap ------------------------------------------------------------------------------

wxBitmapShape::wxBitmapShape() : wxRectangleShape(0.0, 0.0) {
  SetPen(wxTRANSPARENT_PEN);
  SetBrush(wxTRANSPARENT_BRUSH);
}

void wxBitmapShape::SetBitmap(const wxBitmap& bitmap) {
  m_bitmap = bitmap;
  // An invalid bitmap is stored too but leaves the size as it was.
  if (m_bitmap.IsOk()) SetSize(m_bitmap.GetWidth(), m_bitmap.GetHeight());
}

void wxBitmapShape::DrawBody(wxDC& dc) {
  if (!m_bitmap.IsOk()) return;
  // Some export contexts drop pictures drawn while the pen is invisible.
  const wxPen keep = dc.GetPen();
  dc.SetPen(*wxBLACK_PEN);
  // Placed by the bitmap's own size, so a later SetSize does not scale the picture. A 64 x 32
  // bitmap centred at (100, 50) starts at (68, 34).
  dc.DrawBitmap(m_bitmap, Round(m_xpos - m_bitmap.GetWidth() / 2.0),
                Round(m_ypos - m_bitmap.GetHeight() / 2.0), true);
  dc.SetPen(keep);
}
