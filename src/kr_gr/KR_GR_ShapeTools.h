// Shape helpers shared by graphics that own their shapes: the size as the bounding box, and
// the release of a shape.
#pragma once
#include <vector>

#include "kr_core/KR_Core.h"
#include "ogl/ogl.h"

// Takes the shape out of the core's shape map and off its canvas, and destroys it.
inline void KR_GR_DestroyShape(wxShape* p_pcShape) {
  if (!p_pcShape) return;
  KR_Core::Instance()->RemoveExtern(p_pcShape);
  if (p_pcShape->GetCanvas()) p_pcShape->GetCanvas()->RemoveShape(p_pcShape);
  delete p_pcShape;
}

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
// The points of the line, its two ends included; empty without a line.
std::vector<wxRealPoint> KR_GR_LinePoints(wxLineShape* p_pcLine);
// Gives the line exactly these points (at least two) and lays it out again between its shapes
// on the canvas; handles of a selected line are made anew. False without line or points.
bool KR_GR_SetLinePoints(wxLineShape* p_pcLine, const std::vector<wxRealPoint>& p_vPoints);
// Gives the line exactly these points and nothing else: its ends stay where the points put them.
void KR_GR_PutLinePoints(wxLineShape* p_pcLine, const std::vector<wxRealPoint>& p_vPoints);

// Sets one side and keeps the other; false without a shape.
inline bool KR_GR_SetShapeSize(wxShape* p_pcShape, double p_nWidth, double p_nHeight) {
  if (!p_pcShape) return false;
  p_pcShape->SetSize(p_nWidth, p_nHeight, true);
  return true;
}

class KR_GR_BaseDrawn;
class KR_Graphic;
class wxBrush;
class wxPen;

// A drawn shape with a shape handler, registered as the graphic's.
KR_GR_BaseDrawn* KR_GR_NewDrawnShape(KR_Graphic* p_pcOwner);
// The crossed 20 by 20 box drawn shapes show until their kind draws its figure.
void KR_GR_DrawPlaceholder(KR_GR_BaseDrawn* p_pcShape, const wxPen* p_pcPen,
                           const wxBrush* p_pcBrush);
