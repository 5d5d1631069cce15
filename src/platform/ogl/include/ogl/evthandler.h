// wxShapeEvtHandler: one link of a shape's event-handler chain.
#pragma once

#include <wx/dc.h>

#include "ogl/defs.h"

// Every event a shape receives goes to the handler at the head of its chain
// (wxShape::GetEventHandler). Each default here passes the event unchanged to the
// previous handler; the chain ends at the shape itself, whose overrides are the
// built-in behaviour. A handler owns nothing.
class wxShapeEvtHandler : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxShapeEvtHandler);

 public:
  wxShapeEvtHandler(wxShapeEvtHandler* prev = NULL, wxShape* shape = NULL);
  virtual ~wxShapeEvtHandler();

  void SetShape(wxShape* shape) { m_shape = shape; }
  wxShape* GetShape() const { return m_shape; }
  void SetPreviousHandler(wxShapeEvtHandler* prev) { m_previousHandler = prev; }
  wxShapeEvtHandler* GetPreviousHandler() const { return m_previousHandler; }

  // Drawing.
  virtual void OnDraw(wxDC& dc);
  virtual void OnDrawContents(wxDC& dc);
  virtual void OnErase(wxDC& dc);
  virtual void OnDrawOutline(wxDC& dc, double x, double y, double w, double h);
  virtual void OnDrawControlPoints(wxDC& dc);
  // Recomputes the attached lines of the shape (a line: its own ends).
  virtual void OnMoveLinks(wxDC& dc);
  virtual void OnMoveLink(wxDC& dc, bool moveControlPoints = true);

  // Mouse.
  virtual void OnLeftClick(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnRightClick(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0);
  virtual void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0);
  virtual void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0);
  virtual void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0);

  // Dragging one of the shape's selection handles.
  virtual void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                                int attachment = 0);
  virtual void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                     int attachment = 0);
  virtual void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                   int attachment = 0);

  // Size changes: OnSize after every SetSize, OnEndSize after an interactive resize.
  virtual void OnSize(double w, double h);
  virtual void OnEndSize(double w, double h);

 private:
  wxShapeEvtHandler* m_previousHandler;
  wxShape* m_shape;
};
