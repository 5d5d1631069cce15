// Renderers: how the series of a dataset are drawn (lines with symbols, or histogram bars),
// and their symbols in the legend.
#pragma once

#include <wx/dc.h>
#include <wx/pen.h>

#include <cstddef>
#include <map>

#include "chart/observer.h"

class AreaDraw;
class Axis;
class XYDataset;

// Draws one dataset's series.
class Renderer : public DrawObject {
 public:
  // The legend symbol of one series, centred in rc.
  virtual void DrawLegendSymbol(wxDC& dc, wxRect rc, size_t serie) = 0;
  virtual wxSize GetLegendSymbolSize() const = 0;
  // True when the axis in this direction must reach 0, because bars are drawn from there.
  virtual bool NeedsZeroBase(bool vertical) const { return false; }
  // True when the axis in this direction needs room beyond the data at both ends, because
  // something wider than a point (a bar) is centred on the first and last values.
  virtual bool NeedsEndRoom(bool vertical) const { return false; }
};

// Draws (x, y) series against a horizontal and a vertical axis inside the data area.
class XYRenderer : public Renderer {
 public:
  virtual void Draw(wxDC& dc, const wxRect& dataArea, const Axis& horizontal, const Axis& vertical,
                    const XYDataset& dataset) = 0;
};

// Pens per series, with a default for the series that have none.
class XYLineRendererBase : public XYRenderer {
 public:
  // The default pen has this width and style (wxPenStyle values 100 .. 104; any other style
  // draws solid) and a palette colour per series.
  XYLineRendererBase(int defaultWidth, int defaultPenStyle);

  // Copies the pen: the caller keeps its own and may free it right away. A null pen, or one
  // without a valid colour, gives the series back its default pen.
  void SetSeriePen(size_t serie, const wxPen* pen);
  // The series' own pen, or its default pen.
  wxPen GetSeriePen(size_t serie) const;
  int GetDefaultWidth() const { return m_defaultWidth; }
  wxPenStyle GetDefaultPenStyle() const { return m_defaultStyle; }

 private:
  std::map<size_t, wxPen> m_pens;
  int m_defaultWidth;
  wxPenStyle m_defaultStyle;
};

// Joins the points of each series by a polyline and/or marks each with a filled circle. Both
// are clipped to the data area; non-finite points break the line.
class XYLineRenderer : public XYLineRendererBase {
 public:
  XYLineRenderer(bool drawSymbols = false, bool drawLines = true, int defaultWidth = 1,
                 int defaultPenStyle = wxPENSTYLE_SOLID);

  void Draw(wxDC& dc, const wxRect& dataArea, const Axis& horizontal, const Axis& vertical,
            const XYDataset& dataset) override;
  void DrawLegendSymbol(wxDC& dc, wxRect rc, size_t serie) override;
  wxSize GetLegendSymbolSize() const override;

  bool GetDrawSymbols() const { return m_drawSymbols; }
  bool GetDrawLines() const { return m_drawLines; }

  static constexpr int kSymbolRadius = 3;

 private:
  bool m_drawSymbols;
  bool m_drawLines;
};

// One bar per point, barWidth pixels wide and centred on x (on y for horizontal bars), from the
// 0 line to the value; the series stand side by side. Each series is filled with its own area.
class XYHistoRenderer : public XYRenderer {
 public:
  // A bar width below 1 draws 1-pixel bars.
  XYHistoRenderer(int barWidth = 10, bool vertical = true);
  ~XYHistoRenderer() override;  // deletes the areas

  // Takes over the area and deletes the one the series had. A null area gives the series back
  // its default: a black-edged box in a palette colour.
  void SetBarArea(size_t serie, AreaDraw* area);
  // The series' own area (still owned here), or null when it has the default.
  AreaDraw* GetBarArea(size_t serie) const;
  int GetBarWidth() const { return m_barWidth; }
  bool IsVertical() const { return m_vertical; }

  void Draw(wxDC& dc, const wxRect& dataArea, const Axis& horizontal, const Axis& vertical,
            const XYDataset& dataset) override;
  void DrawLegendSymbol(wxDC& dc, wxRect rc, size_t serie) override;
  wxSize GetLegendSymbolSize() const override;
  bool NeedsZeroBase(bool vertical) const override { return vertical == m_vertical; }
  bool NeedsEndRoom(bool vertical) const override { return vertical != m_vertical; }

 private:
  void DrawBar(wxDC& dc, wxRect rc, size_t serie);

  int m_barWidth;
  bool m_vertical;
  std::map<size_t, AreaDraw*> m_areas;
};
