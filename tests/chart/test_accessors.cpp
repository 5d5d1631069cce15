// What a plot and its renderers tell about themselves: the axes a dataset was added against
// and the areas of histogram bars.
#include <gtest/gtest.h>

#include "ChartTestSupport.h"

TEST(ChartAccessors, PlotNamesTheAxesOfEachDataset) {
  auto* first = new XYDynamicDataset;
  auto* second = new XYDynamicDataset;
  auto* left = new NumberAxis(AXIS_LEFT);
  auto* right = new NumberAxis(AXIS_RIGHT);
  auto* bottom = new NumberAxis(AXIS_BOTTOM);
  XYPlot plot;
  plot.AddObjects(first, left, bottom);
  plot.AddObjects(second, right, bottom);  // the bottom axis is shared
  EXPECT_EQ(left, plot.GetVerticalAxis(0));
  EXPECT_EQ(bottom, plot.GetHorizontalAxis(0));
  EXPECT_EQ(right, plot.GetVerticalAxis(1));
  EXPECT_EQ(bottom, plot.GetHorizontalAxis(1));
  EXPECT_EQ(nullptr, plot.GetVerticalAxis(2));
  EXPECT_EQ(nullptr, plot.GetHorizontalAxis(2));
}

TEST(ChartAccessors, HistogramRendererNamesOnlyItsOwnAreas) {
  XYHistoRenderer renderer(12, true);
  auto* area = new FillAreaDraw(*wxBLACK_PEN, *wxRED_BRUSH);
  renderer.SetBarArea(1, area);
  EXPECT_EQ(nullptr, renderer.GetBarArea(0));
  EXPECT_EQ(area, renderer.GetBarArea(1));
  renderer.SetBarArea(1, nullptr);
  EXPECT_EQ(nullptr, renderer.GetBarArea(1)) << "back to the default";

  XYLineRenderer lines(true, false, 4, wxPENSTYLE_DOT);
  EXPECT_TRUE(lines.GetDrawSymbols());
  EXPECT_FALSE(lines.GetDrawLines());
  EXPECT_EQ(4, lines.GetDefaultWidth());
  EXPECT_EQ(wxPENSTYLE_DOT, lines.GetDefaultPenStyle());
}
