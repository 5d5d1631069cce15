/*
 * Polls a caller's condition on the steady clock, until it holds or for as long as it must keep
 * holding. Between polls both loops run one replaceable round shared by the whole program. A
 * failed wait records a non-fatal failure and returns false, so the calling test runs on unless it
 * acts on the result.
 */
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace korvel_test {

namespace {

std::function<void()>& Round() {
  static std::function<void()> s_fRound;
  return s_fRound;
}

}  // namespace

void SetWaitRound(std::function<void()> p_fRound) { Round() = std::move(p_fRound); }

void WaitRound() {
  if (Round())
    Round()();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool WaitUntil(const std::function<bool()>& p_fCondition, std::chrono::milliseconds p_nBound,
               const std::string& p_sWhat) {
  return WaitUntil(p_fCondition, p_nBound, [&p_sWhat] { return p_sWhat; });
}

bool WaitUntil(const std::function<bool()>& p_fCondition, std::chrono::milliseconds p_nBound,
               const std::function<std::string()>& p_fWhat) {
  const auto l_cEnd = std::chrono::steady_clock::now() + p_nBound;
  for (;;) {
    if (p_fCondition()) return true;
    // Checked after the condition, so even a zero bound gets one poll, and a condition met during
    // the last round still counts.
    if (std::chrono::steady_clock::now() > l_cEnd) break;
    WaitRound();
  }
  ADD_FAILURE() << "waited " << std::chrono::duration<double>(p_nBound).count() << " s for " << p_fWhat()
                << " in vain";
  return false;
}

bool HoldsThroughout(const std::function<bool()>& p_fCondition, std::chrono::milliseconds p_nSpan, int p_nPolls,
                     const std::string& p_sWhat) {
  const auto l_cEnd = std::chrono::steady_clock::now() + p_nSpan;
  for (int l_nPoll = 0;; ++l_nPoll) {
    if (!p_fCondition()) {
      ADD_FAILURE() << "after " << l_nPoll << " polls, no longer " << p_sWhat;
      return false;
    }
    // With p_nPolls 3, the poll numbered 2 is the first that can succeed, and only if the span is
    // over too.
    if (l_nPoll + 1 >= p_nPolls && std::chrono::steady_clock::now() > l_cEnd) return true;
    WaitRound();
  }
}

}  // namespace korvel_test
