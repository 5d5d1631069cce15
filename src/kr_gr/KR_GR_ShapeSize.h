// The size of a graphic's shape as its bounding box, shared by graphics that size their shapes
// the same way.
#pragma once
#include "ogl/ogl.h"

// Width or height of the shape's smallest bounding box; 0 without a shape.
inline double KR_GR_ShapeWidth(wxShape* p_pcShape) {
  double l_nWidth = 0, l_nHeight = 0;
  if (p_pcShape) p_pcShape->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
  return l_nWidth;
}
inline double KR_GR_ShapeHeight(wxShape* p_pcShape) {
  double l_nWidth = 0, l_nHeight = 0;
  if (p_pcShape) p_pcShape->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
  return l_nHeight;
}
// Sets one side and keeps the other; false without a shape.
inline bool KR_GR_SetShapeSize(wxShape* p_pcShape, double p_nWidth, double p_nHeight) {
  if (!p_pcShape) return false;
  p_pcShape->SetSize(p_nWidth, p_nHeight, true);
  return true;
}
