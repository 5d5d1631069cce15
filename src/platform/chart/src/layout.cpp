// Placing the parts of an axis plot: legend, axes and data area.
#include <algorithm>

#include "chart/axis.h"
#include "chart/legend.h"
#include "chart/plot.h"
#include "style.h"

using namespace chart_style;

namespace {

// Room taken by the axes on each side of the data area.
struct Sides {
  int left = 0, right = 0, top = 0, bottom = 0;
  int& At(AXIS_LOCATION location) {
    switch (location) {
      case AXIS_LEFT: return left;
      case AXIS_RIGHT: return right;
      case AXIS_TOP: return top;
      default: return bottom;
    }
  }
};

}  // namespace

void AxisPlot::Layout(wxDC& dc, const wxRect& rc) {
  wxRect inner = rc;
  inner.Deflate(kOuterMargin);

  // The legend takes a strip beside or above/below the axes, unless it lies over the data.
  wxSize legend(0, 0);
  if (m_legend) legend = m_legend->GetExtent(dc, m_datasets);
  const bool hasLegend = legend.x > 0 && legend.y > 0;
  wxRect room = inner;
  if (hasLegend) {
    if (m_legend->IsLeft()) {
      room.x += legend.x + kLegendGap;
      room.width -= legend.x + kLegendGap;
    } else if (m_legend->IsRight()) {
      room.width -= legend.x + kLegendGap;
    } else if (m_legend->IsTop()) {
      room.y += legend.y + kLegendGap;
      room.height -= legend.y + kLegendGap;
    } else if (m_legend->IsBottom()) {
      room.height -= legend.y + kLegendGap;
    }
  }

  // Axes on the same side stand one outside the other. The end labels of the axes reach past
  // the data area's ends, so each side keeps at least that much room.
  Sides sides;
  int verticalOverhang = 0, horizontalOverhang = 0;
  for (Axis* axis : m_axes) {
    sides.At(axis->GetLocation()) += axis->GetExtent(dc);
    int& overhang = axis->IsVertical() ? verticalOverhang : horizontalOverhang;
    overhang = std::max(overhang, int(axis->GetOverhang(dc)));
  }
  const int left = std::max(sides.left, horizontalOverhang);
  const int right = std::max(sides.right, horizontalOverhang);
  const int top = std::max(sides.top, verticalOverhang);
  const int bottom = std::max(sides.bottom, verticalOverhang);
  m_dataArea = wxRect(room.x + left, room.y + top, std::max(1, room.width - left - right),
                      std::max(1, room.height - top - bottom));

  m_legendArea = wxRect();
  if (!hasLegend) return;
  const wxRect& data = m_dataArea;
  wxPoint at;
  if (m_legend->IsLeft() || m_legend->IsRight()) {
    at.x = m_legend->IsLeft() ? inner.x : room.GetRight() + 1 + kLegendGap;
    if (m_legend->IsTop())
      at.y = data.y;
    else if (m_legend->IsBottom())
      at.y = data.GetBottom() + 1 - legend.y;
    else
      at.y = data.y + (data.height - legend.y) / 2;
  } else {
    at.x = data.x + (data.width - legend.x) / 2;
    if (m_legend->IsTop())
      at.y = inner.y;
    else if (m_legend->IsBottom())
      at.y = room.GetBottom() + 1 + kLegendGap;
    else
      at.y = data.y + (data.height - legend.y) / 2;
  }
  m_legendArea = wxRect(at, legend);
}

void AxisPlot::Draw(wxDC& dc, wxRect rc) {
  for (Axis* axis : m_axes) axis->UpdateBounds();
  Layout(dc, rc);
  for (const Link& link : m_links)
    DrawDataset(dc, m_dataArea, *link.dataset, *link.vertical, *link.horizontal);
  Sides offsets;
  for (Axis* axis : m_axes) {
    int& offset = offsets.At(axis->GetLocation());
    axis->Draw(dc, m_dataArea, offset);
    offset += axis->GetExtent(dc);
  }
  if (!m_legendArea.IsEmpty()) m_legend->Draw(dc, m_legendArea, m_datasets);
}
