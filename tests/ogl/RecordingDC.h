// A device context that only records which drawing calls reach it, the way the picture
// exports' own contexts see a shape. Text is measured on a scratch memory context.
#pragma once

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

namespace ogl_test {

// Acts as the back end of a wxDC that paints nothing: wxDC forwards its drawing calls to the
// overrides here, and most append a short name to the caller's list. Pens, brushes and fonts are
// stored without an entry. The stored pen still matters, because text and bitmap entries are named
// after its state at the moment of drawing, so the order of SetPen and drawing calls shows in the
// result. Clipping, flood fill, pixel reads and cross hairs leave no trace.
class RecordingDCImpl : public wxDCImpl {
 public:
  // The list belongs to the caller and must outlive the context. One pixel of bitmap is enough,
  // since the memory context is used for font metrics and not for drawing.
  RecordingDCImpl(wxDC* owner, std::vector<std::string>* calls)
      : wxDCImpl(owner), m_calls(calls), m_scratch(1, 1), m_measure(m_scratch) {
    // IsOk() answers from this flag, so code that tests the context before drawing goes ahead.
    m_ok = true;
  }

  bool CanDrawBitmap() const override { return true; }
  bool CanGetTextExtent() const override { return true; }
  void DoGetSize(int* w, int* h) const override { *w = 400, *h = 400; }
  void DoGetSizeMM(int* w, int* h) const override { *w = 100, *h = 100; }
  int GetDepth() const override { return 24; }
  wxSize GetPPI() const override { return wxSize(96, 96); }
  // The font is set twice: m_font is what the context reports as current, and m_measure needs it
  // so that later extents match the text being drawn.
  void SetFont(const wxFont& font) override {
    m_font = font;
    m_measure.SetFont(font);
  }
  void SetPen(const wxPen& pen) override { m_pen = pen; }
  void SetBrush(const wxBrush& brush) override { m_brush = brush; }
  void SetBackground(const wxBrush& brush) override { m_backgroundBrush = brush; }
  void SetBackgroundMode(int mode) override { m_backgroundMode = mode; }
  void SetPalette(const wxPalette&) override {}
  // Any call leaves the same entry, whichever function is chosen, and the choice itself is not
  // stored.
  void SetLogicalFunction(wxRasterOperationMode function) override {
    Record("logical-function");
  }
  wxCoord GetCharHeight() const override { return m_measure.GetCharHeight(); }
  wxCoord GetCharWidth() const override { return m_measure.GetCharWidth(); }
  // With a null font the measuring context uses the one last given to SetFont.
  void DoGetTextExtent(const wxString& s, wxCoord* x, wxCoord* y, wxCoord* descent,
                       wxCoord* leading, const wxFont* font) const override {
    m_measure.GetTextExtent(s, x, y, descent, leading, font);
  }
  void Clear() override { Record("clear"); }
  // Clip regions are ignored, so shapes drawn wholly outside one are still recorded.
  void DoSetClippingRegion(wxCoord, wxCoord, wxCoord, wxCoord) override {}
  void DoSetDeviceClippingRegion(const wxRegion&) override {}
  bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
  bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }
  void DoDrawPoint(wxCoord, wxCoord) override { Record("point"); }
  void DoDrawLine(wxCoord, wxCoord, wxCoord, wxCoord) override { Record("line"); }
  void DoDrawArc(wxCoord, wxCoord, wxCoord, wxCoord, wxCoord, wxCoord) override { Record("arc"); }
  void DoDrawEllipticArc(wxCoord, wxCoord, wxCoord, wxCoord, double, double) override {
    Record("elliptic-arc");
  }
  void DoDrawRectangle(wxCoord, wxCoord, wxCoord, wxCoord) override { Record("rectangle"); }
  void DoDrawRoundedRectangle(wxCoord, wxCoord, wxCoord, wxCoord, double) override {
    Record("rounded-rectangle");
  }
  void DoDrawEllipse(wxCoord, wxCoord, wxCoord, wxCoord) override { Record("ellipse"); }
  void DoCrossHair(wxCoord, wxCoord) override {}
  void DoDrawIcon(const wxIcon&, wxCoord, wxCoord) override { Record("icon"); }
  void DoDrawBitmap(const wxBitmap&, wxCoord, wxCoord, bool) override {
    // So would a picture.
    Record(m_pen.IsOk() && m_pen.GetStyle() != wxPENSTYLE_TRANSPARENT ? "bitmap" : "bitmap-no-pen");
  }
  // A pen that was never set counts like a transparent one: text drawn before any SetPen is
  // entered as "text-no-pen".
  void DoDrawText(const wxString& text, wxCoord, wxCoord) override {
    // Text drawn while the pen is invisible would vanish from some exported pictures.
    Record(m_pen.IsOk() && m_pen.GetStyle() != wxPENSTYLE_TRANSPARENT ? "text" : "text-no-pen");
  }
  void DoDrawRotatedText(const wxString&, wxCoord, wxCoord, double) override {
    Record("rotated-text");
  }
  bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord,
              wxRasterOperationMode, bool, wxCoord, wxCoord) override {
    Record("blit");
    // Reports success, so the caller has no reason to try another way of copying.
    return true;
  }
  void DoDrawLines(int, const wxPoint*, wxCoord, wxCoord) override { Record("lines"); }
  void DoDrawPolygon(int, const wxPoint*, wxCoord, wxCoord, wxPolygonFillMode) override {
    Record("polygon");
  }
  // The base version would break the curve into line segments and record "lines"; overriding it
  // keeps one "spline" entry.
  void DoDrawSpline(const wxPointList*) override { Record("spline"); }

 private:
  void Record(const char* what) { m_calls->push_back(what); }

  std::vector<std::string>* m_calls;
  // Must stay declared before m_measure, which selects this bitmap on construction and has to be
  // destroyed first.
  wxBitmap m_scratch;
  mutable wxMemoryDC m_measure;
};

class RecordingDC : public wxDC {
 public:
  // wxDC takes ownership of the implementation object and deletes it.
  explicit RecordingDC(std::vector<std::string>* calls)
      : wxDC(new RecordingDCImpl(this, calls)) {}
};

}  // namespace ogl_test
