/*
 * Redirects the events of a shape to the handler of its graphic parent's shape. Each method looks
 * that handler up through Upward and passes its arguments on unchanged; without one the event is
 * dropped and the inherited behaviour does not run either. Selection, guards and the shared drag
 * record are therefore those of the parent's handler, and nothing about a drag is kept here.
 */
#include "kr_gr/handlers/KR_GRM_UpwardHandler.h"

#include "kr_gr/KR_Graphic.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

// Looked up afresh for each event, so no pointer to the parent's handler is stored that could
// outlive it. If the parent's handler is of this class too, it climbs one level further in the
// same way.
wxShapeEvtHandler* KR_GRM_UpwardHandler::Upward() {
  KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(GetShape());
  KR_Graphic* l_pcParent = l_pcGraphic ? l_pcGraphic->GetGraphicParent() : nullptr;
  // A top-level graphic is its own parent: there is nothing above it to hand the event to.
  if (!l_pcParent || l_pcParent == l_pcGraphic) return nullptr;
  // A parent graphic may have no shape; the event then ends here.
  wxShape* l_pcShape = l_pcParent->GetPrimitive();
  return l_pcShape ? l_pcShape->GetEventHandler() : nullptr;
}

void KR_GRM_UpwardHandler::OnLeftClick(double p_nX, double p_nY, int p_nKeys, int p_nAttachment) {
  // The parent's handler works on its own shape, so it is the parent that is selected and not the
  // shape under the pointer.
  if (wxShapeEvtHandler* l_pcUp = Upward()) l_pcUp->OnLeftClick(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnLeftDoubleClick(double p_nX, double p_nY, int p_nKeys,
                                             int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnLeftDoubleClick(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnRightClick(double p_nX, double p_nY, int p_nKeys,
                                        int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward()) l_pcUp->OnRightClick(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnSize(double p_nWidth, double p_nHeight) {
  // The parent's handler receives the width and height reported for this shape, with no conversion
  // between the two.
  if (wxShapeEvtHandler* l_pcUp = Upward()) l_pcUp->OnSize(p_nWidth, p_nHeight);
}

void KR_GRM_UpwardHandler::OnDragLeft(bool p_bDraw, double p_nX, double p_nY, int p_nKeys,
                                      int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnDragLeft(p_bDraw, p_nX, p_nY, p_nKeys, p_nAttachment);
}

// The drag starts from the parent's centre: with the parent at (100, 100) and a press at (102, 91)
// on the inner shape, the parent's handler stores the offset (-2, 9) and snaps its own position.
// It also becomes the owner of the drag, so the move and end events have to reach the same
// handler, as they do while the graphic parent stays the same.
void KR_GRM_UpwardHandler::OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys,
                                           int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnBeginDragLeft(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnEndDragLeft(double p_nX, double p_nY, int p_nKeys,
                                         int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnEndDragLeft(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnDragRight(bool p_bDraw, double p_nX, double p_nY, int p_nKeys,
                                       int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnDragRight(p_bDraw, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnBeginDragRight(double p_nX, double p_nY, int p_nKeys,
                                            int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnBeginDragRight(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnEndDragRight(double p_nX, double p_nY, int p_nKeys,
                                          int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnEndDragRight(p_nX, p_nY, p_nKeys, p_nAttachment);
}

// The control point is handed over as it is, together with the pointer position; whether sizing is
// allowed is for the parent's handler to decide.
void KR_GRM_UpwardHandler::OnSizingDragLeft(wxControlPoint* p_pcPoint, bool p_bDraw, double p_nX,
                                            double p_nY, int p_nKeys, int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnSizingDragLeft(p_pcPoint, p_bDraw, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnSizingBeginDragLeft(wxControlPoint* p_pcPoint, double p_nX,
                                                 double p_nY, int p_nKeys, int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnSizingBeginDragLeft(p_pcPoint, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_UpwardHandler::OnSizingEndDragLeft(wxControlPoint* p_pcPoint, double p_nX,
                                               double p_nY, int p_nKeys, int p_nAttachment) {
  if (wxShapeEvtHandler* l_pcUp = Upward())
    l_pcUp->OnSizingEndDragLeft(p_pcPoint, p_nX, p_nY, p_nKeys, p_nAttachment);
}
