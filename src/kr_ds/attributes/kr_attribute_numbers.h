// Number texts of the attribute values, independent of the process locale: the decimal
// separator is always ".".
#pragma once
#include <wx/string.h>

// "%.16G": 16 significant digits, trailing zeros dropped, upper-case exponent (1E-05).
wxString KR_FormatDouble16G(double p_nValue);
// The number at the start of the text (after blanks), read up to where it stops being one;
// 0 when the text does not begin with a number.
double KR_LeadingDouble(const wxString& p_sText);
// Whether the text (blanks around it allowed) is one number as KR_LeadingDouble reads it, and
// its value; a number beyond the range of a double is infinite.
bool KR_WholeDouble(const wxString& p_sText, double* p_pnValue);
// Whether the text (blanks before it allowed, none after) is one number as the standard streams
// read a long double in the C locale, and its value in that precision.
bool KR_WholeLongDouble(const wxString& p_sText, long double* p_pnValue);
// Why a value is refused where a count or a rate is written, in the words the property dialog
// shows: below 0, and not finite.
wxString KR_NegativeRefusal();
wxString KR_InfiniteRefusal();
// The base-10 integer at the start of the text (after blanks); 0 without one; saturated at
// the range of long.
long KR_LeadingLong(const wxString& p_sText);
