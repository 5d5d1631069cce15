// A set of non-negative integers stored as a canonical list of closed intervals, with a cyclic
// flag for predecessor and successor and an optional shared map of value names.
#pragma once
#include <map>
#include <memory>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "zelk/ulist/UList.h"

namespace zelkmc {
namespace ds {

// The bounds list holds lo1, hi1, lo2, hi2, ... ascending, disjoint, never adjacent, with
// elements between 0 and kMaxElement. Copies share the bounds (copy-on-write) and the names.
class IntSet {
 public:
  using NameMap = std::map<int, std::string>;
  static const int kMaxElement = 2147483646;

  // The empty cyclic set.
  IntSet();
  // Reads "{1..3,5,7..9}": pieces split at ',' (empty ones skipped), each one number or an
  // interval a..b (pieces of three or more numbers are ignored). Throws exc::ParseExc when the
  // braces are missing or an interval is negative, reversed or too large, and exc::Exc when a
  // piece is not a number. The new set is cyclic and has no names.
  explicit IntSet(const std::string& p_text);
  explicit IntSet(const char* p_text);
  IntSet(const IntSet& p_other) = default;
  // Shares the bounds and names; the cyclic flag becomes this flag AND the other's.
  IntSet& operator=(const IntSet& p_other);

  // "{1..3,5,7..9}", "{}" when empty.
  std::string toString() const;
  bool empty() const { return m_bounds.empty(); }
  // Smallest and largest element; throw exc::Exc on the empty set.
  int min() const;
  int max() const;
  unsigned size() const;
  bool member(int p_nValue) const;
  // The name of a value (not an index), "" when it has none.
  std::string operator[](int p_nValue) const;
  // The element before / after p_nValue, wrapping when cyclic; -1 when there is none.
  // pred of a non-element is the largest element; succ of a non-element is the smallest
  // element when cyclic, else -1.
  int pred(int p_nValue) const;
  int succ(int p_nValue) const;

  bool isCyclic() const { return m_bCyclic; }
  void setCyclic(bool p_bCyclic) { m_bCyclic = p_bCyclic; }
  // The shared map of value names (null when there is none).
  std::shared_ptr<const NameMap> names() const { return m_names; }
  // Names a value; a value that already has a name keeps it. A shared map is copied first.
  void addEnum(int p_nValue, const std::string& p_name);
  // The intervals in ascending order.
  std::vector<std::pair<int, int>> intervals() const;
  const ulist::UList& bounds() const { return m_bounds; }

  // Unites with lo..hi; always true. Throws exc::Exc for a reversed or out-of-range interval.
  bool insert(int p_nLo, int p_nHi);
  // False when the value is already an element.
  bool insert(int p_nValue);
  IntSet& operator<<(int p_nValue);

  // Joins adjacent intervals of a bounds list (drops each hi, lo pair with lo = hi + 1).
  static ulist::UList reduce(ulist::UList& p_bounds);

  IntSet& operator+=(const IntSet& p_b);
  IntSet& operator*=(const IntSet& p_b);
  IntSet& operator-=(const IntSet& p_b);

  // Same elements; flag and names are not compared.
  friend bool operator==(const IntSet& p_a, const IntSet& p_b);
  friend bool operator!=(const IntSet& p_a, const IntSet& p_b) { return !(p_a == p_b); }

  class set_operation;
  class set_union;
  class set_intsec;
  class set_diff;

 private:
  bool sameBounds(const IntSet& p_b) const;
  NameMap& ownNames();

  // Mutable because an equality test lets equal lists share one storage.
  mutable ulist::UList m_bounds;
  bool m_bCyclic = true;
  std::shared_ptr<NameMap> m_names;
};

IntSet operator+(const IntSet& p_a, const IntSet& p_b);
IntSet operator*(const IntSet& p_a, const IntSet& p_b);
IntSet operator-(const IntSet& p_a, const IntSet& p_b);
// Unites the set read from the text with p_a (the result keeps p_a's flag and names).
IntSet operator+(const IntSet& p_a, const std::string& p_text);
IntSet operator+(const IntSet& p_a, const char* p_text);
std::ostream& operator<<(std::ostream& p_os, const IntSet& p_set);

}  // namespace ds
}  // namespace zelkmc
