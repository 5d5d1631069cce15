/*
 * Checks how the histogram viewer turns a curve's values into bars, and how its bar settings reach
 * the dialog and the net. Binning divides the range from the smallest to the largest value into
 * intervals of one width and gives a point, at the interval's upper edge, for each interval that
 * holds values. A width of 0 means it is worked out from the data and then kept in the viewer, so
 * later curves share it and the tests set it again before each case. Results are compared with
 * hand-computed points and with a simple reference binning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "chart/chart.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_gui/viewers/KR_DS_HistogramPlotViewer.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"
#include "test_viewer_fixture.h"

using viewer_test::Matrix;
using viewer_test::PlotView;
using Points = std::vector<std::pair<double, double>>;

namespace {

// For a binned series, x is the upper edge of an interval and y its count or percentage.
Points PointsOf(const XYDynamicSerie* p_pcSerie) {
  Points l_aPoints;
  for (size_t i = 0; i < p_pcSerie->GetCount(); ++i)
    l_aPoints.emplace_back(p_pcSerie->GetX(i), p_pcSerie->GetY(i));
  return l_aPoints;
}

void ExpectPoints(const Points& p_aExpected, const Points& p_aActual) {
  // A failed size check leaves this helper at once, so the loop never reads past the shorter list.
  ASSERT_EQ(p_aExpected.size(), p_aActual.size());
  for (size_t i = 0; i < p_aExpected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    EXPECT_NEAR(p_aExpected[i].first, p_aActual[i].first, 1e-9);
    EXPECT_NEAR(p_aExpected[i].second, p_aActual[i].second, 1e-9);
  }
}

// A naive binning to check against: walk edges min + w, min + 2w, ... and count the values up
// to each edge.
Points NaiveBins(std::vector<double> p_anValues, double p_nWidth, bool p_bPercent) {
  // The values are taken by copy, so sorting leaves the caller's order alone. The width must be
  // above 0: with 0 the edge would never move and the walk would not end while larger values
  // remain.
  std::sort(p_anValues.begin(), p_anValues.end());
  Points l_aPoints;
  size_t l_nNext = 0;
  for (int k = 1; l_nNext < p_anValues.size(); ++k) {
    // The edge is computed from k each time, not summed up, so rounding does not build up over
    // many intervals. A value equal to the edge belongs to the interval that ends there.
    const double l_nEdge = p_anValues.front() + k * p_nWidth;
    double l_nCount = 0;
    while (l_nNext < p_anValues.size() && p_anValues[l_nNext] <= l_nEdge) ++l_nNext, ++l_nCount;
    // An interval without values gives no point, yet k still moves on, so later edges keep their
    // place.
    if (l_nCount > 0)
      l_aPoints.emplace_back(l_nEdge, p_bPercent ? l_nCount / p_anValues.size() * 100 : l_nCount);
  }
  // With 1, 2, 2, 3, 5, 9, 10, 10, 10 and width 3 the edges are 4, 7 and 10, which gives counts of
  // 4, 1 and 4.
  return l_aPoints;
}

class Histogram : public ::testing::Test {
 protected:
  // The caller owns the returned series; the pointer is null when there is nothing to bin or the
  // width is refused.
  std::unique_ptr<XYDynamicSerie> Bin(std::vector<double> p_anValues) {
    return std::unique_ptr<XYDynamicSerie>(m_cViewer.PreProcessData(p_anValues));
  }
  KR_DS_HistogramPlotViewer m_cViewer{nullptr, nullptr};
};

}  // namespace

// Nine values give three intervals, the root of 9, and the range from 1 to 10 divided by 3 gives
// width 3. As percentages, 4 of 9 values become 400/9. With the values 0 to 7 and 100 the middle
// interval, ending at 66.7, is empty and leaves no point.
TEST_F(Histogram, BinsCountsAndPercentages) {
  struct Case {
    const char* name;
    std::vector<double> values;
    double width;  // 0: worked out
    // 0 asks for counts, 1 for percentages.
    int64_t frequency;
    Points expected;
    double widthAfter;
  };
  const Case l_aCases[] = {
      {"counts", {1, 2, 2, 3, 5, 9, 10, 10, 10}, 0, 0, {{4, 4}, {7, 1}, {10, 4}}, 3},
      {"percentages", {10, 2, 1, 10, 3, 5, 9, 2, 10}, 0, 1,
       {{4, 400.0 / 9}, {7, 100.0 / 9}, {10, 400.0 / 9}}, 3},
      {"an empty interval gives no point", {0, 1, 2, 3, 4, 5, 6, 7, 100}, 0, 0,
       {{100.0 / 3, 8}, {100, 1}}, 100.0 / 3},
      {"a width kept from before", {1, 2, 2, 3, 5, 9, 10, 10, 10}, 4.5, 0, {{5.5, 5}, {10, 4}}, 4.5},
      {"non-finite values are left out",
       {1, std::nan(""), 2, 2, 3, 5, 9, 10, 10, std::numeric_limits<double>::infinity(), 10}, 0, 0,
       {{4, 4}, {7, 1}, {10, 4}}, 3},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    // Binning stores the width it works out, so without this line a case would inherit the width
    // of the one before.
    m_cViewer.SetIntervalWidth(l_case.width);
    m_cViewer.SetFrequencyType(l_case.frequency);
    auto l_pcSerie = Bin(l_case.values);
    ASSERT_NE(nullptr, l_pcSerie);
    ExpectPoints(l_case.expected, PointsOf(l_pcSerie.get()));
    EXPECT_NEAR(l_case.widthAfter, m_cViewer.GetIntervalWidth(), 1e-12);
  }
}

// Compares 40 generated data sets with the reference binning. The seed is fixed, so a failing
// round comes back on every run.
TEST_F(Histogram, AgreesWithNaiveEdgeWalking) {
  unsigned l_nSeed = 7;
  // The unsigned product may wrap, which is well defined. The shift drops the low bits, which
  // repeat quickly in a generator of this kind.
  auto l_Next = [&] { return (l_nSeed = l_nSeed * 1103515245u + 12345u) >> 8; };
  for (int l_nRound = 0; l_nRound < 40; ++l_nRound) {
    std::vector<double> l_anValues(1 + l_Next() % 200);
    // Integers on a coarse grid put many values exactly on interval edges.
    for (double& l_nValue : l_anValues) l_nValue = double(l_Next() % 60) * 0.5 - 7;
    // Widths run from 0.5 to 4.5 in steps of 0.5. Doubles hold these and the values exactly, so a
    // value on an edge really equals it and rounding cannot hide a wrong comparison.
    const double l_nWidth = 0.5 * (1 + l_Next() % 9);
    SCOPED_TRACE(testing::Message() << "round " << l_nRound << " width " << l_nWidth);
    m_cViewer.SetIntervalWidth(l_nWidth);
    m_cViewer.SetFrequencyType(l_nRound % 2);
    auto l_pcSerie = Bin(l_anValues);
    ASSERT_NE(nullptr, l_pcSerie);
    ExpectPoints(NaiveBins(l_anValues, l_nWidth, l_nRound % 2 == 1), PointsOf(l_pcSerie.get()));
  }
}

// The root is rounded down: 8 values give 2 intervals, and their range of 7 gives a width of 3.5.
TEST_F(Histogram, NumberOfIntervalsIsTheRootOfTheCount) {
  const std::pair<int, int> l_aCases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {100, 10}};
  for (const auto& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << "n = " << l_case.first);
    std::vector<double> l_anValues;
    // The values 0 to n - 1 span a range of n - 1, the numerator of the expected width.
    for (int i = 0; i < l_case.first; ++i) l_anValues.push_back(i);
    m_cViewer.SetIntervalWidth(0);
    auto l_pcSerie = Bin(l_anValues);
    if (l_case.first == 1) {
      EXPECT_EQ(nullptr, l_pcSerie) << "a single value gives no interval";
      continue;
    }
    ASSERT_NE(nullptr, l_pcSerie);
    EXPECT_DOUBLE_EQ(double(l_case.first - 1) / l_case.second, m_cViewer.GetIntervalWidth());
    EXPECT_EQ(size_t(l_case.second), l_pcSerie->GetCount());
  }
}

// Equal values span no range, so no width can be worked out. The stored width must stay 0, or the
// next curve would be binned with a meaningless one; 0 to 3 then gives 3 / 2 = 1.5.
TEST_F(Histogram, NoSeriesForNoValuesOrEqualValues) {
  m_cViewer.SetIntervalWidth(0);
  EXPECT_EQ(nullptr, Bin({}));
  EXPECT_EQ(nullptr, Bin({4, 4, 4, 4}));
  EXPECT_EQ(0.0, m_cViewer.GetIntervalWidth()) << "the next curve works out its own width";
  ASSERT_NE(nullptr, Bin({0, 1, 2, 3}));
  EXPECT_EQ(1.5, m_cViewer.GetIntervalWidth());
}

// The number of intervals is the range divided by the width and has an upper limit: over a range
// of 1, a width of 1/100001 is refused and 1/99999 accepted. Near 1e12 neighbouring doubles lie
// about 0.0001 apart, so adding 1e-9 would not move an edge at all. From -1e308 to 1e308 the range
// itself overflows to infinity.
TEST_F(Histogram, WidthGivingTooManyIntervalsIsRefused) {
  struct Case {
    const char* name;
    double width;
    std::vector<double> values;
  };
  const Case l_aCases[] = {
      {"tiny width", 1e-300, {0, 1, 2, 3}},
      {"width below the spacing of doubles", 1e-9, {1e12, 1e12 + 1, 1e12 + 2, 1e12 + 3}},
      {"just past the cap", 1.0 / 100001, {0, 0.5, 1, 1}},
      {"a range too wide for doubles", 1, {-1e308, 0, 1e308, 1e308}},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    // The last error would otherwise remain from the previous case and let this one pass without a
    // refusal.
    m_cViewer.ResetError();
    m_cViewer.SetIntervalWidth(l_case.width);
    EXPECT_EQ(nullptr, Bin(l_case.values));
    EXPECT_TRUE(m_cViewer.IsError());
    EXPECT_NE(wxNOT_FOUND, m_cViewer.GetLastError().Find(wxT("intervals")));
  }
  {
    // A refusal repeats at every refresh; the log hears of it once.
    korvel_test::LogCapture l_cLog;
    m_cViewer.SetIntervalWidth(1e-300);
    Bin({0, 1, 2, 3});
    Bin({0, 1, 2, 3});
    size_t l_nWarnings = 0;
    // The comparison adds 1 for a warning and 0 for any other line.
    for (const auto& l_line : l_cLog.Lines()) l_nWarnings += l_line.level == wxLOG_Warning;
    EXPECT_EQ(1u, l_nWarnings);
  }
  m_cViewer.SetIntervalWidth(1.0 / 99999);
  auto l_pcSerie = Bin({0, 0.5, 1});
  ASSERT_NE(nullptr, l_pcSerie) << "a width within the cap still bins";
  // Only three of the 99999 intervals hold a value, and only those give points.
  EXPECT_EQ(3u, l_pcSerie->GetCount());
}

// Column 0 is constantly 4 and cannot be binned, so 13 shown curves give 12 series and the series
// numbers run one behind the curve numbers.
TEST_F(Histogram, ChartHasOneBarSeriesPerBinnedCurveWithBarAreas) {
  std::vector<double> l_anX(9);
  Matrix l_aaMatrix;
  const double l_anColumn0[9] = {1, 2, 2, 3, 5, 9, 10, 10, 10};
  for (int r = 0; r < 9; ++r) l_aaMatrix.push_back({4.0, l_anColumn0[r], double(r)});
  // The chart needs x values to be present, as the end of this test shows; the bars themselves
  // come from the matrix columns.
  m_cViewer.SetXAxisValues(&l_anX);
  for (int c = 0; c < 3; ++c) m_cViewer.AddCurve(wxString::Format(wxT("P%d"), c), c, &l_aaMatrix, wxEmptyString, 1, 100);
  // Ten more copies of the last curve, so series beyond the eighth show up.
  for (int c = 3; c < 13; ++c) m_cViewer.AddCurve(wxString::Format(wxT("P%d"), c), 2, &l_aaMatrix, wxEmptyString, 1, 100);
  for (unsigned long c = 0; c < 13; ++c) m_cViewer.ShowCurve(c, true);

  std::unique_ptr<Chart> l_pcChart(m_cViewer.CreateChart());
  ASSERT_NE(nullptr, l_pcChart);
  auto* l_pcPlot = dynamic_cast<AxisPlot*>(l_pcChart->GetPlot());
  auto* l_pcDataset = dynamic_cast<XYDynamicDataset*>(l_pcPlot->GetDataset(0));
  ASSERT_NE(nullptr, l_pcDataset);
  ASSERT_EQ(12u, l_pcDataset->GetSerieCount()) << "the constant curve P0 gets no series";
  EXPECT_EQ(wxT("P1"), l_pcDataset->GetSerieName(0)) << "series count only binned curves";
  EXPECT_EQ(wxT("P2"), l_pcDataset->GetSerieName(1));
  // P1 ranges from 1 to 10 over nine rows, so its width is 9 / 3. P2 is binned with that same
  // width instead of its own 8 / 3.
  EXPECT_EQ(3.0, m_cViewer.GetIntervalWidth()) << "worked out on P1 and kept";
  auto* l_pcRenderer = dynamic_cast<XYHistoRenderer*>(l_pcDataset->GetRenderer());
  ASSERT_NE(nullptr, l_pcRenderer);
  EXPECT_EQ(20, l_pcRenderer->GetBarWidth());
  EXPECT_TRUE(l_pcRenderer->IsVertical());
  // The first eight series have fixed fills in this order, some of them repeated, each with a
  // black border.
  const wxColour l_acFills[8] = {*wxRED, *wxGREEN, *wxBLUE, wxGREY_BRUSH->GetColour(),
                                 wxTRANSPARENT_BRUSH->GetColour(), *wxWHITE, *wxGREEN,
                                 wxGREY_BRUSH->GetColour()};
  for (size_t s = 0; s < 8; ++s) {
    SCOPED_TRACE(testing::Message() << "series " << s);
    auto* l_pcArea = dynamic_cast<FillAreaDraw*>(l_pcRenderer->GetBarArea(s));
    ASSERT_NE(nullptr, l_pcArea);
    EXPECT_EQ(l_acFills[s], l_pcArea->GetFillBrush().GetColour());
    EXPECT_EQ(*wxBLACK, l_pcArea->GetBorderPen().GetColour());
  }
  // A stock brush is one object shared by the whole program, so it must still be transparent after
  // the chart was made from it.
  EXPECT_TRUE(wxTRANSPARENT_BRUSH->IsTransparent());
  EXPECT_EQ(nullptr, l_pcRenderer->GetBarArea(8)) << "the ninth series takes the layer's default";
  EXPECT_EQ(nullptr, l_pcRenderer->GetBarArea(11));

  // Without x values no chart is made, and the error names the missing field.
  m_cViewer.SetXAxisValues(nullptr);
  EXPECT_EQ(nullptr, m_cViewer.CreateChart());
  EXPECT_NE(wxNOT_FOUND, m_cViewer.GetLastError().Find(wxT("m_pcXAxisValues")));
}

TEST_F(Histogram, AttributeDialogTakesOverBoundedValuesAtFullPrecision) {
  // Drops boxes left over from earlier tests, so that the counts below cover this test alone.
  korvel_test::TakeShownDialogs();
  auto* l_pcBar = m_cViewer.GetAttributeByName(wxT("BAR_WIDTH"));
  auto* l_pcInterval = m_cViewer.GetAttributeByName(wxT("INTERVAL_WIDTH"));
  auto* l_pcFrequency = dynamic_cast<KR_DS_ViewerAttributeList*>(m_cViewer.GetAttributeByName(wxT("FREQUENCY")));
  ASSERT_TRUE(l_pcBar && l_pcInterval && l_pcFrequency);
  EXPECT_EQ(wxT("20"), l_pcBar->GetValueString());
  EXPECT_EQ(wxT("0"), l_pcInterval->GetValueString());
  EXPECT_EQ((std::vector<wxString>{wxT("Count"), wxT("Percentage")}), l_pcFrequency->GetItems());
  EXPECT_EQ(wxT("Bars"), m_cViewer.GetAttributeCategories()->back());

  struct Case {
    const char* bar;
    const char* interval;
    int64_t barAfter;
    double intervalAfter;
    int messages;
  };
  // A bar width of 0 or 250 is out of bounds and becomes 20 with a message; an interval width of
  // 20001 becomes 0 with another, hence two for the third case. Text without a number gives 20 and
  // 0 silently, and 17px is read as 17.
  const Case l_aCases[] = {{"35", "1234.5", 35, 1234.5, 0},   {"0", "2", 20, 2, 1},
                           {"250", "20001", 20, 0, 2},        {"abc", "x", 20, 0, 0},
                           {"17px", "0.0004", 17, 0.0004, 0}, {"-3", "-1", 20, -1, 1}};
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_case.bar << " / " << l_case.interval);
    l_pcBar->SetValueString(l_case.bar);
    l_pcInterval->SetValueString(l_case.interval);
    l_pcFrequency->SetSelection(1);
    m_cViewer.UpdateAttributes();
    EXPECT_EQ(l_case.barAfter, m_cViewer.GetBarWidth());
    EXPECT_EQ(l_case.intervalAfter, m_cViewer.GetIntervalWidth());
    EXPECT_EQ(1, m_cViewer.GetFrequencyType());
    // Taking the boxes also empties the store, so each case counts its own.
    EXPECT_EQ(size_t(l_case.messages), korvel_test::TakeShownDialogs().size());
  }
  // An untouched dialog changes no stored value, however many digits it has.
  for (double l_nWidth : {1234.5, 0.1 + 0.2, 1.0 / 3, 1e-7}) {
    m_cViewer.SetIntervalWidth(l_nWidth);
    // The width goes out as text and comes back as a number. The sum 0.1 + 0.2 differs from 0.3
    // only in its last digits, so text with too few digits would change the stored value; the
    // comparison is therefore exact.
    m_cViewer.LoadCurrentAttributeValues();
    m_cViewer.UpdateAttributes();
    EXPECT_EQ(l_nWidth, m_cViewer.GetIntervalWidth());
  }
}

TEST_F(Histogram, BarSettingsInTheNet) {
  PlotView l_cView;
  l_cView.Set(wxT("BarWidth"), wxT("500"));
  l_cView.Set(wxT("IntervalWidth"), wxT("0.25"));
  l_cView.Set(wxT("HistogramFrequencyType"), wxT("1"));
  m_cViewer.LoadViewFromKorvelFormat(l_cView.Get());
  EXPECT_EQ(500, m_cViewer.GetBarWidth()) << "loaded as stored; the dialog bounds it later";
  EXPECT_EQ(0.25, m_cViewer.GetIntervalWidth());
  EXPECT_EQ(1, m_cViewer.GetFrequencyType());

  m_cViewer.SetIntervalWidth(0.1 + 0.2);
  // A second, fresh element is used, so the values found in it can only come from the viewer.
  PlotView l_cOther;
  // One missing attribute is reported as an error but must not stop the bar and interval widths
  // from being written.
  l_cOther.Remove(wxT("HistogramFrequencyType"));
  m_cViewer.SaveViewToKorvelFormat(l_cOther.Get());
  EXPECT_EQ(wxT("500"), l_cOther.Value(wxT("BarWidth")));
  auto* l_pcStored = dynamic_cast<KR_DS_DoubleAttribute*>(l_cOther.Get()->GetAttribute(wxT("IntervalWidth")));
  ASSERT_NE(nullptr, l_pcStored);
  // Read as a number from the attribute, so that rounding in its text form cannot blur the
  // comparison.
  EXPECT_EQ(0.1 + 0.2, double(l_pcStored->GetValue()));
  EXPECT_TRUE(m_cViewer.IsError());
}
