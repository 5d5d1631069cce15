/*
 * Answers the shapes' questions about distance, containment and where a line leaves an outline.
 * The functions keep no state and work in plain coordinates, with boxes and ellipses given by
 * centre and full size. The exit functions first test whether the target is outside, then find a
 * ray parameter t, where 0 is the centre and 1 the target, and turn it into a point.
 */
#include "geometry.h"

#include <cmath>
#include <limits>

namespace ogl_geometry {

std::vector<wxRealPoint> PointsOf(const wxRealPointList* list) {
  std::vector<wxRealPoint> pts;
  if (!list) return pts;
  for (wxRealPointList::compatibility_iterator node = list->GetFirst(); node;
       node = node->GetNext())
    pts.push_back(*node->GetData());
  return pts;
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // Both ends coincide, so the segment is a point; the division below would be by zero.
  if (len2 <= 0.0) return Distance(px, py, ax, ay);
  double t = ((px - ax) * dx + (py - ay) * dy) / len2;
  // Keeps the nearest point on the segment. For (0,0)-(10,0) and the point (13,4), t is 1.3,
  // becomes 1, and the distance is 5.
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  return Distance(px, py, ax + t * dx, ay + t * dy);
}

double DistanceToPolyline(double px, double py, const std::vector<wxRealPoint>& pts) {
  double best = std::numeric_limits<double>::infinity();
  // A single point has no segment, and the loop would leave the result at infinity.
  if (pts.size() == 1) return Distance(px, py, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i)
    best = std::min(best, DistanceToSegment(px, py, pts[i - 1].x, pts[i - 1].y, pts[i].x,
                                            pts[i].y));
  return best;
}

bool InsideBox(double px, double py, double cx, double cy, double w, double h) {
  return std::fabs(px - cx) <= w / 2.0 && std::fabs(py - cy) <= h / 2.0;
}

bool InsideEllipse(double px, double py, double cx, double cy, double w, double h) {
  const double a = w / 2.0, b = h / 2.0;
  // A flat ellipse contains nothing, and the division below needs both half axes.
  if (a <= 0.0 || b <= 0.0) return false;
  const double u = (px - cx) / a, v = (py - cy) / b;
  return u * u + v * v <= 1.0;
}

bool InsidePolygon(double px, double py, const std::vector<wxRealPoint>& poly) {
  bool inside = false;
  const size_t n = poly.size();
  // Counts the sides crossed by a ray to the right; an odd count means inside. For an empty
  // polygon n - 1 wraps around, but the loop ends before j is used.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const wxRealPoint& a = poly[i];
    const wxRealPoint& b = poly[j];
    // Comparing with > on both ends counts a shared corner once, and lets through only sides with
    // a.y != b.y, so the division is defined.
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool BoxExit(double cx, double cy, double w, double h, double tx, double ty, double* x,
             double* y) {
  *x = cx;
  *y = cy;
  const double dx = tx - cx, dy = ty - cy;
  if (InsideBox(tx, ty, cx, cy, w, h)) return false;
  // The ray parameter at which it meets the nearer of the vertical and horizontal sides.
  double t = std::numeric_limits<double>::infinity();
  // For a 20 by 10 box at the origin and the target (20,5), the sides are met at 0.5 and 1; the
  // smaller gives (10,2.5).
  if (dx != 0.0) t = std::min(t, (w / 2.0) / std::fabs(dx));
  if (dy != 0.0) t = std::min(t, (h / 2.0) / std::fabs(dy));
  *x = cx + t * dx;
  *y = cy + t * dy;
  return true;
}

bool EllipseExit(double cx, double cy, double w, double h, double tx, double ty, double* x,
                 double* y) {
  *x = cx;
  *y = cy;
  const double a = w / 2.0, b = h / 2.0;
  if (a <= 0.0 || b <= 0.0 || InsideEllipse(tx, ty, cx, cy, w, h)) return false;
  const double dx = tx - cx, dy = ty - cy;
  // Scales the ray so that the ellipse equation equals 1: half axes 10 and 5 with target (20,0)
  // give t = 0.5 and the point (10,0).
  const double t = 1.0 / std::sqrt((dx * dx) / (a * a) + (dy * dy) / (b * b));
  *x = cx + t * dx;
  *y = cy + t * dy;
  return true;
}

bool PolygonExit(double cx, double cy, const std::vector<wxRealPoint>& poly, double tx,
                 double ty, double* x, double* y) {
  *x = cx;
  *y = cy;
  if (poly.size() < 3 || InsidePolygon(tx, ty, poly)) return false;
  const double dx = tx - cx, dy = ty - cy;
  // The farthest crossing of the ray segment centre->target with the polygon's sides
  // (the last one the ray passes before it is outside for good).
  double best = -1.0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const wxRealPoint& a = poly[i];
    const wxRealPoint& b = poly[(i + 1) % n];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double den = dx * ey - dy * ex;
    // The side runs parallel to the ray and has no single crossing.
    if (den == 0.0) continue;
    const double t = ((a.x - cx) * ey - (a.y - cy) * ex) / den;
    const double s = ((a.x - cx) * dy - (a.y - cy) * dx) / den;
    // t is the place along the ray and s the place along the side; both must lie within 0 and 1
    // for a real crossing.
    if (t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 1.0 && t > best) best = t;
  }
  // Possible when the centre itself lies outside the polygon and the segment misses it.
  if (best < 0.0) return false;
  *x = cx + best * dx;
  *y = cy + best * dy;
  return true;
}

}  // namespace ogl_geometry
