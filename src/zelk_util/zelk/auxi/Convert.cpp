/*
 * Formats integers with snprintf into stack buffers and floating values through a private string
 * stream, and parses with strtod and strtol. Both parsers rely on the end pointer to notice text
 * left over after the number, and toInt narrows what toLong has already accepted.
 */
#include "zelk/auxi/Convert.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <ostream>
#include <sstream>

#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace aux {

namespace {
template <typename T>
std::string streamed(T p_value, int p_nPrecision) {
  std::ostringstream l_os;
  // A new stream starts with the global locale, so a host that changed it could otherwise get a
  // decimal comma or grouped digits.
  l_os.imbue(std::locale::classic());
  l_os.precision(p_nPrecision);
  l_os << p_value;
  return l_os.str();
}

std::string printed(const char* p_format, double p_value) {
  char l_buf[32];
  std::snprintf(l_buf, sizeof l_buf, p_format, p_value);
  return l_buf;
}
}  // namespace

std::string toString(unsigned int p_n) {
  char l_buf[32];
  std::snprintf(l_buf, sizeof l_buf, "%u", p_n);
  return l_buf;
}

std::string toString(int p_n) {
  char l_buf[32];
  std::snprintf(l_buf, sizeof l_buf, "%d", p_n);
  return l_buf;
}

std::string toString(long p_n) {
  char l_buf[32];
  std::snprintf(l_buf, sizeof l_buf, "%ld", p_n);
  return l_buf;
}

std::string toString(bool p_b) { return p_b ? "true" : "false"; }
std::string toString(float p_f) { return streamed(p_f, 6); }
std::string toString(double p_d) { return streamed(p_d, 15); }
std::string toStringSci(float p_f) { return printed("%.1e", p_f); }
std::string toStringSci(double p_d) { return printed("%.1e", p_d); }

// Precision and flags belong to the caller's stream, so both are saved first and put back; setting
// the old flags again after the unsetf keeps a stream scientific that was so before.
std::ostream& operator<<(std::ostream& p_os, const Sci& p_sci) {
  std::streamsize l_nPrecision = p_os.precision();
  std::ios_base::fmtflags l_flags = p_os.flags();
  p_os.precision(p_sci.digits);
  p_os.setf(std::ios_base::scientific);
  p_os << p_sci.value;
  p_os.unsetf(std::ios_base::scientific);
  p_os.setf(l_flags);
  p_os.precision(l_nPrecision);
  return p_os;
}

double toDouble(const char* p_text) {
  char* l_end = nullptr;
  double l_d = std::strtod(p_text, &l_end);
  if (*l_end != '\0') throw exc::Exc(ZELK_FILELINE, std::string("can not convert to double: ") + p_text);
  return l_d;
}

long toLong(const char* p_text) {
  char* l_end = nullptr;
  // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  long l_n = std::strtol(p_text, &l_end, 10);
  // Out-of-range values are refused rather than clamped: a clamped number is silently wrong.
  if (*l_end != '\0' || errno == ERANGE) {
    throw exc::Exc(ZELK_FILELINE, std::string("can not convert to integer: ") + p_text);
  }
  return l_n;
}

int toInt(const char* p_text) {
  long l_n = toLong(p_text);
  // Where long has 64 bits, 3000000000 passes toLong and is refused only here.
  if (l_n < INT_MIN || l_n > INT_MAX) {
    throw exc::Exc(ZELK_FILELINE, std::string("can not convert to integer: ") + p_text);
  }
  return int(l_n);
}

}  // namespace aux
}  // namespace zelkmc
