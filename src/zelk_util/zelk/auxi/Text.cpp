/*
 * Classifies, compares, rewrites and splits byte strings by ASCII rules that ignore the locale,
 * and builds strings from printf formats. The character tests at the top serve the string
 * predicates, normalizeString and caseILess. The formatting functions share formatBuffer, which
 * returns malloc'ed memory: vmkStr copies and frees it, while mkCStr hands it to its caller.
 */
#include "zelk/auxi/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelkmc {
namespace aux {

namespace {
bool asciiLetter(char p_c) { return (p_c >= 'a' && p_c <= 'z') || (p_c >= 'A' && p_c <= 'Z'); }
bool asciiDigit(char p_c) { return p_c >= '0' && p_c <= '9'; }
bool asciiAlnum(char p_c) { return asciiLetter(p_c) || asciiDigit(p_c); }
signed char upper(char p_c) {
  return asciiLetter(p_c) && p_c >= 'a' ? static_cast<signed char>(p_c - 'a' + 'A')
                                        : static_cast<signed char>(p_c);
}
}  // namespace

bool isUInt(const std::string& p_s) {
  if (p_s.empty()) return false;
  for (char l_c : p_s) {
    if (!asciiDigit(l_c)) return false;
  }
  return true;
}

// Empty text passes here and in isExtAlnum, unlike in isUInt.
bool isAlnum(const std::string& p_s) {
  for (char l_c : p_s) {
    if (!asciiAlnum(l_c)) return false;
  }
  return true;
}

bool isextalnum(char p_c) { return asciiAlnum(p_c) || p_c == '_'; }

bool isExtAlnum(const std::string& p_s) {
  for (char l_c : p_s) {
    if (!isextalnum(l_c)) return false;
  }
  return true;
}

// An underscore calls for quotes, though isExtAlnum accepts it; empty text does not.
bool needsQuot(const std::string& p_s) {
  for (char l_c : p_s) {
    if (!asciiAlnum(l_c)) return true;
  }
  return false;
}

// Letters compare as capitals, so '_' (95) sorts after 'a' (taken as 65). Bytes above 127 count as
// negative and sort before all ASCII. If one text is the start of the other, the shorter comes
// first.
bool caseILess(const std::string& p_a, const std::string& p_b) {
  size_t l_n = std::min(p_a.size(), p_b.size());
  for (size_t i = 0; i < l_n; ++i) {
    signed char l_a = upper(p_a[i]), l_b = upper(p_b[i]);
    if (l_a != l_b) return l_a < l_b;
  }
  return p_a.size() < p_b.size();
}

void normalizeString(std::string& p_s) {
  for (char& l_c : p_s) {
    if (!isextalnum(l_c)) l_c = '_';
  }
  // A leading digit is kept behind an underscore: "2-a" becomes "_2_a".
  if (!p_s.empty() && asciiDigit(p_s[0])) p_s.insert(p_s.begin(), '_');
}

std::string mkQuotedString(const std::string& p_s) {
  std::string l_out;
  l_out.reserve(p_s.size() + 2);
  l_out += '"';
  bool l_bEscaped = false;
  for (char l_c : p_s) {
    // The character after a backslash is copied as it stands, so a quote that is already escaped
    // does not get a second backslash.
    if (l_bEscaped) {
      l_bEscaped = false;
    } else if (l_c == '\\') {
      l_bEscaped = true;
    } else if (l_c == '"') {
      l_out += '\\';
    }
    l_out += l_c;
  }
  // A lone backslash at the end would escape the closing quote and leave the text unterminated.
  if (l_bEscaped) l_out += '\\';
  l_out += '"';
  return l_out;
}

// Appends to p_tokens without clearing it. Runs of delimiters yield no empty tokens: ",a,,b" split
// at "," adds "a" and "b".
void tokenize(const std::string& p_s, std::vector<std::string>& p_tokens, std::string p_delimiters) {
  size_t l_nPos = p_s.find_first_not_of(p_delimiters);
  while (l_nPos != std::string::npos) {
    size_t l_nEnd = p_s.find_first_of(p_delimiters, l_nPos);
    p_tokens.push_back(p_s.substr(l_nPos, l_nEnd == std::string::npos ? std::string::npos : l_nEnd - l_nPos));
    if (l_nEnd == std::string::npos) break;
    l_nPos = p_s.find_first_not_of(p_delimiters, l_nEnd);
  }
}

std::string getEnvVar(const std::string& p_name) {
  const char* l_value = std::getenv(p_name.c_str());
  // An unset variable and an empty one give the same result.
  return l_value ? std::string(l_value) : std::string();
}

namespace {
// Limits only the retries after a negative result: 100 bytes doubled 14 times is 1638400, and a
// failure at that size ends the loop. A length that vsnprintf reports may go beyond it.
const size_t kMaxFailedSize = size_t(1) << 20;

// Formats into a malloc'ed buffer, starting at 100 bytes and growing to the reported length.
char* formatBuffer(const char* p_format, va_list p_args) {
  size_t l_nSize = 100;
  char* l_buf = static_cast<char*>(std::malloc(l_nSize));
  while (l_buf) {
    va_list l_args;
    // vsnprintf uses up the list it is given, so each try needs its own copy.
    va_copy(l_args, p_args);
    int l_n = std::vsnprintf(l_buf, l_nSize, p_format, l_args);
    va_end(l_args);
    if (l_n >= 0 && size_t(l_n) < l_nSize) return l_buf;
    // A bare failure (an encoding error) may never go away: give up after a few doublings.
    if (l_n < 0 && l_nSize >= kMaxFailedSize) {
      std::free(l_buf);
      return nullptr;
    }
    // The reported length leaves out the terminator: a text of 100 characters does not fit into
    // 100 bytes and gets 101.
    l_nSize = l_n >= 0 ? size_t(l_n) + 1 : l_nSize * 2;
    char* l_grown = static_cast<char*>(std::realloc(l_buf, l_nSize));
    // A failed realloc leaves the old block allocated; the null stored next ends the loop.
    if (!l_grown) std::free(l_buf);
    l_buf = l_grown;
  }
  return nullptr;
}
}  // namespace

std::string vmkStr(const char* p_format, va_list p_args) {
  char* l_buf = formatBuffer(p_format, p_args);
  // A failed format gives empty text here, where mkCStr returns null.
  if (!l_buf) return std::string();
  std::string l_s(l_buf);
  std::free(l_buf);
  return l_s;
}

std::string mkStr(const char* p_format, ...) {
  va_list l_args;
  va_start(l_args, p_format);
  std::string l_s = vmkStr(p_format, l_args);
  va_end(l_args);
  return l_s;
}

// The caller owns the result and releases it with free, not delete.
char* mkCStr(const char* p_format, ...) {
  va_list l_args;
  va_start(l_args, p_format);
  char* l_buf = formatBuffer(p_format, l_args);
  va_end(l_args);
  return l_buf;
}

}  // namespace aux
}  // namespace zelkmc
