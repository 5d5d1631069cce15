/*
 * Offers each phase of a left drag to the canvas first and falls back to the inherited move of the
 * selection when the canvas declines.
 */
#include "kr_gr/handlers/KR_GRM_ShapeHandler.h"

#include "kr_gr/KR_GR_Canvas.h"

void KR_GRM_ShapeHandler::OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys,
                                          int p_nAttachment) {
  wxShape* l_pcShape = GetShape();
  if (!l_pcShape) return;
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(UnSelectAll(p_nKeys));
  if (l_pcCanvas &&
      l_pcCanvas->OnBeginDragLeftShape(l_pcShape, p_nX, p_nY, p_nKeys, p_nAttachment)) {
    // The canvas has the drag now. Without an owner in the shared record, a later event that the
    // canvas declines moves no shape in the base class.
    StopDragging();
    if (!l_pcCanvas->HasCapture()) l_pcCanvas->CaptureMouse();
    return;
  }
  KR_GRM_EventHandler::OnBeginDragLeft(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_ShapeHandler::OnDragLeft(bool p_bDraw, double p_nX, double p_nY, int p_nKeys,
                                     int p_nAttachment) {
  KR_GR_Canvas* l_pcCanvas = GetNetCanvas();
  if (l_pcCanvas && l_pcCanvas->OnDragLeftShape(GetShape(), p_nX, p_nY, p_nKeys, p_nAttachment))
    return;
  KR_GRM_EventHandler::OnDragLeft(p_bDraw, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_ShapeHandler::OnEndDragLeft(double p_nX, double p_nY, int p_nKeys,
                                        int p_nAttachment) {
  KR_GR_Canvas* l_pcCanvas = GetNetCanvas();
  // When the canvas takes the end, the base method is skipped, so its closing steps are repeated
  // here: dropping the record, releasing the capture and refreshing.
  if (l_pcCanvas &&
      l_pcCanvas->OnEndDragLeftShape(GetShape(), p_nX, p_nY, p_nKeys, p_nAttachment)) {
    StopDragging();
    if (l_pcCanvas->HasCapture()) l_pcCanvas->ReleaseMouse();
    l_pcCanvas->Refresh();
    return;
  }
  KR_GRM_EventHandler::OnEndDragLeft(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_ShapeHandler::OnEndSize(double p_nWidth, double p_nHeight) {
  // Calls the shape directly and does not go through the previous handler in the chain.
  if (wxShape* l_pcShape = GetShape()) l_pcShape->OnEndSize(p_nWidth, p_nHeight);
}
