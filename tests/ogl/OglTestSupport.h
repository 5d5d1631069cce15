// Helpers for the shape library tests: rendering a diagram into a bitmap and probing pixels.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <ostream>

#include "ogl/ogl.h"

namespace ogl_test {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Draws the diagram on a white bitmap of w x h and returns it as an image.
inline wxImage Render(wxDiagram& diagram, int w = 200, int h = 200) {
  wxBitmap bitmap(w, h, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    diagram.Redraw(dc);
  }
  return bitmap.ConvertToImage();
}

inline Rgb Pixel(const wxImage& image, int x, int y) {
  return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Colour classes with room for anti-aliasing.
inline bool IsWhite(const Rgb& c) { return c.r > 235 && c.g > 235 && c.b > 235; }
inline bool IsDark(const Rgb& c) { return c.r < 110 && c.g < 110 && c.b < 110; }
inline bool IsRed(const Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
inline bool IsGreen(const Rgb& c) { return c.g > 100 && c.r < 60 && c.b < 60; }
inline bool IsBlue(const Rgb& c) { return c.b > 200 && c.r < 60 && c.g < 60; }

}  // namespace ogl_test
