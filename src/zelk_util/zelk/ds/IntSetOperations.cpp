#include "zelk/ds/IntSetOperations.h"

#include <algorithm>

namespace zelkmc {
namespace ds {

IntSet::set_operation::Cursor::Cursor(const ulist::UList& p_list) : it(p_list.begin()) { next(); }

void IntSet::set_operation::Cursor::next() {
  valid = false;
  if (!it.valid()) return;
  lo = *it;
  ++it;
  if (!it.valid()) return;
  hi = *it;
  ++it;
  valid = true;
}

IntSet::set_operation::set_operation(const ulist::UList& p_a, const ulist::UList& p_b)
    : m_a(p_a), m_b(p_b) {}

IntSet::set_operation::~set_operation() = default;

ulist::UList IntSet::set_operation::operator()() {
  while (m_a.valid && m_b.valid) step();
  remaining();
  ulist::UList l_result;
  for (unsigned l_n : m_result) l_result.append(l_n);
  return l_result;
}

void IntSet::set_operation::emit(unsigned p_nLo, unsigned p_nHi) {
  // Bounds stay below the largest unsigned value, so hi + 1 cannot wrap.
  if (!m_result.empty() && p_nLo <= m_result.back() + 1) {
    m_result.back() = std::max(m_result.back(), p_nHi);
    return;
  }
  m_result.push_back(p_nLo);
  m_result.push_back(p_nHi);
}

void IntSet::set_operation::emitRest(Cursor& p_cursor) {
  for (; p_cursor.valid; p_cursor.next()) emit(p_cursor.lo, p_cursor.hi);
}

void IntSet::set_union::step() {
  Cursor& l_first = m_a.lo <= m_b.lo ? m_a : m_b;
  emit(l_first.lo, l_first.hi);
  l_first.next();
}

void IntSet::set_union::remaining() {
  emitRest(m_a);
  emitRest(m_b);
}

void IntSet::set_intsec::step() {
  unsigned l_nLo = std::max(m_a.lo, m_b.lo);
  unsigned l_nHi = std::min(m_a.hi, m_b.hi);
  if (l_nLo <= l_nHi) emit(l_nLo, l_nHi);
  unsigned l_nAHi = m_a.hi, l_nBHi = m_b.hi;
  if (l_nAHi <= l_nBHi) m_a.next();
  if (l_nBHi <= l_nAHi) m_b.next();
}

void IntSet::set_intsec::remaining() {}

void IntSet::set_diff::step() {
  if (m_b.hi < m_a.lo) {
    m_b.next();
  } else if (m_a.hi < m_b.lo) {
    emit(m_a.lo, m_a.hi);
    m_a.next();
  } else {
    // The intervals overlap: keep the part of a before b, and what of a lies after b.
    if (m_a.lo < m_b.lo) emit(m_a.lo, m_b.lo - 1);
    if (m_a.hi > m_b.hi) {
      m_a.lo = m_b.hi + 1;
      m_b.next();
    } else {
      m_a.next();
    }
  }
}

void IntSet::set_diff::remaining() { emitRest(m_a); }

}  // namespace ds
}  // namespace zelkmc
