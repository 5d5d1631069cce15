// The line primitive of edge graphics: a line shape with an edge handler, a bounding box that
// re-centres the line on its points, and the insertion of bend points.
#pragma once
#include "kr_core/KR_Error.h"
#include "ogl/ogl.h"

class KR_GR_BaseEdge : public KR_Error, public wxLineShape {
  wxDECLARE_DYNAMIC_CLASS(KR_GR_BaseEdge);

 public:
  // A line with two points and an edge handler.
  KR_GR_BaseEdge();

  // The box of the control points; the line's own position moves to its centre.
  void GetBoundingBoxMin(double* p_pnWidth, double* p_pnHeight) override;
  void Select(bool p_bSelect = true, wxDC* p_pcDC = nullptr) override;

  // Puts (x, y) after the first point whose segment to the next point passes within 2 units
  // of it (nothing when none does), then lays out and redraws both end shapes; true.
  virtual bool InsertControlPoint(double p_nX, double p_nY);
};
