// Selection handles: wxControlPoint (sizing) and wxLineControlPoint (a point of a line).
#pragma once

#include "ogl/basicshapes.h"

// A small black square that belongs to a selected shape. It lives in the diagram's list
// on top of everything; dragging it sends OnSizing* events to its owner's handler chain.
// The owner makes and frees handles; the canvas frees them after the gesture in progress.
class wxControlPoint : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxControlPoint);

 public:
  wxControlPoint(wxShapeCanvas* canvas = NULL, wxShape* owner = NULL, double size = 0.0,
                 double xOffset = 0.0, double yOffset = 0.0, int type = 0);

  // The owner; NULL once the owner is gone.
  wxShape* GetShape() const { return m_shape; }
  void SetShape(wxShape* shape) { m_shape = shape; }
  int GetType() const { return m_type; }
  double GetXOffset() const { return m_xoffset; }
  double GetYOffset() const { return m_yoffset; }
  void SetOffsets(double x, double y) { m_xoffset = x; m_yoffset = y; }

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override {}
  void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override {}
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void MakeControlPoints() override {}
  void Select(bool select = true, wxDC* dc = NULL) override {}

 protected:
  wxShape* m_shape;
  double m_xoffset, m_yoffset;
  int m_type;
};

// The handle on one point of a line: type CONTROL_POINT_ENDPOINT_FROM for the first,
// CONTROL_POINT_ENDPOINT_TO for the last, CONTROL_POINT_LINE for a bend.
class wxLineControlPoint : public wxControlPoint {
  wxDECLARE_DYNAMIC_CLASS(wxLineControlPoint);

 public:
  wxLineControlPoint(wxShapeCanvas* canvas = NULL, wxShape* owner = NULL, double size = 0.0,
                     double x = 0.0, double y = 0.0, int type = 0);

  wxRealPoint* GetLinePoint() const { return m_point; }
  void SetLinePoint(wxRealPoint* point) { m_point = point; }
  // The point's position when a drag on it began.
  void SetOriginalPosition(const wxRealPoint& pos) { m_originalPos = pos; }
  const wxRealPoint& GetOriginalPosition() const { return m_originalPos; }

 private:
  wxRealPoint* m_point;
  wxRealPoint m_originalPos;
};
