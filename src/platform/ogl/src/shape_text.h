// Measuring and drawing a shape's text region.
#pragma once

#include <wx/dc.h>

class wxShapeRegion;

namespace ogl_text {

// Sets the region's font (when it has one) on dc and returns the extent of its lines:
// the widest line by the sum of the line heights.
wxSize MeasureRegion(wxDC& dc, const wxShapeRegion& region);
// Draws the lines centred at (x, y), each line centred, in the region's font and colour.
void DrawRegion(wxDC& dc, const wxShapeRegion& region, double x, double y);

}  // namespace ogl_text
