#include "kr_ds/attributes/kr_attribute_numbers.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace {
bool IsDigit(wxUniChar p_c) { return p_c >= '0' && p_c <= '9'; }

// Position after the blanks at the start.
size_t SkipBlanks(const wxString& p_sText) {
  size_t i = 0;
  while (i < p_sText.length() && (p_sText[i] == ' ' || p_sText[i] == '\t' || p_sText[i] == '\n' ||
                                  p_sText[i] == '\r' || p_sText[i] == '\v' || p_sText[i] == '\f'))
    ++i;
  return i;
}
}  // namespace

wxString KR_FormatDouble16G(double p_nValue) {
  std::ostringstream l_os;
  l_os.imbue(std::locale::classic());
  l_os << std::uppercase << std::setprecision(16) << p_nValue;
  return wxString::FromUTF8(l_os.str());
}

namespace {

// Where the number at the start of the text (after blanks) begins and ends, as KR_LeadingDouble
// reads it; false when the text does not begin with one.
bool ScanDouble(const wxString& p_sText, size_t* p_pnStart, size_t* p_pnEnd) {
  size_t l_nStart = SkipBlanks(p_sText);
  size_t i = l_nStart;
  size_t n = p_sText.length();
  if (i < n && (p_sText[i] == '+' || p_sText[i] == '-')) ++i;
  size_t l_nDigits = 0;
  while (i < n && IsDigit(p_sText[i])) ++i, ++l_nDigits;
  if (i < n && p_sText[i] == '.') {
    ++i;
    while (i < n && IsDigit(p_sText[i])) ++i, ++l_nDigits;
  }
  if (l_nDigits == 0) return false;
  // An exponent counts only when digits follow it.
  if (i < n && (p_sText[i] == 'e' || p_sText[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (p_sText[j] == '+' || p_sText[j] == '-')) ++j;
    if (j < n && IsDigit(p_sText[j])) {
      while (j < n && IsDigit(p_sText[j])) ++j;
      i = j;
    }
  }
  *p_pnStart = l_nStart;
  *p_pnEnd = i;
  return true;
}

// About the power of ten of a number as ScanDouble finds it: its digits before the point
// (leading zeros not counted), less the zeros that lead its fraction, plus its exponent.
long DecimalMagnitude(const wxString& p_sNumber) {
  size_t i = 0;
  const size_t n = p_sNumber.length();
  if (i < n && (p_sNumber[i] == '+' || p_sNumber[i] == '-')) ++i;
  long l_nMagnitude = 0;
  bool l_bSignificant = false;
  for (; i < n && IsDigit(p_sNumber[i]); ++i) {
    l_bSignificant = l_bSignificant || p_sNumber[i] != '0';
    if (l_bSignificant) ++l_nMagnitude;
  }
  if (i < n && p_sNumber[i] == '.')
    for (++i; i < n && IsDigit(p_sNumber[i]) && !l_bSignificant; ++i) {
      l_bSignificant = p_sNumber[i] != '0';
      if (!l_bSignificant) --l_nMagnitude;
    }
  while (i < n && IsDigit(p_sNumber[i])) ++i;
  // Far beyond either end of the range of a double, the exponent's size no longer matters.
  const long l_nFar = 100000;
  if (i < n && (p_sNumber[i] == 'e' || p_sNumber[i] == 'E'))
    l_nMagnitude += std::max(-l_nFar, std::min(l_nFar, KR_LeadingLong(p_sNumber.Mid(i + 1))));
  return l_nMagnitude;
}

}  // namespace

double KR_LeadingDouble(const wxString& p_sText) {
  size_t l_nStart = 0, l_nEnd = 0;
  if (!ScanDouble(p_sText, &l_nStart, &l_nEnd)) return 0;
  double l_nValue = 0;
  if (!p_sText.Mid(l_nStart, l_nEnd - l_nStart).ToCDouble(&l_nValue)) return 0;
  return l_nValue;
}

bool KR_WholeDouble(const wxString& p_sText, double* p_pnValue) {
  size_t l_nStart = 0, l_nEnd = 0;
  if (!ScanDouble(p_sText, &l_nStart, &l_nEnd)) return false;
  // Only blanks may follow the number.
  const wxString l_sRest = p_sText.Mid(l_nEnd);
  if (SkipBlanks(l_sRest) != l_sRest.length()) return false;
  const wxString l_sNumber = p_sText.Mid(l_nStart, l_nEnd - l_nStart);
  double l_nValue = 0;
  // The toolkit reads no value out of range: beyond the largest double the number is infinite,
  // below the smallest it is 0.
  if (!l_sNumber.ToCDouble(&l_nValue)) {
    const bool l_bNegative = l_sNumber.StartsWith(wxT("-"));
    l_nValue = DecimalMagnitude(l_sNumber) > 0 ? (l_bNegative ? -HUGE_VAL : HUGE_VAL) : 0.0;
  }
  if (p_pnValue) *p_pnValue = l_nValue;
  return true;
}

bool KR_WholeLongDouble(const wxString& p_sText, long double* p_pnValue) {
  std::istringstream l_cIn(p_sText.ToStdString());
  l_cIn.imbue(std::locale::classic());
  long double l_nValue = 0;
  l_cIn >> l_nValue;
  if (l_cIn.fail() || l_cIn.peek() != std::char_traits<char>::eof()) return false;
  *p_pnValue = l_nValue;
  return true;
}

wxString KR_NegativeRefusal() { return wxT("a negative value is not allowed here"); }

wxString KR_InfiniteRefusal() { return wxT("an infinite or undefined value is not allowed here"); }

long KR_LeadingLong(const wxString& p_sText) {
  size_t i = SkipBlanks(p_sText);
  size_t n = p_sText.length();
  bool l_bNegative = false;
  if (i < n && (p_sText[i] == '+' || p_sText[i] == '-')) l_bNegative = p_sText[i++] == '-';
  unsigned long l_nMagnitude = 0;
  const unsigned long l_nLimit =
      l_bNegative ? 0ul - static_cast<unsigned long>(std::numeric_limits<long>::min())
                  : static_cast<unsigned long>(std::numeric_limits<long>::max());
  for (; i < n && IsDigit(p_sText[i]); ++i) {
    unsigned long l_nDigit = static_cast<unsigned long>(p_sText[i] - '0');
    if (l_nMagnitude > (l_nLimit - l_nDigit) / 10) {
      l_nMagnitude = l_nLimit;
      break;
    }
    l_nMagnitude = l_nMagnitude * 10 + l_nDigit;
  }
  if (!l_bNegative) return static_cast<long>(l_nMagnitude);
  if (l_nMagnitude == l_nLimit) return std::numeric_limits<long>::min();
  return -static_cast<long>(l_nMagnitude);
}
