// Wall-clock timing of long computations on the steady clock.
#pragma once
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace zelkmc {
namespace aux {

// Writes a duration as minutes "m", seconds in a blank-filled field of 2, "." and milliseconds
// in a zero-filled field of 3, then "sec" (75.5 s: "1m15.500sec"); leaves the fill at '0'.
void writeElapsed(std::ostream& p_os, std::chrono::nanoseconds p_elapsed);

// Measures elapsed time from construction or the last reset().
class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void reset();
  double elapsedSeconds() const;
  std::chrono::nanoseconds elapsed() const;
  void output(std::ostream& p_os) const;

 private:
  struct Impl_;
  std::unique_ptr<Impl_> m_impl;
};
std::ostream& operator<<(std::ostream& p_os, const Timer& p_timer);

// Writes a start text at once, and on destruction a text, the elapsed time and a closing text.
class AutoTimer {
 public:
  AutoTimer(std::ostream& p_os, const std::string& p_start, const std::string& p_before,
            const std::string& p_after);
  ~AutoTimer();
  AutoTimer(const AutoTimer&) = delete;
  AutoTimer& operator=(const AutoTimer&) = delete;

 private:
  Timer m_timer;
  std::ostream& m_os;
  std::string m_start;
  std::string m_before;
  std::string m_after;
};

// A one-line console percentage display ("\rprogress: N%, elapsed time: ...") advanced by ++.
class ProgressTimer {
 public:
  // A total of 0 counts as 1. Writes "\rprogress: 0%" at once.
  ProgressTimer(std::ostream& p_os, unsigned long p_nTotal);
  ProgressTimer(const ProgressTimer&) = delete;
  ProgressTimer& operator=(const ProgressTimer&) = delete;
  // Counts one step and returns the new count.
  unsigned long operator++();

 private:
  Timer m_timer;
  std::ostream& m_os;
  uint64_t m_nTotal;
  uint64_t m_nCount = 0;
  uint64_t m_nNextPercent = 0;
  uint64_t m_nNextUpdate = 0;
};

// A short text for a duration: "2d " from a day on, else "1h 2min 5s " (hours and minutes only
// when they are reached); every text ends in a blank.
std::string seconds2String(double p_seconds);

}  // namespace aux
}  // namespace zelkmc
