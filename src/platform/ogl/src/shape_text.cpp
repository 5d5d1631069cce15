#include "shape_text.h"

#include <vector>

#include "geometry.h"
#include "ogl/shape.h"

namespace ogl_text {
namespace {

// An empty line still takes a line's height.
wxSize LineExtent(wxDC& dc, const wxString& line) {
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(line.empty() ? wxString(" ") : line, &w, &h);
  if (line.empty()) w = 0;
  return wxSize(w, h);
}

void ApplyFont(wxDC& dc, const wxShapeRegion& region) {
  if (region.GetFont() && region.GetFont()->IsOk())
    dc.SetFont(*region.GetFont());
  else if (!dc.GetFont().IsOk())
    dc.SetFont(*wxNORMAL_FONT);
}

}  // namespace

wxSize MeasureRegion(wxDC& dc, const wxShapeRegion& region) {
  ApplyFont(dc, region);
  wxSize total(0, 0);
  for (const wxString& line : region.GetLines()) {
    const wxSize e = LineExtent(dc, line);
    total.x = std::max(total.x, e.x);
    total.y += e.y;
  }
  return total;
}

void DrawRegion(wxDC& dc, const wxShapeRegion& region, double x, double y) {
  const std::vector<wxString>& lines = region.GetLines();
  if (lines.empty()) return;
  const wxSize total = MeasureRegion(dc, region);
  const wxColour colour = region.GetActualColour();
  // Some export contexts drop text drawn while the pen is invisible.
  dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
  dc.SetTextForeground(colour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  double top = y - total.y / 2.0;
  for (const wxString& line : lines) {
    const wxSize e = LineExtent(dc, line);
    if (!line.empty())
      dc.DrawText(line, ogl_geometry::Round(x - e.x / 2.0), ogl_geometry::Round(top));
    top += e.y;
  }
}

}  // namespace ogl_text
