// The histogram viewer: per shown curve, its values over all x points sorted into intervals of
// one width, drawn as bars of counts or percentages.
#pragma once
#include <cstdint>

#include "kr_gui/viewers/KR_DS_PlotViewer.h"

class XYDynamicSerie;

class KR_DS_HistogramPlotViewer : public KR_DS_PlotViewer {
 public:
  KR_DS_HistogramPlotViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer);

  void UpdateAttributes() override;
  void LoadCurrentAttributeValues() override;
  void SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView) override;
  void LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView) override;
  // One bar series per shown curve that gives intervals; null without x values.
  Chart* CreateChart() override;

  // Sorts the values and returns a new series of (upper interval edge, count or percentage) for
  // every interval that got a value, or null. The intervals run from the smallest value in steps
  // of the interval width; a value on an edge belongs to the interval that ends there. A width of
  // 0 or less is worked out as (largest - smallest) / floor(sqrt(n)) and kept. Values that are
  // not finite are left out. A width giving more than kMaxIntervals intervals is refused with an
  // error, as are values that give no interval (none, one, or all equal).
  XYDynamicSerie* PreProcessData(std::vector<double>& p_anValues);

  static constexpr double kMaxIntervals = 100000;

  int64_t GetBarWidth() const { return m_nBarWidth; }
  double GetIntervalWidth() const { return m_nIntervalWidth; }
  void SetIntervalWidth(double p_nWidth) { m_nIntervalWidth = p_nWidth; }
  int64_t GetFrequencyType() const { return m_nFrequencyType; }
  void SetFrequencyType(int64_t p_nType) { m_nFrequencyType = p_nType; }

 private:
  std::vector<KR_DS_ViewField> BarFields();

  int64_t m_nBarWidth = 20;
  double m_nIntervalWidth = 0.0;
  int64_t m_nFrequencyType = 0;
};
