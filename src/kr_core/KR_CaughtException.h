// What a catch (...) caught, for the log: an exception that is no std::exception carries no
// text, but the runtime still knows its type.
#pragma once
#include <wx/string.h>

// Called inside a catch (...) block: "unknown exception of type <the thrown type>" (the type as
// the source names it, e.g. "int"), or "unknown exception" when the runtime cannot tell.
wxString KR_CaughtExceptionText();
