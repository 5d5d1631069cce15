// Helpers for the chart layer tests: probing pixels of rendered charts and mapping data
// values onto a data area.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <ostream>

#include "chart/chart.h"

namespace chart_test {

struct Rgb {
  int r, g, b;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

inline Rgb Pixel(const wxImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return Rgb{-1, -1, -1};
  return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}
inline Rgb Pixel(const wxImage& image, const wxPoint& p) { return Pixel(image, p.x, p.y); }

// Colour classes with room for anti-aliasing.
inline bool IsWhite(const Rgb& c) { return c.r > 235 && c.g > 235 && c.b > 235; }
inline bool IsDark(const Rgb& c) { return c.r >= 0 && c.r < 110 && c.g < 110 && c.b < 110; }
inline bool IsRed(const Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
inline bool IsGreen(const Rgb& c) { return c.g > 100 && c.r < 60 && c.b < 60; }
inline bool IsBlue(const Rgb& c) { return c.b > 200 && c.r < 60 && c.g < 60; }

// Where (x, y) lands in a data area whose axes span xmin..xmax and ymin..ymax, worked out
// independently of the layer's own mapping.
inline wxPoint MapPoint(const wxRect& area, double xmin, double xmax, double ymin, double ymax,
                        double x, double y) {
  const double fx = (x - xmin) / (xmax - xmin), fy = (y - ymin) / (ymax - ymin);
  return wxPoint(int(area.x + fx * (area.width - 1) + 0.5),
                 int(area.GetBottom() - fy * (area.height - 1) + 0.5));
}

// Draws the chart on a bitmap of w x h through a memory DC and returns it as an image.
inline wxImage Render(Chart& chart, int w, int h) {
  wxBitmap bitmap(w, h, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    chart.Draw(dc, wxRect(0, 0, w, h));
  }
  return bitmap.ConvertToImage();
}

// A series named name with the given points.
inline XYDynamicSerie* MakeSerie(const wxString& name,
                                 std::initializer_list<std::pair<double, double>> points) {
  auto* serie = new XYDynamicSerie;
  serie->SetName(name);
  for (const auto& p : points) serie->AddXY(p.first, p.second);
  return serie;
}

// An xy plot of the dataset against a bottom and a left axis fixed to 0..xmax and 0..ymax.
inline XYPlot* FixedPlot(Dataset* dataset, double xmax, double ymax) {
  auto* bottom = new NumberAxis(AXIS_BOTTOM);
  bottom->SetFixedBounds(0, xmax);
  auto* left = new NumberAxis(AXIS_LEFT);
  left->SetFixedBounds(0, ymax);
  auto* plot = new XYPlot;
  plot->AddObjects(dataset, left, bottom);
  return plot;
}

// A line renderer drawing series 0 with a pen of this colour and width.
inline XYLineRenderer* LineRenderer(const wxColour& colour, int width, bool symbols = false) {
  auto* renderer = new XYLineRenderer(symbols, true);
  const wxPen pen(colour, width);
  renderer->SetSeriePen(0, &pen);
  return renderer;
}

}  // namespace chart_test
