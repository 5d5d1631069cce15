// The dot grid of the net diagram.
#include <gtest/gtest.h>

#include <set>

#include "kr_gui/mdi/KR_MDI_Diagram.h"

TEST(DiagramGrid, PointsCoverTheVirtualSizeInStepsOfTheSpacing) {
  struct Case {
    int w, h, ox, oy;
    double spacing;
    size_t count;
  };
  // The count is columns times rows, each rounded up: 100 x 50 gives 10 * 5, and 95 x 45 also
  // gives 10 * 5. A spacing of 0.5 yields no points at all.
  const Case l_aCases[] = {
      {100, 50, 0, 0, 10.0, 50},  // (0..90) x (0..40)
      {100, 50, 0, 0, 0.0, 0},    // a spacing of 0 from the options file: no grid
      {100, 50, 0, 0, 0.5, 0},
      {100, 50, -20, -10, 10.0, 50},
      {95, 45, 0, 0, 10.0, 50},
      {0, 0, 0, 0, 10.0, 0},
  };
  for (const Case& l_c : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_c.w << "x" << l_c.h << " origin " << l_c.ox << ","
                                    << l_c.oy << " spacing " << l_c.spacing);
    auto l_vPoints = KR_MDI_Diagram::GridPoints(l_c.w, l_c.h, l_c.ox, l_c.oy, l_c.spacing);
    EXPECT_EQ(l_vPoints.size(), l_c.count);
    if (l_vPoints.empty()) continue;
    // The grid starts at the negated origin: for -20, -10 the first point is (20, 10) and x stays
    // below 120.
    EXPECT_EQ(l_vPoints.front(), wxPoint(-l_c.ox, -l_c.oy));
    std::set<std::pair<int, int>> l_setSeen;
    for (const wxPoint& l_cPoint : l_vPoints) {
      // Each case that yields points has a spacing of 10.
      EXPECT_EQ((l_cPoint.x + l_c.ox) % 10, 0);
      EXPECT_LT(l_cPoint.x, l_c.w - l_c.ox);
      EXPECT_LT(l_cPoint.y, l_c.h - l_c.oy);
      l_setSeen.insert({l_cPoint.x, l_cPoint.y});
    }
    EXPECT_EQ(l_setSeen.size(), l_vPoints.size());
  }
}
