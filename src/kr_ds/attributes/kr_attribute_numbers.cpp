#include "kr_ds/attributes/kr_attribute_numbers.h"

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

double KR_LeadingDouble(const wxString& p_sText) {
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
  if (l_nDigits == 0) return 0;
  // An exponent counts only when digits follow it.
  if (i < n && (p_sText[i] == 'e' || p_sText[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (p_sText[j] == '+' || p_sText[j] == '-')) ++j;
    if (j < n && IsDigit(p_sText[j])) {
      while (j < n && IsDigit(p_sText[j])) ++j;
      i = j;
    }
  }
  double l_nValue = 0;
  if (!p_sText.Mid(l_nStart, i - l_nStart).ToCDouble(&l_nValue)) return 0;
  return l_nValue;
}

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
