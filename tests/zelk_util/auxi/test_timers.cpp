/*
 * Pins the exact text that the timers and the progress display write to a stream, and the short
 * text form of a number of seconds. Fixed durations go through elapsedText and are compared as
 * they are. Output with a real running time goes through maskTimes first, which turns each time
 * into T. The progress display writes while it is stepped, so the stream is checked between steps.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "zelk/auxi/Timer.h"

using namespace zelkmc;

namespace {
std::string elapsedText(std::chrono::nanoseconds p_ns) {
  std::ostringstream l_os;
  aux::writeElapsed(l_os, p_ns);
  return l_os.str();
}

// The elapsed times in a display depend on the machine; the rest of the bytes must not.
std::string maskTimes(const std::string& p_s) {
  static const std::regex s_time("[0-9]+m[ 0-9][0-9]\\.[0-9]{3}sec");
  return std::regex_replace(p_s, s_time, "T");
}
}  // namespace

TEST(Timers, ElapsedTimeForm) {
  using std::chrono::nanoseconds;
  // Milliseconds are cut off, not rounded: 59999900000 ns is 59.9999 s and stays 0m59.999sec.
  // Minutes do not roll over into hours, so 3723.004 s gives 62m.
  const std::pair<int64_t, const char*> l_cases[] = {
      {5012300000LL, "0m 5.012sec"},   {75500000000LL, "1m15.500sec"}, {59999900000LL, "0m59.999sec"},
      {60000000000LL, "1m 0.000sec"},  {0, "0m 0.000sec"},            {3723004000000LL, "62m 3.004sec"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.second);
    EXPECT_EQ(elapsedText(nanoseconds(l_case.first)), l_case.second);
  }
  // The call leaves the stream's fill character at '0', so later padded output on the same stream
  // is filled with zeros too.
  std::ostringstream l_os;
  aux::writeElapsed(l_os, nanoseconds(0));
  EXPECT_EQ(l_os.fill(), '0');
}

TEST(Timers, TimerAndAutoTimerWriteTheirTexts) {
  aux::Timer l_timer;
  EXPECT_GE(l_timer.elapsedSeconds(), 0.0);
  std::ostringstream l_one;
  l_one << l_timer;
  EXPECT_EQ(maskTimes(l_one.str()), "T");
  std::ostringstream l_os;
  {
    // The start text is written on construction and the rest by the destructor, so the full text
    // can be checked only after the inner scope ends.
    aux::AutoTimer l_auto(l_os, "start;", "took ", "!");
    EXPECT_EQ(l_os.str(), "start;");
  }
  EXPECT_EQ(maskTimes(l_os.str()), "start;took T!");
}

TEST(Timers, ProgressDisplayBytes) {
  auto l_percentages = [](int p_from, int p_to) {
    std::string l_s;
    for (int i = p_from; i <= p_to; ++i) l_s += "\rprogress: " + std::to_string(i) + "%, elapsed time: T" + '\0';
    return l_s;
  };
  const std::string l_start = std::string("\rprogress: 0%") + '\0';
  const std::string l_done = "\rprogress: 100%, elapsed time: T\n";
  {
    std::ostringstream l_os;
    aux::ProgressTimer l_progress(l_os, 3);
    EXPECT_EQ(l_os.str(), l_start);
    EXPECT_EQ(++l_progress, 1u);
    // One step of three reaches 33 percent and writes the percentages below it, 0 to 32; the
    // second step continues at 33.
    EXPECT_EQ(maskTimes(l_os.str()), l_start + l_percentages(0, 32));
    ++l_progress;
    EXPECT_EQ(maskTimes(l_os.str()), l_start + l_percentages(0, 32) + l_percentages(33, 65));
    EXPECT_EQ(++l_progress, 3u);
    EXPECT_EQ(maskTimes(l_os.str()), l_start + l_percentages(0, 32) + l_percentages(33, 65) + l_percentages(66, 99) + l_done);
  }
  {
    std::ostringstream l_os;
    aux::ProgressTimer l_progress(l_os, 0);
    ++l_progress;
    EXPECT_EQ(maskTimes(l_os.str()), l_start + l_percentages(0, 99) + l_done);
  }
  {
    // Many steps: each percentage appears once, in order, and steps in between write nothing.
    // The last step reaches 100 itself, so 100% shows in the running form before the final line.
    std::ostringstream l_os;
    aux::ProgressTimer l_progress(l_os, 1000);
    for (int i = 0; i < 1000; ++i) ++l_progress;
    EXPECT_EQ(maskTimes(l_os.str()), l_start + l_percentages(0, 100) + l_done);
  }
}

TEST(Timers, SecondsToText) {
  // From one day on only the days are written: 90061 s is 1d 1h 1min 1s but gives "1d ". Below
  // that, zero hours and minutes are left out while seconds stay, as in "1h 0s ". Fractions are
  // cut and negative input gives "0s ".
  const std::pair<double, const char*> l_cases[] = {
      {0, "0s "},          {59.9, "59s "},    {3725, "1h 2min 5s "}, {7200, "2h 0s "},    {90061, "1d "},
      {3600, "1h 0s "},    {86399, "23h 59min 59s "}, {172800.5, "2d "},  {60, "1min 0s "}, {-5, "0s "},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.second);
    EXPECT_EQ(aux::seconds2String(l_case.first), l_case.second);
  }
}
