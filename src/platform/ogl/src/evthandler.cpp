/*
 * Links event handlers into a chain in which each one may override some events and leaves the rest
 * to the handler before it. Every default method passes its arguments unchanged to the same method
 * of m_previousHandler, so a call travels back until an override takes it or the chain ends. An
 * override that still wants the earlier behaviour has to call the previous handler or the base
 * method itself.
 */
#include "ogl/evthandler.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeEvtHandler, wxObject);

// Stores both pointers as given, and the destructor's body deletes neither, so whoever builds the
// chain must see to their lifetime. A NULL prev makes this the end of the chain.
wxShapeEvtHandler::wxShapeEvtHandler(wxShapeEvtHandler* prev, wxShape* shape)
    : m_previousHandler(prev), m_shape(shape) {}

wxShapeEvtHandler::~wxShapeEvtHandler() {}

// Each default hands the event on to the previous link of the chain.
#define OGL_FORWARD(call) \
  if (m_previousHandler) m_previousHandler->call

// At the end of the chain the event is dropped without a sign. The macro expands to a bare if, so
// it should stay a statement of its own and not come before an else.
void wxShapeEvtHandler::OnDraw(wxDC& dc) { OGL_FORWARD(OnDraw(dc)); }
void wxShapeEvtHandler::OnDrawContents(wxDC& dc) { OGL_FORWARD(OnDrawContents(dc)); }
void wxShapeEvtHandler::OnErase(wxDC& dc) { OGL_FORWARD(OnErase(dc)); }
void wxShapeEvtHandler::OnDrawOutline(wxDC& dc, double x, double y, double w, double h) {
  OGL_FORWARD(OnDrawOutline(dc, x, y, w, h));
}
void wxShapeEvtHandler::OnDrawControlPoints(wxDC& dc) { OGL_FORWARD(OnDrawControlPoints(dc)); }
void wxShapeEvtHandler::OnMoveLinks(wxDC& dc) { OGL_FORWARD(OnMoveLinks(dc)); }
void wxShapeEvtHandler::OnMoveLink(wxDC& dc, bool moveControlPoints) {
  OGL_FORWARD(OnMoveLink(dc, moveControlPoints));
}
void wxShapeEvtHandler::OnLeftClick(double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnLeftClick(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnLeftDoubleClick(double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnLeftDoubleClick(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnRightClick(double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnRightClick(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnDragLeft(draw, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnBeginDragLeft(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnEndDragLeft(double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnEndDragLeft(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnDragRight(bool draw, double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnDragRight(draw, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnBeginDragRight(double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnBeginDragRight(x, y, keys, attachment));
}
void wxShapeEvtHandler::OnEndDragRight(double x, double y, int keys, int attachment) {
  OGL_FORWARD(OnEndDragRight(x, y, keys, attachment));
}
// The sizing events carry the handle being dragged as well, and the chain passes on the same
// pointer.
void wxShapeEvtHandler::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y,
                                         int keys, int attachment) {
  OGL_FORWARD(OnSizingDragLeft(pt, draw, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                              int attachment) {
  OGL_FORWARD(OnSizingBeginDragLeft(pt, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                            int attachment) {
  OGL_FORWARD(OnSizingEndDragLeft(pt, x, y, keys, attachment));
}
void wxShapeEvtHandler::OnSize(double w, double h) { OGL_FORWARD(OnSize(w, h)); }
void wxShapeEvtHandler::OnEndSize(double w, double h) { OGL_FORWARD(OnEndSize(w, h)); }

#undef OGL_FORWARD
