/*
 * Stores points in series and groups series into a dataset, which hands its reads on to them by
 * index. Each series updates its x and y range as points arrive, and the dataset merges those
 * ranges when asked for its bounds. Changes to a series or renderer reach the dataset because it
 * observes both; it also deletes them.
 */
#include "chart/dataset.h"

#include <algorithm>
#include <cmath>

#include "chart/renderer.h"

Dataset::~Dataset() { delete m_renderer; }

void Dataset::SetRenderer(Renderer* renderer) {
  if (renderer == m_renderer) return;
  delete m_renderer;
  m_renderer = renderer;
  if (m_renderer) m_renderer->AddObserver(this);
  FireNeedRedraw();
}

void XYDynamicSerie::Range::Add(double value) {
  // An infinity would stretch the range without end, and a NaN compares false with everything. The
  // point itself is still stored, so indexes stay in step with the calls to AddXY.
  if (!std::isfinite(value)) return;
  if (!any) {
    min = max = value;
    any = true;
  } else {
    min = std::min(min, value);
    max = std::max(max, value);
  }
}

void XYDynamicSerie::AddXY(double x, double y) {
  m_points.emplace_back(x, y);
  m_xRange.Add(x);
  m_yRange.Add(y);
  FireNeedRedraw();
}

double XYDynamicSerie::GetX(size_t index) const {
  return index < m_points.size() ? m_points[index].first : 0.0;
}

double XYDynamicSerie::GetY(size_t index) const {
  return index < m_points.size() ? m_points[index].second : 0.0;
}

void XYDynamicSerie::SetName(const wxString& name) {
  m_name = name;
  FireNeedRedraw();
}

bool XYDynamicSerie::GetBounds(bool vertical, double* min, double* max) const {
  const Range& range = vertical ? m_yRange : m_xRange;
  // Without a finite value the outputs stay untouched, so callers must check the result before
  // reading them.
  if (!range.any) return false;
  *min = range.min;
  *max = range.max;
  return true;
}

XYDynamicDataset::~XYDynamicDataset() {
  for (XYDynamicSerie* serie : m_series) delete serie;
}

void XYDynamicDataset::AddSerie(XYDynamicSerie* serie) {
  // A series held twice would be deleted twice by the destructor.
  if (!serie || std::find(m_series.begin(), m_series.end(), serie) != m_series.end()) return;
  m_series.push_back(serie);
  serie->AddObserver(this);
  DatasetChanged();
}

XYDynamicSerie* XYDynamicDataset::GetSerie(size_t serie) const {
  return serie < m_series.size() ? m_series[serie] : nullptr;
}

wxString XYDynamicDataset::GetSerieName(size_t serie) const {
  return serie < m_series.size() ? m_series[serie]->GetName() : wxString();
}

bool XYDynamicDataset::GetBounds(bool vertical, double* min, double* max) const {
  bool any = false;
  for (const XYDynamicSerie* serie : m_series) {
    double lo, hi;
    if (!serie->GetBounds(vertical, &lo, &hi)) continue;
    // The first range is assigned, not merged, because callers may pass uninitialised outputs.
    // Series spanning 1 .. 4 and 3 .. 9 together give 1 .. 9.
    if (!any) {
      *min = lo;
      *max = hi;
      any = true;
    } else {
      *min = std::min(*min, lo);
      *max = std::max(*max, hi);
    }
  }
  return any;
}

size_t XYDynamicDataset::GetCount(size_t serie) const {
  return serie < m_series.size() ? m_series[serie]->GetCount() : 0;
}

double XYDynamicDataset::GetX(size_t serie, size_t index) const {
  return serie < m_series.size() ? m_series[serie]->GetX(index) : 0.0;
}

double XYDynamicDataset::GetY(size_t serie, size_t index) const {
  return serie < m_series.size() ? m_series[serie]->GetY(index) : 0.0;
}
