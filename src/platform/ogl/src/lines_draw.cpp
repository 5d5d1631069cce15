// Drawing a line with its arrow heads, and the built-in editing of its points.
#include <wx/dcclient.h>

#include <cmath>

#include "geometry.h"
#include "ogl/canvas.h"
#include "ogl/handles.h"
#include "ogl/lines.h"
#include "overlay.h"

using ogl_geometry::Round;

namespace {


// Unit direction into the end of the line (towards the tip), from the nearest point that
// does not coincide with the end. False for a line without length.
bool EndDirection(const std::vector<wxRealPoint>& pts, int end, wxRealPoint* tip,
                  double* ux, double* uy) {
  const size_t n = pts.size();
  if (n < 2) return false;
  *tip = end == ARROW_POSITION_START ? pts[0] : pts[n - 1];
  // Walks away from the tip: for points A, B, C and the far end it tries B, then A.
  for (size_t k = 1; k < n; ++k) {
    const wxRealPoint& from = end == ARROW_POSITION_START ? pts[k] : pts[n - 1 - k];
    const double dx = tip->x - from.x, dy = tip->y - from.y;
    const double len = std::hypot(dx, dy);
    // A point on top of the tip has no direction and would lead to a division by zero, so the next
    // one is tried.
    if (len > 1e-9) {
      *ux = dx / len;
      *uy = dy / len;
      return true;
    }
  }
  return false;
}

wxPoint P(double x, double y) { return wxPoint(Round(x), Round(y)); }

}  // namespace

void wxLineShape::OnDraw(wxDC& dc) {
  // Works on a copy. The path is shortened to make room for the arrow heads, while the heads are
  // drawn from the stored points, so their tips still reach the real ends.
  std::vector<wxRealPoint> pts = ogl_geometry::PointsOf(m_lineControlPoints);
  if (pts.size() < 2) return;
  const wxPen& pen = m_pen && m_pen->IsOk() ? *m_pen : *wxTRANSPARENT_PEN;
  if (!m_ignoreArrowOffsets) {
    // The line stops behind the heads at each end.
    for (int end = ARROW_POSITION_START; end <= ARROW_POSITION_END; ++end) {
      // Sums the length the heads take up at this end. Sizes 10 and 10 with offsets 0 and 5 give
      // 25, so a line from 0, 0 to 100, 0 stops at 75, 0.
      double back = 0.0;
      for (wxArrowHeadList::compatibility_iterator node = m_arcArrows.GetFirst(); node;
           node = node->GetNext())
        if (node->GetData()->GetArrowEnd() == end && node->GetData()->GetArrowType() != ARROW_NONE)
          back += node->GetData()->GetArrowSize() + node->GetData()->GetXOffset();
      wxRealPoint tip;
      double ux = 0, uy = 0;
      if (back > 0.0 && EndDirection(pts, end, &tip, &ux, &uy)) {
        wxRealPoint& p = end == ARROW_POSITION_START ? pts.front() : pts.back();
        p = wxRealPoint(tip.x - ux * back, tip.y - uy * back);
      }
    }
  }
  std::vector<wxPoint> ipts;
  for (const wxRealPoint& p : pts) ipts.push_back(P(p.x, p.y));
  dc.SetPen(pen);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // A curve needs at least one bend; two points are drawn as a straight line even when the spline
  // flag is set.
  if (m_isSpline && ipts.size() >= 3)
    dc.DrawSpline(int(ipts.size()), ipts.data());
  else
    dc.DrawLines(int(ipts.size()), ipts.data());
  DrawArrows(dc, ogl_geometry::PointsOf(m_lineControlPoints));
}

void wxLineShape::DrawArrows(wxDC& dc, const std::vector<wxRealPoint>& pts) {
  const wxPen& linePen = m_pen && m_pen->IsOk() ? *m_pen : *wxTRANSPARENT_PEN;
  // Heads take the line's colour and width but a solid style, so a dotted line does not get dotted
  // heads. A transparent pen stays transparent.
  const wxPen& pen = linePen.GetStyle() == wxPENSTYLE_TRANSPARENT
                         ? *wxTRANSPARENT_PEN
                         : *wxThePenList->FindOrCreatePen(linePen.GetColour(),
                                                          linePen.GetWidth(), wxPENSTYLE_SOLID);
  const wxBrush& brush = m_brush && m_brush->IsOk() ? *m_brush : *wxBLACK_BRUSH;
  double back[2] = {0.0, 0.0};
  for (wxArrowHeadList::compatibility_iterator node = m_arcArrows.GetFirst(); node;
       node = node->GetNext()) {
    const wxArrowHead* head = node->GetData();
    // The value is used both as the index into back and as the position handed to EndDirection, so
    // ARROW_POSITION_START has to be 0. Any other position counts as the far end.
    const int end = head->GetArrowEnd() == ARROW_POSITION_START ? 0 : 1;
    wxRealPoint tip;
    double ux = 0, uy = 0;
    // A line whose points all coincide has no direction, so no head is drawn on it.
    if (!EndDirection(pts, end, &tip, &ux, &uy)) continue;
    // Heads at one end stand one behind the other.
    const double offset = back[end] + head->GetXOffset();
    const double size = head->GetArrowSize();
    // The next head at this end starts where this one stops. With sizes 10 and 10 and offsets 0
    // and 5, the first tip lies 0 behind the end and back becomes 10; the second tip lies 15
    // behind it and back becomes 25, the amount by which OnDraw shortened the line.
    back[end] += size + head->GetXOffset();
    const double tx = tip.x - ux * offset, ty = tip.y - uy * offset;
    switch (head->GetArrowType()) {
      case ARROW_ARROW: {
        const double bx = tx - ux * size, by = ty - uy * size;
        // Turning the direction by a quarter gives the way across the line; half the size to each
        // side makes the base as wide as the head is long. Size 10 with the tip at 100, 0 and
        // heading right gives base corners 90, 5 and 90, -5.
        const double nx = -uy * size / 2.0, ny = ux * size / 2.0;
        wxPoint tri[3] = {P(tx, ty), P(bx + nx, by + ny), P(bx - nx, by - ny)};
        dc.SetPen(pen);
        dc.SetBrush(brush);
        dc.DrawPolygon(3, tri);
        break;
      }
      case ARROW_FILLED_CIRCLE:
      case ARROW_HOLLOW_CIRCLE: {
        const double r = size / 2.0;
        // The centre lies half the size behind the tip, so the circle touches the tip and takes up
        // the same length of line as a triangle of that size.
        const double cx = tx - ux * r, cy = ty - uy * r;
        dc.SetPen(pen);
        // A hollow circle is filled with white rather than left open, so what lies beneath does
        // not show through.
        dc.SetBrush(head->GetArrowType() == ARROW_FILLED_CIRCLE ? brush : *wxWHITE_BRUSH);
        dc.DrawEllipse(Round(cx - r), Round(cy - r), Round(size), Round(size));
        break;
      }
      default:
        break;  // ARROW_NONE is kept but shows nothing
    }
  }
}

void wxLineShape::OnDrawContents(wxDC& dc) {}

void wxLineShape::OnErase(wxDC& dc) {
  const std::vector<wxRealPoint> pts = ogl_geometry::PointsOf(m_lineControlPoints);
  if (pts.empty()) return;
  double minX = pts[0].x, minY = pts[0].y, maxX = minX, maxY = minY;
  for (const wxRealPoint& p : pts) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // The heads of both ends widen the box on all four sides, whichever way the line runs. One head
  // of size 10 and a pen of width 1 give a margin of 13.
  double margin = 2.0;
  for (wxArrowHeadList::compatibility_iterator node = m_arcArrows.GetFirst(); node;
       node = node->GetNext())
    margin += node->GetData()->GetArrowSize();
  if (m_pen && m_pen->IsOk()) margin += m_pen->GetWidth();
  dc.SetPen(*wxTRANSPARENT_PEN);
  const wxBrush& bg = dc.GetBackground();
  dc.SetBrush(bg.IsOk() ? bg : *wxWHITE_BRUSH);
  dc.DrawRectangle(Round(minX - margin), Round(minY - margin), Round(maxX - minX + 2 * margin),
                   Round(maxY - minY + 2 * margin));
}

bool wxLineShape::GetPointsBox(double* left, double* top, double* right, double* bottom) const {
  // Without points the four outputs are left untouched, so callers must look at the result first.
  if (!m_lineControlPoints || m_lineControlPoints->empty()) return false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (wxRealPointList::compatibility_iterator node = m_lineControlPoints->GetFirst(); node;
       node = node->GetNext()) {
    const wxRealPoint& p = *node->GetData();
    minX = first ? p.x : std::min(minX, p.x);
    minY = first ? p.y : std::min(minY, p.y);
    maxX = first ? p.x : std::max(maxX, p.x);
    maxY = first ? p.y : std::max(maxY, p.y);
    first = false;
  }
  *left = minX;
  *top = minY;
  *right = maxX;
  *bottom = maxY;
  return true;
}

bool wxLineShape::MayDrawIn(const wxDC& dc, double left, double top, double right,
                            double bottom) {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // A line without points draws nothing, so false is right here. In the other cases the test is
  // generous: true means only that the line might reach into the rectangle.
  if (!GetPointsBox(&minX, &minY, &maxX, &maxY)) return false;
  double sx = 1.0, sy = 1.0;
  dc.GetUserScale(&sx, &sy);
  double margin = 2.0;
  for (wxArrowHeadList::compatibility_iterator node = m_arcArrows.GetFirst(); node;
       node = node->GetNext())
    margin += node->GetData()->GetArrowSize() + std::fabs(node->GetData()->GetXOffset());
  if (m_pen && m_pen->IsOk()) margin += m_pen->GetWidth();
  // Rounding can shift the drawing by device pixels, so two of them are added in logical units: at
  // a scale of 0.5 that is 4 units. Boxes that merely touch count as overlapping.
  const double mx = margin + 2.0 / sx, my = margin + 2.0 / sy;
  return maxX + mx >= left && minX - mx <= right && maxY + my >= top && minY - my <= bottom;
}

void wxLineShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h) {
  std::vector<wxRealPoint> pts = ogl_geometry::PointsOf(m_lineControlPoints);
  if (pts.size() < 2) return;
  double bw = 0, bh = 0, minX = pts[0].x, minY = pts[0].y;
  for (const wxRealPoint& p : pts) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  GetBoundingBoxMin(&bw, &bh);
  // Shifts the points so that the centre of their box lands on x, y; the outline keeps the line's
  // own size whatever w and h say. Points 0, 0 and 40, 20 have their centre at 20, 10, so a target
  // of 100, 50 moves them by 80, 40.
  const double dx = x - (minX + bw / 2.0), dy = y - (minY + bh / 2.0);
  std::vector<wxPoint> ipts;
  for (const wxRealPoint& p : pts) ipts.push_back(P(p.x + dx, p.y + dy));
  dc.DrawLines(int(ipts.size()), ipts.data());
}

void wxLineShape::OnMoveLinks(wxDC& dc) {}

void wxLineShape::OnMoveLink(wxDC& dc, bool moveControlPoints) {
  // The ends must be right before the handles are placed on them and the line is drawn. While a
  // bend is dragged moveControlPoints is false, since OnSizingDragLeft has already moved that
  // handle itself.
  RecomputeEnds();
  if (moveControlPoints) ResetControlPoints();
  Draw(dc);
}

// A line is not moved as a whole by dragging it.
void wxLineShape::OnBeginDragLeft(double x, double y, int keys, int attachment) {}
void wxLineShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {}
void wxLineShape::OnEndDragLeft(double x, double y, int keys, int attachment) {}

// --- editing the points with their handles -----------------------------------------------

void wxLineShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                        int attachment) {
  wxLineControlPoint* lpt = wxDynamicCast(pt, wxLineControlPoint);
  if (!lpt || !HasLinePoint(lpt->GetLinePoint())) return;
  // Must come before the first drag step, which overwrites the point with the mouse position.
  lpt->SetOriginalPosition(*lpt->GetLinePoint());
  OnSizingDragLeft(pt, true, x, y, keys, attachment);
}

void wxLineShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys,
                                   int attachment) {
  wxLineControlPoint* lpt = wxDynamicCast(pt, wxLineControlPoint);
  if (!m_canvas || !lpt || !HasLinePoint(lpt->GetLinePoint())) return;
  // Snap changes x and y in place, so the point and its handle get the same adjusted position.
  m_canvas->Snap(&x, &y);
  *lpt->GetLinePoint() = wxRealPoint(x, y);
  lpt->SetX(x);
  lpt->SetY(y);
  // OnDraw takes its pen from the line and not from the DC, so the dotted pen set by the overlay
  // would be replaced. The members are therefore swapped for the time of the drawing, which
  // happens inside the call, and put back after it.
  const wxPen* pen = m_pen;
  const wxBrush* brush = m_brush;
  ogl_overlay::Draw(m_canvas, [&](wxDC& dc) {
    m_pen = wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT);
    m_brush = wxTRANSPARENT_BRUSH;
    // Moving a bend changes where attached ends should meet their shapes, so OnMoveLink recomputes
    // them. A dragged end is drawn directly: recomputing would pull an attached end back to its
    // shape instead of letting it follow the mouse.
    if (lpt->GetType() == CONTROL_POINT_LINE)
      GetEventHandler()->OnMoveLink(dc, false);
    else
      Draw(dc);
  });
  m_pen = pen;
  m_brush = brush;
}

void wxLineShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                      int attachment) {
  wxShapeCanvas* canvas = m_canvas;
  if (canvas) ogl_overlay::Clear(canvas);
  wxLineControlPoint* lpt = wxDynamicCast(pt, wxLineControlPoint);
  // The point may have been removed from the line while the handle was dragged.
  if (lpt && HasLinePoint(lpt->GetLinePoint())) {
    if (canvas) canvas->Snap(&x, &y);
    const bool end = lpt->GetType() != CONTROL_POINT_LINE;
    // For a bend this tells something about m_to, but it has no effect because !end is tested
    // first below.
    const bool attached = lpt->GetType() == CONTROL_POINT_ENDPOINT_FROM ? m_from != NULL
                                                                          : m_to != NULL;
    // A bend takes the new place; an end attached to a shape never changes shape.
    if (!end || !attached) *lpt->GetLinePoint() = wxRealPoint(x, y);
    // The drag steps wrote the mouse position into the point itself, so this is what brings an
    // attached end back to the outline of its shape.
    RecomputeEnds();
  }
  // Rebuilding the handles also removes the one whose drag is ending, so pt and lpt must not be
  // used from here on.
  if (m_selected && canvas)
    MakeControlPoints();
  else
    ResetControlPoints();
  if (canvas) canvas->Refresh(false);
}
