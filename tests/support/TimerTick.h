// A timer event as a running timer sends it, for tests that step a timer-driven game by hand.
#pragma once
#include <wx/timer.h>

namespace korvel_test {

inline wxTimerEvent TimerTick() {
  static wxTimer s_cTimer;
  return wxTimerEvent(s_cTimer);
}

}  // namespace korvel_test
