// The one reading of a plain decimal number in a value text, for the exports that write such a
// value as it is and for the words of what they round.
#pragma once
#include <wx/string.h>

// Whether the whole text is a decimal number: a sign, digits with at most one ".", and an
// exponent; no blanks, no hexadecimal, no words.
bool KR_IsDecimalNumber(const wxString& p_sText);
