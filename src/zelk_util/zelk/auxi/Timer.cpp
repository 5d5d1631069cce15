/*
 * Measures wall-clock spans on a steady clock and renders them as text. A Timer keeps one start
 * point, and its readings are the distance from that point to now. AutoTimer and ProgressTimer
 * each own a Timer and print it to a stream they only refer to, so that stream must outlive them.
 * Timer output goes through writeElapsed, while seconds2String is a separate, coarser format.
 */
#include "zelk/auxi/Timer.h"

#include <iomanip>
#include <ostream>

namespace zelkmc {
namespace aux {

// Each unit is cut off, not rounded, so the fields cannot carry into each other: 59.9996 s gives 0
// minutes, 59 seconds and 59999 - 59000 = 999 ms, written "0m59.999sec".
void writeElapsed(std::ostream& p_os, std::chrono::nanoseconds p_elapsed) {
  int64_t l_nNs = p_elapsed.count();
  int64_t l_nMinutes = l_nNs / 60000000000LL;
  int64_t l_nSeconds = l_nNs / 1000000000LL - 60 * l_nMinutes;
  int64_t l_nMillis = l_nNs / 1000000LL - 1000 * (l_nNs / 1000000000LL);
  p_os << l_nMinutes << "m" << std::setfill(' ') << std::setw(2) << l_nSeconds << "."
       << std::setfill('0') << std::setw(3) << l_nMillis << "sec";
}

struct Timer::Impl_ {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Timer::Timer() : m_impl(new Impl_) {}
// Defaulted here, where Impl_ is complete, because the unique_ptr needs the full type to delete
// it.
Timer::~Timer() = default;

void Timer::reset() { m_impl->start = std::chrono::steady_clock::now(); }

std::chrono::nanoseconds Timer::elapsed() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              m_impl->start);
}

double Timer::elapsedSeconds() const { return double(elapsed().count()) / 1e9; }

void Timer::output(std::ostream& p_os) const { writeElapsed(p_os, elapsed()); }

std::ostream& operator<<(std::ostream& p_os, const Timer& p_timer) {
  p_timer.output(p_os);
  return p_os;
}

// The timer member is declared first and so starts before the start text is written; the time of
// that write is part of the span.
AutoTimer::AutoTimer(std::ostream& p_os, const std::string& p_start, const std::string& p_before,
                     const std::string& p_after)
    : m_os(p_os), m_start(p_start), m_before(p_before), m_after(p_after) {
  m_os << m_start;
}

AutoTimer::~AutoTimer() {
  // A stream that throws on the way out must not end the process; the stream that failed is the
  // one a word about it would go to, so the line is dropped.
  try {
    m_os << m_before << m_timer << m_after;
  } catch (...) {
  }
}

// The total is a divisor in operator++, so it must not be 0. The line has no newline, hence the
// explicit flush.
ProgressTimer::ProgressTimer(std::ostream& p_os, unsigned long p_nTotal)
    : m_os(p_os), m_nTotal(p_nTotal == 0 ? 1 : p_nTotal) {
  m_os << "\rprogress: 0%" << '\0';
  m_os.flush();
}

// Writes only when the count reaches the next threshold, so a long loop pays mostly for a
// comparison. With a total of 200 the first step writes 0% and sets the threshold to 2, the second
// writes 1% and sets it to 4.
unsigned long ProgressTimer::operator++() {
  ++m_nCount;
  if (m_nCount < m_nNextUpdate) return m_nCount;
  uint64_t l_nTarget = uint64_t(double(m_nCount) / double(m_nTotal) * 100.0);
  // With few steps one call passes several percents and writes them one after another: for a total
  // of 3 the first step has target 33 and writes 0% to 32%.
  do {
    m_os << "\rprogress: " << m_nNextPercent << "%, elapsed time: " << m_timer << '\0';
    m_os.flush();
    ++m_nNextPercent;
  } while (m_nNextPercent < l_nTarget);
  m_nNextUpdate = uint64_t(double(m_nTotal) * (double(m_nNextPercent) / 100.0));
  if (m_nCount == m_nTotal) m_os << "\rprogress: 100%, elapsed time: " << m_timer << "\n";
  return m_nCount;
}

std::string seconds2String(double p_seconds) {
  // Negative and non-numeric durations count as 0, huge ones are capped, rather than wrapping.
  uint64_t l_n = 0;
  // 1e19 still fits in 64 unsigned bits; converting a larger double would be undefined. NaN fails
  // both comparisons and leaves 0.
  if (p_seconds >= 1e19) l_n = uint64_t(1e19);
  else if (p_seconds >= 1.0) l_n = uint64_t(p_seconds);
  // From a day on the remainder is dropped: 90000 s gives "1d ".
  if (l_n >= 86400) return std::to_string(l_n / 86400) + "d ";
  std::string l_s;
  if (l_n >= 3600) l_s += std::to_string(l_n / 3600) + "h ";
  uint64_t l_nRest = l_n % 3600;
  if (l_nRest >= 60) l_s += std::to_string(l_nRest / 60) + "min ";
  l_s += std::to_string(l_nRest % 60) + "s ";
  return l_s;
}

}  // namespace aux
}  // namespace zelkmc
