#include "zelk/idd/Fire.h"

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Text.h"
#include "zelk/idd/IddImpl.h"

namespace zelkmc {
namespace idd {

namespace {
// Operation codes of the fire cache. The unbounded firing keeps its own code: its results
// differ from the bounded ones on the same operands.
enum { kFire = 0, kFireUnio = 1, kFixp = 2, kUnbFire = 3 };

const unsigned kInf = ALEl::kInfinity;

bool isEnd(const ALEl* el) { return el->var == ALEl::kTerminator; }

// The part of a node's partition that meets [low, up): the new boundaries B and the first and
// last taking part intervals i and h of the node. False when nothing takes part. The last,
// unbounded interval never takes part.
bool intersectPartition(const Vec& bounds, unsigned low, unsigned up, Vec& B, size_t& i, size_t& h) {
  const size_t k = bounds.size();
  if (up <= low) return false;
  i = 0;
  while (i < k && bounds[i] <= low) ++i;
  if (i == k) return false;
  B.clear();
  if (low > 0) B.push_back(low);
  size_t j = i;
  while (j < k && bounds[j] < up) B.push_back(bounds[j++]);
  if (j < k) {
    B.push_back(up);
    h = j;
  } else {
    h = k - 1;
  }
  return true;
}

// Moves the boundaries by the element's shift; a positive shift opens an empty interval
// [0, shift) in front.
void applyShift(const ALEl* el, Vec& kids, Vec& B) {
  if (el->op != ALEl::SHIFT || el->shift == 0) return;
  for (unsigned& b : B) {
    const int64_t l_n = int64_t(b) + el->shift;
    if (l_n < 0 || l_n >= int64_t(kInf))
      throw exc::Exc(ZELK_FILELINE, "shift " + aux::toString(int(el->shift)) + " moves a boundary out of range");
    b = unsigned(l_n);
  }
  if (el->shift > 0) {
    B.insert(B.begin(), unsigned(el->shift));
    kids.insert(kids.begin(), 0u);
  }
}

// The node of the element's variable taking every value of the assigned interval, each with
// the states r.
unsigned assigned(unsigned var, unsigned r, const ALEl* el) {
  if (r == 0 || el->assignLow >= el->assignUp) return 0;
  Vec kids, B;
  if (el->assignUp == kInf) {
    if (el->assignLow == 0) return r;
    kids = {0, r};
    B = {el->assignLow};
  } else if (el->assignLow == 0) {
    kids = {r, 0};
    B = {el->assignUp};
  } else {
    kids = {0, r, 0};
    B = {el->assignLow, el->assignUp};
  }
  return IddImpl::insert(var, kids, B);
}

// Pairs the intervals of a node of variable v (kids, bounds) with the set b and gives each
// pair to f; b is empty, a node of v, or lies below v.
template <class F>
unsigned pairWith(unsigned v, const Vec& kids, const Vec& bounds, unsigned b, F f) {
  Vec l_kids, l_bounds;
  if (b != 0 && IddImpl::var(b) == v) {
    Vec kb, bb;
    IddImpl::read(b, kb, bb);
    IddImpl::mergeWalk(kids, bounds, kb, bb, f, l_kids, l_bounds);
  } else {
    l_bounds = bounds;
    for (unsigned l_kid : kids) l_kids.push_back(f(l_kid, b));
  }
  return IddImpl::insert(v, l_kids, l_bounds);
}

// b united with the successors of a under the elements from el on.
unsigned uniteFired(unsigned a, unsigned b, const ALEl* el) {
  if (a == 0) return b;
  if (b == 0) return Idd::fireAL_(a, el);
  return Idd::fireUnioAL_(a, b, el);
}

// Refuses lists the workers cannot fire soundly.
void checkList(const AL* al) {
  if (!al) throw exc::Exc(ZELK_FILELINE, "no action list");
  const ALEl* l_rep = al->getRep();
  for (unsigned i = 0; i < al->size(); ++i) {
    const ALEl& e = l_rep[i];
    const bool l_bOrder = e.var < Idd::getVarNr() && (i == 0 || e.var > l_rep[i - 1].var);
    const bool l_bShift = e.op != ALEl::SHIFT || e.shift >= 0 || int64_t(e.low) >= -int64_t(e.shift);
    if (!l_bOrder || !l_bShift || e.op > ALEl::ASSIGN)
      throw exc::Exc(ZELK_FILELINE, aux::mkStr("action list does not fit the diagrams: element %u (variable %u)", i, e.var));
  }
}
}  // namespace

unsigned Idd::fireAL_(unsigned a, const ALEl* el) {
  if (a == 0) return 0;
  if (isEnd(el)) return a;
  const unsigned va = IddImpl::var(a);
  if (va > el->var) throw exc::Exc(ZELK_FILELINE, "unbounded place met in fireAL\n");
  unsigned r;
  if (fireOpCache_->lookup(a, 0, el->id, kFire, r)) return r;
  Vec kids, bounds;
  IddImpl::read(a, kids, bounds);
  if (va < el->var) {
    for (unsigned& l_kid : kids) l_kid = fireAL_(l_kid, el);
    r = IddImpl::insert(va, kids, bounds);
  } else {
    Vec B;
    size_t i, h;
    if (!intersectPartition(bounds, el->low, el->up, B, i, h)) {
      r = 0;
    } else if (el->op == ALEl::ASSIGN) {
      unsigned l_nUnion = 0;
      for (size_t j = i; j <= h; ++j) l_nUnion = unio_(l_nUnion, fireAL_(kids[j], el + 1));
      r = assigned(va, l_nUnion, el);
    } else {
      Vec l_kids;
      if (el->low > 0) l_kids.push_back(0);
      for (size_t j = i; j <= h; ++j) l_kids.push_back(fireAL_(kids[j], el + 1));
      l_kids.push_back(0);
      applyShift(el, l_kids, B);
      r = IddImpl::insert(va, l_kids, B);
    }
  }
  fireOpCache_->store(a, 0, el->id, kFire, r);
  return r;
}

unsigned Idd::unbFireAL_(unsigned a, const ALEl* el) {
  if (a == 0 || isEnd(el)) return a;
  const unsigned va = IddImpl::var(a);
  unsigned r;
  if (va < el->var) {
    if (fireOpCache_->lookup(a, 0, el->id, kUnbFire, r)) return r;
    Vec kids, bounds;
    IddImpl::read(a, kids, bounds);
    for (unsigned& l_kid : kids) l_kid = unbFireAL_(l_kid, el);
    r = IddImpl::insert(va, kids, bounds);
    fireOpCache_->store(a, 0, el->id, kUnbFire, r);
    return r;
  }
  if (va > el->var) {
    // The set leaves the element's variable open: every value is there.
    const unsigned l_nRest = unbFireAL_(a, el + 1);
    if (el->op == ALEl::ASSIGN) return assigned(el->var, l_nRest, el);
    if (el->op == ALEl::SHIFT && el->shift > 0) {
      Vec kids = {0, l_nRest}, B = {unsigned(el->shift)};
      return IddImpl::insert(el->var, kids, B);
    }
    return l_nRest;
  }
  Vec kids, bounds;
  IddImpl::read(a, kids, bounds);
  const size_t k = bounds.size();
  size_t i = 0;
  while (i < k && bounds[i] <= el->low) ++i;
  // The intervals i..h take part; with a finite up the last of them keeps its whole range.
  size_t h = k;
  if (el->up != kInf) {
    if (i == k) return 0;
    h = i;
    while (h < k && bounds[h] <= el->up) ++h;
  }
  if (el->op == ALEl::ASSIGN) {
    unsigned l_nUnion = 0;
    for (size_t j = i; j <= h; ++j) l_nUnion = unio_(l_nUnion, unbFireAL_(kids[j], el + 1));
    return assigned(va, l_nUnion, el);
  }
  Vec l_kids, B;
  if (el->low > 0) {
    l_kids.push_back(0);
    B.push_back(el->low);
  }
  for (size_t j = i; j <= h; ++j) {
    l_kids.push_back(unbFireAL_(kids[j], el + 1));
    if (j < k) B.push_back(bounds[j]);
  }
  if (h < k) l_kids.push_back(0);
  applyShift(el, l_kids, B);
  return IddImpl::insert(va, l_kids, B);
}

unsigned Idd::fireUnioAL_(unsigned a, unsigned b, const ALEl* el) {
  if (a == 0) return b;
  if (isEnd(el)) return (b == 0 || b == a) ? a : unio_(a, b);
  if (a == 1)
    throw exc::Exc(ZELK_FILELINE, aux::mkStr("unbounded place met in fireUnioAL:%u root1:%u root2:%u\n", el->var, 1u, b));
  if (b == 1) return 1;
  unsigned r;
  if (fireOpCache_->lookup(a, b, el->id, kFireUnio, r)) return r;
  const unsigned va = IddImpl::var(a);
  Vec kids, bounds;
  if (b != 0 && IddImpl::var(b) < va) {
    // b's node lies above a's: a (and its successors) leave that variable open.
    IddImpl::read(b, kids, bounds);
    for (unsigned& l_kid : kids) l_kid = fireUnioAL_(a, l_kid, el);
    r = IddImpl::insert(IddImpl::var(b), kids, bounds);
  } else if (va < el->var) {
    IddImpl::read(a, kids, bounds);
    r = pairWith(va, kids, bounds, b, [el](unsigned x, unsigned y) { return uniteFired(x, y, el); });
  } else if (va > el->var) {
    throw exc::Exc(ZELK_FILELINE, "unbounded place met in fireUnio");
  } else {
    IddImpl::read(a, kids, bounds);
    Vec B;
    size_t i, h;
    if (!intersectPartition(bounds, el->low, el->up, B, i, h)) return b;
    if (el->op == ALEl::ASSIGN) {
      unsigned l_nUnion = 0;
      for (size_t j = i; j <= h; ++j) l_nUnion = unio_(l_nUnion, fireAL_(kids[j], el + 1));
      return unio_(assigned(va, l_nUnion, el), b);
    }
    // The enabled part of a, moved; its children are fired one level down while pairing.
    Vec l_kids;
    if (el->low > 0) l_kids.push_back(0);
    for (size_t j = i; j <= h; ++j) l_kids.push_back(kids[j]);
    l_kids.push_back(0);
    applyShift(el, l_kids, B);
    if (!B.empty() && B.front() == 0) {
      B.erase(B.begin());
      l_kids.erase(l_kids.begin());
    }
    r = pairWith(va, l_kids, B, b, [el](unsigned x, unsigned y) { return uniteFired(x, y, el + 1); });
  }
  fireOpCache_->store(a, b, el->id, kFireUnio, r);
  fireOpCache_->store(a, r, el->id, kFireUnio, r);
  return r;
}

unsigned Idd::fireFixpAL_(unsigned a, const ALEl* el) {
  if (a == 0) return 0;
  if (isEnd(el)) return a;
  const unsigned va = IddImpl::var(a);
  if (va > el->var) throw exc::Exc(ZELK_FILELINE, aux::mkStr("unbounded place met in fireFixpAL: %u \n", el->var));
  unsigned r;
  if (fireOpCache_->lookup(a, a, el->id, kFixp, r)) return r;
  if (va < el->var) {
    // The transition keeps this variable, so each child saturates on its own.
    Vec kids, bounds;
    IddImpl::read(a, kids, bounds);
    for (unsigned& l_kid : kids) l_kid = fireFixpAL_(l_kid, el);
    r = IddImpl::insert(va, kids, bounds);
  } else {
    r = a;
    for (;;) {
      const unsigned l_nNext = fireUnioAL_(r, r, el);
      checkInterruption(ZELK_FILELINE);
      if (l_nNext == r) break;
      r = l_nNext;
    }
  }
  fireOpCache_->store(a, a, el->id, kFixp, r);
  fireOpCache_->store(r, r, el->id, kFixp, r);
  return r;
}

Idd fireAL(const Idd& a, const AL* al) {
  IddImpl::require({&a});
  checkList(al);
  return Idd(IddImpl::retry([&] { return Idd::fireAL_(a.getRoot(), al->getRep()); }));
}

Idd fireStatesLim(const Idd& a, const Idd& lim, const AL* al) { return intsec(fireAL(a, al), lim); }

Idd unbFireAL(const Idd& a, const AL* al) {
  IddImpl::require({&a});
  checkList(al);
  return Idd(IddImpl::retry([&] { return Idd::unbFireAL_(a.getRoot(), al->getRep()); }));
}

Idd fireUnioAL(const Idd& a, const Idd& b, const AL* al) {
  IddImpl::require({&a, &b});
  checkList(al);
  return Idd(IddImpl::retry([&] { return Idd::fireUnioAL_(a.getRoot(), b.getRoot(), al->getRep()); }));
}

Idd fireFixpAL(const Idd& a, const AL* al) {
  IddImpl::require({&a});
  checkList(al);
  return Idd(IddImpl::retry([&] { return Idd::fireFixpAL_(a.getRoot(), al->getRep()); }));
}

}  // namespace idd
}  // namespace zelkmc
