// Plane geometry shared by the shapes: distances, outline crossings, polygons.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

#include "ogl/defs.h"

namespace ogl_geometry {

// A copy of the points of a list (empty for NULL).
std::vector<wxRealPoint> PointsOf(const wxRealPointList* list);

double Distance(double x1, double y1, double x2, double y2);
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by);
// Distance from p to the nearest segment of an open polyline (infinity when empty).
double DistanceToPolyline(double px, double py, const std::vector<wxRealPoint>& pts);

bool InsideBox(double px, double py, double cx, double cy, double w, double h);
bool InsideEllipse(double px, double py, double cx, double cy, double w, double h);
bool InsidePolygon(double px, double py, const std::vector<wxRealPoint>& poly);

// Where the ray from (cx, cy) towards (tx, ty) leaves an outline. Each returns false, and
// leaves the result at the centre, when the target is not outside the outline.
bool BoxExit(double cx, double cy, double w, double h, double tx, double ty, double* x,
             double* y);
bool EllipseExit(double cx, double cy, double w, double h, double tx, double ty, double* x,
                 double* y);
bool PolygonExit(double cx, double cy, const std::vector<wxRealPoint>& poly, double tx,
                 double ty, double* x, double* y);

// Rounds to the nearest integer the way the toolkit's device coordinates expect.
inline wxCoord Round(double v) { return wxCoord(v < 0 ? v - 0.5 : v + 0.5); }

}  // namespace ogl_geometry
