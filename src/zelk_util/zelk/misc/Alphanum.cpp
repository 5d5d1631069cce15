#include "zelk/misc/Alphanum.h"

#include <cstdint>
#include <cstring>

namespace zelkmc {
namespace misc {

namespace {
// Inlined where keys are made, a call on every character otherwise.
inline bool isDigit(char p_c) { return p_c >= '0' && p_c <= '9'; }
}  // namespace

bool alphanum_isdigit(char p_c) { return isDigit(p_c); }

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

// The key byte of a character outside digit runs: its order as a signed byte, above kDigitRun.
// Negative bytes take 2 to 129, 1 to '/' 130 to 176, ':' to 127 177 to 246.
constexpr unsigned char kDigitRun = 1;
unsigned char keyByte(char p_c) {
  const int l_n = static_cast<signed char>(p_c);
  if (l_n < 0) return static_cast<unsigned char>(l_n + 130);
  if (l_n < '0') return static_cast<unsigned char>(l_n + 129);
  return static_cast<unsigned char>(l_n - 10 + 129);
}
}  // namespace

// A digit run is kDigitRun, its length without leading zeros (one byte up to 254, else 255 and
// eight bytes, most significant first) and those digits: a run sorts before any other
// character, a shorter number before a longer one, numbers of one length by their digits, and
// the characters after the run line up again in both keys.
namespace {
// Moves past the digit run at p_text and gives where its digits after the leading zeros start.
const char* digitRun(const char*& p_text) {
  while (*p_text == '0') ++p_text;
  const char* l_start = p_text;
  while (isDigit(*p_text)) ++p_text;
  return l_start;
}
size_t runHeader(size_t p_nDigits) { return p_nDigits < 255 ? 2 : 10; }
}  // namespace

size_t alphanum_key_size(const char* p_text) {
  size_t l_nSize = 0;
  while (*p_text) {
    if (!isDigit(*p_text)) {
      ++p_text;
      ++l_nSize;
      continue;
    }
    const char* l_start = digitRun(p_text);
    const size_t l_nDigits = size_t(p_text - l_start);
    l_nSize += runHeader(l_nDigits) + l_nDigits;
  }
  return l_nSize;
}

char* alphanum_write_key(const char* p_text, char* p_out) {
  while (*p_text) {
    if (!isDigit(*p_text)) {
      *p_out++ = static_cast<char>(keyByte(*p_text++));
      continue;
    }
    const char* l_start = digitRun(p_text);
    const uint64_t l_nDigits = uint64_t(p_text - l_start);
    *p_out++ = static_cast<char>(kDigitRun);
    if (runHeader(l_nDigits) == 2) {
      *p_out++ = static_cast<char>(l_nDigits);
    } else {
      *p_out++ = static_cast<char>(255);
      for (int l_nShift = 56; l_nShift >= 0; l_nShift -= 8) *p_out++ = static_cast<char>((l_nDigits >> l_nShift) & 0xff);
    }
    std::memcpy(p_out, l_start, size_t(l_nDigits));
    p_out += l_nDigits;
  }
  return p_out;
}

std::string alphanum_key(const char* p_text) {
  std::string l_key(alphanum_key_size(p_text), '\0');
  alphanum_write_key(p_text, &l_key[0]);
  return l_key;
}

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
