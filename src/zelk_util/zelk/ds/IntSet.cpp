/*
 * Integer sets held as a flat ascending list of inclusive bounds, low and high in turn, so
 * {1,3..5} is 1, 1, 3, 5. Parsing and inserting bring intervals into this form, and the set
 * operators combine whole bound lists. A set also carries a cyclic flag for pred and succ and an
 * optional map of element names. Sets can share that map, so changes to it go through ownNames or
 * put a new map in its place.
 */
#include "zelk/ds/IntSet.h"

#include <algorithm>
#include <ostream>

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Text.h"
#include "zelk/ds/IntSetOperations.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace ds {

namespace {
using Interval = std::pair<unsigned, unsigned>;

// The canonical bounds of a list of valid intervals in any order.
ulist::UList fromIntervals(std::vector<Interval> p_intervals) {
  // Sorting by low bound lets one pass merge intervals that overlap or touch: 5..7, 1..3 and 4
  // become 1..7.
  std::sort(p_intervals.begin(), p_intervals.end());
  std::vector<unsigned> l_bounds;
  for (const Interval& l_iv : p_intervals) {
    if (!l_bounds.empty() && l_iv.first <= l_bounds.back() + 1) {
      // The maximum matters for nested intervals: 2..3 after 1..9 must not shorten the result to
      // 3.
      l_bounds.back() = std::max(l_bounds.back(), l_iv.second);
    } else {
      l_bounds.push_back(l_iv.first);
      l_bounds.push_back(l_iv.second);
    }
  }
  ulist::UList l_list;
  for (unsigned l_n : l_bounds) l_list.append(l_n);
  return l_list;
}

// The upper limit keeps bounds within int, so the "+ 1" in the merging cannot wrap.
bool validInterval(int p_nLo, int p_nHi) {
  return p_nLo >= 0 && p_nLo <= p_nHi && p_nHi <= IntSet::kMaxElement;
}
}  // namespace

IntSet::IntSet() = default;

IntSet::IntSet(const char* p_text) : IntSet(std::string(p_text)) {}

IntSet::IntSet(const std::string& p_text) {
  if (p_text.size() < 2 || p_text.front() != '{' || p_text.back() != '}') {
    throw exc::ParseExc(ZELK_FILELINE, " while reading IntSet from '" + p_text + "'");
  }
  std::vector<std::string> l_pieces;
  aux::tokenize(p_text.substr(1, p_text.size() - 2), l_pieces, ",");
  std::vector<Interval> l_intervals;
  for (const std::string& l_piece : l_pieces) {
    std::vector<std::string> l_numbers;
    aux::tokenize(l_piece, l_numbers, "..");
    std::vector<int> l_values;
    for (const std::string& l_number : l_numbers) l_values.push_back(aux::toInt(l_number.c_str()));
    // A piece that does not yield one or two numbers is skipped without an error.
    if (l_values.size() != 1 && l_values.size() != 2) continue;
    // With a single number front and back are the same element, so "3" becomes 3..3.
    int l_nLo = l_values.front(), l_nHi = l_values.back();
    // Negative, reversed or oversized intervals would break the interval invariants.
    if (!validInterval(l_nLo, l_nHi)) {
      throw exc::ParseExc(ZELK_FILELINE, "invalid interval '" + l_piece + "' while reading IntSet from '" +
                                             p_text + "'");
    }
    l_intervals.emplace_back(unsigned(l_nLo), unsigned(l_nHi));
  }
  m_bounds = fromIntervals(l_intervals);
}

IntSet& IntSet::operator=(const IntSet& p_other) {
  if (this == &p_other) return *this;
  m_bounds = p_other.m_bounds;
  // Unlike the bounds and names, the flag is not taken over: the target stays cyclic only if both
  // sets are.
  m_bCyclic = m_bCyclic && p_other.m_bCyclic;
  // Shares the map instead of copying it; ownNames separates the two sets on a later change.
  m_names = p_other.m_names;
  return *this;
}

std::string IntSet::toString() const {
  std::string l_s = "{";
  bool l_bFirst = true;
  for (ulist::ULItor l_it = m_bounds.begin(); l_it.valid();) {
    unsigned l_nLo = *l_it;
    ++l_it;
    // A last bound without a partner is printed as a single element, whereas intervals() drops it.
    unsigned l_nHi = l_it.valid() ? *l_it : l_nLo;
    if (l_it.valid()) ++l_it;
    if (!l_bFirst) l_s += ",";
    l_bFirst = false;
    l_s += aux::toString(l_nLo);
    if (l_nHi != l_nLo) l_s += ".." + aux::toString(l_nHi);
  }
  return l_s + "}";
}

int IntSet::min() const {
  if (empty()) throw exc::Exc(ZELK_FILELINE, "smallest element of an empty IntSet");
  return int(m_bounds.front());
}

int IntSet::max() const {
  if (empty()) throw exc::Exc(ZELK_FILELINE, "largest element of an empty IntSet");
  return int(m_bounds.back());
}

std::vector<std::pair<int, int>> IntSet::intervals() const {
  std::vector<std::pair<int, int>> l_intervals;
  for (ulist::ULItor l_it = m_bounds.begin(); l_it.valid();) {
    int l_nLo = int(*l_it);
    ++l_it;
    if (!l_it.valid()) break;
    l_intervals.emplace_back(l_nLo, int(*l_it));
    ++l_it;
  }
  return l_intervals;
}

unsigned IntSet::size() const {
  unsigned l_nSize = 0;
  for (const auto& l_iv : intervals()) l_nSize += unsigned(l_iv.second) - unsigned(l_iv.first) + 1;
  return l_nSize;
}

// A negative value turns into a huge unsigned number above every valid bound, so it is no member.
// The ascending order allows stopping at the first interval that starts beyond the value.
bool IntSet::member(int p_nValue) const {
  unsigned l_nValue = unsigned(p_nValue);
  for (ulist::ULItor l_it = m_bounds.begin(); l_it.valid();) {
    unsigned l_nLo = *l_it;
    ++l_it;
    if (!l_it.valid() || l_nValue < l_nLo) return false;
    if (l_nValue <= *l_it) return true;
    ++l_it;
  }
  return false;
}

std::string IntSet::operator[](int p_nValue) const {
  if (!m_names) return std::string();
  auto l_it = m_names->find(p_nValue);
  return l_it == m_names->end() ? std::string() : l_it->second;
}

// In {1..3,7} the predecessor of 7 is 3, and that of 1 is 7 when cyclic, otherwise -1. A value
// outside a non-empty set gets the largest element, whatever the flag. As elements are not
// negative, -1 is free to mean none.
int IntSet::pred(int p_nValue) const {
  std::vector<std::pair<int, int>> l_ivs = intervals();
  if (l_ivs.empty()) return -1;
  for (size_t i = 0; i < l_ivs.size(); ++i) {
    if (p_nValue < l_ivs[i].first || p_nValue > l_ivs[i].second) continue;
    if (p_nValue > l_ivs[i].first) return p_nValue - 1;
    if (i > 0) return l_ivs[i - 1].second;
    return m_bCyclic ? l_ivs.back().second : -1;
  }
  return l_ivs.back().second;
}

// In {1..3,7} the successor of 3 is 7. The last element and values outside the set share the final
// return: the smallest element when cyclic, otherwise -1.
int IntSet::succ(int p_nValue) const {
  std::vector<std::pair<int, int>> l_ivs = intervals();
  if (l_ivs.empty()) return -1;
  for (size_t i = 0; i < l_ivs.size(); ++i) {
    if (p_nValue < l_ivs[i].first || p_nValue > l_ivs[i].second) continue;
    if (p_nValue < l_ivs[i].second) return p_nValue + 1;
    if (i + 1 < l_ivs.size()) return l_ivs[i + 1].first;
    break;
  }
  return m_bCyclic ? l_ivs.front().first : -1;
}

// Call this before changing names in place. It creates a missing map and copies one that other
// sets still hold, so that their names do not change too.
IntSet::NameMap& IntSet::ownNames() {
  if (!m_names) {
    m_names = std::make_shared<NameMap>();
  } else if (m_names.use_count() > 1) {
    m_names = std::make_shared<NameMap>(*m_names);
  }
  return *m_names;
}

// The first name of a value stays: emplace does not replace an existing entry.
void IntSet::addEnum(int p_nValue, const std::string& p_name) {
  if (m_names && m_names.use_count() == 1 && m_names->count(p_nValue)) return;
  ownNames().emplace(p_nValue, p_name);
}

// Answers true even if the whole interval was already present; only the single-value overload
// reports duplicates.
bool IntSet::insert(int p_nLo, int p_nHi) {
  if (!validInterval(p_nLo, p_nHi)) {
    throw exc::Exc(ZELK_FILELINE, "invalid interval " + aux::toString(p_nLo) + ".." + aux::toString(p_nHi) +
                                      " for an IntSet");
  }
  if (empty()) {
    ulist::UList l_bounds{unsigned(p_nLo)};
    l_bounds.append(unsigned(p_nHi));
    m_bounds = l_bounds;
    return true;
  }
  // Goes through the union, so the flag is also combined with that of this fresh set.
  IntSet l_interval;
  l_interval.m_bounds = fromIntervals({Interval(unsigned(p_nLo), unsigned(p_nHi))});
  *this += l_interval;
  return true;
}

// A negative value passes the member test and then throws in the interval overload.
bool IntSet::insert(int p_nValue) {
  if (member(p_nValue)) return false;
  return insert(p_nValue, p_nValue);
}

IntSet& IntSet::operator<<(int p_nValue) {
  insert(p_nValue);
  return *this;
}

// Joins only neighbours that touch exactly, so the input must already be ascending and free of
// overlaps: 1, 3, 4, 6 becomes 1, 6. An unpaired last bound is kept.
ulist::UList IntSet::reduce(ulist::UList& p_bounds) {
  std::vector<unsigned> l_bounds;
  for (ulist::ULItor l_it = p_bounds.begin(); l_it.valid(); ++l_it) {
    unsigned l_nLo = *l_it;
    ++l_it;
    if (!l_it.valid()) {
      l_bounds.push_back(l_nLo);
      break;
    }
    if (!l_bounds.empty() && l_nLo == l_bounds.back() + 1) {
      l_bounds.back() = *l_it;
    } else {
      l_bounds.push_back(l_nLo);
      l_bounds.push_back(*l_it);
    }
  }
  ulist::UList l_list;
  for (unsigned l_n : l_bounds) l_list.append(l_n);
  return l_list;
}

// Names and the cyclic flag are ignored, here and thus in operator==.
bool IntSet::sameBounds(const IntSet& p_b) const { return m_bounds == p_b.m_bounds; }

IntSet& IntSet::operator+=(const IntSet& p_b) {
  // Equal bounds end the call before names or flag are merged.
  if (sameBounds(p_b)) return *this;
  if (empty()) {
    m_bounds = p_b.m_bounds;
  } else if (!p_b.empty()) {
    m_bounds = set_union(m_bounds, p_b.m_bounds)();
  }
  m_bCyclic = m_bCyclic && p_b.m_bCyclic;
  if (p_b.m_names && p_b.m_names != m_names) {
    NameMap& l_names = ownNames();
    // Where both sets name a value, the name in this set wins.
    for (const auto& l_entry : *p_b.m_names) l_names.emplace(l_entry.first, l_entry.second);
  }
  return *this;
}

IntSet& IntSet::operator*=(const IntSet& p_b) {
  if (sameBounds(p_b) || empty()) return *this;
  // The empty tests must stand first, because min and max throw on an empty set. Disjoint ranges
  // clear the bounds but leave names and flag alone.
  if (p_b.empty() || max() < p_b.min() || p_b.max() < min()) {
    m_bounds.clear();
    return *this;
  }
  m_bounds = set_intsec(m_bounds, p_b.m_bounds)();
  m_bCyclic = m_bCyclic && p_b.m_bCyclic;
  if (m_names && m_names != p_b.m_names) {
    // Keeps a name only if both sets give it to the same value; without names in p_b none remain.
    // The result is a new map because the old one may be shared.
    auto l_kept = std::make_shared<NameMap>();
    if (p_b.m_names) {
      for (const auto& l_entry : *m_names) {
        auto l_other = p_b.m_names->find(l_entry.first);
        if (l_other != p_b.m_names->end() && l_other->second == l_entry.second) l_kept->insert(l_entry);
      }
    }
    m_names = l_kept;
  }
  return *this;
}

IntSet& IntSet::operator-=(const IntSet& p_b) {
  if (sameBounds(p_b)) {
    m_bounds.clear();
    return *this;
  }
  if (p_b.empty() || empty() || max() < p_b.min() || p_b.max() < min()) return *this;
  m_bounds = set_diff(m_bounds, p_b.m_bounds)();
  m_bCyclic = m_bCyclic && p_b.m_bCyclic;
  if (m_names && p_b.m_names) {
    // With a shared map every name would be erased, so an empty map replaces it without a copy.
    if (m_names == p_b.m_names) {
      m_names = std::make_shared<NameMap>();
    } else {
      NameMap& l_names = ownNames();
      // Goes by the values p_b has names for, not by its bounds.
      for (const auto& l_entry : *p_b.m_names) l_names.erase(l_entry.first);
    }
  }
  return *this;
}

bool operator==(const IntSet& p_a, const IntSet& p_b) { return p_a.sameBounds(p_b); }

// The binary operators apply the compound form to a copy, so its early exits and its rules for
// names and flag hold here too.
IntSet operator+(const IntSet& p_a, const IntSet& p_b) {
  IntSet l_r(p_a);
  l_r += p_b;
  return l_r;
}

IntSet operator*(const IntSet& p_a, const IntSet& p_b) {
  IntSet l_r(p_a);
  l_r *= p_b;
  return l_r;
}

IntSet operator-(const IntSet& p_a, const IntSet& p_b) {
  IntSet l_r(p_a);
  l_r -= p_b;
  return l_r;
}

// The text must have the braced form the constructor reads, or its ParseExc propagates.
IntSet operator+(const IntSet& p_a, const std::string& p_text) {
  IntSet l_r(p_a);
  l_r += IntSet(p_text);
  return l_r;
}

IntSet operator+(const IntSet& p_a, const char* p_text) { return p_a + std::string(p_text); }

std::ostream& operator<<(std::ostream& p_os, const IntSet& p_set) { return p_os << p_set.toString(); }

}  // namespace ds
}  // namespace zelkmc
