/*
 * Paints temporary graphics over a canvas through the wxOverlay it holds, wiping the previous
 * drawing before the next.
 */
#include "overlay.h"

#include <wx/dcclient.h>
#include <wx/overlay.h>

#include "ogl/canvas.h"

namespace ogl_overlay {

void Draw(wxShapeCanvas* canvas, const std::function<void(wxDC&)>& draw) {
  if (!canvas) return;
  wxClientDC dc(canvas);
  canvas->PrepareDC(dc);
  wxDCOverlay overlay(canvas->GetOverlay(), &dc);
  overlay.Clear();
  dc.SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  draw(dc);
}

void Clear(wxShapeCanvas* canvas) {
  if (!canvas) return;
  {
    wxClientDC dc(canvas);
    canvas->PrepareDC(dc);
    wxDCOverlay overlay(canvas->GetOverlay(), &dc);
    overlay.Clear();
  }
  // Reset discards the saved background, so the wxDCOverlay and its DC must be gone first; the
  // inner block ends their lifetime.
  canvas->GetOverlay().Reset();
}

}  // namespace ogl_overlay
