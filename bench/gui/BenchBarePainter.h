// The bare painting loop's window: a plain window that shows a net's picture as a flat list of
// figures (ellipses, boxes, polylines with their arrow heads, polygons, texts, and the places'
// marks), painted with plain toolkit calls in its paint handler: only the figures that reach
// into the invalid region. The list is read once from the shapes a canvas shows (their places,
// sizes, pens, brushes, fonts and texts); nothing of the program draws here. A mark shows its
// place's marking as the token game shows it (up to three dots, else the count); moving dots
// stand for the tokens on their way along an arc.
#pragma once
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <map>
#include <string>
#include <vector>

class wxShape;
class wxShapeCanvas;

namespace kr_bench {

class BarePainter;
BarePainter* OpenBarePainter(wxShapeCanvas* p_pcCanvas, wxWindow* p_pcBeside, const std::map<wxShape*, size_t>& p_rmMarks,
                             const std::vector<long>& p_rvShown);

class BarePainter : public wxWindow {
 public:
  // A window of the canvas's client size, at its scale and scroll position, the places'
  // marks showing p_rvShown.
  BarePainter(wxWindow* p_pcParent, wxShapeCanvas* p_pcCanvas, const std::vector<long>& p_rvShown);
  // The figures of the canvas's shapes in its order (the window shown, so that texts measure
  // as on screen); each shape in p_rmMarks stands for the mark of the place at that index.
  void Read(wxShapeCanvas* p_pcCanvas, const std::map<wxShape*, size_t>& p_rmMarks);

  // The place's mark now shows p_nValue: its old and new picture are refreshed.
  void ShowMarking(size_t p_nPlace, long p_nValue);
  long Shown(size_t p_nPlace) const { return m_vShown[p_nPlace]; }
  // A moving dot at a point in the net's coordinates, and none any more.
  void AddDot(const wxRealPoint& p_rcAt);
  void ClearDots();
  // The step count shown above the window, as the game's control window shows it.
  void ShowStep(long p_nStep);
  // The figures' sources (shapes) whose figures reach into the visible area.
  size_t VisibleSources() const;
  // Figures the paints drew since the start.
  int64_t Drawn() const { return m_nDrawn; }

 private:
  enum Kind { Ellipse, Box, RoundedBox, Lines, Spline, Polygon, Text, Mark };
  struct Figure {
    Kind m_nKind;
    int m_nPen = -1, m_nBrush = -1, m_nFont = -1;
    std::vector<wxPoint> m_vPoints;  // boxes and ellipses: the corner and the size
    double m_nRadius = 0;
    wxString m_sText;
    wxColour m_cText;
    size_t m_nPlace = 0;  // Mark: the place
    wxRect m_cDevice;     // where it may draw on the window
    wxRect m_cTight;      // its own bounds on the window
    const void* m_pSource = nullptr;
  };

  void OnPaint(wxPaintEvent&);
  int PenOf(const wxPen* p_pcPen);
  int BrushOf(const wxBrush* p_pcBrush);
  int FontOf(const wxFont& p_rcFont);
  wxSize Extent(int p_nFont, const wxString& p_sText);
  // The box a mark's picture of a value covers, in the net's coordinates about its centre.
  wxRect MarkBox(const Figure& p_rcMark, long p_nValue);
  wxRect ToDevice(double p_nLeft, double p_nTop, double p_nRight, double p_nBottom) const;
  void Add(Figure p_cFigure, double p_nLeft, double p_nTop, double p_nRight, double p_nBottom, double p_nPen);

  double m_nScale = 1;
  wxPoint m_cOrigin;
  std::vector<wxPen> m_vPens;
  std::vector<wxBrush> m_vBrushes;
  std::vector<wxFont> m_vFonts;
  std::vector<Figure> m_vFigures;
  std::vector<size_t> m_vMarkOf;  // the place's mark figure
  std::vector<long> m_vShown;
  std::vector<wxRealPoint> m_vDots;
  std::map<std::pair<int, wxString>, wxSize> m_mExtents;
  int64_t m_nDrawn = 0;
  int m_nDotPen = -1, m_nDotBrush = -1;
  wxStaticText* m_pcStep = nullptr;
  friend BarePainter* OpenBarePainter(wxShapeCanvas*, wxWindow*, const std::map<wxShape*, size_t>&,
                                      const std::vector<long>&);
};

// A plain frame holding a bare painter of the canvas's client size, on screen beside
// p_pcBeside at the canvas's height, and a step count above it; other windows over the frame
// or the canvas are moved below them. Null when the screen has no room there.
BarePainter* OpenBarePainter(wxShapeCanvas* p_pcCanvas, wxWindow* p_pcBeside, const std::map<wxShape*, size_t>& p_rmMarks,
                             const std::vector<long>& p_rvShown);

// The window's picture as the X server holds it.
wxImage GrabWindow(wxWindow* p_pcWindow);
// The share of the pixels that differ between two pictures (1 for different sizes).
double PictureDifference(const wxImage& p_rcOne, const wxImage& p_rcOther);

}  // namespace kr_bench
