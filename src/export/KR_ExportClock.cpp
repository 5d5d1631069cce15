/*
 * Keeps one replaceable clock function for the program and falls back to wxNow while none is set.
 */
#include "export/KR_ExportClock.h"

#include <wx/utils.h>

namespace {

std::function<wxString()>& Clock() {
  static std::function<wxString()> s_fClock;
  return s_fClock;
}

}  // namespace

wxString KR_ExportClock::Now() { return Clock() ? Clock()() : wxNow(); }

void KR_ExportClock::Set(const std::function<wxString()>& p_fClock) { Clock() = p_fClock; }
