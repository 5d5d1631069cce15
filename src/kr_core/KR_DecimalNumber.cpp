/*
 * Scans the text once from left to right with one index that each step moves on, and accepts it
 * only when the index ends at the length.
 */
#include "kr_core/KR_DecimalNumber.h"

bool KR_IsDecimalNumber(const wxString& p_sText) {
  size_t i = 0;
  const size_t n = p_sText.length();
  auto l_fDigits = [&]() {
    const size_t l_nStart = i;
    while (i < n && p_sText[i] >= '0' && p_sText[i] <= '9') ++i;
    return i - l_nStart;
  };
  if (i < n && (p_sText[i] == '+' || p_sText[i] == '-')) ++i;
  size_t l_nDigits = l_fDigits();
  if (i < n && p_sText[i] == '.') {
    ++i;
    l_nDigits += l_fDigits();
  }
  // The digits before and after the point count together: "5." and ".5" pass, "." and "-" fail.
  if (l_nDigits == 0) return false;
  if (i < n && (p_sText[i] == 'e' || p_sText[i] == 'E')) {
    ++i;
    if (i < n && (p_sText[i] == '+' || p_sText[i] == '-')) ++i;
    if (l_fDigits() == 0) return false;
  }
  return i == n;
}
