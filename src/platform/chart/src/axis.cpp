/*
 * Maps values to pixels for one side of a plot and paints the line, ticks, labels and title there.
 * A draw depends on an order: UpdateBounds turns the bounds of the attached datasets into a range,
 * GetExtent and GetOverhang measure the labels of that range, and Draw paints them. Measuring and
 * painting share GetLabelValues, FormatLabel and the spacing constants, so both must keep the same
 * arithmetic.
 */
#include "chart/axis.h"

#include <wx/log.h>

#include <algorithm>
#include <cmath>

#include "chart/dataset.h"
#include "chart/renderer.h"
#include "style.h"

using namespace chart_style;

Axis::Axis(AXIS_LOCATION location) : m_location(location) {}

void Axis::SetTitle(const wxString& title) {
  m_title = title;
  FireNeedRedraw();
}

void Axis::SetLabelCount(size_t count) {
  m_labelCount = std::min(count, kMaxLabels);
  FireNeedRedraw();
}

void Axis::AddDataset(Dataset* dataset) {
  if (dataset && std::find(m_datasets.begin(), m_datasets.end(), dataset) == m_datasets.end())
    m_datasets.push_back(dataset);
}

// An empty range is widened so that ToGraphics has a span to divide by: 5 .. 5 becomes 4 .. 6. No
// redraw is fired here, because UpdateBounds calls this in the middle of a draw.
void Axis::SetRange(double min, double max) {
  if (min > max) std::swap(min, max);
  if (min == max) {
    min -= 1.0;
    max += 1.0;
  }
  m_min = min;
  m_max = max;
}

std::vector<double> Axis::GetLabelValues() const {
  std::vector<double> values;
  if (m_labelCount == 0) return values;
  if (m_labelCount == 1) return {m_min};
  const double step = (m_max - m_min) / double(m_labelCount - 1);
  values.reserve(m_labelCount);
  for (size_t i = 0; i < m_labelCount; ++i) {
    // The last label takes m_max itself, so rounding in the steps cannot push it off the end. A
    // range of 0 .. 10 with five labels gives 0, 2.5, 5, 7.5 and 10.
    double value = i + 1 == m_labelCount ? m_max : m_min + double(i) * step;
    // Sums of steps miss 0 by a rounding error, which "%g" would print as 1e-17.
    if (std::fabs(value) < std::fabs(step) * 1e-9) value = 0.0;
    values.push_back(value);
  }
  return values;
}

wxString Axis::FormatLabel(double value) const { return wxString::Format("%g", value); }

double Axis::ToGraphics(const wxRect& dataArea, double value) const {
  // Device y grows downwards, so a vertical axis counts up from the bottom pixel. With the range 0
  // .. 10 and an area from y 20 to 120 (height 101), the value 5 lands on 120 - 0.5 * 100 = 70.
  // Values beyond the range are not clamped and land outside the area.
  const double fraction = (value - m_min) / (m_max - m_min);
  if (IsVertical()) return dataArea.GetBottom() - fraction * (dataArea.height - 1);
  return dataArea.x + fraction * (dataArea.width - 1);
}

namespace {

// Width of the widest label and height of one label line.
wxSize LabelSize(wxDC& dc, const Axis& axis) {
  dc.SetFont(LabelFont());
  wxSize size(0, dc.GetCharHeight());
  for (double value : axis.GetLabelValues())
    size.x = std::max(size.x, dc.GetTextExtent(axis.FormatLabel(value)).x);
  return size;
}

}  // namespace

wxCoord Axis::GetExtent(wxDC& dc) const {
  const wxSize labels = LabelSize(dc, *this);
  // The leading 1 is the axis line itself. This sum has to match the distances Draw uses, or
  // stacked axes would overlap.
  wxCoord extent = 1 + kTickLength + kLabelGap + (IsVertical() ? labels.x : labels.y);
  if (!m_title.empty()) {
    dc.SetFont(LabelFont());
    extent += kTitleGap + dc.GetCharHeight();
  }
  return extent;
}

wxCoord Axis::GetOverhang(wxDC& dc) const {
  if (m_labelCount == 0) return 0;
  const wxSize labels = LabelSize(dc, *this);
  // End labels are centred on their ticks, so half of one sticks out past the data area; the 1
  // makes up for the halving rounding down.
  return (IsVertical() ? labels.y : labels.x) / 2 + 1;
}

void Axis::Draw(wxDC& dc, const wxRect& dataArea, wxCoord offset) const {
  const std::vector<double> values = GetLabelValues();
  const wxSize labels = LabelSize(dc, *this);
  PrepareText(dc, LabelFont());

  // Distance outward from the data area's edge, and the direction pointing outward.
  const bool vertical = IsVertical();
  const int out = (m_location == AXIS_LEFT || m_location == AXIS_TOP) ? -1 : 1;
  wxCoord edge;
  switch (m_location) {
    // The line stands on the first pixel outside the data area, moved further out by the axes
    // already drawn on this side.
    case AXIS_LEFT: edge = dataArea.x - 1 - offset; break;
    case AXIS_RIGHT: edge = dataArea.GetRight() + 1 + offset; break;
    case AXIS_TOP: edge = dataArea.y - 1 - offset; break;
    default: edge = dataArea.GetBottom() + 1 + offset; break;
  }

  if (vertical)
    dc.DrawLine(edge, dataArea.y, edge, dataArea.GetBottom() + 1);
  else
    dc.DrawLine(dataArea.x - 1, edge, dataArea.GetRight() + 1, edge);  // closes the corner

  const wxCoord tickEnd = edge + out * kTickLength;
  const wxCoord labelStart = tickEnd + out * kLabelGap;
  for (double value : values) {
    const double position = ToGraphics(dataArea, value);
    // A position that is not finite has no meaningful integer to round to.
    if (!std::isfinite(position)) continue;
    const wxCoord p = wxCoord(std::lround(position));
    const wxString text = FormatLabel(value);
    const wxSize size = dc.GetTextExtent(text);
    if (vertical) {
      dc.DrawLine(edge, p, tickEnd, p);
      // Text is placed by its upper left corner, so on the left (and likewise on top) its own size
      // is taken off to make it end at labelStart.
      const wxCoord x = out < 0 ? labelStart - size.x : labelStart;
      dc.DrawText(text, x, p - size.y / 2);
    } else {
      dc.DrawLine(p, edge, p, tickEnd);
      const wxCoord y = out < 0 ? labelStart - size.y : labelStart;
      dc.DrawText(text, p - size.x / 2, y);
    }
  }

  if (m_title.empty()) return;
  const wxSize title = dc.GetTextExtent(m_title);
  const wxCoord titleStart =
      labelStart + out * ((vertical ? labels.x : labels.y) + kTitleGap);
  if (vertical) {
    // Turned a quarter left, the text runs upwards and its top faces outward on the left.
    const wxCoord x = out < 0 ? titleStart - title.y : titleStart;
    // Rotated text starts at its lower end, hence half its length below the middle.
    const wxCoord y = dataArea.y + dataArea.height / 2 + title.x / 2;
    dc.DrawRotatedText(m_title, x, y, 90.0);
  } else {
    const wxCoord y = out < 0 ? titleStart - title.y : titleStart;
    dc.DrawText(m_title, dataArea.x + dataArea.width / 2 - title.x / 2, y);
  }
}

NumberAxis::NumberAxis(AXIS_LOCATION location) : Axis(location) {}

void NumberAxis::SetFixedBounds(double min, double max) {
  if (!std::isfinite(min) || !std::isfinite(max)) {
    wxLogWarning("Axis bounds %g .. %g are not numbers; the axis follows the data.", min, max);
    m_fixed = false;
  } else {
    m_fixed = true;
    m_fixedMin = std::min(min, max);
    m_fixedMax = std::max(min, max);
  }
  FireNeedRedraw();
}

namespace {

// The smallest step of the form {1, 2, 2.5, 5} x 10^k at least raw.
double RoundStepAbove(double raw) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (double mantissa : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    // The tolerance keeps a raw step that exceeds a round number only by rounding error from
    // jumping to the next one. A raw step of 0.03 has magnitude 0.01 and becomes 0.05.
    if (mantissa * magnitude >= raw * (1.0 - 1e-12)) return mantissa * magnitude;
  }
  return 10.0 * magnitude;
}

}  // namespace

void NumberAxis::UpdateBounds() {
  if (m_fixed) {
    SetRange(m_fixedMin, m_fixedMax);
    return;
  }
  bool any = false, endRoom = false;
  double min = 0.0, max = 1.0;
  for (const Dataset* dataset : m_datasets) {
    double lo, hi;
    // A dataset without bounds leaves lo and hi unset, so it must be skipped before they are read.
    if (!dataset->GetBounds(IsVertical(), &lo, &hi)) continue;
    if (const Renderer* renderer = dataset->GetRenderer()) {
      if (renderer->NeedsZeroBase(IsVertical())) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
      }
      endRoom = endRoom || renderer->NeedsEndRoom(IsVertical());
    }
    min = any ? std::min(min, lo) : lo;
    max = any ? std::max(max, hi) : hi;
    any = true;
  }
  if (!any) {
    SetRange(0.0, 1.0);
    return;
  }
  // Equal bounds are spread before the end room is added, since 5 percent of nothing would be no
  // room.
  if (min == max) {
    min -= 1.0;
    max += 1.0;
  }
  if (endRoom) {
    const double pad = (max - min) * 0.05;
    min -= pad;
    max += pad;
  }
  const size_t intervals = GetLabelCount() > 1 ? GetLabelCount() - 1 : 0;
  const double raw = intervals ? (max - min) / double(intervals) : 0.0;
  // With fewer than two labels, or a span too large for a double, there is no step to round and
  // the axis keeps the plain bounds.
  if (!(raw > 0.0) || !std::isfinite(raw)) {
    SetRange(min, max);
    return;
  }
  // Round outwards so that every label falls on a round number; a step that then leaves the
  // top uncovered gives way to the next round step.
  double step = RoundStepAbove(raw);
  // Data from 3 to 102 with six labels has a raw step of 19.8. Step 20 covers only 0 .. 100, so
  // the next round step, 25, is tried and gives 0 .. 125.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // The small addition keeps a minimum that already lies on a step from dropping a whole step
    // lower through rounding.
    double low = std::floor(min / step + 1e-9) * step;
    double high = low + step * double(intervals);
    if (std::isfinite(high) && high >= max - step * 1e-9) {
      // A round bound that misses the data's end by a rounding error would leave that end
      // just outside the axis.
      low = std::min(low, min);
      high = std::max(high, max);
      SetRange(low, high);
      return;
    }
    // The factor must exceed the tolerance in RoundStepAbove, or the same step would come back.
    step = RoundStepAbove(step * 1.0001);
  }
  SetRange(min, max);
}
