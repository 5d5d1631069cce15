// The time that dated export headers print. It reads the local clock the way the toolkit's
// wxNow shows it ("Fri Dec 18 03:51:28 2026"); a test puts a fixed text in its place.
#pragma once
#include <wx/string.h>

#include <functional>

class KR_ExportClock {
 public:
  // The current local date and time as text.
  static wxString Now();
  // Replaces the clock; an empty function restores the local clock.
  static void Set(const std::function<wxString()>& p_fClock);
};
