/*
 * Implements the small squares that let the user resize a shape or move the points of a line. A
 * handle is itself a rectangle shape, linked to the canvas like its owner, and it passes its drags
 * to the owner's event handler, which decides what they do. The line variant sits on one point of
 * a line.
 */
#include "ogl/handles.h"

#include "geometry.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxControlPoint, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxLineControlPoint, wxControlPoint);

wxControlPoint::wxControlPoint(wxShapeCanvas* canvas, wxShape* owner, double size,
                               double xOffset, double yOffset, int type)
    : wxRectangleShape(size, size),
      m_shape(owner),
      m_xoffset(xOffset),
      m_yoffset(yOffset),
      m_type(type) {
  LinkCanvas(canvas);
  SetPen(wxBLACK_PEN);
  SetBrush(wxBLACK_BRUSH);
  if (owner) {
    m_xpos = owner->GetX() + xOffset;
    m_ypos = owner->GetY() + yOffset;
  }
}

void wxControlPoint::OnDraw(wxDC& dc) {
  ApplyPenAndBrush(dc);
  DrawBody(dc);
}

// A drag on a handle is a sizing drag of its owner.
void wxControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingBeginDragLeft(this, x, y, keys, attachment);
}

void wxControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingDragLeft(this, draw, x, y, keys, attachment);
}

void wxControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingEndDragLeft(this, x, y, keys, attachment);
}

wxLineControlPoint::wxLineControlPoint(wxShapeCanvas* canvas, wxShape* owner, double size,
                                       double x, double y, int type)
    : wxControlPoint(canvas, owner, size, 0.0, 0.0, type), m_point(NULL), m_originalPos(x, y) {
  // Zero offsets made the base constructor place the handle at the owner's centre; the line
  // point's coordinates replace that here. m_point stays null until SetLinePoint is called.
  m_xpos = x;
  m_ypos = y;
}
