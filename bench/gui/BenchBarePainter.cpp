/*
 * Paints a snapshot of a shape canvas in a plain window of its own, without asking the shapes to
 * draw themselves. OpenBarePainter places the window, and Read turns the shapes into a flat list
 * of figures whose pens, brushes and fonts are indices into shared tables. From then on
 * ShowMarking, AddDot and ClearDots change only numbers and dots and invalidate the small areas
 * they touch, and OnPaint walks the list in order, drawing the figures whose device rectangle
 * meets the invalid region. Figures keep canvas coordinates, while scale and scroll offset are
 * taken once when the window is made. GrabWindow and PictureDifference then serve to compare what
 * two windows show.
 */
#include "BenchBarePainter.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ogl/basicshapes.h"
#include "ogl/canvas.h"
#include "ogl/diagram.h"
#include "ogl/drawn.h"
#include "ogl/handles.h"
#include "ogl/lines.h"
#include "ogl/shape.h"

namespace kr_bench {
namespace {

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The cast cuts toward zero, so a
// negative value needs 0.5 taken off; adding it would turn -2.6 into -2.
wxCoord Nearest(double p_nValue) { return wxCoord(p_nValue < 0 ? p_nValue - 0.5 : p_nValue + 0.5); }

wxPoint At(double p_nX, double p_nY) { return wxPoint(Nearest(p_nX), Nearest(p_nY)); }

// A count as the game writes it: digits grouped by three with commas.
wxString Grouped(long p_nValue) {
  wxString l_sText = wxString::Format(wxT("%ld"), p_nValue);
  // Keeps a minus sign out of the grouping: "-123456" becomes "-123,456" and stops there, without
  // a comma straight after the sign.
  const size_t l_nBegin = l_sText[0] == '-' ? 1 : 0;
  // Works from the right, so an insertion leaves the positions still to come unmoved: "1234567"
  // becomes "1234,567", then "1,234,567".
  for (size_t l_nAt = l_sText.length(); l_nAt > l_nBegin + 3;) {
    l_nAt -= 3;
    l_sText.insert(l_nAt, wxT(","));
  }
  return l_sText;
}

}  // namespace

// The numbers in p_rvShown are indexed by place, and the marks given to Read must use the same
// indices. The canvas's size, scale and scroll position are copied here, so later scrolling or
// zooming of the canvas is not followed.
BarePainter::BarePainter(wxWindow* p_pcParent, wxShapeCanvas* p_pcCanvas, const std::vector<long>& p_rvShown)
    : wxWindow(p_pcParent, wxID_ANY, wxDefaultPosition, p_pcCanvas->GetClientSize(), wxBORDER_NONE),
      m_vShown(p_rvShown) {
  SetBackgroundColour(*wxWHITE);
  // With this style the toolkit does not erase the background before a paint event, so OnPaint has
  // to clear the area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_nScale = p_pcCanvas->GetScaleX() > 0 ? p_pcCanvas->GetScaleX() : 1.0;
  m_cOrigin = p_pcCanvas->CalcUnscrolledPosition(wxPoint(0, 0));
  // The value size_t(-1) stands for a place without a mark figure; Read fills in the others and
  // ShowMarking tests for it.
  m_vMarkOf.assign(p_rvShown.size(), size_t(-1));
  m_nDotPen = PenOf(wxBLACK_PEN);
  m_nDotBrush = BrushOf(wxRED_BRUSH);
  Bind(wxEVT_PAINT, &BarePainter::OnPaint, this);
}

namespace {
// The index of an equal item in the table, added when there is none.
template <class Item>
int IndexIn(std::vector<Item>& p_rvTable, const Item& p_rcItem) {
  // Items are only appended, so an index handed out earlier stays valid. Equal items share one
  // index, which lets OnPaint compare plain numbers to see whether the pen, brush or font has to
  // change.
  for (size_t l_n = 0; l_n < p_rvTable.size(); ++l_n)
    if (p_rvTable[l_n] == p_rcItem) return int(l_n);
  p_rvTable.push_back(p_rcItem);
  return int(p_rvTable.size() - 1);
}
}  // namespace

int BarePainter::PenOf(const wxPen* p_pcPen) {
  // A null or invalid pen becomes the transparent one, so a figure's index always leads to a pen
  // that can be set.
  return IndexIn(m_vPens, p_pcPen && p_pcPen->IsOk() ? *p_pcPen : *wxTRANSPARENT_PEN);
}

int BarePainter::BrushOf(const wxBrush* p_pcBrush) {
  return IndexIn(m_vBrushes, p_pcBrush && p_pcBrush->IsOk() ? *p_pcBrush : *wxTRANSPARENT_BRUSH);
}

int BarePainter::FontOf(const wxFont& p_rcFont) { return IndexIn(m_vFonts, p_rcFont); }

// Measures a text once per font and string and keeps the result. The scale is part of the
// measurement but not of the key, which holds because m_nScale is set in the constructor and not
// changed afterwards here.
wxSize BarePainter::Extent(int p_nFont, const wxString& p_sText) {
  auto l_it = m_mExtents.find({p_nFont, p_sText});
  if (l_it != m_mExtents.end()) return l_it->second;
  wxClientDC l_cDC(this);
  l_cDC.SetUserScale(m_nScale, m_nScale);
  l_cDC.SetFont(m_vFonts[p_nFont]);
  wxCoord l_nWidth = 0, l_nHeight = 0;
  // An empty string is measured as a space, so that an empty line still has the font's height; its
  // width is then given as 0.
  l_cDC.GetTextExtent(p_sText.empty() ? wxString(wxT(" ")) : p_sText, &l_nWidth, &l_nHeight);
  const wxSize l_cSize(p_sText.empty() ? 0 : l_nWidth, l_nHeight);
  m_mExtents[{p_nFont, p_sText}] = l_cSize;
  return l_cSize;
}

// Turns canvas coordinates into window pixels, rounding outward and adding one pixel on each side
// so that smoothed edges are covered. At scale 1.5 with a scroll offset of 10, left 21 gives 31 -
// 10 - 1 = 20 and right 41 gives 62 - 10 + 1 = 53.
wxRect BarePainter::ToDevice(double p_nLeft, double p_nTop, double p_nRight, double p_nBottom) const {
  const int l_nLeft = int(std::floor(p_nLeft * m_nScale)) - m_cOrigin.x - 1;
  const int l_nTop = int(std::floor(p_nTop * m_nScale)) - m_cOrigin.y - 1;
  const int l_nRight = int(std::ceil(p_nRight * m_nScale)) - m_cOrigin.x + 1;
  const int l_nBottom = int(std::ceil(p_nBottom * m_nScale)) - m_cOrigin.y + 1;
  return wxRect(wxPoint(l_nLeft, l_nTop), wxPoint(l_nRight, l_nBottom));
}

void BarePainter::Add(Figure p_cFigure, double p_nLeft, double p_nTop, double p_nRight, double p_nBottom,
                      double p_nPen) {
  // Two rectangles are kept for two questions. This one, widened by the pen margin, decides in
  // OnPaint whether a figure may touch the invalid region, so it must rather be too large than too
  // small.
  p_cFigure.m_cDevice = ToDevice(p_nLeft - p_nPen, p_nTop - p_nPen, p_nRight + p_nPen, p_nBottom + p_nPen);
  // This one is rounded inward and leaves the margin out, so VisibleSources does not count a shape
  // whose mere margin reaches into the window.
  p_cFigure.m_cTight = wxRect(wxPoint(int(std::ceil(p_nLeft * m_nScale)) - m_cOrigin.x, int(std::ceil(p_nTop * m_nScale)) - m_cOrigin.y),
                              wxPoint(int(std::floor(p_nRight * m_nScale)) - m_cOrigin.x,
                                      int(std::floor(p_nBottom * m_nScale)) - m_cOrigin.y));
  m_vFigures.push_back(std::move(p_cFigure));
}

// The figures of every shape shown, in the canvas's order: a line's polyline stopped behind
// its heads and the heads as triangles or dots, a box's or an ellipse's outline, a recorded
// figure's parts, then the shape's lines of text centred on it.
void BarePainter::Read(wxShapeCanvas* p_pcCanvas, const std::map<wxShape*, size_t>& p_rmMarks) {
  // Read appends to the figure list without emptying it, so it is meant to run once per painter.
  // Without a diagram the list stays empty.
  wxDiagram* l_pcDiagram = p_pcCanvas->GetDiagram();
  if (!l_pcDiagram) return;
  // Declared outside the loop on purpose: a font set by one shape's recording or text region stays
  // in force for later shapes that bring none of their own.
  int l_nFont = FontOf(*wxNORMAL_FONT);
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    if (l_pcShape->IsKindOf(CLASSINFO(wxControlPoint))) continue;
    auto l_itMark = p_rmMarks.find(l_pcShape);
    // A hidden shape is left out unless it carries a mark. The mark's number can change later
    // through ShowMarking, and that needs a figure to be there already.
    if (!l_pcShape->IsShown() && l_itMark == p_rmMarks.end()) continue;
    const double l_nX = l_pcShape->GetX(), l_nY = l_pcShape->GetY();
    const double l_nPen = l_pcShape->GetPen() && l_pcShape->GetPen()->IsOk() ? l_pcShape->GetPen()->GetWidth() : 1;
    Figure l_cFigure;
    l_cFigure.m_pSource = l_pcShape;
    l_cFigure.m_nPen = PenOf(l_pcShape->GetPen());
    l_cFigure.m_nBrush = BrushOf(l_pcShape->GetBrush());
    if (l_itMark != p_rmMarks.end()) {
      l_cFigure.m_nKind = Mark;
      l_cFigure.m_nPlace = l_itMark->second;
      wxFont* l_pcFont = l_pcShape->GetFont(0);
      l_cFigure.m_nFont = FontOf(l_pcFont && l_pcFont->IsOk() ? *l_pcFont : *wxNORMAL_FONT);
      // The centre and the font must be set before MarkBox is called below, as it reads both from
      // the figure.
      l_cFigure.m_vPoints = {At(l_nX, l_nY)};
      // The list's size now is the index the mark will get when Add appends it, so nothing may be
      // added between this line and that call.
      m_vMarkOf[l_cFigure.m_nPlace] = m_vFigures.size();
      const wxRect l_cBox = MarkBox(l_cFigure, m_vShown[l_cFigure.m_nPlace]);
      // The right and bottom of a wxRect are its last pixels inside, hence the + 1 to get the far
      // edge. For a zero marking the box is empty and this gives the centre itself.
      Add(std::move(l_cFigure), l_cBox.GetLeft(), l_cBox.GetTop(), l_cBox.GetRight() + 1, l_cBox.GetBottom() + 1,
          l_nPen);
      // A mark shape gives just this one figure; its own text is not read, because OnPaint writes
      // the current number instead.
      continue;
    }
    if (auto* l_pcLine = wxDynamicCast(l_pcShape, wxLineShape)) {
      std::vector<wxRealPoint> l_vPoints;
      if (l_pcLine->GetLineControlPoints())
        for (auto l_point = l_pcLine->GetLineControlPoints()->GetFirst(); l_point; l_point = l_point->GetNext())
          l_vPoints.push_back(*l_point->GetData());
      if (l_vPoints.size() < 2) continue;
      double l_nLeft = l_vPoints[0].x, l_nTop = l_vPoints[0].y, l_nRight = l_nLeft, l_nBottom = l_nTop;
      for (const wxRealPoint& l_rcPoint : l_vPoints) {
        l_nLeft = std::min(l_nLeft, l_rcPoint.x);
        l_nTop = std::min(l_nTop, l_rcPoint.y);
        l_nRight = std::max(l_nRight, l_rcPoint.x);
        l_nBottom = std::max(l_nBottom, l_rcPoint.y);
      }
      // The direction into an end, from the nearest other point apart from it.
      auto l_fInto = [&](int p_nEnd, wxRealPoint& p_rcTip, double& p_rnX, double& p_rnY) {
        // End 0 is the first point and end 1 the last. Points lying on the tip are passed over, so
        // (0,0), (10,0), (10,0) still gives the direction (1,0) into its end. If all points
        // coincide there is no direction and the result is false.
        const size_t l_nCount = l_vPoints.size();
        p_rcTip = p_nEnd == 0 ? l_vPoints[0] : l_vPoints[l_nCount - 1];
        for (size_t l_n = 1; l_n < l_nCount; ++l_n) {
          const wxRealPoint& l_rcFrom = p_nEnd == 0 ? l_vPoints[l_n] : l_vPoints[l_nCount - 1 - l_n];
          const double l_nDX = p_rcTip.x - l_rcFrom.x, l_nDY = p_rcTip.y - l_rcFrom.y;
          const double l_nLength = std::hypot(l_nDX, l_nDY);
          if (l_nLength > 1e-9) {
            p_rnX = l_nDX / l_nLength;
            p_rnY = l_nDY / l_nLength;
            return true;
          }
        }
        return false;
      };
      double l_nHeads = 0;
      std::vector<Figure> l_vHeads;
      // How far the heads handled so far reach back from each end, so that several heads at one
      // end stand behind each other.
      double l_anBack[2] = {0, 0};
      const wxPen l_cLinePen = l_pcLine->GetPen() && l_pcLine->GetPen()->IsOk() ? *l_pcLine->GetPen() : *wxTRANSPARENT_PEN;
      // The heads take the line's colour and width but a solid pen, so a dashed line does not get
      // dashed heads. A transparent line pen stays transparent.
      const wxPen* l_pcHeadPen = l_cLinePen.GetStyle() == wxPENSTYLE_TRANSPARENT
                                     ? wxTRANSPARENT_PEN
                                     : wxThePenList->FindOrCreatePen(l_cLinePen.GetColour(), l_cLinePen.GetWidth());
      const wxBrush* l_pcHeadBrush =
          l_pcLine->GetBrush() && l_pcLine->GetBrush()->IsOk() ? l_pcLine->GetBrush() : wxBLACK_BRUSH;
      for (auto l_head = l_pcLine->GetArrows().GetFirst(); l_head; l_head = l_head->GetNext()) {
        const wxArrowHead* l_pcHead = l_head->GetData();
        l_nHeads += l_pcHead->GetArrowSize() + std::fabs(l_pcHead->GetXOffset());
        const int l_nEnd = l_pcHead->GetArrowEnd() == ARROW_POSITION_START ? 0 : 1;
        wxRealPoint l_cTip;
        double l_nUX = 0, l_nUY = 0;
        if (!l_fInto(l_nEnd, l_cTip, l_nUX, l_nUY)) continue;
        // With two heads of size 10 and no offset at one end, the first tip lies 0 and the second
        // 10 behind the line's end. The total must be read here before the next line moves it on.
        const double l_nOffset = l_anBack[l_nEnd] + l_pcHead->GetXOffset(), l_nSize = l_pcHead->GetArrowSize();
        l_anBack[l_nEnd] += l_nSize + l_pcHead->GetXOffset();
        const double l_nTX = l_cTip.x - l_nUX * l_nOffset, l_nTY = l_cTip.y - l_nUY * l_nOffset;
        Figure l_cHead;
        l_cHead.m_pSource = l_pcShape;
        l_cHead.m_nPen = PenOf(l_pcHeadPen);
        if (l_pcHead->GetArrowType() == ARROW_ARROW) {
          // The base lies one size behind the tip and reaches half a size to each side. A head of
          // size 10 with its tip at (100,0) and direction (1,0) has its base corners at (90,5) and
          // (90,-5).
          const double l_nBX = l_nTX - l_nUX * l_nSize, l_nBY = l_nTY - l_nUY * l_nSize;
          const double l_nNX = -l_nUY * l_nSize / 2, l_nNY = l_nUX * l_nSize / 2;
          l_cHead.m_nKind = Polygon;
          l_cHead.m_nBrush = BrushOf(l_pcHeadBrush);
          l_cHead.m_vPoints = {At(l_nTX, l_nTY), At(l_nBX + l_nNX, l_nBY + l_nNY), At(l_nBX - l_nNX, l_nBY - l_nNY)};
        } else if (l_pcHead->GetArrowType() == ARROW_FILLED_CIRCLE || l_pcHead->GetArrowType() == ARROW_HOLLOW_CIRCLE) {
          // The circle touches the tip from behind: size 10 at (100,0) with direction (1,0) gives
          // the centre (95,0).
          const double l_nR = l_nSize / 2, l_nCX = l_nTX - l_nUX * l_nR, l_nCY = l_nTY - l_nUY * l_nR;
          l_cHead.m_nKind = Ellipse;
          l_cHead.m_nBrush =
              BrushOf(l_pcHead->GetArrowType() == ARROW_FILLED_CIRCLE ? l_pcHeadBrush : wxWHITE_BRUSH);
          // For ellipses and boxes the second entry is the width and height, not a second point;
          // OnPaint reads it that way.
          l_cHead.m_vPoints = {At(l_nCX - l_nR, l_nCY - l_nR), wxPoint(Nearest(l_nSize), Nearest(l_nSize))};
        } else {
          continue;
        }
        l_vHeads.push_back(std::move(l_cHead));
      }
      // The line stops behind the heads at each end.
      std::vector<wxRealPoint> l_vDrawn = l_vPoints;
      // Only the copy is shortened. The direction into the second end is still taken from the full
      // line, also when that line has just two points. With one head of size 10 a line to (100,0)
      // stops at (90,0), so it does not show through or beyond the head.
      if (!l_pcLine->GetIgnoreOffsets())
        for (int l_nEnd = 0; l_nEnd < 2; ++l_nEnd) {
          double l_nBack = 0;
          for (auto l_head = l_pcLine->GetArrows().GetFirst(); l_head; l_head = l_head->GetNext())
            if ((l_head->GetData()->GetArrowEnd() == ARROW_POSITION_START ? 0 : 1) == l_nEnd &&
                l_head->GetData()->GetArrowType() != ARROW_NONE)
              l_nBack += l_head->GetData()->GetArrowSize() + l_head->GetData()->GetXOffset();
          wxRealPoint l_cTip;
          double l_nUX = 0, l_nUY = 0;
          if (l_nBack > 0 && l_fInto(l_nEnd, l_cTip, l_nUX, l_nUY))
            (l_nEnd == 0 ? l_vDrawn.front() : l_vDrawn.back()) =
                wxRealPoint(l_cTip.x - l_nUX * l_nBack, l_cTip.y - l_nUY * l_nBack);
        }
      // A spline with fewer than three points is drawn as straight lines.
      l_cFigure.m_nKind = l_pcLine->IsSpline() && l_vDrawn.size() >= 3 ? Spline : Lines;
      l_cFigure.m_nBrush = BrushOf(wxTRANSPARENT_BRUSH);
      for (const wxRealPoint& l_rcPoint : l_vDrawn) l_cFigure.m_vPoints.push_back(At(l_rcPoint.x, l_rcPoint.y));
      const double l_nMargin = 2 + l_nHeads + l_nPen;
      // The bounds come from the unshortened points, and the margin adds the sizes of all heads,
      // so one generous rectangle serves both the line and its heads. The heads are added after
      // the line and are therefore painted over it.
      Add(std::move(l_cFigure), l_nLeft, l_nTop, l_nRight, l_nBottom, l_nMargin);
      for (Figure& l_rcHead : l_vHeads) Add(std::move(l_rcHead), l_nLeft, l_nTop, l_nRight, l_nBottom, l_nMargin);
      continue;
    }
    double l_nWidth = 0, l_nHeight = 0;
    l_pcShape->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
    const double l_nLeft = l_nX - l_nWidth / 2, l_nTop = l_nY - l_nHeight / 2;
    if (auto* l_pcDrawn = wxDynamicCast(l_pcShape, wxDrawnShape)) {
      // The recorded figure, drawn with the shape's pen and brush until it sets its own.
      int l_nPen = l_cFigure.m_nPen, l_nBrush = l_cFigure.m_nBrush;
      wxColour l_cColour = *wxBLACK;
      // The recording is replayed as a sequence of settings and drawings. A setting only updates
      // the local pen, brush, font or colour and continues with the next entry; a drawing leaves
      // the switch and takes the settings in force at that moment.
      for (const wxPseudoMetaFile::Op& l_rcOp : l_pcDrawn->GetMetaFile().GetOps()) {
        Figure l_cPart;
        l_cPart.m_pSource = l_pcShape;
        // Recorded points are relative to the shape's centre.
        auto l_fP = [&](const wxRealPoint& p_rcPoint) { return At(p_rcPoint.x + l_nX, p_rcPoint.y + l_nY); };
        switch (l_rcOp.kind) {
          case wxPseudoMetaFile::Pen:
            // An entry marked as replaced stands for the shape's own current pen instead of the
            // recorded one; the brush below follows the same rule.
            l_nPen = PenOf(l_rcOp.replaced ? l_pcShape->GetPen() : l_rcOp.pen);
            continue;
          case wxPseudoMetaFile::Brush:
            l_nBrush = BrushOf(l_rcOp.replaced ? l_pcShape->GetBrush() : l_rcOp.brush);
            continue;
          case wxPseudoMetaFile::Font:
            if (l_rcOp.font && l_rcOp.font->IsOk()) l_nFont = FontOf(*l_rcOp.font);
            continue;
          case wxPseudoMetaFile::TextColour:
            l_cColour = l_rcOp.colour;
            continue;
          case wxPseudoMetaFile::Line:
            l_cPart.m_nKind = Lines;
            l_cPart.m_vPoints = {l_fP(l_rcOp.points[0]), l_fP(l_rcOp.points[1])};
            break;
          case wxPseudoMetaFile::Rectangle:
          case wxPseudoMetaFile::RoundedRectangle:
          case wxPseudoMetaFile::Ellipse: {
            const wxPoint l_cA = l_fP(l_rcOp.points[0]), l_cB = l_fP(l_rcOp.points[1]);
            l_cPart.m_nKind = l_rcOp.kind == wxPseudoMetaFile::Ellipse     ? Ellipse
                              : l_rcOp.kind == wxPseudoMetaFile::Rectangle ? Box
                                                                           : RoundedBox;
            l_cPart.m_nRadius = l_rcOp.radius;
            // The two corners may come in either order, so the box is put together from the
            // smaller coordinates and the absolute differences.
            l_cPart.m_vPoints = {wxPoint(std::min(l_cA.x, l_cB.x), std::min(l_cA.y, l_cB.y)),
                                 wxPoint(std::abs(l_cB.x - l_cA.x), std::abs(l_cB.y - l_cA.y))};
            break;
          }
          case wxPseudoMetaFile::Polygon:
            l_cPart.m_nKind = Polygon;
            for (const wxRealPoint& l_rcPoint : l_rcOp.points) l_cPart.m_vPoints.push_back(l_fP(l_rcPoint));
            break;
          case wxPseudoMetaFile::Text:
            l_cPart.m_nKind = Text;
            l_cPart.m_sText = l_rcOp.text;
            l_cPart.m_cText = l_cColour;
            l_cPart.m_vPoints = {l_fP(l_rcOp.points[0])};
            break;
        }
        l_cPart.m_nPen = l_nPen;
        l_cPart.m_nBrush = l_nBrush;
        l_cPart.m_nFont = l_nFont;
        // The bounds start inside out, so that the first point sets all four sides.
        double l_nPartLeft = 1e300, l_nPartTop = 1e300, l_nPartRight = -1e300, l_nPartBottom = -1e300;
        for (const wxRealPoint& l_rcPoint : l_rcOp.points) {
          l_nPartLeft = std::min(l_nPartLeft, l_rcPoint.x + l_nX);
          l_nPartTop = std::min(l_nPartTop, l_rcPoint.y + l_nY);
          l_nPartRight = std::max(l_nPartRight, l_rcPoint.x + l_nX);
          l_nPartBottom = std::max(l_nPartBottom, l_rcPoint.y + l_nY);
        }
        // A text is placed by its top left corner alone, so its right and bottom sides have to
        // come from the measured extent.
        if (l_cPart.m_nKind == Text) {
          const wxSize l_cSize = Extent(l_nFont, l_cPart.m_sText);
          l_nPartRight += l_cSize.x / m_nScale;
          l_nPartBottom += l_cSize.y / m_nScale;
        }
        Add(std::move(l_cPart), l_nPartLeft, l_nPartTop, l_nPartRight, l_nPartBottom, l_nPen + 2);
      }
    } else if (wxDynamicCast(l_pcShape, wxEllipseShape) || wxDynamicCast(l_pcShape, wxRectangleShape)) {
      const bool l_bEllipse = wxDynamicCast(l_pcShape, wxEllipseShape) != nullptr;
      // A rectangle with neither a visible pen nor a visible brush gets no outline figure, though
      // its text is still read below. An ellipse gets one in either case.
      const bool l_bSeen = m_vPens[l_cFigure.m_nPen].GetStyle() != wxPENSTYLE_TRANSPARENT ||
                           m_vBrushes[l_cFigure.m_nBrush].GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
      if (l_bEllipse || l_bSeen) {
        const double l_nRadius = l_bEllipse ? 0 : static_cast<wxRectangleShape*>(l_pcShape)->GetCornerRadius();
        l_cFigure.m_nKind = l_bEllipse ? Ellipse : l_nRadius > 0 ? RoundedBox : Box;
        l_cFigure.m_nRadius = l_nRadius;
        l_cFigure.m_vPoints = {At(l_nLeft, l_nTop), wxPoint(Nearest(l_nWidth), Nearest(l_nHeight))};
        Add(l_cFigure, l_nLeft, l_nTop, l_nLeft + l_nWidth, l_nTop + l_nHeight, l_nPen + 2);
      }
    }
    // The shape's own text, its lines centred on it.
    const wxShapeRegion* l_pcRegion = l_pcShape->GetRegion(0);
    const std::vector<wxString>& l_rvLines = l_pcRegion->GetLines();
    if (l_rvLines.empty()) continue;
    if (l_pcRegion->GetFont() && l_pcRegion->GetFont()->IsOk()) l_nFont = FontOf(*l_pcRegion->GetFont());
    std::vector<wxSize> l_vSizes;
    double l_nTotal = 0;
    for (const wxString& l_rsLine : l_rvLines) {
      l_vSizes.push_back(Extent(l_nFont, l_rsLine));
      l_nTotal += l_vSizes.back().y;
    }
    // Centres the block of lines on the shape: three lines of height 10 at y = 100 start at 85, 95
    // and 105.
    double l_nLineTop = l_nY - l_nTotal / 2;
    for (size_t l_n = 0; l_n < l_rvLines.size(); ++l_n) {
      if (!l_rvLines[l_n].empty()) {
        Figure l_cText;
        l_cText.m_pSource = l_pcShape;
        l_cText.m_nKind = Text;
        l_cText.m_nFont = l_nFont;
        l_cText.m_sText = l_rvLines[l_n];
        l_cText.m_cText = l_pcRegion->GetActualColour();
        const wxPoint l_cAt = At(l_nX - l_vSizes[l_n].x / 2.0, l_nLineTop);
        l_cText.m_vPoints = {l_cAt};
        Add(std::move(l_cText), l_cAt.x, l_cAt.y, l_cAt.x + l_vSizes[l_n].x / m_nScale,
            l_cAt.y + l_vSizes[l_n].y / m_nScale, 2);
      }
      // An empty line gives no figure but still takes up its height, which keeps the lines after
      // it in place.
      l_nLineTop += l_vSizes[l_n].y;
    }
  }
}

// The area a marking takes up around its centre: nothing for 0, dots of 6 units for 1 to 3, and
// the grouped number otherwise. The fixed sizes must match the dot offsets in OnPaint. For 3, dots
// start at -5 and 1 vertically, so they reach from -5 to 7, which is the height of 12.
wxRect BarePainter::MarkBox(const Figure& p_rcMark, long p_nValue) {
  const wxPoint& l_rcCentre = p_rcMark.m_vPoints[0];
  if (p_nValue == 0) return wxRect(l_rcCentre, wxSize(0, 0));
  if (p_nValue == 1) return wxRect(l_rcCentre.x - 3, l_rcCentre.y - 3, 6, 6);
  if (p_nValue == 2) return wxRect(l_rcCentre.x - 7, l_rcCentre.y - 3, 14, 6);
  if (p_nValue == 3) return wxRect(l_rcCentre.x - 7, l_rcCentre.y - 5, 14, 12);
  const wxSize l_cSize = Extent(p_rcMark.m_nFont, Grouped(p_nValue));
  return wxRect(l_rcCentre.x - int(l_cSize.x / 2.0), l_rcCentre.y - int(l_cSize.y / 2.0), l_cSize.x, l_cSize.y);
}

void BarePainter::ShowMarking(size_t p_nPlace, long p_nValue) {
  // An unchanged number causes no repaint at all.
  if (m_vShown[p_nPlace] == p_nValue) return;
  const size_t l_nMark = m_vMarkOf[p_nPlace];
  if (l_nMark != size_t(-1)) {
    Figure& l_rcMark = m_vFigures[l_nMark];
    const double l_nPen = m_vPens[l_rcMark.m_nPen].GetWidth() + 2;
    // Both the old and the new picture are invalidated: when a wide number gives way to a single
    // dot, its digits would otherwise stay on screen beside the dot.
    for (const wxRect& l_rcBox : {MarkBox(l_rcMark, m_vShown[p_nPlace]), MarkBox(l_rcMark, p_nValue)}) {
      const wxRect l_cDevice = ToDevice(l_rcBox.GetLeft() - l_nPen, l_rcBox.GetTop() - l_nPen,
                                        l_rcBox.GetRight() + 1 + l_nPen, l_rcBox.GetBottom() + 1 + l_nPen);
      RefreshRect(l_cDevice, false);
      // The mark's rectangle only grows. Without this, a number wider than the one first read
      // could lie outside it, and OnPaint would skip the mark when just that part is invalid.
      l_rcMark.m_cDevice.Union(l_cDevice);
    }
  }
  // Stored last, since the loop above still needs the old number. A place without a mark figure
  // just has its number remembered.
  m_vShown[p_nPlace] = p_nValue;
}

void BarePainter::ShowStep(long p_nStep) {
  if (m_pcStep) m_pcStep->SetLabel(wxString::Format(wxT("%ld"), p_nStep));
}

void BarePainter::AddDot(const wxRealPoint& p_rcAt) {
  m_vDots.push_back(p_rcAt);
  // The dot is 10 units wide, so 7 around its centre covers the radius of 5 and leaves 2 for the
  // outline.
  RefreshRect(ToDevice(p_rcAt.x - 7, p_rcAt.y - 7, p_rcAt.x + 7, p_rcAt.y + 7), false);
}

void BarePainter::ClearDots() {
  // RefreshRect only requests a repaint; by the time the paint event comes the list is empty, and
  // the areas are drawn without the dots.
  for (const wxRealPoint& l_rcAt : m_vDots)
    RefreshRect(ToDevice(l_rcAt.x - 7, l_rcAt.y - 7, l_rcAt.x + 7, l_rcAt.y + 7), false);
  m_vDots.clear();
}

// Counts shapes, not figures: an arrow's line and its heads share one source and count once. Marks
// that currently show 0 are left out.
size_t BarePainter::VisibleSources() const {
  const wxRect l_cWindow(wxPoint(0, 0), GetClientSize());
  std::set<const void*> l_sSources;
  for (const Figure& l_rcFigure : m_vFigures) {
    if (l_rcFigure.m_nKind == Mark && m_vShown[l_rcFigure.m_nPlace] == 0) continue;
    if (l_rcFigure.m_cTight.Intersects(l_cWindow)) l_sSources.insert(l_rcFigure.m_pSource);
  }
  return l_sSources.size();
}

void BarePainter::OnPaint(wxPaintEvent&) {
  wxPaintDC l_cDC(this);
  // Together with the scale this lets the figures be drawn in canvas coordinates, while m_cDevice
  // and the update region are both in window pixels and can be compared directly.
  l_cDC.SetDeviceOrigin(-m_cOrigin.x, -m_cOrigin.y);
  l_cDC.SetUserScale(m_nScale, m_nScale);
  l_cDC.SetBackground(*wxWHITE_BRUSH);
  l_cDC.Clear();
  l_cDC.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxRegion& l_rcInvalid = GetUpdateRegion();
  wxGraphicsContext* l_pcGraphics = l_cDC.GetGraphicsContext();
  // No table index is -1, so the first figure sets its pen, brush and font in any case.
  int l_nPen = -1, l_nBrush = -1, l_nFont = -1;
  wxColour l_cText = *wxBLACK;
  l_cDC.SetTextForeground(l_cText);
  // Pens and brushes are set only when the index changes. Any drawing added here must go through
  // this helper, or the remembered indices no longer match what the DC holds.
  auto l_fUse = [&](int p_nPen, int p_nBrush) {
    if (p_nPen != l_nPen) l_cDC.SetPen(m_vPens[l_nPen = p_nPen]);
    if (p_nBrush != l_nBrush) l_cDC.SetBrush(m_vBrushes[l_nBrush = p_nBrush]);
  };
  auto l_fText = [&](const wxString& p_sText, int p_nFont, const wxColour& p_rcColour, const wxPoint& p_rcAt) {
    if (p_nFont != l_nFont) l_cDC.SetFont(m_vFonts[l_nFont = p_nFont]);
    if (p_rcColour != l_cText) l_cDC.SetTextForeground(l_cText = p_rcColour);
    // The graphics context's own call: the window's DC would measure the text again after
    // drawing it, for a bounding box this window never reads.
    if (l_pcGraphics)
      l_pcGraphics->DrawText(p_sText, p_rcAt.x, p_rcAt.y);
    else
      l_cDC.DrawText(p_sText, p_rcAt);
  };
  for (const Figure& l_rcFigure : m_vFigures) {
    // A figure that merely touches the region is drawn whole, and the paint DC's clipping cuts off
    // the rest. This keeps the order of overlapping figures right within the repainted area.
    if (l_rcInvalid.Contains(l_rcFigure.m_cDevice) == wxOutRegion) continue;
    const std::vector<wxPoint>& l_rvPoints = l_rcFigure.m_vPoints;
    switch (l_rcFigure.m_nKind) {
      case Ellipse:
        l_fUse(l_rcFigure.m_nPen, l_rcFigure.m_nBrush);
        l_cDC.DrawEllipse(l_rvPoints[0], wxSize(l_rvPoints[1].x, l_rvPoints[1].y));
        break;
      case Box:
        l_fUse(l_rcFigure.m_nPen, l_rcFigure.m_nBrush);
        l_cDC.DrawRectangle(l_rvPoints[0], wxSize(l_rvPoints[1].x, l_rvPoints[1].y));
        break;
      case RoundedBox:
        l_fUse(l_rcFigure.m_nPen, l_rcFigure.m_nBrush);
        l_cDC.DrawRoundedRectangle(l_rvPoints[0], wxSize(l_rvPoints[1].x, l_rvPoints[1].y), l_rcFigure.m_nRadius);
        break;
      case Lines:
        l_fUse(l_rcFigure.m_nPen, l_rcFigure.m_nBrush);
        l_cDC.DrawLines(int(l_rvPoints.size()), l_rvPoints.data());
        break;
      case Spline:
        l_fUse(l_rcFigure.m_nPen, l_rcFigure.m_nBrush);
        l_cDC.DrawSpline(int(l_rvPoints.size()), l_rvPoints.data());
        break;
      case Polygon:
        l_fUse(l_rcFigure.m_nPen, l_rcFigure.m_nBrush);
        l_cDC.DrawPolygon(int(l_rvPoints.size()), l_rvPoints.data());
        break;
      case Text:
        l_fText(l_rcFigure.m_sText, l_rcFigure.m_nFont, l_rcFigure.m_cText, l_rvPoints[0]);
        break;
      case Mark: {
        // The number is looked up at paint time, which is why ShowMarking need not rebuild the
        // figure.
        const long l_nValue = m_vShown[l_rcFigure.m_nPlace];
        const wxPoint& l_rcCentre = l_rvPoints[0];
        if (l_nValue == 0) break;
        l_fUse(l_rcFigure.m_nPen, l_rcFigure.m_nBrush);
        // The offsets give a dot's top left corner. For 2 the dots span -7 to -1 and 1 to 7,
        // leaving a gap of 2 around the centre.
        auto l_fDot = [&](int p_nX, int p_nY) { l_cDC.DrawEllipse(l_rcCentre.x + p_nX, l_rcCentre.y + p_nY, 6, 6); };
        if (l_nValue == 1) {
          l_fDot(-3, -3);
        } else if (l_nValue == 2) {
          l_fDot(-7, -3);
          l_fDot(1, -3);
        } else if (l_nValue == 3) {
          l_fDot(-7, -5);
          l_fDot(1, -5);
          l_fDot(-3, 1);
        } else {
          const wxRect l_cBox = MarkBox(l_rcFigure, l_nValue);
          l_fText(Grouped(l_nValue), l_rcFigure.m_nFont, *wxBLACK, l_cBox.GetTopLeft());
        }
        break;
      }
    }
    ++m_nDrawn;
  }
  // The tokens on their way, over everything.
  for (const wxRealPoint& l_rcAt : m_vDots) {
    l_fUse(m_nDotPen, m_nDotBrush);
    l_cDC.DrawEllipse(Nearest(l_rcAt.x - 5), Nearest(l_rcAt.y - 5), 10, 10);
    ++m_nDrawn;
  }
}

// Opens the painter to the right of p_pcBeside and level with the canvas, or returns null when
// that place does not fit on the display, so the caller must check. The frame is the parent of the
// painter and the step text, and destroying it destroys them too.
BarePainter* OpenBarePainter(wxShapeCanvas* p_pcCanvas, wxWindow* p_pcBeside, const std::map<wxShape*, size_t>& p_rmMarks,
                             const std::vector<long>& p_rvShown) {
  const wxSize l_cSize = p_pcCanvas->GetClientSize();
  const wxRect l_cBeside = p_pcBeside->GetScreenRect();
  const wxRect l_cCanvas(p_pcCanvas->GetScreenPosition(), l_cSize);
  // The step count's line above the window.
  const int l_nLine = 24;
  // With p_pcBeside ending at 800 and a 600 by 400 canvas at height 100, the frame lies at
  // (808,76) and is 600 by 424. The painter sits 24 below its top, at 100 again.
  const wxRect l_cPlace(wxPoint(l_cBeside.GetRight() + 8, l_cCanvas.GetTop() - l_nLine), l_cSize + wxSize(0, l_nLine));
  if (!wxRect(wxPoint(0, 0), wxGetDisplaySize()).Contains(l_cPlace)) return nullptr;
  // Another window of the program over the canvas or this place goes below them both: each
  // side paints a window that nothing covers.
  for (wxWindow* l_pcWindow : wxTopLevelWindows) {
    if (l_pcWindow == p_pcBeside || !l_pcWindow->IsShown()) continue;
    const wxRect l_cWindow = l_pcWindow->GetScreenRect();
    if (l_cWindow.Intersects(l_cCanvas) || l_cWindow.Intersects(l_cPlace))
      l_pcWindow->Move(l_cPlace.GetLeft(), std::max(l_cPlace.GetBottom(), l_cBeside.GetBottom()) + 8);
  }
  // Without a border the frame's client area begins at its own position, which keeps the painter
  // level with the canvas.
  auto* l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("bare painting loop"), l_cPlace.GetPosition(), wxDefaultSize,
                                wxBORDER_NONE | wxFRAME_NO_TASKBAR);
  auto* l_pcPainter = new BarePainter(l_pcFrame, p_pcCanvas, p_rvShown);
  l_pcPainter->m_pcStep = new wxStaticText(l_pcFrame, wxID_ANY, wxT("0"), wxPoint(4, 4));
  l_pcFrame->SetClientSize(l_cPlace.GetSize());
  l_pcPainter->SetSize(0, l_nLine, l_cSize.x, l_cSize.y);
  l_pcFrame->Show();
  l_pcPainter->Read(p_pcCanvas, p_rmMarks);
  l_pcPainter->Refresh();
  return l_pcPainter;
}

wxImage GrabWindow(wxWindow* p_pcWindow) {
  const wxSize l_cSize = p_pcWindow->GetClientSize();
  wxBitmap l_cBitmap(l_cSize.x, l_cSize.y, 24);
  wxMemoryDC l_cMemory(l_cBitmap);
  wxClientDC l_cWindow(p_pcWindow);
  l_cMemory.Blit(0, 0, l_cSize.x, l_cSize.y, &l_cWindow, 0, 0);
  // The bitmap is taken out of the memory DC before it is converted, as a bitmap should not be
  // used elsewhere while a DC still holds it.
  l_cMemory.SelectObject(wxNullBitmap);
  return l_cBitmap.ConvertToImage();
}

// Gives the share of differing pixels from 0 to 1: 25 of 100 by 50 pixels give 0.005. A pixel
// counts as soon as one of its three colour bytes differs, by however little. Invalid images or
// images of unequal size count as wholly different.
double PictureDifference(const wxImage& p_rcOne, const wxImage& p_rcOther) {
  if (!p_rcOne.IsOk() || !p_rcOther.IsOk() || p_rcOne.GetSize() != p_rcOther.GetSize()) return 1;
  const size_t l_nPixels = size_t(p_rcOne.GetWidth()) * size_t(p_rcOne.GetHeight());
  const unsigned char* l_pOne = p_rcOne.GetData();
  const unsigned char* l_pOther = p_rcOther.GetData();
  size_t l_nDiffer = 0;
  for (size_t l_n = 0; l_n < l_nPixels; ++l_n)
    l_nDiffer += l_pOne[3 * l_n] != l_pOther[3 * l_n] || l_pOne[3 * l_n + 1] != l_pOther[3 * l_n + 1] ||
                 l_pOne[3 * l_n + 2] != l_pOther[3 * l_n + 2];
  return l_nPixels ? double(l_nDiffer) / double(l_nPixels) : 0;
}

}  // namespace kr_bench
