/*
 * Turns the values of a dataset into device positions and draws them as lines, circles or bars,
 * and also draws the matching legend symbols. Positions come from the axes as doubles and are cut
 * to the data area before they are rounded to integers. The line renderer clips segments and joins
 * them into polylines, while the bar renderer limits values to the axis range. Both fall back to a
 * palette colour for a series that has no pen or area of its own.
 */
#include "chart/renderer.h"

#include <wx/brush.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/areadraw.h"
#include "chart/axis.h"
#include "chart/dataset.h"
#include "style.h"

namespace {

// Holds a device position in doubles, since a value far outside the axis range can exceed what an
// int holds.
struct PointD {
  double x, y;
};

bool Finite(const PointD& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Where the segment a-b crosses the line where coordinate `axis` (0 x, 1 y) equals edge. The
// other coordinate is taken from the end nearer to that line: from a far-off end the sum
// would lose everything to rounding.
PointD Crossing(const PointD& a, const PointD& b, int axis, double edge) {
  auto along = [axis](const PointD& p) { return axis == 0 ? p.x : p.y; };
  auto across = [axis](const PointD& p) { return axis == 0 ? p.y : p.x; };
  const PointD& near = std::fabs(edge - along(a)) <= std::fabs(edge - along(b)) ? a : b;
  // The segment must not run parallel to the edge, or this divides by zero; ClipSegment records an
  // edge only where the difference is nonzero. From (0, 0) to (10, 20) with the edge x = 4 the
  // slope is 2 and the result (4, 8).
  const double slope = (across(b) - across(a)) / (along(b) - along(a));
  const double other = across(near) + (edge - along(near)) * slope;
  return axis == 0 ? PointD{edge, other} : PointD{other, edge};
}

// Cuts the segment a-b to the rectangle (bounds inclusive) before it turns into device
// integers: far-off points would overflow them, and not every export DC clips.
bool ClipSegment(PointD& a, PointD& b, const wxRect& rc) {
  const double left = rc.x, right = rc.GetRight(), top = rc.y, bottom = rc.GetBottom();
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Two finite ends can still lie so far apart that their difference overflows.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  // t0 .. t1 is the part of the segment still inside, as fractions from a to b. edge0 and edge1
  // name the edges that cut it, with -1 for an end that needs no cut.
  double t0 = 0.0, t1 = 1.0;
  int edge0 = -1, edge1 = -1;
  // A negative p[i] means the segment enters across edge i, a positive one that it leaves; q[i] is
  // how far a lies inside that edge. From (-50, 50) to (150, 50) in an area spanning x 0 .. 100,
  // entry is at 0.25 and exit at 0.75, which gives (0, 50) and (100, 50).
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  const double edges[4] = {left, right, top, bottom};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      // A segment parallel to this edge lies wholly on one side of it, so it is either dropped
      // here or not cut by this edge.
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t, edge0 = i;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t, edge1 = i;
    }
  }
  // Edges 0 and 1 are x limits, 2 and 3 are y limits, so halving the index gives the axis. Both
  // ends are computed before a or b is overwritten, as each needs the original segment.
  const PointD start = edge0 < 0 ? a : Crossing(a, b, edge0 / 2, edges[edge0]);
  const PointD end = edge1 < 0 ? b : Crossing(a, b, edge1 / 2, edges[edge1]);
  if (!Finite(start) || !Finite(end)) return false;
  // The crossing may stray from the edge by a rounding error.
  a = PointD{std::clamp(start.x, left, right), std::clamp(start.y, top, bottom)};
  b = PointD{std::clamp(end.x, left, right), std::clamp(end.y, top, bottom)};
  return true;
}

// Callers pass only points that were clipped or found inside the area, so the result fits an int.
wxPoint Round(const PointD& p) { return wxPoint(int(std::lround(p.x)), int(std::lround(p.y))); }

bool Inside(const PointD& p, const wxRect& rc) {
  return p.x >= rc.x && p.x <= rc.GetRight() && p.y >= rc.y && p.y <= rc.GetBottom();
}

wxPenStyle ValidStyle(int style) {
  return style >= wxPENSTYLE_SOLID && style <= wxPENSTYLE_DOT_DASH ? wxPenStyle(style)
                                                                     : wxPENSTYLE_SOLID;
}

// Device positions of a series' points; non-finite where a value is not finite.
std::vector<PointD> MapSerie(const wxRect& area, const Axis& horizontal, const Axis& vertical,
                             const XYDataset& dataset, size_t serie) {
  const size_t count = dataset.GetCount(serie);
  std::vector<PointD> points(count);
  for (size_t i = 0; i < count; ++i) {
    points[i] = {horizontal.ToGraphics(area, dataset.GetX(serie, i)),
                 vertical.ToGraphics(area, dataset.GetY(serie, i))};
  }
  return points;
}

}  // namespace

XYLineRendererBase::XYLineRendererBase(int defaultWidth, int defaultPenStyle)
    : m_defaultWidth(std::max(0, defaultWidth)), m_defaultStyle(ValidStyle(defaultPenStyle)) {}

void XYLineRendererBase::SetSeriePen(size_t serie, const wxPen* pen) {
  if (pen && pen->IsOk() && pen->GetColour().IsOk())
    m_pens[serie] = *pen;  // the toolkit's pens share their data until one of them changes
  else
    m_pens.erase(serie);
  FireNeedRedraw();
}

wxPen XYLineRendererBase::GetSeriePen(size_t serie) const {
  const auto found = m_pens.find(serie);
  if (found != m_pens.end()) return found->second;
  return wxPen(chart_style::SerieColour(serie), m_defaultWidth, m_defaultStyle);
}

XYLineRenderer::XYLineRenderer(bool drawSymbols, bool drawLines, int defaultWidth,
                               int defaultPenStyle)
    : XYLineRendererBase(defaultWidth, defaultPenStyle),
      m_drawSymbols(drawSymbols),
      m_drawLines(drawLines) {}

void XYLineRenderer::Draw(wxDC& dc, const wxRect& area, const Axis& horizontal,
                          const Axis& vertical, const XYDataset& dataset) {
  // Clipping the points is not enough: a wide pen or a circle near the edge would still paint
  // beyond the data area.
  wxDCClipper clip(dc, area);
  for (size_t serie = 0; serie < dataset.GetSerieCount(); ++serie) {
    const std::vector<PointD> points = MapSerie(area, horizontal, vertical, dataset, serie);
    const wxPen pen = GetSeriePen(serie);
    if (m_drawLines && points.size() > 1) {
      dc.SetPen(pen);
      // Gathers connected points so that they are drawn as one polyline; flush draws what was
      // gathered and starts over.
      std::vector<wxPoint> run;
      auto flush = [&] {
        if (run.size() > 1) dc.DrawLines(int(run.size()), run.data());
        run.clear();
      };
      for (size_t i = 1; i < points.size(); ++i) {
        // These are copies because ClipSegment changes its arguments, and the next segment needs
        // the uncut point.
        PointD a = points[i - 1], b = points[i];
        if (!Finite(a) || !Finite(b) || !ClipSegment(a, b, area)) {
          flush();
          continue;
        }
        const wxPoint start = Round(a), end = Round(b);
        // When a point lies outside, the curve may leave the area at one place and come back at
        // another. The new start then differs from the last end, and joining them would draw a
        // false line along the edge.
        if (run.empty() || run.back() != start) {
          flush();
          run.push_back(start);
        }
        // Neighbours that round to the same pixel are dropped, which keeps the polyline short for
        // dense series.
        if (end != run.back()) run.push_back(end);
      }
      flush();
    }
    if (m_drawSymbols) {
      // Circles take only the colour of the series pen, so a wide or dashed pen does not distort
      // them.
      dc.SetPen(wxPen(pen.GetColour(), 1));
      dc.SetBrush(wxBrush(pen.GetColour()));
      for (const PointD& p : points) {
        if (Finite(p) && Inside(p, area)) dc.DrawCircle(Round(p), kSymbolRadius);
      }
    }
  }
}

void XYLineRenderer::DrawLegendSymbol(wxDC& dc, wxRect rc, size_t serie) {
  const wxPen pen = GetSeriePen(serie);
  const wxCoord y = rc.y + rc.height / 2;
  // A renderer that draws neither lines nor symbols still shows a line here, so its legend row is
  // not blank.
  if (m_drawLines || !m_drawSymbols) {
    wxPen sample(pen);
    // A wide curve's sample still fits its legend row.
    sample.SetWidth(std::min(pen.GetWidth(), rc.height));
    dc.SetPen(sample);
    // The end point of a line is not drawn itself, hence the extra pixel.
    dc.DrawLine(rc.x, y, rc.GetRight() + 1, y);
  }
  if (m_drawSymbols) {
    dc.SetPen(wxPen(pen.GetColour(), 1));
    dc.SetBrush(wxBrush(pen.GetColour()));
    dc.DrawCircle(rc.x + rc.width / 2, y, kSymbolRadius);
  }
}

wxSize XYLineRenderer::GetLegendSymbolSize() const { return wxSize(24, 2 * kSymbolRadius + 3); }

XYHistoRenderer::XYHistoRenderer(int barWidth, bool vertical)
    : m_barWidth(std::max(1, barWidth)), m_vertical(vertical) {}

XYHistoRenderer::~XYHistoRenderer() {
  for (auto& entry : m_areas) delete entry.second;
}

void XYHistoRenderer::SetBarArea(size_t serie, AreaDraw* area) {
  const auto found = m_areas.find(serie);
  if (found != m_areas.end()) {
    // Returning early keeps the area alive when it is set again for the same series.
    if (found->second == area) return;
    delete found->second;
    // The entry has to go, not just the area: DrawBar and GetBarArea take a found entry as a
    // usable area, and a null one must mean the default.
    m_areas.erase(found);
  }
  if (area) m_areas[serie] = area;
  FireNeedRedraw();
}

AreaDraw* XYHistoRenderer::GetBarArea(size_t serie) const {
  const auto found = m_areas.find(serie);
  return found != m_areas.end() ? found->second : nullptr;
}

void XYHistoRenderer::DrawBar(wxDC& dc, wxRect rc, size_t serie) {
  const auto found = m_areas.find(serie);
  if (found != m_areas.end()) {
    found->second->Draw(dc, rc);
    return;
  }
  FillAreaDraw(*wxBLACK_PEN, wxBrush(chart_style::SerieColour(serie))).Draw(dc, rc);
}

void XYHistoRenderer::Draw(wxDC& dc, const wxRect& area, const Axis& horizontal,
                           const Axis& vertical, const XYDataset& dataset) {
  wxDCClipper clip(dc, area);
  const size_t count = dataset.GetSerieCount();
  // The value axis runs along the bars; the bars stand on its 0, or on its end nearest to 0.
  const Axis& valueAxis = m_vertical ? vertical : horizontal;
  const Axis& placeAxis = m_vertical ? horizontal : vertical;
  const double axisMin = valueAxis.GetMinValue(), axisMax = valueAxis.GetMaxValue();
  // An axis of -10 .. 10 gives the base 0, one of 5 .. 20 gives 5, and one of -20 .. -5 gives -5.
  const double baseValue = std::min(std::max(0.0, axisMin), axisMax);
  // Bars are cut to the axis range in values, before anything becomes a device integer: a bar
  // wholly outside leaves no sliver on the edge, and far-off values cannot overflow.
  const double slack = m_barWidth + 2.0;
  // Bars far off to the side are moved to just beyond the area, where Intersect later empties
  // them. With a width of 10 and an area starting at 100 the lowest start is 88, and that bar ends
  // at 97.
  const double placeLow = (m_vertical ? area.x : area.y) - slack;
  const double placeHigh = (m_vertical ? area.GetRight() : area.GetBottom()) + slack;
  for (size_t serie = 0; serie < count; ++serie) {
    // Centres the group of bars on the point: three series of width 10 are shifted by -10, 0 and
    // 10, two by -5 and 5.
    const double offset = (double(serie) - (double(count) - 1.0) / 2.0) * m_barWidth;
    for (size_t i = 0; i < dataset.GetCount(serie); ++i) {
      const double x = dataset.GetX(serie, i), y = dataset.GetY(serie, i);
      const double value = m_vertical ? y : x;
      const double place = placeAxis.ToGraphics(area, m_vertical ? x : y);
      if (!std::isfinite(value) || !std::isfinite(place)) continue;
      // On an axis of 0 .. 20 the value 30 gives a bar from 0 to 20. On an axis of 5 .. 20 the
      // value 3 leaves low and high both at 5, so no bar is drawn.
      const double low = std::max(std::min(value, baseValue), axisMin);
      const double high = std::min(std::max(value, baseValue), axisMax);
      if (!(high > low)) continue;
      const double start = std::clamp(place + offset - m_barWidth / 2.0, placeLow, placeHigh);
      const int across = int(std::lround(start));
      const int a = int(std::lround(valueAxis.ToGraphics(area, low)));
      const int b = int(std::lround(valueAxis.ToGraphics(area, high)));
      // A vertical axis maps the higher value to the smaller y, so the ends are sorted; the 1
      // counts both end pixels. Ends at 120 and 70 give a bar at y 70 that is 51 high.
      wxRect bar = m_vertical ? wxRect(across, std::min(a, b), m_barWidth, std::abs(a - b) + 1)
                              : wxRect(std::min(a, b), across, std::abs(a - b) + 1, m_barWidth);
      // Cutting the rectangle itself makes the border of a partly visible bar run along the edge
      // of the area.
      bar.Intersect(area);
      if (!bar.IsEmpty()) DrawBar(dc, bar, serie);
    }
  }
}

void XYHistoRenderer::DrawLegendSymbol(wxDC& dc, wxRect rc, size_t serie) {
  const wxSize size = GetLegendSymbolSize();
  // The cell may be larger than this symbol, since it is sized for the largest symbol and the text
  // height, so the sample bar is centred in it.
  DrawBar(dc, wxRect(rc.x + (rc.width - size.x) / 2, rc.y + (rc.height - size.y) / 2, size.x, size.y),
          serie);
}

wxSize XYHistoRenderer::GetLegendSymbolSize() const { return wxSize(12, 10); }
