/*
 * Records a figure as a list of drawing operations whose points are relative to the shape's
 * position, and replays them there on each draw. The wxDrawnShape calls append operations, with
 * pens, brushes and fonts applying to what is recorded after them, so the order of calls matters.
 * The same list also gives the shape's size, the outline where lines attach, and the area it may
 * paint. CalculateSize belongs after the recording, since it reads the bounds of what is there.
 */
#include "ogl/drawn.h"

#include <wx/dcmemory.h>
#include <wx/thread.h>

#include <algorithm>
#include <cmath>

#include "geometry.h"
#include "shape_text.h"
#include "ogl/textextents.h"

using ogl_geometry::Round;

wxIMPLEMENT_DYNAMIC_CLASS(wxPseudoMetaFile, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxDrawnShape, wxRectangleShape);

namespace {

// The kinds that enclose an area and can therefore serve as the outline; lines and texts cannot.
bool IsFigure(wxPseudoMetaFile::OpKind kind) {
  return kind == wxPseudoMetaFile::Rectangle || kind == wxPseudoMetaFile::RoundedRectangle ||
         kind == wxPseudoMetaFile::Ellipse || kind == wxPseudoMetaFile::Polygon;
}

// Boxes are stored as two opposite corners; this gives left, top, width, height.
void BoxOf(const wxPseudoMetaFile::Op& op, double* l, double* t, double* w, double* h) {
  // The corners may come in any order after a turn or a negative scale. A box (0,0)-(10,4) turned
  // a quarter about the origin is stored as (0,0)-(4,-10), which gives left 0, top -10, width 4,
  // height 10.
  const wxRealPoint& a = op.points[0];
  const wxRealPoint& b = op.points[1];
  *l = std::min(a.x, b.x);
  *t = std::min(a.y, b.y);
  *w = std::fabs(b.x - a.x);
  *h = std::fabs(b.y - a.y);
}

}  // namespace

// --- metafile ----------------------------------------------------------------------------

wxPseudoMetaFile::wxPseudoMetaFile() {}

void wxPseudoMetaFile::Clear() { m_ops.clear(); }

// Moves the points only: a text gets a new position but keeps its font and its measured extent.
void wxPseudoMetaFile::Scale(double sx, double sy) {
  for (Op& op : m_ops) {
    for (wxRealPoint& p : op.points) {
      p.x *= sx;
      p.y *= sy;
    }
    // The smaller factor keeps the corners from outgrowing the shorter direction; factors 2 and
    // -0.5 halve the radius. Signs are dropped, as a mirrored box still needs a positive radius.
    if (op.kind == RoundedRectangle) op.radius *= std::min(std::fabs(sx), std::fabs(sy));
  }
}

void wxPseudoMetaFile::Rotate(double x, double y, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  // Counter-clockwise on screen, where y grows downwards.
  auto turn = [&](wxRealPoint& p) {
    const double dx = p.x - x, dy = p.y - y;
    // With theta at a quarter turn about the origin, (1,0) goes to (0,-1), which is up on screen.
    p = wxRealPoint(x + dx * c + dy * s, y - dx * s + dy * c);
  };
  const double quarter = theta / (M_PI / 2.0);
  // Two corners still describe an upright box after whole quarter turns. The tolerance absorbs the
  // rounding in theta, which can't hold a fraction of pi exactly.
  const bool square = std::fabs(quarter - std::round(quarter)) < 1e-9;
  for (Op& op : m_ops) {
    if ((op.kind == Rectangle || op.kind == RoundedRectangle) && !square) {
      double l, t, w, h;
      BoxOf(op, &l, &t, &w, &h);
      // At other angles two corners are not enough, so the box becomes a polygon before its points
      // are turned. The corners are listed around the edge; any other order would make the sides
      // cross.
      op.kind = Polygon;
      op.points = {wxRealPoint(l, t), wxRealPoint(l + w, t), wxRealPoint(l + w, t + h),
                   wxRealPoint(l, t + h)};
    }
    for (wxRealPoint& p : op.points) turn(p);
  }
}

// An empty recording gives all zeros. Otherwise the first point seeds the bounds, so a figure from
// 50 to 60 reports 50 as its minimum and not 0. Pen widths are not included.
void wxPseudoMetaFile::GetBounds(double* minX, double* minY, double* maxX, double* maxY) const {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto take = [&](double x, double y) {
    if (!any) {
      x0 = x1 = x;
      y0 = y1 = y;
      any = true;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  };
  for (const Op& op : m_ops) {
    // A text has a single point, its top left corner; the far corner comes from the extent
    // measured when it was recorded.
    if (op.kind == Text) {
      take(op.points[0].x, op.points[0].y);
      take(op.points[0].x + op.extent.x, op.points[0].y + op.extent.y);
    } else {
      for (const wxRealPoint& p : op.points) take(p.x, p.y);
    }
  }
  *minX = x0;
  *minY = y0;
  *maxX = x1;
  *maxY = y1;
}

// Finds the first figure painted with a visible brush. The result points into the recorded list,
// so it must not be kept across a change to the list. NULL means that nothing filled was recorded.
const wxPseudoMetaFile::Op* wxPseudoMetaFile::GetOutlineOp() const {
  bool filled = true;  // until a brush is recorded the shape's own brush fills
  for (const Op& op : m_ops) {
    if (op.kind == Brush)
      filled = op.replaced ||
               (op.brush && op.brush->IsOk() && op.brush->GetStyle() != wxBRUSHSTYLE_TRANSPARENT);
    else if (IsFigure(op.kind) && filled)
      return &op;
  }
  return NULL;
}

// Replays the list in order. Operations marked as replaced take outlinePen or fillBrush when
// given, so the figure follows the shape's current colours without being recorded again.
void wxPseudoMetaFile::Draw(wxDC& dc, double xOffset, double yOffset, const wxPen* outlinePen,
                            const wxBrush* fillBrush) const {
  // The offset is added before rounding, so points that coincide in the figure land on the same
  // pixel.
  auto P = [&](const wxRealPoint& p) { return wxPoint(Round(p.x + xOffset), Round(p.y + yOffset)); };
  // Held here and not set on the context at once, because each text also needs it for its pen. It
  // starts at black on every replay.
  wxColour textColour = *wxBLACK;
  for (const Op& op : m_ops) {
    switch (op.kind) {
      case Pen: {
        const wxPen* pen = op.replaced && outlinePen ? outlinePen : op.pen;
        // A missing or invalid pen draws no outline, so the one set earlier does not carry on by
        // accident.
        dc.SetPen(pen && pen->IsOk() ? *pen : *wxTRANSPARENT_PEN);
        break;
      }
      case Brush: {
        const wxBrush* brush = op.replaced && fillBrush ? fillBrush : op.brush;
        dc.SetBrush(brush && brush->IsOk() ? *brush : *wxTRANSPARENT_BRUSH);
        break;
      }
      case Font:
        if (op.font && op.font->IsOk()) dc.SetFont(*op.font);
        break;
      case TextColour:
        textColour = op.colour;
        break;
      case Line:
        dc.DrawLine(P(op.points[0]), P(op.points[1]));
        break;
      case Rectangle:
      case RoundedRectangle:
      case Ellipse: {
        const wxPoint a = P(op.points[0]), b = P(op.points[1]);
        // The size is taken from the rounded corners, so edges line up with lines drawn to the
        // same points. Swapped corners still give a positive width and height.
        const wxRect r(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                       wxSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
        if (op.kind == Rectangle)
          dc.DrawRectangle(r);
        else if (op.kind == RoundedRectangle)
          dc.DrawRoundedRectangle(r, op.radius);
        else
          dc.DrawEllipse(r);
        break;
      }
      case Polygon: {
        std::vector<wxPoint> pts;
        for (const wxRealPoint& p : op.points) pts.push_back(P(p));
        if (!pts.empty()) dc.DrawPolygon(int(pts.size()), pts.data());
        break;
      }
      case Text: {
        // The text's pen is temporary; without putting this one back, figures recorded after the
        // text would be outlined in the text colour.
        const wxPen keep = dc.GetPen();
        // Some export contexts drop text drawn while the pen is invisible.
        dc.SetPen(*wxThePenList->FindOrCreatePen(textColour, 1, wxPENSTYLE_SOLID));
        dc.SetTextForeground(textColour);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxPoint at = P(op.points[0]);
        ogl_text::DrawLine(dc, op.text, at.x, at.y);
        dc.SetPen(keep);
        break;
      }
    }
  }
}

// --- drawn shape -------------------------------------------------------------------------

namespace {

// The extent of a text in the font on a memory DC. The figures of a net's markings repeat a
// few texts, so the last measures are kept by font and text (bounded; main thread only). The
// fonts are kept with them, so that their data cannot pass to another font meanwhile.
wxSize MemoryExtent(const wxFont& font, const wxString& text) {
  static wxTextExtents* s_kept = new wxTextExtents(1024);  // never freed: fonts outlive no toolkit
  // Other threads neither read nor fill the kept extents, which is why there is no lock; they
  // measure every time.
  const bool keep = wxThread::IsMain();
  if (keep)
    if (const wxSize* kept = s_kept->Find(font, 1.0, 1.0, NULL, text)) return *kept;
  // A memory DC needs a bitmap selected into it before it can be used. One pixel is enough, since
  // nothing is drawn.
  wxBitmap scratch(1, 1);
  wxMemoryDC dc(scratch);
  dc.SetFont(font);
  wxCoord w = 0, h = 0;
  dc.GetMultiLineTextExtent(text, &w, &h);
  const wxSize size(w, h);
  if (keep) s_kept->Keep(font, 1.0, 1.0, NULL, text, size);
  return size;
}

}  // namespace

// Starts with no size; CalculateSize gives it one from the recorded figure.
wxDrawnShape::wxDrawnShape() : wxRectangleShape(0.0, 0.0), m_drawnFont(NULL) {
  SetPen(wxBLACK_PEN);
  SetBrush(wxWHITE_BRUSH);
}

// The operation holds the pointer, so the pen must live as long as the recording. With isOutline
// set, the shape's own pen takes its place at drawing time.
void wxDrawnShape::SetDrawnPen(const wxPen* pen, bool isOutline) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Pen;
  op.pen = pen;
  op.replaced = isOutline;
  m_metafile.AddOp(op);
}

void wxDrawnShape::SetDrawnBrush(const wxBrush* brush, bool isFill) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Brush;
  op.brush = brush;
  op.replaced = isFill;
  m_metafile.AddOp(op);
}

// The font is also remembered in m_drawnFont, because DrawText has to measure later texts in it.
void wxDrawnShape::SetDrawnFont(wxFont* font) {
  m_drawnFont = font;
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Font;
  op.font = font;
  m_metafile.AddOp(op);
}

void wxDrawnShape::SetDrawnTextColour(const wxColour& colour) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::TextColour;
  op.colour = colour;
  m_metafile.AddOp(op);
}

void wxDrawnShape::DrawLine(const wxPoint& p1, const wxPoint& p2) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Line;
  op.points = {wxRealPoint(p1), wxRealPoint(p2)};
  m_metafile.AddOp(op);
}

void wxDrawnShape::DrawRectangle(const wxRect& rect) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Rectangle;
  // Opposite corners are stored instead of a size, so scaling and turning can treat them like
  // other points. A rect at (-10,-5) of 20 by 10 becomes (-10,-5) and (10,5).
  op.points = {wxRealPoint(rect.x, rect.y),
               wxRealPoint(rect.x + rect.width, rect.y + rect.height)};
  m_metafile.AddOp(op);
}

void wxDrawnShape::DrawRoundedRectangle(const wxRect& rect, double radius) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::RoundedRectangle;
  op.points = {wxRealPoint(rect.x, rect.y),
               wxRealPoint(rect.x + rect.width, rect.y + rect.height)};
  op.radius = radius;
  m_metafile.AddOp(op);
}

void wxDrawnShape::DrawEllipse(const wxRect& rect) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Ellipse;
  op.points = {wxRealPoint(rect.x, rect.y),
               wxRealPoint(rect.x + rect.width, rect.y + rect.height)};
  m_metafile.AddOp(op);
}

void wxDrawnShape::DrawPolygon(int n, wxPoint pts[], int flags) {
  if (n <= 0 || !pts) return;
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Polygon;
  op.flags = flags;
  for (int i = 0; i < n; ++i) op.points.push_back(wxRealPoint(pts[i]));
  m_metafile.AddOp(op);
}

void wxDrawnShape::DrawText(const wxString& text, const wxPoint& pt) {
  wxPseudoMetaFile::Op op;
  op.kind = wxPseudoMetaFile::Text;
  op.text = text;
  op.points = {wxRealPoint(pt)};
  // Measured now, so that CalculateSize knows the text's box.
  wxFont* font = m_drawnFont ? m_drawnFont : GetFont(0);
  op.extent = MemoryExtent(font && font->IsOk() ? *font : *wxNORMAL_FONT, text);
  // The text was measured in the region's font, so that font is recorded ahead of it; otherwise
  // the replay would use whatever font the context had and the extent would not match.
  if (!m_drawnFont && font && font->IsOk()) {
    wxPseudoMetaFile::Op fontOp;
    fontOp.kind = wxPseudoMetaFile::Font;
    fontOp.font = font;
    m_metafile.AddOp(fontOp);
  }
  m_metafile.AddOp(op);
}

void wxDrawnShape::CalculateSize() {
  double x0, y0, x1, y1;
  m_metafile.GetBounds(&x0, &y0, &x1, &y1);
  // Calls the base version on purpose: this class's SetSize would scale the figure that the size
  // was just read from. A figure reaching from -20 to 30 makes the shape 50 wide.
  wxRectangleShape::SetSize(x1 - x0, y1 - y0);
}

void wxDrawnShape::SetSize(double w, double h, bool recursive) {
  // The recorded figure keeps its proportions to the shape.
  if (!m_metafile.IsEmpty() && m_width > 0.0 && m_height > 0.0 && w > 0.0 && h > 0.0)
    m_metafile.Scale(w / m_width, h / m_height);
  // Must follow the scaling, which divides by the old m_width and m_height: going from 40 to 80
  // wide scales x by 2. When an old or new side is zero there is no usable ratio and the figure
  // stays as it is.
  wxRectangleShape::SetSize(w, h, recursive);
}

// (x2, y2) is the shape's centre and (x1, y1) the point the line comes from. Recorded points are
// relative to the centre, so x2 and y2 are added before the crossing is sought. Without a filled
// figure the plain rectangle answers.
bool wxDrawnShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                     double* y3) {
  const wxPseudoMetaFile::Op* op = m_metafile.GetOutlineOp();
  if (!op) return wxRectangleShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
  if (op->kind == wxPseudoMetaFile::Polygon) {
    std::vector<wxRealPoint> poly;
    for (const wxRealPoint& p : op->points) poly.push_back(wxRealPoint(p.x + x2, p.y + y2));
    return ogl_geometry::PolygonExit(x2, y2, poly, x1, y1, x3, y3);
  }
  double l, t, w, h;
  BoxOf(*op, &l, &t, &w, &h);
  const double cx = x2 + l + w / 2.0, cy = y2 + t + h / 2.0;
  if (op->kind == wxPseudoMetaFile::Ellipse) {
    // The exact formula holds only for rays that start at the ellipse's own centre.
    if (std::fabs(cx - x2) < 1e-9 && std::fabs(cy - y2) < 1e-9)
      return ogl_geometry::EllipseExit(x2, y2, w, h, x1, y1, x3, y3);
    // An ellipse off the centre: its outline as a fine polygon.
    std::vector<wxRealPoint> poly;
    // 72 steps of pi/36, that is 5 degrees each, go once round.
    for (int i = 0; i < 72; ++i) {
      const double a = i * M_PI / 36.0;
      poly.push_back(wxRealPoint(cx + w / 2.0 * std::cos(a), cy + h / 2.0 * std::sin(a)));
    }
    return ogl_geometry::PolygonExit(x2, y2, poly, x1, y1, x3, y3);
  }
  // A rounded rectangle is taken with square corners here.
  std::vector<wxRealPoint> box = {wxRealPoint(x2 + l, y2 + t), wxRealPoint(x2 + l + w, y2 + t),
                                  wxRealPoint(x2 + l + w, y2 + t + h),
                                  wxRealPoint(x2 + l, y2 + t + h)};
  return ogl_geometry::PolygonExit(x2, y2, box, x1, y1, x3, y3);
}

// Answers whether drawing could touch the area. It leans towards true, because a wrong false would
// leave part of the figure unpainted while a wrong true only costs time.
bool wxDrawnShape::MayDrawIn(const wxDC& dc, double left, double top, double right,
                             double bottom) {
  if (BoxMayDrawIn(dc, m_width, m_height, left, top, right, bottom)) return true;
  double sx = 1.0, sy = 1.0;
  dc.GetUserScale(&sx, &sy);
  // The widest pen in use sets the margin for every part, so no operation has to be matched with
  // its own pen.
  double pen = m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 1.0;
  for (const wxPseudoMetaFile::Op& op : m_metafile.GetOps())
    if (op.kind == wxPseudoMetaFile::Pen && op.pen && op.pen->IsOk())
      pen = std::max(pen, double(op.pen->GetWidth()));
  // Two device pixels are converted to logical units and two units added. At a scale of 0.5 with a
  // pen of width 1 the margin is 1 + 4 + 2 = 7.
  const double mx = pen + 2.0 / sx + 2.0, my = pen + 2.0 / sy + 2.0;
  auto meets = [&](double x0, double y0, double x1, double y1) {
    return m_xpos + x1 + mx >= left && m_xpos + x0 - mx <= right && m_ypos + y1 + my >= top &&
           m_ypos + y0 - my <= bottom;
  };
  // Texts are drawn in the font last recorded before them.
  const wxFont* font = NULL;
  for (const wxPseudoMetaFile::Op& op : m_metafile.GetOps()) {
    if (op.kind == wxPseudoMetaFile::Font) {
      font = op.font;
    } else if (op.kind == wxPseudoMetaFile::Text) {
      double hw = 0.0, hh = 0.0;
      // If no reach can be given for the text, the shape counts as visible.
      if (!TextReach(font, std::vector<wxString>(1, op.text), sx, sy, &hw, &hh)) return true;
      const wxRealPoint& p = op.points[0];
      // The text hangs from its top left corner, so the half sizes are doubled and reach to the
      // right and down only.
      if (meets(p.x - 1.0, p.y - 1.0, p.x + 2.0 * hw, p.y + 2.0 * hh)) return true;
    }
  }
  // Boxes, ellipses, lines and polygons lie within the bounds of their points.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  // The remaining points share one box, which may cover gaps between the parts. With no such
  // points the answer is false.
  for (const wxPseudoMetaFile::Op& op : m_metafile.GetOps()) {
    if (op.kind == wxPseudoMetaFile::Text) continue;
    for (const wxRealPoint& p : op.points) {
      x0 = any ? std::min(x0, p.x) : p.x;
      y0 = any ? std::min(y0, p.y) : p.y;
      x1 = any ? std::max(x1, p.x) : p.x;
      y1 = any ? std::max(y1, p.y) : p.y;
      any = true;
    }
  }
  return any && meets(x0, y0, x1, y1);
}

wxFont* wxDrawnShape::FontLeftOnDC() const {
  if (wxFont* font = wxRectangleShape::FontLeftOnDC()) return font;
  // The figure is drawn before the region's text.
  wxFont* font = NULL;
  // The last usable font wins, and invalid ones are passed over just as the replay does.
  // wxDiagram::Redraw relies on this when it skips the shape.
  for (const wxPseudoMetaFile::Op& op : m_metafile.GetOps())
    if (op.kind == wxPseudoMetaFile::Font && op.font && op.font->IsOk()) font = op.font;
  return font;
}

void wxDrawnShape::DrawBody(wxDC& dc) {
  // The shape's position serves as the offset, so moving the shape needs no change to the
  // recording.
  if (m_metafile.IsEmpty()) return;
  // Until the figure sets its own, it draws with the shape's pen and brush.
  m_metafile.Draw(dc, m_xpos, m_ypos, m_pen, m_brush);
}
