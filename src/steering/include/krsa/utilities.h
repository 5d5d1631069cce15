// Public utilities of the steering library: its single entry point for log lines.
#pragma once
#include <wx/string.h>

namespace krsa {

// Writes one line into the host's toolkit log. Level 1 logs "Error: " + text at error level,
// 2 "Warning: " + text at warning level, 3 "Notice: " + text at message level; any other level is
// the toolkit's level of that number, with the text alone. The text is never used as a format.
// Safe to call from any thread.
void LOG(unsigned long p_nLevel, const wxString& p_sText);

}  // namespace krsa
