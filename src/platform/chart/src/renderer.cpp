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

struct PointD {
  double x, y;
};

bool Finite(const PointD& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Cuts the segment a-b to the rectangle (bounds inclusive) before it turns into device
// integers: far-off points would overflow them, and not every export DC clips.
bool ClipSegment(PointD& a, PointD& b, const wxRect& rc) {
  const double left = rc.x, right = rc.GetRight(), top = rc.y, bottom = rc.GetBottom();
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const PointD start{a.x + t0 * dx, a.y + t0 * dy};
  const PointD end{a.x + t1 * dx, a.y + t1 * dy};
  a = start;
  b = end;
  return true;
}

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
    m_pens[serie] = wxPen(pen->GetColour(), pen->GetWidth(), pen->GetStyle());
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
  wxDCClipper clip(dc, area);
  for (size_t serie = 0; serie < dataset.GetSerieCount(); ++serie) {
    const std::vector<PointD> points = MapSerie(area, horizontal, vertical, dataset, serie);
    const wxPen pen = GetSeriePen(serie);
    if (m_drawLines && points.size() > 1) {
      dc.SetPen(pen);
      std::vector<wxPoint> run;
      auto flush = [&] {
        if (run.size() > 1) dc.DrawLines(int(run.size()), run.data());
        run.clear();
      };
      for (size_t i = 1; i < points.size(); ++i) {
        PointD a = points[i - 1], b = points[i];
        if (!Finite(a) || !Finite(b) || !ClipSegment(a, b, area)) {
          flush();
          continue;
        }
        const wxPoint start = Round(a), end = Round(b);
        if (run.empty() || run.back() != start) {
          flush();
          run.push_back(start);
        }
        if (end != run.back()) run.push_back(end);
      }
      flush();
    }
    if (m_drawSymbols) {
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
  if (m_drawLines || !m_drawSymbols) {
    wxPen sample(pen);
    // A wide curve's sample still fits its legend row.
    sample.SetWidth(std::min(pen.GetWidth(), rc.height));
    dc.SetPen(sample);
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
    if (found->second == area) return;
    delete found->second;
    m_areas.erase(found);
  }
  if (area) m_areas[serie] = area;
  FireNeedRedraw();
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
  const double baseValue =
      std::min(std::max(0.0, valueAxis.GetMinValue()), valueAxis.GetMaxValue());
  const double base = valueAxis.ToGraphics(area, baseValue);
  // Positions are held near the area before they become integers (bars far off would
  // overflow them); the bar width stays exact.
  const double slack = m_barWidth + 2.0;
  for (size_t serie = 0; serie < count; ++serie) {
    const double offset = (double(serie) - (double(count) - 1.0) / 2.0) * m_barWidth;
    for (const PointD& p : MapSerie(area, horizontal, vertical, dataset, serie)) {
      if (!Finite(p) || !std::isfinite(base)) continue;
      const double centre = (m_vertical ? p.x : p.y) + offset;
      const double value = m_vertical ? p.y : p.x;
      double lo = std::min(value, base), hi = std::max(value, base);
      wxRect bar;
      if (m_vertical) {
        const double left = std::clamp(centre - m_barWidth / 2.0, area.x - slack, area.GetRight() + slack);
        lo = std::clamp(lo, area.y - 1.0, area.GetBottom() + 1.0);
        hi = std::clamp(hi, area.y - 1.0, area.GetBottom() + 1.0);
        const int top = int(std::lround(lo)), bottom = int(std::lround(hi));
        if (bottom == top) continue;
        bar = wxRect(int(std::lround(left)), top, m_barWidth, bottom - top + 1);
      } else {
        const double top = std::clamp(centre - m_barWidth / 2.0, area.y - slack, area.GetBottom() + slack);
        lo = std::clamp(lo, area.x - 1.0, area.GetRight() + 1.0);
        hi = std::clamp(hi, area.x - 1.0, area.GetRight() + 1.0);
        const int left = int(std::lround(lo)), right = int(std::lround(hi));
        if (right == left) continue;
        bar = wxRect(left, int(std::lround(top)), right - left + 1, m_barWidth);
      }
      bar.Intersect(area);
      if (!bar.IsEmpty()) DrawBar(dc, bar, serie);
    }
  }
}

void XYHistoRenderer::DrawLegendSymbol(wxDC& dc, wxRect rc, size_t serie) {
  const wxSize size = GetLegendSymbolSize();
  DrawBar(dc, wxRect(rc.x + (rc.width - size.x) / 2, rc.y + (rc.height - size.y) / 2, size.x, size.y),
          serie);
}

wxSize XYHistoRenderer::GetLegendSymbolSize() const { return wxSize(12, 10); }
