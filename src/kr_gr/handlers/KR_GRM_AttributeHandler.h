// The handler of attribute labels (texts and pictures): they snap to the grid only with Ctrl,
// so by default they move freely.
#pragma once
#include "kr_gr/handlers/KR_GRM_EventHandler.h"

class KR_GRM_AttributeHandler : public KR_GRM_EventHandler {
 public:
  KR_GRM_AttributeHandler(wxShapeEvtHandler* p_pcPrevious, wxShape* p_pcShape)
      : KR_GRM_EventHandler(p_pcPrevious, p_pcShape) {}

  void OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void DoSnap(double* p_pnX, double* p_pnY, int p_nKeys) override;
};
