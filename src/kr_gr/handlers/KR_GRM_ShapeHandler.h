// The handler of node and metadata shapes: a drag that starts on one is first offered to the
// canvas (its edge-drawing tool); otherwise it moves the selection.
#pragma once
#include "kr_gr/handlers/KR_GRM_EventHandler.h"

class KR_GRM_ShapeHandler : public KR_GRM_EventHandler {
 public:
  KR_GRM_ShapeHandler(wxShapeEvtHandler* p_pcPrevious, wxShape* p_pcShape)
      : KR_GRM_EventHandler(p_pcPrevious, p_pcShape) {}

  void OnDragLeft(bool p_bDraw, double p_nX, double p_nY, int p_nKeys = 0,
                  int p_nAttachment = 0) override;
  void OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnEndDragLeft(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  // Passed to the shape itself (a circle stays round).
  void OnEndSize(double p_nWidth, double p_nHeight) override;
};
