// Number-to-text and text-to-number conversions shared by the whole library.
#pragma once
#include <iosfwd>
#include <string>

namespace zelkmc {
namespace aux {

std::string toString(unsigned int p_n);  // "%u"
std::string toString(int p_n);           // "%d"
std::string toString(long p_n);          // "%ld"
std::string toString(bool p_b);          // "true" / "false"
// General notation with 6 (float) or 15 (double) significant digits in the classic locale:
// 2.0/3 gives 0.666666666666667, 1e15 gives 1e+15, 1e-5 gives 1e-05.
std::string toString(float p_f);
std::string toString(double p_d);
std::string toStringSci(float p_f);   // "%.1e"
std::string toStringSci(double p_d);  // "%.1e"

// Stream manipulator record: writes a value in scientific notation with a number of digits.
struct Sci {
  Sci(double p_value, long p_nDigits) : value(p_value), digits(p_nDigits) {}
  double value;
  long digits;
};
std::ostream& operator<<(std::ostream& p_os, const Sci& p_sci);

// Strict conversions: the whole text must be a number (the empty text gives 0, leading white
// space is accepted, anything after the number is not). Throw exc::Exc on failure, with
// "can not convert to double: <text>" or "can not convert to integer: <text>"; integers out of
// the type's range are refused the same way.
double toDouble(const char* p_text);
long toLong(const char* p_text);
int toInt(const char* p_text);

}  // namespace aux
}  // namespace zelkmc
