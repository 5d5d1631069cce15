// Histogram bars: heights in proportion to the values, the bar width in pixels, series side by
// side, bars standing on 0 or on the axis minimum.
#include <gtest/gtest.h>

#include "ChartTestSupport.h"

using namespace chart_test;

namespace {

constexpr int kBarWidth = 20;

struct Histogram {
  std::unique_ptr<Chart> chart;
  XYPlot* plot;
  NumberAxis* bottom;
  NumberAxis* left;
  XYHistoRenderer* renderer;
};

// The bins of values 1, 2, 2, 3, 5, 9, 10, 10, 10 as the histogram viewer makes them, in red,
// and optionally more series after it.
Histogram MakeHistogram(std::vector<XYDynamicSerie*> more = {}) {
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(MakeSerie("bins", {{4, 4}, {7, 1}, {10, 4}}));
  for (XYDynamicSerie* serie : more) dataset->AddSerie(serie);
  auto* renderer = new XYHistoRenderer(kBarWidth, true);
  renderer->SetBarArea(0, new FillAreaDraw(*wxBLACK_PEN, *wxRED_BRUSH));
  dataset->SetRenderer(renderer);
  auto* bottom = new NumberAxis(AXIS_BOTTOM);
  bottom->SetLabelCount(11);
  auto* left = new NumberAxis(AXIS_LEFT);
  left->SetLabelCount(11);
  auto* plot = new XYPlot;
  plot->AddObjects(dataset, left, bottom);
  return Histogram{std::make_unique<Chart>(plot, "Histogram"), plot, bottom, left, renderer};
}

wxPoint Map(const Histogram& h, double x, double y) {
  return MapPoint(h.plot->GetDataArea(), h.bottom->GetMinValue(), h.bottom->GetMaxValue(),
                  h.left->GetMinValue(), h.left->GetMaxValue(), x, y);
}

// Height of the coloured run in column x, counted upwards from just above the data area's
// bottom edge.
template <class Test>
int RunUp(const wxImage& image, int x, int fromY, Test test) {
  int y = fromY;
  while (y > 0 && !test(Pixel(image, x, y))) --y;  // past the bar's lower border
  int n = 0;
  while (y > 0 && test(Pixel(image, x, y))) --y, ++n;
  return n;
}

TEST(HistogramBars, HeightsFollowTheCounts) {
  Histogram h = MakeHistogram();
  const wxImage image = Render(*h.chart, 500, 400);
  const wxRect area = h.plot->GetDataArea();
  EXPECT_EQ(0.0, h.left->GetMinValue()) << "the count axis reaches 0";

  const double unit = Map(h, 0, 0).y - Map(h, 0, 1).y;  // pixels per count
  ASSERT_GT(unit, 20);
  const int bottom = area.GetBottom() - 2;
  int heights[3];
  const double xs[3] = {4, 7, 10};
  for (int i = 0; i < 3; ++i) heights[i] = RunUp(image, Map(h, xs[i], 0).x, bottom, IsRed);
  EXPECT_NEAR(heights[0], 4 * unit, 3);
  EXPECT_NEAR(heights[1], unit, 3);
  EXPECT_NEAR(heights[2], 4 * unit, 3);
  EXPECT_NEAR(heights[0], heights[2], 1);
}

TEST(HistogramBars, BarIsAsWideAsAskedAndSeriesStandSideBySide) {
  {
    Histogram h = MakeHistogram();
    const wxImage image = Render(*h.chart, 500, 400);
    const wxPoint centre = Map(h, 7, 0.5);
    int left = centre.x, right = centre.x;
    while (!IsWhite(Pixel(image, left - 1, centre.y))) --left;
    while (!IsWhite(Pixel(image, right + 1, centre.y))) ++right;
    EXPECT_EQ(kBarWidth, right - left + 1);
    EXPECT_NEAR(centre.x, (left + right) / 2.0, 1.0) << "the bar is centred on its x";
  }
  // A second, green series: its bars stand right of the red ones, not over them.
  Histogram h = MakeHistogram({MakeSerie("second", {{4, 2}, {7, 3}, {10, 1}})});
  h.renderer->SetBarArea(1, new FillAreaDraw(*wxBLACK_PEN, *wxGREEN_BRUSH));
  const wxImage image = Render(*h.chart, 500, 400);
  for (double x : {4.0, 7.0, 10.0}) {
    SCOPED_TRACE(x);
    const wxPoint p = Map(h, x, 0.5);
    EXPECT_TRUE(IsRed(Pixel(image, p.x - kBarWidth / 2, p.y))) << Pixel(image, p.x - kBarWidth / 2, p.y);
    EXPECT_TRUE(IsGreen(Pixel(image, p.x + kBarWidth / 2, p.y))) << Pixel(image, p.x + kBarWidth / 2, p.y);
  }
  // At 7 the green bar (3) is higher than the red one (1).
  const wxPoint seven = Map(h, 7, 2);
  EXPECT_TRUE(IsGreen(Pixel(image, seven.x + kBarWidth / 2, seven.y)));
  EXPECT_TRUE(IsWhite(Pixel(image, seven.x - kBarWidth / 2, seven.y)));
}

TEST(HistogramBars, BarsStandOnTheAxisMinimumWhenItIsAboveZero) {
  Histogram h = MakeHistogram();
  h.left->SetFixedBounds(2, 5);
  const wxImage image = Render(*h.chart, 500, 400);
  const wxRect area = h.plot->GetDataArea();
  // The bar of 4 rises from the bottom edge to 4; the bar of 1 lies below the range.
  const int x4 = Map(h, 4, 0).x;
  EXPECT_NEAR(RunUp(image, x4, area.GetBottom() - 2, IsRed), area.GetBottom() - Map(h, 4, 4).y, 3);
  EXPECT_TRUE(IsRed(Pixel(image, x4, area.GetBottom() - 3)));
  const int x1 = Map(h, 7, 0).x;
  for (int y = area.y; y < area.GetBottom(); y += 5) EXPECT_FALSE(IsRed(Pixel(image, x1, y))) << y;
}

TEST(HistogramBars, HorizontalBarsRunAlongX) {
  // Lying bars: centred on y, from 0 on the bottom axis to x.
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(MakeSerie("lying", {{3, 2}, {8, 6}}));
  auto* renderer = new XYHistoRenderer(kBarWidth, false);
  renderer->SetBarArea(0, new FillAreaDraw(*wxBLACK_PEN, *wxBLUE_BRUSH));
  dataset->SetRenderer(renderer);
  auto* bottom = new NumberAxis(AXIS_BOTTOM);
  auto* left = new NumberAxis(AXIS_LEFT);
  auto* plot = new XYPlot;
  plot->AddObjects(dataset, left, bottom);
  Chart chart(plot);
  const wxImage image = Render(chart, 500, 400);
  EXPECT_EQ(0.0, bottom->GetMinValue());
  EXPECT_LT(left->GetMinValue(), 2.0);
  const wxRect area = plot->GetDataArea();
  auto at = [&](double x, double y) {
    return MapPoint(area, bottom->GetMinValue(), bottom->GetMaxValue(), left->GetMinValue(),
                    left->GetMaxValue(), x, y);
  };
  EXPECT_TRUE(IsBlue(Pixel(image, at(2.5, 2))));
  EXPECT_TRUE(IsBlue(Pixel(image, at(0.5, 6))));
  EXPECT_TRUE(IsBlue(Pixel(image, at(7.5, 6))));
  EXPECT_TRUE(IsWhite(Pixel(image, at(4, 2))));
  EXPECT_TRUE(IsWhite(Pixel(image, at(5, 4))));
}

TEST(HistogramBars, SeriesWithoutAnAreaGetAColourOfTheirOwn) {
  // Nine series; the last has no area of its own and still shows, not white.
  std::vector<XYDynamicSerie*> more;
  for (int k = 1; k < 9; ++k) more.push_back(MakeSerie(wxString::Format("s%d", k), {{5, 3}}));
  Histogram h = MakeHistogram(more);
  const wxImage image = Render(*h.chart, 700, 400);
  // Nine series of 20 px around x = 5: the ninth sits 4 bar widths right of the centre.
  const wxPoint p = Map(h, 5, 1.5);
  const Rgb ninth = Pixel(image, p.x + 4 * kBarWidth, p.y);
  EXPECT_FALSE(IsWhite(ninth)) << ninth;
  EXPECT_FALSE(IsDark(ninth)) << ninth;
}

}  // namespace
