/*
 * Keeps a line's points, its arrow heads and its links to the shapes at both ends. The line owns
 * its wxRealPoint objects while its handles hold bare pointers to them, so code that replaces the
 * points must remove the handles first and rebuild them afterwards. When an end shape moves,
 * RecomputeEnds puts the ends back on the outlines and ResetControlPoints brings the handles
 * along. Unlink takes the line out of the line lists of both end shapes, and the destructor calls
 * it so that neither keeps a pointer to a dead line.
 */
#include "ogl/lines.h"

#include <wx/dcclient.h>

#include <cmath>

#include "geometry.h"
#include "ogl/canvas.h"
#include "ogl/handles.h"
#include "overlay.h"

using ogl_geometry::Round;

wxIMPLEMENT_DYNAMIC_CLASS(wxArrowHead, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxLineShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxLabelShape, wxRectangleShape);

wxArrowHead::wxArrowHead(int kind, int end, double size, double xOffset, const wxString& name,
                         long id)
    : m_arrowType(kind),
      m_arrowEnd(end),
      m_arrowSize(size),
      m_xOffset(xOffset),
      m_name(name.empty() ? nullptr : new wxString(name)),
      m_id(id) {}

// An empty name is stored as null, so a shared empty string stands in for it and the returned
// reference is valid either way.
const wxString& wxArrowHead::GetName() const {
  static const wxString none;
  return m_name ? *m_name : none;
}

wxLabelShape::wxLabelShape(wxShape* parent, double w, double h) : wxRectangleShape(w, h) {
  SetParent(parent);
}

// --- construction and points -------------------------------------------------------------

wxLineShape::wxLineShape()
    : m_lineControlPoints(NULL),
      m_from(NULL),
      m_to(NULL),
      m_attachmentFrom(0),
      m_attachmentTo(0),
      m_isSpline(false),
      m_ignoreArrowOffsets(false) {
  SetPen(wxBLACK_PEN);
  SetBrush(wxBLACK_BRUSH);
}

wxLineShape::~wxLineShape() {
  Unlink();
  ClearArrowsAtPosition(-1);
  // The handles point into the point list: free them first.
  RemoveHandles();
  ClearPoints();
}

void wxLineShape::ClearPoints() {
  if (!m_lineControlPoints) return;
  for (wxRealPointList::compatibility_iterator node = m_lineControlPoints->GetFirst(); node;
       node = node->GetNext())
    delete node->GetData();
  delete m_lineControlPoints;
  m_lineControlPoints = NULL;
}

// Points that already exist are kept, so a later call does not throw the line back to 0, 0.
void wxLineShape::Initialise() {
  if (!m_lineControlPoints || m_lineControlPoints->empty()) MakeLineControlPoints(2);
}

void wxLineShape::MakeLineControlPoints(int n) {
  // Has to be asked before RemoveHandles, which empties the handle list. The handles are rebuilt
  // at the end over the new points, since the old points they referred to are gone by then.
  const bool hadHandles = HasHandles();
  RemoveHandles();
  ClearPoints();
  m_lineControlPoints = new wxRealPointList;
  for (int i = 0; i < n; ++i) m_lineControlPoints->Append(new wxRealPoint(0.0, 0.0));
  if (hadHandles) MakeControlPoints();
}

void wxLineShape::SetEnds(double x1, double y1, double x2, double y2) {
  if (!m_lineControlPoints || m_lineControlPoints->empty()) return;
  *m_lineControlPoints->GetFirst()->GetData() = wxRealPoint(x1, y1);
  *m_lineControlPoints->GetLast()->GetData() = wxRealPoint(x2, y2);
}

void wxLineShape::GetEnds(double* x1, double* y1, double* x2, double* y2) const {
  if (!m_lineControlPoints || m_lineControlPoints->empty()) {
    *x1 = *y1 = *x2 = *y2 = 0.0;
    return;
  }
  const wxRealPoint* first = m_lineControlPoints->GetFirst()->GetData();
  const wxRealPoint* last = m_lineControlPoints->GetLast()->GetData();
  *x1 = first->x;
  *y1 = first->y;
  *x2 = last->x;
  *y2 = last->y;
}

// Compares addresses, not coordinates, and does not read through p. Two points at the same place
// stay distinct, and a handle can check its point before using it.
bool wxLineShape::HasLinePoint(const wxRealPoint* p) const {
  if (!m_lineControlPoints || !p) return false;
  for (wxRealPointList::compatibility_iterator node = m_lineControlPoints->GetFirst(); node;
       node = node->GetNext())
    if (node->GetData() == p) return true;
  return false;
}

// Puts each attached end where the way from its shape's centre to the neighbouring point crosses
// the outline; an end without a shape stays where it is. Both neighbours are copied before either
// end is written, so the new first point cannot influence the last one.
void wxLineShape::RecomputeEnds() {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() < 2) return;
  wxRealPoint* first = m_lineControlPoints->GetFirst()->GetData();
  wxRealPoint* last = m_lineControlPoints->GetLast()->GetData();
  const bool straight = m_lineControlPoints->GetCount() == 2;
  // Each end heads for its neighbouring point: the next bend, or the other shape's centre.
  const wxRealPoint fromNeighbour =
      !straight ? *m_lineControlPoints->GetFirst()->GetNext()->GetData()
                : (m_to ? wxRealPoint(m_to->GetX(), m_to->GetY()) : *last);
  const wxRealPoint toNeighbour =
      !straight ? *m_lineControlPoints->GetLast()->GetPrevious()->GetData()
                : (m_from ? wxRealPoint(m_from->GetX(), m_from->GetY()) : *first);
  if (m_from) {
    double x = 0.0, y = 0.0;
    m_from->GetPerimeterPoint(fromNeighbour.x, fromNeighbour.y, m_from->GetX(), m_from->GetY(),
                              &x, &y);
    *first = wxRealPoint(x, y);
  }
  if (m_to) {
    double x = 0.0, y = 0.0;
    m_to->GetPerimeterPoint(toNeighbour.x, toNeighbour.y, m_to->GetX(), m_to->GetY(), &x, &y);
    *last = wxRealPoint(x, y);
  }
}

// --- ends and arrows ---------------------------------------------------------------------

void wxLineShape::SetAttachments(int from, int to) {
  m_attachmentFrom = from;
  m_attachmentTo = to;
}

// The lists must be updated while m_from and m_to still name the shapes. A line from a shape to
// itself is listed once there, so the second DeleteObject finds nothing, which does no harm.
void wxLineShape::Unlink() {
  if (m_from && m_from->m_lines) m_from->m_lines->DeleteObject(this);
  if (m_to && m_to->m_lines) m_to->m_lines->DeleteObject(this);
  m_from = NULL;
  m_to = NULL;
}

// The order of the calls matters: heads at the same end are drawn one behind the other in list
// order.
wxArrowHead* wxLineShape::AddArrow(int kind, int end, double size, double xOffset,
                                   const wxString& name, wxPseudoMetaFile* mf, long id) {
  wxArrowHead* head = new wxArrowHead(kind, end, size, xOffset, name, id);
  m_arcArrows.Append(head);
  return head;
}

// An end of -1 removes the heads at both ends. The next node is read first because DeleteNode
// frees the current one.
void wxLineShape::ClearArrowsAtPosition(int end) {
  wxArrowHeadList::compatibility_iterator node = m_arcArrows.GetFirst();
  while (node) {
    wxArrowHeadList::compatibility_iterator next = node->GetNext();
    wxArrowHead* head = node->GetData();
    if (end == -1 || head->GetArrowEnd() == end) {
      delete head;
      m_arcArrows.DeleteNode(node);
    }
    node = next;
  }
}

// --- geometry ----------------------------------------------------------------------------

void wxLineShape::GetBoundingBoxMin(double* w, double* h) {
  // The i == 0 tests seed the limits from the first point instead of from 0: points with x 100 and
  // 150 give a width of 50, not 150. Without points the box is 0 by 0. Pen width and arrow heads
  // are not counted.
  const std::vector<wxRealPoint> pts = ogl_geometry::PointsOf(m_lineControlPoints);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0 || pts[i].x < minX) minX = pts[i].x;
    if (i == 0 || pts[i].y < minY) minY = pts[i].y;
    if (i == 0 || pts[i].x > maxX) maxX = pts[i].x;
    if (i == 0 || pts[i].y > maxY) maxY = pts[i].y;
  }
  if (w) *w = maxX - minX;
  if (h) *h = maxY - minY;
}

bool wxLineShape::HitTest(double x, double y, int* attachment, double* distance) {
  if (attachment) *attachment = 0;
  const std::vector<wxRealPoint> pts = ogl_geometry::PointsOf(m_lineControlPoints);
  if (pts.size() < 2) return false;
  // A spline is measured against its control polygon.
  const double d = ogl_geometry::DistanceToPolyline(x, y, pts);
  // The canvas decides how near a click must be; a line without a canvas uses the fixed default. A
  // distance equal to the tolerance is still a hit, and *distance is written only on a hit.
  const double tolerance = m_canvas ? m_canvas->GetLineTolerance() : wxLINE_HIT_TOLERANCE;
  if (d > tolerance) return false;
  if (distance) *distance = d;
  return true;
}

// --- selection ---------------------------------------------------------------------------

void wxLineShape::Select(bool select, wxDC* dc) { wxShape::Select(select, dc); }

void wxLineShape::MakeControlPoints() {
  if (!m_canvas) return;
  RemoveHandles();
  if (!m_lineControlPoints) return;
  // Handles are made in point order, so that handle i belongs to point i; ResetControlPoints
  // depends on this.
  const size_t n = m_lineControlPoints->GetCount();
  size_t i = 0;
  for (wxRealPointList::compatibility_iterator node = m_lineControlPoints->GetFirst(); node;
       node = node->GetNext(), ++i) {
    // Four points give the types from, line, line, to. The first test wins, so a lone point would
    // be a from end.
    const int type = i == 0 ? CONTROL_POINT_ENDPOINT_FROM
                            : (i + 1 == n ? CONTROL_POINT_ENDPOINT_TO : CONTROL_POINT_LINE);
    wxRealPoint* p = node->GetData();
    wxLineControlPoint* handle =
        new wxLineControlPoint(m_canvas, this, wxCONTROL_POINT_SIZE, p->x, p->y, type);
    handle->SetLinePoint(p);
    AddHandle(handle);
  }
}

void wxLineShape::ResetControlPoints() {
  if (!HasHandles()) return;
  const size_t n = m_lineControlPoints ? m_lineControlPoints->GetCount() : 0;
  // With equal counts the existing handles are reused, which keeps a handle alive while it is
  // being dragged. Otherwise the pairing by position no longer holds and they are rebuilt.
  if (GetControlPoints().GetCount() != n) {
    MakeControlPoints();
    return;
  }
  wxShapeList::compatibility_iterator hnode = GetControlPoints().GetFirst();
  for (wxRealPointList::compatibility_iterator node = m_lineControlPoints->GetFirst();
       node && hnode; node = node->GetNext(), hnode = hnode->GetNext()) {
    wxLineControlPoint* handle = static_cast<wxLineControlPoint*>(hnode->GetData());
    // The pointer is renewed along with the position, because the list may hold a different point
    // object in this place now.
    handle->SetLinePoint(node->GetData());
    handle->SetX(node->GetData()->x);
    handle->SetY(node->GetData()->y);
  }
}
