// Axis ranges and labels: fixed bounds are kept exactly, data ranges are rounded outwards to
// round labels, and degenerate ranges still give a usable axis.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ChartTestSupport.h"
#include "LogCapture.h"

using namespace chart_test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A left axis with 11 labels over one series of the given y values (x counts 0, 1, 2, ...).
struct AxisOverData {
  // Declared before the axis, so it is destroyed after it: the axis holds a plain pointer to this
  // dataset.
  std::unique_ptr<XYDynamicDataset> dataset = std::make_unique<XYDynamicDataset>();
  std::unique_ptr<NumberAxis> axis = std::make_unique<NumberAxis>(AXIS_LEFT);

  // The default argument makes a new renderer for each call, as the dataset takes over the one it
  // is given. Empty ys still add a series, one without points.
  explicit AxisOverData(std::vector<double> ys, Renderer* renderer = new XYLineRenderer) {
    auto* serie = new XYDynamicSerie;
    for (size_t i = 0; i < ys.size(); ++i) serie->AddXY(double(i), ys[i]);
    dataset->AddSerie(serie);
    dataset->SetRenderer(renderer);
    axis->SetLabelCount(11);
    axis->AddDataset(dataset.get());
  }
};

std::vector<std::string> Labels(const Axis& axis) {
  std::vector<std::string> labels;
  for (double v : axis.GetLabelValues()) labels.push_back(axis.FormatLabel(v).ToStdString());
  return labels;
}

TEST(AxisBounds, FollowTheDataWithRoundLabels) {
  // The two limits bound the first and the last label; their difference also serves as the data's
  // span in the check on the range's width.
  struct Case {
    const char* name;
    std::vector<double> ys;
    double lowAtMost, highAtLeast;
  };
  // Equal values have no span of their own, so 3, 3, 3 must be widened by at least 1 on both
  // sides, to 2..4. NaN and the infinities must not stretch the range 1..5.
  const Case cases[] = {
      {"negative to positive", {3, -2, 7, 0}, -2, 7},
      {"time", {0, 12.5, 100}, 0, 100},
      {"small fractions", {0.013, 0.021, 0.017}, 0.013, 0.021},
      {"large", {1.5e6, 9.2e6}, 1.5e6, 9.2e6},
      {"one value", {3, 3, 3}, 2, 4},
      {"holes ignored", {1, kNaN, 5, kInf, -kInf}, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AxisOverData a(c.ys);
    a.axis->UpdateBounds();
    const std::vector<double> values = a.axis->GetLabelValues();
    ASSERT_EQ(11u, values.size());
    EXPECT_LE(values.front(), c.lowAtMost);
    EXPECT_GE(values.back(), c.highAtLeast);
    // Exact equality on purpose: the range has to end on its outer labels, not near them.
    EXPECT_EQ(a.axis->GetMinValue(), values.front());
    EXPECT_EQ(a.axis->GetMaxValue(), values.back());
    // Evenly spaced, and the range is not blown up: the data fill over a third of it.
    const double step = values[1] - values[0];
    for (size_t i = 1; i < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], step, step * 1e-9);
    // For -2..7 the span is 9, so the labels must cover less than 27.
    EXPECT_GT(c.highAtLeast - c.lowAtMost, (values.back() - values.front()) / 3);
    // Labels print as short round numbers.
    for (const std::string& label : Labels(*a.axis)) {
      EXPECT_LE(label.size(), 7u) << label;
      // Finds exponents from e-10 to e-19, such as a rounding residue of 5.55e-17 printed where 0
      // belongs.
      EXPECT_EQ(std::string::npos, label.find("e-1")) << label;
    }
  }
}

// Eleven labels make ten steps, so the span of 9 gets a step of 1 and the top runs on to 8, past
// the data.
TEST(AxisBounds, NegativeToPositiveGivesUnitLabels) {
  AxisOverData a({-2, 7});
  a.axis->UpdateBounds();
  EXPECT_EQ((std::vector<std::string>{"-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8"}),
            Labels(*a.axis));
}

TEST(AxisBounds, FixedBoundsAreKeptExactly) {
  struct Case {
    double min, max, expectMin, expectMax;
  };
  // Bounds in the wrong order are swapped, 5..1 becoming 1..5, and equal bounds are moved apart by
  // 1 each way, 3..3 becoming 2..4.
  for (const Case& c : {Case{0, 10, 0, 10}, Case{10, 20, 10, 20}, Case{0.5, 0.75, 0.5, 0.75},
                        Case{5, 1, 1, 5}, Case{3, 3, 2, 4}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    // The data reach far beyond all the fixed bounds, so any influence of theirs on the range
    // would show.
    AxisOverData a({-100, 100});
    a.axis->SetFixedBounds(c.min, c.max);
    a.axis->UpdateBounds();
    EXPECT_EQ(c.expectMin, a.axis->GetMinValue());
    EXPECT_EQ(c.expectMax, a.axis->GetMaxValue());
    const std::vector<double> values = a.axis->GetLabelValues();
    ASSERT_EQ(11u, values.size());
    EXPECT_EQ(c.expectMin, values.front());
    EXPECT_EQ(c.expectMax, values.back());
  }
  // A step of 0.1 has no exact binary form: 3 * 0.1 gives 0.30000000000000004, which has to print
  // as 0.3.
  AxisOverData a({});
  a.axis->SetFixedBounds(0, 1);
  a.axis->UpdateBounds();
  EXPECT_EQ((std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                      "0.9", "1"}),
            Labels(*a.axis));
}

TEST(AxisBounds, NotANumberAsFixedBoundIsRefused) {
  korvel_test::LogCapture log;
  AxisOverData a({1, 2});
  // One NaN voids the pair: the valid 4 is not kept either, and the range comes from the data 1
  // and 2 again.
  a.axis->SetFixedBounds(kNaN, 4);
  EXPECT_FALSE(a.axis->HasFixedBounds());
  EXPECT_TRUE(log.Contains("not numbers"));
  a.axis->UpdateBounds();
  // Minus infinity would pass the comparison with 1, so finiteness is checked separately.
  EXPECT_TRUE(std::isfinite(a.axis->GetMinValue()));
  EXPECT_LE(a.axis->GetMinValue(), 1);
  EXPECT_GE(a.axis->GetMaxValue(), 2);
}

TEST(AxisBounds, NoDataGivesZeroToOne) {
  AxisOverData a({});
  a.axis->UpdateBounds();
  EXPECT_EQ(0.0, a.axis->GetMinValue());
  EXPECT_EQ(1.0, a.axis->GetMaxValue());
  // This axis has no dataset at all, while the one above has a dataset with an empty series; both
  // fall back to 0..1.
  NumberAxis lonely(AXIS_BOTTOM);
  lonely.UpdateBounds();
  EXPECT_EQ(0.0, lonely.GetMinValue());
  EXPECT_EQ(1.0, lonely.GetMaxValue());
}

TEST(AxisBounds, HistogramCountsReachZeroAndBinsGetRoomAtTheEnds) {
  // The smallest count is 1, so a minimum of exactly 0 comes from the histogram renderer, not from
  // the data.
  AxisOverData counts({4, 1, 4}, new XYHistoRenderer(20, true));
  counts.axis->UpdateBounds();
  EXPECT_EQ(0.0, counts.axis->GetMinValue());
  EXPECT_GE(counts.axis->GetMaxValue(), 4.0);

  // The bins lie at x 0, 1, 2: the bottom axis reaches beyond both so the end bars show whole.
  NumberAxis bottom(AXIS_BOTTOM);
  bottom.AddDataset(counts.dataset.get());
  bottom.UpdateBounds();
  EXPECT_LT(bottom.GetMinValue(), 0.0);
  EXPECT_GT(bottom.GetMaxValue(), 2.0);

  // Lines get neither.
  AxisOverData lines({4, 1, 4});
  lines.axis->UpdateBounds();
  // Rounding outwards may put the minimum at 0 or leave it at 1, so the whole stretch between them
  // passes.
  EXPECT_GE(lines.axis->GetMinValue(), 0.0);
  EXPECT_LE(lines.axis->GetMinValue(), 1.0);
}

TEST(AxisBounds, LabelCountIsKept) {
  // 0 and 1 are the edge cases: they leave no two labels to take a step from, yet the count must
  // come back as asked.
  for (size_t n : {0u, 1u, 2u, 5u, 11u}) {
    SCOPED_TRACE(n);
    NumberAxis axis(AXIS_BOTTOM);
    axis.SetLabelCount(n);
    axis.SetFixedBounds(0, 10);
    axis.UpdateBounds();
    EXPECT_EQ(n, axis.GetLabelValues().size());
  }
  NumberAxis axis(AXIS_BOTTOM);
  // The count is capped when set; 2 to the power of 40 labels stored as doubles would take 8 TiB.
  axis.SetLabelCount(size_t(1) << 40);
  EXPECT_EQ(Axis::kMaxLabels, axis.GetLabelCount());
}

}  // namespace
