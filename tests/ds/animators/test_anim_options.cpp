// The animation's two options: refresh and duration are read, checked against each other and
// stored together, or the old pair stays with the error text set.
#include <gtest/gtest.h>

#include "kr_ds/animators/KR_DS_Animation.h"

namespace {

// Every row starts from a fresh animation holding 50 and 2000, so a refused row expects exactly
// that pair back and an accepted row expects the numbers entered.
TEST(AnimOptions, RefreshAndDurationAreCheckedAndStoredTogether) {
  struct Case {
    const char* name;
    const char* refresh;
    const char* duration;
    const char* error;  // empty when accepted
    unsigned storedRefresh;
    unsigned storedDuration;
  };
  const char* const l_pchRefresh = "Please enter a positive, non-zero value for Refresh";
  const char* const l_pchDuration = "Please enter a positive, non-zero value for Duration";
  const char* const l_pchRatio = "Duration has to be at least 4 * Refresh";
  // The ratio's edge is 4 * 100 = 400, so 399 is refused. 4294967296 is 2^32, one past a 32-bit
  // unsigned. 4 * 1073741824 is also 2^32 and would wrap to 0, letting a duration of 4 pass. The
  // large pair meets the ratio exactly and still fits, though it exceeds a signed 32-bit integer.
  const Case l_cCases[] = {
      {"400 at 100 is exactly four", "100", "400", "", 100, 400},
      {"399 at 100 is short", "100", "399", l_pchRatio, 50, 2000},
      {"refresh 0", "0", "2000", l_pchRefresh, 50, 2000},
      {"refresh -1", "-1", "2000", l_pchRefresh, 50, 2000},
      {"refresh x", "x", "2000", l_pchRefresh, 50, 2000},
      {"refresh empty", "", "2000", l_pchRefresh, 50, 2000},
      {"refresh 1.5", "1.5", "2000", l_pchRefresh, 50, 2000},
      {"refresh past the timer's range", "4294967296", "4294967295", l_pchRefresh, 50, 2000},
      {"good refresh, duration 0", "20", "0", l_pchDuration, 50, 2000},
      {"good refresh, duration x", "20", "x", l_pchDuration, 50, 2000},
      {"four refreshes would wrap in 32 bits", "1073741824", "4", l_pchRatio, 50, 2000},
      {"large pair", "1000000000", "4000000000", "", 1000000000, 4000000000u},
  };
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    KR_DS_Animation l_cAnimation(50, 2000);
    // 2000 / 50 gives 40 steps; a mismatch here ends the whole test, not just this row.
    ASSERT_EQ(40u, l_cAnimation.GetSteps());
    *l_cAnimation.GetRefreshText() = wxString::FromUTF8(l_rcCase.refresh);
    *l_cAnimation.GetDurationText() = wxString::FromUTF8(l_rcCase.duration);
    const bool l_bAccepted = *l_rcCase.error == '\0';
    EXPECT_EQ(l_bAccepted, l_cAnimation.OnDialogOk());
    if (!l_bAccepted) {
      EXPECT_EQ(wxString::FromUTF8(l_rcCase.error), l_cAnimation.GetLastError());
    }
    EXPECT_EQ(l_rcCase.storedRefresh, l_cAnimation.GetRefresh());
    EXPECT_EQ(l_rcCase.storedDuration, l_cAnimation.GetDuration());
    // The step count must follow the stored pair: 4 for 100 and 400, still 40 after a refusal.
    EXPECT_EQ(l_rcCase.storedDuration / l_rcCase.storedRefresh, l_cAnimation.GetSteps());
  }
}

}  // namespace
