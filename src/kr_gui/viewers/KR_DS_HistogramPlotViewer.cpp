/*
 * Sorts the values of each shown curve into intervals of equal width and charts them as bars, on
 * top of what the base plot viewer provides. Bar width, interval width and frequency type are
 * shared by the dialog attributes, the saved view and the binning. CreateChart passes each curve's
 * values through PreProcessData, collects the resulting series in a dataset and lets FinishChart
 * add axes and legend. An interval width that is not positive is replaced during binning, and the
 * new width then holds for the following curves and refreshes as well.
 */
#include "kr_gui/viewers/KR_DS_HistogramPlotViewer.h"

#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "chart/chart.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"

KR_DS_HistogramPlotViewer::KR_DS_HistogramPlotViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer)
    : KR_DS_PlotViewer(p_pcParent, p_pcSizer) {
  m_sViewerName = wxT("Histogram");
  AddViewerAttributeCategory(wxT("Bars"));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("BAR_WIDTH"), wxT("Bars"), wxT("Bar width"),
                                                 wxString::Format(wxT("%lld"), static_cast<long long>(m_nBarWidth))));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("INTERVAL_WIDTH"), wxT("Bars"), wxT("Interval width"),
                                                 KR_RoundTripText(m_nIntervalWidth)));
  // The order of the entries matters: the index is stored as the frequency type, and
  // PreProcessData takes 1 as percentage.
  AppendAttribute(KR_DS_ViewerAttributeList::New(wxT("FREQUENCY"), wxT("Bars"), wxT("Frequency"),
                                                 {wxT("Count"), wxT("Percentage")}, 0));
}

void KR_DS_HistogramPlotViewer::UpdateAttributes() {
  KR_DS_PlotViewer::UpdateAttributes();
  if (KR_DS_ViewerAttribute* l_pcBar = GetAttributeByName(wxT("BAR_WIDTH"))) {
    long long l_nValue = 0;
    if (KR_LeadingInteger(l_pcBar->GetValueString(), &l_nValue)) m_nBarWidth = l_nValue;
  }
  // Tests the field and not the text, so a width that was already out of range is caught even when
  // the text held no number.
  if (m_nBarWidth < 1 || m_nBarWidth > 200) {
    m_nBarWidth = 20;
    KR_MESSAGEBOX(wxT("Invalid bar width. default value will be used"), wxT("Default caption"),
                  wxOK | wxCENTRE);
  }
  if (KR_DS_ViewerAttribute* l_pcInterval = GetAttributeByName(wxT("INTERVAL_WIDTH"))) {
    double l_nValue = 0;
    if (l_pcInterval->GetValueString().Strip(wxString::both).ToCDouble(&l_nValue))
      m_nIntervalWidth = l_nValue;
  }
  // Only the upper limit is tested here. Zero or less may pass, because PreProcessData then works
  // out a width; a text of 25000 becomes 0 and so ends up computed too.
  if (m_nIntervalWidth > 20000) {
    m_nIntervalWidth = 0;
    KR_MESSAGEBOX(wxT("Invalid interval width. default value will be used"),
                  wxT("Default caption"), wxOK | wxCENTRE);
  }
  if (auto* l_pcFrequency =
          dynamic_cast<KR_DS_ViewerAttributeList*>(GetAttributeByName(wxT("FREQUENCY"))))
    m_nFrequencyType = l_pcFrequency->GetSelection();
}

void KR_DS_HistogramPlotViewer::LoadCurrentAttributeValues() {
  KR_DS_PlotViewer::LoadCurrentAttributeValues();
  if (KR_DS_ViewerAttribute* l_pcBar = GetAttributeByName(wxT("BAR_WIDTH")))
    l_pcBar->SetValueString(wxString::Format(wxT("%lld"), static_cast<long long>(m_nBarWidth)));
  // At round-trip precision, so confirming the dialog untouched keeps the width as it was.
  if (KR_DS_ViewerAttribute* l_pcInterval = GetAttributeByName(wxT("INTERVAL_WIDTH")))
    l_pcInterval->SetValueString(KR_RoundTripText(m_nIntervalWidth));
  // The field has 64 bits and the list index is an int, so the value is clamped first; a bare cast
  // could turn 4294967297 into 1 and select Percentage.
  if (auto* l_pcFrequency =
          dynamic_cast<KR_DS_ViewerAttributeList*>(GetAttributeByName(wxT("FREQUENCY"))))
    l_pcFrequency->SetSelection(int(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, m_nFrequencyType))));
}

std::vector<KR_DS_ViewField> KR_DS_HistogramPlotViewer::BarFields() {
  using F = KR_DS_ViewField;
  // The entries point at the members themselves, so saving reads and loading writes through the
  // same table. Each type tag has to match its member's type.
  return {{wxT("BarWidth"), F::INT64, &m_nBarWidth},
          {wxT("IntervalWidth"), F::DOUBLE, &m_nIntervalWidth},
          {wxT("HistogramFrequencyType"), F::INT64, &m_nFrequencyType}};
}

void KR_DS_HistogramPlotViewer::SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView) {
  KR_DS_PlotViewer::SaveViewToKorvelFormat(p_pcView);
  SaveViewFields(p_pcView, BarFields());
}

void KR_DS_HistogramPlotViewer::LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView) {
  KR_DS_PlotViewer::LoadViewFromKorvelFormat(p_pcView);
  LoadViewFields(p_pcView, BarFields());
}

// Works on the caller's vector, which comes back sorted and possibly shorter. The caller takes
// over the returned series.
XYDynamicSerie* KR_DS_HistogramPlotViewer::PreProcessData(std::vector<double>& p_anValues) {
  // Sorting with a NaN among the values is undefined; such values have no interval anyway.
  p_anValues.erase(std::remove_if(p_anValues.begin(), p_anValues.end(),
                                  [](double p_nValue) { return !std::isfinite(p_nValue); }),
                   p_anValues.end());
  const size_t l_nCount = p_anValues.size();
  const size_t l_nK = static_cast<size_t>(std::sqrt(static_cast<double>(l_nCount)));
  // Zero only when no finite value is left; a single value already gives 1.
  if (l_nK == 0) return nullptr;
  std::sort(p_anValues.begin(), p_anValues.end());
  const double l_nMin = p_anValues.front();
  const double l_nRange = p_anValues.back() - l_nMin;
  // The negated test also treats a NaN width as unset. Nine values from 0 to 12 give 12 / 3 = 4.
  if (!(m_nIntervalWidth > 0)) m_nIntervalWidth = l_nRange / static_cast<double>(l_nK);
  const double l_nWidth = m_nIntervalWidth;
  // A computed width is 0 when all values are equal or there is just one.
  if (!(l_nWidth > 0)) return nullptr;
  // The interval of a value is computed, not found by stepping an edge: a width that is tiny
  // against the values (from a net file) would otherwise take practically for ever.
  if (!std::isfinite(l_nWidth) || !std::isfinite(l_nRange) || l_nRange / l_nWidth > kMaxIntervals) {
    // Values from 0 to 1000 with a width of 0.001 would need a million intervals and end here. So
    // do finite values whose range overflows, such as -1e308 to 1e308. The limit also keeps the
    // interval numbers below well within a long.
    const wxString l_sText = wxString::Format(
        wxT("The interval width %s gives more than %.0f intervals for values from %s to %s; ")
            wxT("no bars are drawn for them."),
        KR_RoundTripText(l_nWidth), kMaxIntervals, KR_RoundTripText(l_nMin),
        KR_RoundTripText(p_anValues.back()));
    // Every refresh bins again; the same refusal is logged once.
    if (!IsError() || GetLastError() != l_sText) wxLogWarning(wxT("%s"), l_sText);
    SetLastError(l_sText);
    return nullptr;
  }
  // Upper edge of an interval counted from 0: with a minimum of 2 and a width of 5 the edges are
  // 7, 12, 17.
  auto l_Edge = [&](long p_nInterval) { return l_nMin + static_cast<double>(p_nInterval + 1) * l_nWidth; };
  auto* l_pcSerie = new XYDynamicSerie();
  // Percentages refer to the finite values only: 3 of 12 give 25.
  auto l_Close = [&](long p_nInterval, double p_nCount) {
    l_pcSerie->AddXY(l_Edge(p_nInterval),
                     m_nFrequencyType == 1 ? p_nCount / static_cast<double>(l_nCount) * 100 : p_nCount);
  };
  long l_nCurrent = 0;
  double l_nCounted = 0;
  for (const double l_nValue : p_anValues) {
    // With minimum 2 and width 5, the value 7 gives ceil(1) - 1 = 0 and 7.5 gives ceil(1.1) - 1 =
    // 1. The minimum itself would give -1 and is raised to 0.
    long l_nInterval = std::max(0L, static_cast<long>(std::ceil((l_nValue - l_nMin) / l_nWidth)) - 1);
    // Rounding can put the value one interval off the edges it is compared with.
    while (l_nInterval > 0 && l_nValue <= l_Edge(l_nInterval - 1)) --l_nInterval;
    while (l_nValue > l_Edge(l_nInterval)) ++l_nInterval;
    // The values are sorted, so an interval is complete as soon as a value falls into another one.
    // Intervals skipped in between get no point.
    if (l_nInterval != l_nCurrent && l_nCounted > 0) {
      l_Close(l_nCurrent, l_nCounted);
      l_nCounted = 0;
    }
    l_nCurrent = l_nInterval;
    l_nCounted += 1;
  }
  // No later value closes the last interval, so it is closed here.
  l_Close(l_nCurrent, l_nCounted);
  return l_pcSerie;
}

Chart* KR_DS_HistogramPlotViewer::CreateChart() {
  KR_CHECK_POINTER(m_pcXAxisValues, return nullptr);
  const int l_nBarWidth = static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, m_nBarWidth)));
  auto* l_pcRenderer = new XYHistoRenderer(l_nBarWidth, true);
  auto* l_pcDataset = new XYDynamicDataset();
  const size_t l_nRows = m_pcXAxisValues->size();
  std::vector<double> l_anValues;
  for (unsigned int l_nCurve : m_lnShownCurves) {
    const KR_DS_ViewerCurve* l_pcCurve = m_apcCurves[l_nCurve];
    // PreProcessData may have shortened the shared vector for the curve before, so it is brought
    // back to full length and refilled.
    l_anValues.resize(l_nRows);
    for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) l_anValues[l_nRow] = l_pcCurve->GetValue(l_nRow);
    if (XYDynamicSerie* l_pcSerie = PreProcessData(l_anValues)) {
      l_pcSerie->SetName(l_pcCurve->GetName());
      l_pcDataset->AddSerie(l_pcSerie);
    }
  }
  const wxBrush* const l_apcBrushes[8] = {wxRED_BRUSH,         wxGREEN_BRUSH, wxBLUE_BRUSH,
                                          wxGREY_BRUSH,        wxTRANSPARENT_BRUSH,
                                          wxWHITE_BRUSH,       wxGREEN_BRUSH, wxGREY_BRUSH};
  // Brushes follow the position in the dataset, not the curve number, since a curve without a
  // series takes no place. Series after the eighth get no bar area here.
  for (size_t l_nSerie = 0; l_nSerie < std::min<size_t>(8, l_pcDataset->GetSerieCount()); ++l_nSerie)
    l_pcRenderer->SetBarArea(l_nSerie, new FillAreaDraw(*wxBLACK_PEN, *l_apcBrushes[l_nSerie]));
  l_pcDataset->SetRenderer(l_pcRenderer);
  return FinishChart(l_pcDataset);
}
