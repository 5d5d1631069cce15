#include "zelk/auxi/Interrupt.h"

#include <csignal>
#include <unistd.h>

std::atomic<bool> PROG_WAS_INTERRUPTED{false};
int32_t TIME_TO_RUN = 0;

namespace {
// Starts at program load, so a limit set only through TIME_TO_RUN counts from program start.
std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
}  // namespace

void sigh(int) {
  // Only async-signal-safe calls here: a plain write of a fixed text and a lock-free store.
  static const char l_text[] = "\n\nAborting computation (this can take some time)\n\n";
  ssize_t l_nIgnored = ::write(2, l_text, sizeof(l_text) - 1);
  (void)l_nIgnored;
  PROG_WAS_INTERRUPTED.store(true);
}

void registerCtrlCHandler() { std::signal(SIGINT, sigh); }

void setTimeout(int p_nSeconds) {
  startTime = std::chrono::steady_clock::now();
  TIME_TO_RUN = p_nSeconds;
}

bool timeLimitPassed(int32_t p_nLimit, std::chrono::nanoseconds p_elapsed) {
  int64_t l_nSeconds = int64_t(p_elapsed.count() / 1000000000);
  return int64_t(p_nLimit) < l_nSeconds;
}

bool timeout() { return timeLimitPassed(TIME_TO_RUN, std::chrono::steady_clock::now() - startTime); }

void checkInterruption(const zelkmc::exc::Exc::FileLine& p_where) {
  if (PROG_WAS_INTERRUPTED.load()) throw zelkmc::exc::InterruptExc(p_where, "caught CTRL-C");
  if (TIME_TO_RUN != 0 && timeout()) throw zelkmc::exc::TimeoutExc(p_where, TIME_TO_RUN);
}
