// Union, intersection, difference and complement, with the basic and unary caches.
#include "zelk/idd/IddImpl.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace idd {

namespace {
enum { kUnio = 0, kIntsec = 1, kDiff = 2, kNeg = 0 };

// One node for the pair: on the same variable the intervals of both nodes are merged and each
// gets the operation on the two children covering it; otherwise the node of the smaller
// variable keeps its intervals and each of its children meets the whole other operand.
template <class Rec>
unsigned combine(unsigned a, unsigned b, Rec rec) {
  const unsigned va = IddImpl::var(a), vb = IddImpl::var(b);
  Vec kids, bounds;
  if (va == vb) {
    Vec ka, ba, kb, bb;
    IddImpl::read(a, ka, ba);
    IddImpl::read(b, kb, bb);
    IddImpl::mergeWalk(ka, ba, kb, bb, rec, kids, bounds);
    return IddImpl::insert(va, kids, bounds);
  }
  if (va < vb) {
    IddImpl::read(a, kids, bounds);
    for (unsigned& l_kid : kids) l_kid = rec(l_kid, b);
    return IddImpl::insert(va, kids, bounds);
  }
  IddImpl::read(b, kids, bounds);
  for (unsigned& l_kid : kids) l_kid = rec(a, l_kid);
  return IddImpl::insert(vb, kids, bounds);
}

// Stores a result of union or intersection with the two absorbing facts about it.
void storeSymmetric(unsigned x, unsigned y, unsigned op, unsigned r) {
  dd::BasicOpCache& l_cache = *Idd::basicOpCache_;
  l_cache.store(x, y, op, r);
  if (r < 2) return;
  l_cache.store(std::min(x, r), std::max(x, r), op, r);
  l_cache.store(std::min(y, r), std::max(y, r), op, r);
}
}  // namespace

unsigned Idd::unio_(unsigned a, unsigned b) {
  if (a == 0) return b;
  if (b == 0) return a;
  if (a == 1 || b == 1) return 1;
  if (a == b) return a;
  const unsigned x = std::min(a, b), y = std::max(a, b);
  unsigned r;
  if (basicOpCache_->lookup(x, y, kUnio, r)) return r;
  r = combine(a, b, unio_);
  storeSymmetric(x, y, kUnio, r);
  return r;
}

unsigned Idd::intsec_(unsigned a, unsigned b) {
  if (a == 0 || b == 0) return 0;
  if (a == 1) return b;
  if (b == 1) return a;
  if (a == b) return a;
  const unsigned x = std::min(a, b), y = std::max(a, b);
  unsigned r;
  if (basicOpCache_->lookup(x, y, kIntsec, r)) return r;
  r = combine(a, b, intsec_);
  storeSymmetric(x, y, kIntsec, r);
  return r;
}

unsigned Idd::diff_(unsigned a, unsigned b) {
  if (a == 0) return 0;
  if (b == 0) return a;
  if (a == b || b == 1) return 0;
  unsigned r;
  if (basicOpCache_->lookup(a, b, kDiff, r)) return r;
  r = combine(a, b, diff_);
  basicOpCache_->store(a, b, kDiff, r);
  return r;
}

unsigned Idd::neg_(unsigned a) {
  if (a == 0) return 1;
  if (a == 1) return 0;
  unsigned r;
  if (unaryOpCache_->lookup(a, kNeg, r)) return r;
  Vec kids, bounds;
  IddImpl::read(a, kids, bounds);
  for (unsigned& l_kid : kids) l_kid = neg_(l_kid);
  r = IddImpl::insert(IddImpl::var(a), kids, bounds);
  unaryOpCache_->store(a, kNeg, r);
  return r;
}

Idd unio(const Idd& a, const Idd& b) {
  IddImpl::require({&a, &b});
  return Idd(IddImpl::retry([&] { return Idd::unio_(a.getRoot(), b.getRoot()); }));
}

Idd intsec(const Idd& a, const Idd& b) {
  IddImpl::require({&a, &b});
  return Idd(IddImpl::retry([&] { return Idd::intsec_(a.getRoot(), b.getRoot()); }));
}

Idd diff(const Idd& a, const Idd& b) {
  IddImpl::require({&a, &b});
  return Idd(IddImpl::retry([&] { return Idd::diff_(a.getRoot(), b.getRoot()); }));
}

Idd neg(const Idd& a) {
  IddImpl::require({&a});
  return Idd(IddImpl::retry([&] { return Idd::neg_(a.getRoot()); }));
}

namespace {
// The rows [begin, end), which agree in the columns before column, as a node of vars[column]:
// each value of the column leads to the set of the rows' later columns, other values to 0.
unsigned rowSet_(const std::vector<const int*>& rows, size_t begin, size_t end, size_t column,
                 const std::vector<unsigned>& vars) {
  if (column == vars.size()) return 1;
  Vec kids, bounds;
  unsigned l_nNext = 0;  // the values below are covered
  for (size_t l_nFirst = begin; l_nFirst < end;) {
    const int l_nValue = rows[l_nFirst][column];
    size_t l_nLast = l_nFirst;
    while (l_nLast < end && rows[l_nLast][column] == l_nValue) ++l_nLast;
    if (l_nValue >= 0) {
      const unsigned l_nChild = rowSet_(rows, l_nFirst, l_nLast, column + 1, vars);
      const unsigned l_nAt = unsigned(l_nValue);
      if (l_nAt > l_nNext) {
        kids.push_back(0);
        bounds.push_back(l_nAt);
      }
      kids.push_back(l_nChild);
      bounds.push_back(l_nAt + 1);
      l_nNext = l_nAt + 1;
    }
    l_nFirst = l_nLast;
  }
  if (kids.empty()) return 0;
  kids.push_back(0);
  return IddImpl::insert(vars[column], kids, bounds);
}
}  // namespace

Idd rowSet(const std::vector<const int*>& rows, const std::vector<unsigned>& vars) {
  IddImpl::require({});
  for (size_t i = 0; i < vars.size(); ++i)
    if (vars[i] >= Idd::getVarNr() || (i > 0 && vars[i] <= vars[i - 1]))
      throw exc::Exc(ZELK_FILELINE, "rowSet: the variables must be known and ascending");
  if (rows.empty()) return Idd(Idd::ZERO);
  return Idd(IddImpl::retry([&] { return rowSet_(rows, 0, rows.size(), 0, vars); }));
}

bool isSubset(const Idd& a, const Idd& b) {
  Idd l_common = intsec(a, b);
  if (empty(l_common)) return false;
  return empty(diff(a, b));
}

}  // namespace idd
}  // namespace zelkmc
