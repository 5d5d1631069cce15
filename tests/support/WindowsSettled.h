// Windows as a user sees them once they have come up: shown by the X server, at sizes and places
// that no longer change, and painted since. Tests wait for that state rather than for a number of
// event rounds, which a machine busy with other builds outlasts.
#pragma once
#include <chrono>

#include "WaitUntil.h"

class wxWindow;

namespace korvel_test {

// One round of the toolkit: what the X server has sent handled, then queued events and idle
// handlers run. The test main makes it the round between the polls of WaitUntil.
void ToolkitRound();

// Whether the X server shows the window's top-level window (it is mapped and viewable), by the
// server's own answer.
bool Viewable(wxWindow* p_pcWindow);

// Until the window's top-level window (null: every shown top-level window) is shown by the X
// server, the sizes and places of it and of every window in it have stayed the same over two
// rounds, and it has been painted after that; false once the bound has passed, with a failure of
// the running test naming the windows that did not settle.
bool WaitUntilSettled(wxWindow* p_pcWindow = nullptr, std::chrono::milliseconds p_nBound = WAIT_BOUND);

}  // namespace korvel_test
