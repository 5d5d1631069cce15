#include "zelk/misc/Alphanum.h"

#include <cstring>

namespace zelkmc {
namespace misc {

bool alphanum_isdigit(char p_c) { return p_c >= '0' && p_c <= '9'; }

namespace {
// Compares the digit runs at the two positions by value and moves both past their runs.
// Runs of any length compare exactly: leading zeros are skipped, then the longer run is larger,
// then the digits decide.
int compareNumbers(const char*& p_l, const char*& p_r) {
  while (*p_l == '0') ++p_l;
  while (*p_r == '0') ++p_r;
  const char* l_lStart = p_l;
  const char* l_rStart = p_r;
  while (alphanum_isdigit(*p_l)) ++p_l;
  while (alphanum_isdigit(*p_r)) ++p_r;
  size_t l_nLeft = size_t(p_l - l_lStart), l_nRight = size_t(p_r - l_rStart);
  if (l_nLeft != l_nRight) return l_nLeft < l_nRight ? -1 : 1;
  int l_nCmp = std::memcmp(l_lStart, l_rStart, l_nLeft);
  return l_nCmp < 0 ? -1 : (l_nCmp > 0 ? 1 : 0);
}
}  // namespace

int alphanum_impl(const char* p_l, const char* p_r) {
  while (*p_l && *p_r) {
    bool l_bLeftDigit = alphanum_isdigit(*p_l), l_bRightDigit = alphanum_isdigit(*p_r);
    if (l_bLeftDigit && l_bRightDigit) {
      int l_nCmp = compareNumbers(p_l, p_r);
      if (l_nCmp != 0) return l_nCmp;
      continue;
    }
    if (l_bLeftDigit) return -1;
    if (l_bRightDigit) return +1;
    int l_nDiff = int(static_cast<signed char>(*p_l)) - int(static_cast<signed char>(*p_r));
    if (l_nDiff != 0) return l_nDiff;
    ++p_l;
    ++p_r;
  }
  if (*p_r) return -1;
  if (*p_l) return +1;
  return 0;
}

}  // namespace misc
}  // namespace zelkmc
