// Areas: how a rectangle of a chart (background, legend box, histogram bar) is filled.
#pragma once

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "chart/observer.h"

// Fills a rectangle through the DC it is given.
class AreaDraw : public DrawObject {
 public:
  virtual void Draw(wxDC& dc, wxRect rc) = 0;
};

// Draws nothing: the area stays as it was.
class NoAreaDraw : public AreaDraw {
 public:
  void Draw(wxDC& dc, wxRect rc) override {}
};

// A rectangle filled with a brush and outlined with a pen (both copied).
class FillAreaDraw : public AreaDraw {
 public:
  FillAreaDraw(const wxPen& borderPen = *wxBLACK_PEN, const wxBrush& fillBrush = *wxWHITE_BRUSH);

  void Draw(wxDC& dc, wxRect rc) override;
  const wxPen& GetBorderPen() const { return m_borderPen; }
  const wxBrush& GetFillBrush() const { return m_fillBrush; }

 private:
  wxPen m_borderPen;
  wxBrush m_fillBrush;
};
