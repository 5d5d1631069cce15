// The handler of shapes drawn on their element's shape (tokens, comments, pictures, the inner
// box of a composite): every event goes to the handler of the graphic parent's shape, so that
// clicking or dragging a token acts on its place. No outline of its own is drawn.
#pragma once
#include "kr_gr/handlers/KR_GRM_EventHandler.h"

class KR_GRM_UpwardHandler : public KR_GRM_EventHandler {
 public:
  KR_GRM_UpwardHandler(wxShapeEvtHandler* p_pcPrevious, wxShape* p_pcShape)
      : KR_GRM_EventHandler(p_pcPrevious, p_pcShape) {}

  void OnLeftClick(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnLeftDoubleClick(double p_nX, double p_nY, int p_nKeys = 0,
                         int p_nAttachment = 0) override;
  void OnRightClick(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSize(double p_nWidth, double p_nHeight) override;
  void OnDragLeft(bool p_bDraw, double p_nX, double p_nY, int p_nKeys = 0,
                  int p_nAttachment = 0) override;
  void OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnEndDragLeft(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnDragRight(bool p_bDraw, double p_nX, double p_nY, int p_nKeys = 0,
                   int p_nAttachment = 0) override;
  void OnBeginDragRight(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnEndDragRight(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingDragLeft(wxControlPoint* p_pcPoint, bool p_bDraw, double p_nX, double p_nY,
                        int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY,
                             int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY, int p_nKeys = 0,
                           int p_nAttachment = 0) override;
  void OnDrawOutline(wxDC& p_cDC, double p_nX, double p_nY, double p_nWidth,
                     double p_nHeight) override {}

 private:
  // The event handler of the graphic parent's shape, or null.
  wxShapeEvtHandler* Upward();
};
