#include "shape_text.h"

#include <wx/graphics.h>
#include <wx/thread.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "geometry.h"
#include "ogl/shape.h"
#include "ogl/textextents.h"

namespace ogl_text {
namespace {

// What the lines of a region measure on a window's drawing context, by the kind of that context
// and its scale: every paint draws the labels again, and a measure costs about as much as the
// drawing of its text. Never freed: the fonts it keeps must not be released after the toolkit.
wxTextExtents& WindowExtents() {
  static wxTextExtents* s_extents = new wxTextExtents(8192);
  return *s_extents;
}

// The kind of measure a DC makes, when its sizes may be kept: a window's context measures
// alike on every paint; memory, printing and file contexts are measured each time.
const void* KeptKind(const wxDC& dc) {
  if (!wxThread::IsMain() || !dc.GetWindow() || !dc.GetImpl()) return NULL;
  return &typeid(*dc.GetImpl());
}

// The scale the DC's texts are measured at.
void MeasureScale(const wxDC& dc, double* sx, double* sy) {
  double ux = 1.0, uy = 1.0, lx = 1.0, ly = 1.0;
  dc.GetUserScale(&ux, &uy);
  dc.GetLogicalScale(&lx, &ly);
  *sx = ux * lx;
  *sy = uy * ly;
}

// The text measured for a line: an empty line still takes a line's height.
const wxString& Measured(const wxString& line) {
  static const wxString s_space(" ");
  return line.empty() ? s_space : line;
}

wxSize LineExtent(wxDC& dc, const wxString& line, const void* kind) {
  const wxString& measured = Measured(line);
  double sx = 1.0, sy = 1.0;
  const wxSize* kept = NULL;
  if (kind) {
    MeasureScale(dc, &sx, &sy);
    kept = WindowExtents().Find(dc.GetFont(), sx, sy, kind, measured);
  }
  wxSize size;
  if (kept) {
    size = *kept;
  } else {
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(measured, &w, &h);
    size = wxSize(w, h);
    if (kind) WindowExtents().Keep(dc.GetFont(), sx, sy, kind, measured, size);
  }
  if (line.empty()) size.x = 0;
  return size;
}

// A font or pen set on a DC is made again for its graphics each time, even the one it holds:
// most labels share one font and colour, so only a change is set. Fonts are told apart by the
// data they share: comparing their attributes measures a text in each.
void ApplyFont(wxDC& dc, const wxShapeRegion& region) {
  if (region.GetFont() && region.GetFont()->IsOk()) {
    if (!dc.GetFont().IsSameAs(*region.GetFont())) dc.SetFont(*region.GetFont());
  } else if (!dc.GetFont().IsOk()) {
    dc.SetFont(*wxNORMAL_FONT);
  }
}

// The extent of each line, in the DC's font, and of all of them.
wxSize MeasureLines(wxDC& dc, const std::vector<wxString>& lines, std::vector<wxSize>* each) {
  const void* kind = KeptKind(dc);
  wxSize total(0, 0);
  for (const wxString& line : lines) {
    const wxSize e = LineExtent(dc, line, kind);
    if (each) each->push_back(e);
    total.x = std::max(total.x, e.x);
    total.y += e.y;
  }
  return total;
}

}  // namespace

bool KeptHalfExtent(const wxDC& dc, const wxShapeRegion& region, double* halfWidth,
                    double* halfHeight) {
  const wxFont* font = region.GetFont();
  const void* kind = KeptKind(dc);
  if (!kind || !font || !font->IsOk()) return false;
  double sx = 1.0, sy = 1.0;
  MeasureScale(dc, &sx, &sy);
  int width = 0, height = 0;
  for (const wxString& line : region.GetLines()) {
    const wxSize* kept = WindowExtents().Find(*font, sx, sy, kind, Measured(line));
    if (!kept) return false;
    if (!line.empty()) width = std::max(width, kept->x);
    height += kept->y;
  }
  *halfWidth = width / 2.0;
  *halfHeight = height / 2.0;
  return true;
}

wxSize MeasureRegion(wxDC& dc, const wxShapeRegion& region) {
  ApplyFont(dc, region);
  return MeasureLines(dc, region.GetLines(), NULL);
}

void DrawLine(wxDC& dc, const wxString& text, wxCoord x, wxCoord y) {
  wxGraphicsContext* gc = dc.GetWindow() && wxThread::IsMain() ? dc.GetGraphicsContext() : NULL;
  if (gc && !text.empty() && text.find('\n') == wxString::npos && dc.GetLogicalFunction() == wxCOPY &&
      dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT) {
    // The context holds the DC's font, colour and coordinates: the call the DC makes itself.
    gc->DrawText(text, x, y);
    return;
  }
  dc.DrawText(text, x, y);
}

void DrawRegion(wxDC& dc, const wxShapeRegion& region, double x, double y) {
  const std::vector<wxString>& lines = region.GetLines();
  if (lines.empty()) return;
  ApplyFont(dc, region);
  std::vector<wxSize> extents;
  extents.reserve(lines.size());
  const wxSize total = MeasureLines(dc, lines, &extents);
  const wxColour colour = region.GetActualColour();
  // Some export contexts drop text drawn while the pen is invisible.
  const wxPen& pen = *wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID);
  if (dc.GetPen() != pen) dc.SetPen(pen);
  if (dc.GetTextForeground() != colour) dc.SetTextForeground(colour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  double top = y - total.y / 2.0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty())
      DrawLine(dc, lines[i], ogl_geometry::Round(x - extents[i].x / 2.0), ogl_geometry::Round(top));
    top += extents[i].y;
  }
}

}  // namespace ogl_text
