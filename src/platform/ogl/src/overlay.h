// Temporary drawings (drag outlines, resize boxes, line previews) on the canvas overlay.
#pragma once

#include <wx/dc.h>

#include <functional>

class wxShapeCanvas;

namespace ogl_overlay {

// Clears the overlay and lets draw paint on a prepared client DC over it, with a dotted
// black pen and a transparent brush already set.
void Draw(wxShapeCanvas* canvas, const std::function<void(wxDC&)>& draw);
// Removes whatever the overlay shows.
void Clear(wxShapeCanvas* canvas);

}  // namespace ogl_overlay
