// An ordered set of strings with a cyclic flag, whose definition text can generate elements
// from small patterns.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zelkmc {
namespace ds {

// Elements are kept sorted byte-wise without duplicates.
class StringSet {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;
  // A definition may generate at most this many strings, and at most kMaxGeneratedChars
  // characters in all; beyond either the constructor throws exc::ParseExc.
  static const uint64_t kMaxGenerated = 1000000;
  static const uint64_t kMaxGeneratedChars = 64000000;

  // The empty cyclic set.
  StringSet();
  // Reads "{a,b,p[1-3],x[0-1](2),[ab](1:2)}" (braces optional): pieces split at ',', each a
  // sequence of identifiers and character classes, a class with an optional length "(n)" or
  // length range "(a:b)"; every non-empty combination becomes an element. The set is cyclic.
  explicit StringSet(const std::string& p_text);

  // "{a,b,c}", "{}" when empty.
  std::string toString() const;
  bool empty() const { return m_elements.empty(); }
  size_t size() const { return m_elements.size(); }
  const_iterator begin() const { return m_elements.begin(); }
  const_iterator end() const { return m_elements.end(); }
  // First and last element; throw exc::Exc on the empty set.
  const std::string& min() const;
  const std::string& max() const;
  // The k-th element from 0; functions::DomainErrorException beyond the last.
  const std::string& operator[](unsigned long p_nIndex) const;
  bool member(const std::string& p_s) const;
  // The element before / after s, wrapping when cyclic; "" when there is none or s is not an
  // element.
  std::string pred(const std::string& p_s) const;
  std::string succ(const std::string& p_s) const;

  bool isCyclic() const { return m_bCyclic; }
  void setCyclic(bool p_bCyclic) { m_bCyclic = p_bCyclic; }

  // Copies the elements; the cyclic flag becomes this flag AND the other's.
  StringSet& operator=(const StringSet& p_other);
  StringSet(const StringSet& p_other) = default;
  StringSet& operator+=(const StringSet& p_b);
  StringSet& operator*=(const StringSet& p_b);
  StringSet& operator-=(const StringSet& p_b);

  // Same elements (the flag is not compared); the order is lexicographic over the elements.
  friend bool operator==(const StringSet& p_a, const StringSet& p_b) { return p_a.m_elements == p_b.m_elements; }
  friend bool operator!=(const StringSet& p_a, const StringSet& p_b) { return !(p_a == p_b); }
  friend bool operator<(const StringSet& p_a, const StringSet& p_b) { return p_a.m_elements < p_b.m_elements; }
  friend bool operator<=(const StringSet& p_a, const StringSet& p_b) { return !(p_b < p_a); }
  friend bool operator>(const StringSet& p_a, const StringSet& p_b) { return p_b < p_a; }
  friend bool operator>=(const StringSet& p_a, const StringSet& p_b) { return !(p_a < p_b); }

 private:
  // Replaces the elements by the algorithm's result over both sets, ANDs the flags, and logs
  // the operation at high log levels.
  template <typename Algorithm>
  void combine(const StringSet& p_b, const char* p_op, Algorithm p_algorithm);

  std::vector<std::string> m_elements;
  bool m_bCyclic = true;
};

StringSet operator+(const StringSet& p_a, const StringSet& p_b);
StringSet operator*(const StringSet& p_a, const StringSet& p_b);
StringSet operator-(const StringSet& p_a, const StringSet& p_b);
// Unites the set read from the text with p_a.
StringSet operator+(const StringSet& p_a, const std::string& p_text);
StringSet operator+(const StringSet& p_a, const char* p_text);
std::ostream& operator<<(std::ostream& p_os, const StringSet& p_set);

}  // namespace ds
}  // namespace zelkmc
