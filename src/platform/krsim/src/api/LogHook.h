// The process-wide log hook, for the library's own classes.
#pragma once
#include <wx/string.h>

namespace krsim {
// Passes one line to the installed hook (standard error when none is installed); any thread.
void EmitLog(unsigned long p_nLevel, const wxString& p_sText);
}  // namespace krsim
