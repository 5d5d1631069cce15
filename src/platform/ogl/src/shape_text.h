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
// Draws one line of text at (x, y) in the DC's font and text colour, its background left as it
// is. On a window's drawing context the line goes straight to the context's graphics: the DC's
// own text drawing measures every text once more after drawing it, only to widen a bounding
// box that nothing reads on a window. Other contexts (memory, printing, files) draw it as usual.
void DrawLine(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);
// The half width and height of the region's lines as dc drew them before, in the region's own
// font; false when the region has no font or a line was not drawn that way yet.
bool KeptHalfExtent(const wxDC& dc, const wxShapeRegion& region, double* halfWidth,
                    double* halfHeight);

}  // namespace ogl_text
