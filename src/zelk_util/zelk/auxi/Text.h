// Text helpers of the library: character classes, identifier shaping, quoting, splitting,
// printf-style formatting and printing of sequences.
#pragma once
#include <cstdarg>
#include <ostream>
#include <string>
#include <vector>

#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace aux {

// Character classes of the C locale: bytes outside ASCII are never letters or digits.
bool isUInt(const std::string& p_s);       // non-empty, digits only
bool isAlnum(const std::string& p_s);      // letters and digits only (true for "")
bool isextalnum(char p_c);                 // letter, digit or '_'
bool isExtAlnum(const std::string& p_s);   // every character isextalnum (true for "")
bool needsQuot(const std::string& p_s);    // some character is not an ASCII letter or digit
// Case-insensitive order (characters compared after toupper, as signed values).
bool caseILess(const std::string& p_a, const std::string& p_b);

// Turns the text into an identifier in place: other characters become '_', and a leading
// digit gets a '_' in front.
void normalizeString(std::string& p_s);
// The text in double quotes, with unescaped quotes escaped; a trailing lone backslash is
// doubled so that it cannot escape the closing quote.
std::string mkQuotedString(const std::string& p_s);
// Appends to p_tokens the maximal runs of characters not in p_delimiters (no empty pieces).
void tokenize(const std::string& p_s, std::vector<std::string>& p_tokens, std::string p_delimiters);
// The value of an environment variable, or "" when it is not set.
std::string getEnvVar(const std::string& p_name);

// printf into a string; "" when no buffer can be had.
std::string mkStr(const char* p_format, ...) __attribute__((format(printf, 1, 2)));
std::string vmkStr(const char* p_format, va_list p_args) __attribute__((format(printf, 1, 0)));
// printf into a malloc'ed buffer that the caller frees; null when no buffer can be had.
char* mkCStr(const char* p_format, ...) __attribute__((format(printf, 1, 2)));

// Writes prefix, the elements with the separator between neighbours, and suffix. A stream that
// has already failed gets nothing and an exc::Exc "Could not write to stream.\n".
template <typename Range>
std::ostream& outputRange(std::ostream& p_os, const Range& p_range, const std::string& p_separator,
                          const std::string& p_prefix, const std::string& p_suffix) {
  if (p_os.fail()) throw exc::Exc(ZELK_FILELINE, "Could not write to stream.\n");
  p_os << p_prefix;
  bool l_bFirst = true;
  for (const auto& l_element : p_range) {
    if (!l_bFirst) p_os << p_separator;
    l_bFirst = false;
    p_os << l_element;
  }
  p_os << p_suffix;
  return p_os;
}

}  // namespace aux
}  // namespace zelkmc
