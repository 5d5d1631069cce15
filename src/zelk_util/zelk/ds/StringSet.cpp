#include "zelk/ds/StringSet.h"

#include <algorithm>
#include <ostream>
#include <iterator>

#include <boost/regex.hpp>

#include "zelk/auxi/Log.h"
#include "zelk/auxi/Text.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace ds {

namespace {

// Multiplication and addition that stop at p_nCap instead of overflowing.
uint64_t mulCapped(uint64_t p_a, uint64_t p_b, uint64_t p_nCap) {
  if (p_a == 0 || p_b == 0) return 0;
  if (p_a > p_nCap / p_b) return p_nCap;
  return std::min(p_a * p_b, p_nCap);
}

uint64_t addCapped(uint64_t p_a, uint64_t p_b, uint64_t p_nCap) {
  return p_a >= p_nCap || p_b >= p_nCap - p_a ? p_nCap : p_a + p_b;
}

// One part of a pattern: a literal, or every string over a character class whose length lies
// between the minimum and the maximum.
struct SubString {
  bool literal = true;
  std::string text;
  std::vector<char> alphabet;
  int minLength = 0;
  int maxLength = 0;

  // The number of strings this part stands for, at most p_nCap.
  uint64_t count(uint64_t p_nCap) const {
    if (literal) return 1;
    if (alphabet.empty()) return minLength == 0 ? 1 : 0;
    if (alphabet.size() == 1) return std::min<uint64_t>(uint64_t(maxLength - minLength) + 1, p_nCap);
    uint64_t l_nPower = 1;
    for (int i = 0; i < minLength && l_nPower < p_nCap; ++i) l_nPower = mulCapped(l_nPower, alphabet.size(), p_nCap);
    uint64_t l_nSum = 0;
    for (int l_nLength = minLength; l_nLength <= maxLength && l_nSum < p_nCap; ++l_nLength) {
      l_nSum = addCapped(l_nSum, l_nPower, p_nCap);
      l_nPower = mulCapped(l_nPower, alphabet.size(), p_nCap);
    }
    return l_nSum;
  }

  // The longest string this part produces.
  uint64_t longest() const {
    if (literal) return text.size();
    return alphabet.empty() ? 0 : uint64_t(maxLength);
  }

  // Every string of the part: lengths ascending, each length enumerated like an odometer.
  std::vector<std::string> strings() const {
    if (literal) return {text};
    std::vector<std::string> l_out;
    for (int l_nLength = minLength; l_nLength <= maxLength; ++l_nLength) {
      if (l_nLength > 0 && alphabet.empty()) break;
      std::vector<size_t> l_digits(size_t(l_nLength), 0);
      while (true) {
        std::string l_s(size_t(l_nLength), ' ');
        for (int i = 0; i < l_nLength; ++i) l_s[size_t(i)] = alphabet[l_digits[size_t(i)]];
        l_out.push_back(l_s);
        int i = l_nLength - 1;
        while (i >= 0 && ++l_digits[size_t(i)] == alphabet.size()) l_digits[size_t(i--)] = 0;
        if (i < 0) break;
      }
    }
    return l_out;
  }
};

// The characters of a class body, left to right: "x-y" is a range by character code (none
// when it runs backwards), a '-' right before the end is dropped, anything else stands for itself.
std::vector<char> expandClass(const std::string& p_body) {
  std::vector<char> l_chars;
  for (size_t i = 0; i < p_body.size();) {
    if (i + 2 < p_body.size() && p_body[i + 1] == '-') {
      for (int c = static_cast<unsigned char>(p_body[i]); c <= static_cast<unsigned char>(p_body[i + 2]); ++c) {
        l_chars.push_back(char(c));
      }
      i += 3;
    } else if (p_body[i] == '-' && i + 1 == p_body.size()) {
      ++i;
    } else {
      l_chars.push_back(p_body[i++]);
    }
  }
  return l_chars;
}

int readCount(const std::string& p_digits, const std::string& p_piece) {
  long long l_n = 0;
  for (char l_c : p_digits) {
    l_n = l_n * 10 + (l_c - '0');
    if (l_n > 2147483647LL) {
      throw exc::ParseExc(ZELK_FILELINE, "length too large in string set definition '" + p_piece + "'");
    }
  }
  return int(l_n);
}

// A class part from a match "[body]", "[body](n)" or "[body](a:b)".
SubString classPart(const std::string& p_match, const std::string& p_piece) {
  SubString l_part;
  l_part.literal = false;
  size_t l_nClose = p_match.find(']');
  l_part.alphabet = expandClass(p_match.substr(1, l_nClose - 1));
  l_part.minLength = l_part.maxLength = 1;
  if (l_nClose + 1 < p_match.size()) {
    std::string l_args = p_match.substr(l_nClose + 2, p_match.size() - l_nClose - 3);
    size_t l_nColon = l_args.find(':');
    if (l_nColon == std::string::npos) {
      l_part.minLength = l_part.maxLength = readCount(l_args, p_piece);
    } else {
      l_part.minLength = readCount(l_args.substr(0, l_nColon), p_piece);
      l_part.maxLength = readCount(l_args.substr(l_nColon + 1), p_piece);
      if (l_part.maxLength < l_part.minLength) std::swap(l_part.minLength, l_part.maxLength);
    }
  }
  return l_part;
}

const boost::regex& partPattern() {
  static const boost::regex s_pattern(
      "([_a-zA-Z][_a-zA-Z0-9]*)|(\\[[_a-zA-Z0-9-]+\\]\\([0-9]+\\))|"
      "(\\[[_a-zA-Z0-9-]+\\]\\([0-9]*:[0-9]+\\))|(\\[[_a-zA-Z0-9-]+\\])");
  return s_pattern;
}

// Generates the elements of the pieces of a definition, keeping a budget over all pieces.
class StringGenerator {
 public:
  void addPiece(const std::string& p_piece, std::vector<std::string>& p_out) {
    std::vector<SubString> l_parts;
    for (boost::sregex_iterator l_it(p_piece.begin(), p_piece.end(), partPattern()), l_end; l_it != l_end; ++l_it) {
      const boost::smatch& l_m = *l_it;
      if (l_m[1].matched) {
        SubString l_literal;
        l_literal.text = l_m.str();
        l_parts.push_back(l_literal);
      } else {
        l_parts.push_back(classPart(l_m.str(), p_piece));
      }
    }
    if (l_parts.empty()) return;

    const uint64_t l_nCap = StringSet::kMaxGenerated + 1;
    uint64_t l_nCombinations = 1, l_nLongest = 0;
    for (const SubString& l_part : l_parts) {
      l_nCombinations = mulCapped(l_nCombinations, l_part.count(l_nCap), l_nCap);
      l_nLongest = addCapped(l_nLongest, l_part.longest(), StringSet::kMaxGeneratedChars + 1);
    }
    if (l_nCombinations == 0) return;
    m_nGenerated = addCapped(m_nGenerated, l_nCombinations, l_nCap);
    m_nChars = addCapped(m_nChars, mulCapped(l_nCombinations, l_nLongest, StringSet::kMaxGeneratedChars + 1),
                         StringSet::kMaxGeneratedChars + 1);
    if (m_nGenerated > StringSet::kMaxGenerated || m_nChars > StringSet::kMaxGeneratedChars) {
      throw exc::ParseExc(ZELK_FILELINE, "string set definition '" + p_piece + "' generates too many strings (at most " +
                                             std::to_string(StringSet::kMaxGenerated) + " strings of " +
                                             std::to_string(StringSet::kMaxGeneratedChars) + " characters)");
    }

    // Every part stands for at least one string here, so no intermediate list outgrows the result.
    std::vector<std::string> l_texts{std::string()};
    for (const SubString& l_part : l_parts) {
      std::vector<std::string> l_strings = l_part.strings();
      std::vector<std::string> l_next;
      l_next.reserve(l_texts.size() * l_strings.size());
      for (const std::string& l_prefix : l_texts) {
        for (const std::string& l_s : l_strings) l_next.push_back(l_prefix + l_s);
      }
      l_texts.swap(l_next);
    }
    for (std::string& l_text : l_texts) {
      if (!l_text.empty()) p_out.push_back(std::move(l_text));
    }
  }

 private:
  uint64_t m_nGenerated = 0;
  uint64_t m_nChars = 0;
};

void sortUnique(std::vector<std::string>& p_elements) {
  std::sort(p_elements.begin(), p_elements.end());
  p_elements.erase(std::unique(p_elements.begin(), p_elements.end()), p_elements.end());
}

}  // namespace

StringSet::StringSet() = default;

StringSet::StringSet(const std::string& p_text) {
  std::string l_body = p_text;
  if (p_text.size() >= 2 && p_text.front() == '{' && p_text.back() == '}') {
    l_body = p_text.substr(1, p_text.size() - 2);
  }
  std::vector<std::string> l_pieces;
  aux::tokenize(l_body, l_pieces, ",");
  StringGenerator l_generator;
  for (const std::string& l_piece : l_pieces) l_generator.addPiece(l_piece, m_elements);
  sortUnique(m_elements);
}

std::string StringSet::toString() const {
  std::string l_s = "{";
  for (size_t i = 0; i < m_elements.size(); ++i) {
    if (i > 0) l_s += ",";
    l_s += m_elements[i];
  }
  return l_s + "}";
}

const std::string& StringSet::min() const {
  if (empty()) throw exc::Exc(ZELK_FILELINE, "smallest element of an empty StringSet");
  return m_elements.front();
}

const std::string& StringSet::max() const {
  if (empty()) throw exc::Exc(ZELK_FILELINE, "largest element of an empty StringSet");
  return m_elements.back();
}

const std::string& StringSet::operator[](unsigned long p_nIndex) const {
  if (p_nIndex >= m_elements.size()) throw functions::DomainErrorException(ZELK_FILELINE);
  return m_elements[p_nIndex];
}

bool StringSet::member(const std::string& p_s) const {
  return std::binary_search(m_elements.begin(), m_elements.end(), p_s);
}

std::string StringSet::pred(const std::string& p_s) const {
  auto l_it = std::lower_bound(m_elements.begin(), m_elements.end(), p_s);
  if (l_it == m_elements.end() || *l_it != p_s) return std::string();
  if (l_it != m_elements.begin()) return *std::prev(l_it);
  return m_bCyclic ? m_elements.back() : std::string();
}

std::string StringSet::succ(const std::string& p_s) const {
  auto l_it = std::lower_bound(m_elements.begin(), m_elements.end(), p_s);
  if (l_it == m_elements.end() || *l_it != p_s) return std::string();
  if (std::next(l_it) != m_elements.end()) return *std::next(l_it);
  return m_bCyclic ? m_elements.front() : std::string();
}

StringSet& StringSet::operator=(const StringSet& p_other) {
  if (this == &p_other) return *this;
  m_elements = p_other.m_elements;
  m_bCyclic = m_bCyclic && p_other.m_bCyclic;
  return *this;
}

template <typename Algorithm>
void StringSet::combine(const StringSet& p_b, const char* p_op, Algorithm p_algorithm) {
  if (aux::loglevel() > 3) {
    aux::logIt l_line(aux::logDebug, true);
    l_line << toString() << p_op << p_b.toString();
  }
  std::vector<std::string> l_result;
  p_algorithm(m_elements.begin(), m_elements.end(), p_b.m_elements.begin(), p_b.m_elements.end(),
              std::back_inserter(l_result));
  m_elements.swap(l_result);
  m_bCyclic = m_bCyclic && p_b.m_bCyclic;
  if (aux::loglevel() > 3) {
    aux::logIt l_line(aux::logDebug, true);
    l_line << toString();
  }
}

namespace {
using Strings = std::vector<std::string>;
using Iter = Strings::const_iterator;
using Out = std::back_insert_iterator<Strings>;
}  // namespace

StringSet& StringSet::operator+=(const StringSet& p_b) {
  if (m_elements == p_b.m_elements) return *this;
  combine(p_b, " += ", std::set_union<Iter, Iter, Out>);
  return *this;
}

StringSet& StringSet::operator*=(const StringSet& p_b) {
  if (m_elements == p_b.m_elements || empty()) return *this;
  if (p_b.empty()) {
    m_elements.clear();
    return *this;
  }
  combine(p_b, " *= ", std::set_intersection<Iter, Iter, Out>);
  return *this;
}

StringSet& StringSet::operator-=(const StringSet& p_b) {
  if (m_elements == p_b.m_elements) {
    m_elements.clear();
    return *this;
  }
  if (p_b.empty()) return *this;
  combine(p_b, " -= ", std::set_difference<Iter, Iter, Out>);
  return *this;
}

StringSet operator+(const StringSet& p_a, const StringSet& p_b) {
  StringSet l_r(p_a);
  l_r += p_b;
  return l_r;
}

StringSet operator*(const StringSet& p_a, const StringSet& p_b) {
  StringSet l_r(p_a);
  l_r *= p_b;
  return l_r;
}

StringSet operator-(const StringSet& p_a, const StringSet& p_b) {
  StringSet l_r(p_a);
  l_r -= p_b;
  return l_r;
}

StringSet operator+(const StringSet& p_a, const std::string& p_text) {
  StringSet l_r(p_a);
  l_r += StringSet(p_text);
  return l_r;
}

StringSet operator+(const StringSet& p_a, const char* p_text) { return p_a + std::string(p_text); }

std::ostream& operator<<(std::ostream& p_os, const StringSet& p_set) { return p_os << p_set.toString(); }

}  // namespace ds
}  // namespace zelkmc
