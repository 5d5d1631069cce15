// Lines that follow their end shapes: ends on the outlines, bends left alone.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <cmath>
#include <memory>

#include "ogl/ogl.h"

namespace {

// Checks the geometry of lines attached to shapes by AddLine, without painting anything. Each case
// attaches a line, calls Move on an end shape, which places the line's ends anew, and reads the
// control points back. PointsOf returns copies, so later moves do not change points already read.
// OutlineMeasure and OnRay then tell whether an end sits on the outline and in the right
// direction. The memory context is there because Move takes one.
std::vector<wxRealPoint> PointsOf(wxLineShape& line) {
  std::vector<wxRealPoint> pts;
  for (wxRealPointList::compatibility_iterator node = line.GetLineControlPoints()->GetFirst();
       node; node = node->GetNext())
    pts.push_back(*node->GetData());
  return pts;
}

// How far p lies from the outline of shape, measured as the outline's own equation:
// 1 on the outline, below 1 inside.
double OutlineMeasure(wxShape& shape, const wxRealPoint& p) {
  // Offsets are divided by half the box size, which must not be zero. An ellipse takes the length
  // of (u, v), a box the larger of the two.
  double w = 0, h = 0;
  shape.GetBoundingBoxMin(&w, &h);
  const double u = (p.x - shape.GetX()) / (w / 2), v = (p.y - shape.GetY()) / (h / 2);
  if (shape.IsKindOf(CLASSINFO(wxEllipseShape))) return std::sqrt(u * u + v * v);
  return std::max(std::fabs(u), std::fabs(v));
}

// True when p lies on the ray from the shape's centre towards (tx, ty).
bool OnRay(wxShape& shape, const wxRealPoint& p, double tx, double ty) {
  const double ax = p.x - shape.GetX(), ay = p.y - shape.GetY();
  const double bx = tx - shape.GetX(), by = ty - shape.GetY();
  // The cross product is near zero when both directions are parallel, with a tolerance that grows
  // with the distance to the target. The positive dot product rules out the opposite side and the
  // centre itself.
  return std::fabs(ax * by - ay * bx) < 1e-6 * (1 + std::hypot(bx, by)) && ax * bx + ay * by > 0;
}

struct FollowCase {
  const char* name;
  bool toEllipse;
  // Inner points in order from the first shape to the second. The line gets two more points for
  // its ends.
  std::vector<wxRealPoint> bends;
};

TEST(LineFollows, EndsSitOnTheOutlinesAfterAMove) {
  const std::vector<FollowCase> cases = {
      {"box to box", false, {}},
      {"box to ellipse", true, {}},
      {"polyline with a bend", true, {wxRealPoint(200, 20)}},
  };
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    wxRectangleShape from(40, 20);
    std::unique_ptr<wxShape> to(c.toEllipse ? static_cast<wxShape*>(new wxEllipseShape(60, 30))
                                            : new wxRectangleShape(60, 30));
    from.SetX(100);
    from.SetY(100);
    to->SetX(300);
    to->SetY(150);
    wxLineShape line;
    line.MakeLineControlPoints(int(c.bends.size()) + 2);
    // Item 0 is the end at the first shape, so bends start at 1.
    size_t i = 1;
    for (const wxRealPoint& b : c.bends) *line.GetLineControlPoints()->Item(i++)->GetData() = b;
    from.AddLine(&line, to.get());

    // Attaching and setting positions move no end.
    from.SetX(120);
    EXPECT_DOUBLE_EQ(0, PointsOf(line).front().x);
    EXPECT_DOUBLE_EQ(0, PointsOf(line).back().x);

    // Moving one shape must place both ends, including the one at the shape that stays put.
    from.Move(dc, 110, 60, false);
    const std::vector<wxRealPoint> pts = PointsOf(line);
    ASSERT_EQ(c.bends.size() + 2, pts.size());
    const wxRealPoint first = pts.front(), last = pts.back();
    // In the first case the ray (190, 90) leaves the 40 by 20 box on its right side, at about
    // (130, 69.47), where u is 1 and v about 0.95.
    EXPECT_NEAR(1.0, OutlineMeasure(from, first), 1e-9);
    EXPECT_NEAR(1.0, OutlineMeasure(*to, last), 1e-9);
    // An end aims at its neighbouring point: the bend if there is one, otherwise the centre of the
    // other shape.
    const wxRealPoint towardsFrom = pts.size() > 2 ? pts[1] : wxRealPoint(to->GetX(), to->GetY());
    const wxRealPoint towardsTo =
        pts.size() > 2 ? pts[pts.size() - 2] : wxRealPoint(from.GetX(), from.GetY());
    EXPECT_TRUE(OnRay(from, first, towardsFrom.x, towardsFrom.y));
    EXPECT_TRUE(OnRay(*to, last, towardsTo.x, towardsTo.y));
    for (size_t k = 0; k < c.bends.size(); ++k) {
      EXPECT_DOUBLE_EQ(c.bends[k].x, pts[k + 1].x);
      EXPECT_DOUBLE_EQ(c.bends[k].y, pts[k + 1].y);
    }
  }
}

// The big box spans -50 to 50, so the way from its centre to (10, 10) never crosses its outline.
// With no crossing to use, the end stays at the centre.
TEST(LineFollows, NeighbourInsideLeavesTheEndAtTheCentre) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  wxRectangleShape from(100, 100), to(10, 10);
  to.SetX(10);
  to.SetY(10);
  wxLineShape line;
  line.MakeLineControlPoints(2);
  from.AddLine(&line, &to);
  from.Move(dc, 0, 0, false);
  EXPECT_DOUBLE_EQ(0, PointsOf(line).front().x);
  EXPECT_DOUBLE_EQ(0, PointsOf(line).front().y);
}

TEST(LineFollows, DrawnShapeEndsOnItsFilledFigure) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  wxDrawnShape diamond;
  wxPoint corners[4] = {wxPoint(0, -20), wxPoint(20, 0), wxPoint(0, 20), wxPoint(-20, 0)};
  diamond.SetDrawnBrush(wxWHITE_BRUSH, true);
  diamond.DrawPolygon(4, corners);
  diamond.CalculateSize();
  wxRectangleShape other(10, 10);
  other.SetX(100);
  wxLineShape line;
  line.MakeLineControlPoints(2);
  diamond.AddLine(&line, &other);
  diamond.Move(dc, 0, 0, false);
  EXPECT_NEAR(20, PointsOf(line).front().x, 1e-9);  // the diamond's tip, not its box side
  // Moving the other shape also places the end at the diamond. Towards (100, 100) the ray meets
  // the edge x + y = 20 at (10, 10), where the bounding box would give (20, 20).
  other.Move(dc, 100, 100, false);
  EXPECT_NEAR(10, PointsOf(line).front().x, 1e-9);
  EXPECT_NEAR(10, PointsOf(line).front().y, 1e-9);
}

}  // namespace
