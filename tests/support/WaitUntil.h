// Waiting for what a test needs (a window mapped, a size settled, a server's answer, a file
// written) rather than for a number of rounds or a span of time, which a machine busy with other
// builds outlasts: the condition is polled, with a round of the program's event handling between
// polls, until it holds or a generous bound has passed.
#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace korvel_test {

// Long enough for a machine loaded several times over; what holds at all holds far sooner.
constexpr std::chrono::milliseconds WAIT_BOUND{std::chrono::seconds(60)};

// What a round between two polls does. A test main whose program handles events sets it to a
// round of its event handling; without one, a round sleeps a few milliseconds.
void SetWaitRound(std::function<void()> p_fRound);
void WaitRound();

// Polls the condition, a round between polls, until it holds: true. False once the bound has
// passed, with a failure of the running test that names what it waited for.
bool WaitUntil(const std::function<bool()>& p_fCondition, std::chrono::milliseconds p_nBound,
               const std::string& p_sWhat);
// The same, the failure's words told by p_fWhat once the bound has passed (what is still missing).
bool WaitUntil(const std::function<bool()>& p_fCondition, std::chrono::milliseconds p_nBound,
               const std::function<std::string()>& p_fWhat);

// Polls the condition, a round between polls, for at least the span and at least p_nPolls polls
// (so that a process starved by the machine's load is seen over as many rounds as an idle one):
// true when it held at every poll. False at the first poll where it does not, with a failure of the
// running test that names what should have held.
bool HoldsThroughout(const std::function<bool()>& p_fCondition, std::chrono::milliseconds p_nSpan, int p_nPolls,
                     const std::string& p_sWhat);

}  // namespace korvel_test
