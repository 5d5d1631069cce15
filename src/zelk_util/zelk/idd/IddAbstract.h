// Abstraction by comparison: the states of a diagram on which two functions of the variables
// compare as asked. The variables the functions name are split into single values and both
// functions are evaluated per choice; all other variables keep their intervals.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "zelk/auxi/Interrupt.h"
#include "zelk/dd/OpCache.h"
#include "zelk/idd/IddImpl.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace idd {

// Walks down from n, writing each value of a relevant variable into both arguments before it goes
// to the child, so that both functions can be evaluated at the bottom of the path. CMP cannot be
// deduced and is named by the caller; it supplies the comparison and the code that keeps its cache
// entries apart.
template <class CMP, class EVAL, class ARG>
unsigned Idd::abstract_(unsigned n, const EVAL& left, ARG& leftArg, const EVAL& right, ARG& rightArg,
                        const std::vector<bool>& relevant, unsigned minVar, unsigned maxVar) {
  if (n == 0) return 0;
  // Below maxVar nothing can change either function, so one comparison decides for the whole
  // subdiagram: n is kept as it is or replaced by the empty set.
  if (n == 1 || IddImpl::var(n) > maxVar) return CMP()(left.compute(&leftArg), right.compute(&rightArg)) ? n : 0;

  const uint32_t l_nCode = CMP::code;
  dd::AbstractOpEntry& l_slot = abstractOpCache_->slot(dd::UnaryOpCache::hash(n + l_nCode, abstractOpCache_->bitNr));
  // The comparison code must fit into 3 bits and the node number into 30, as the masks cut off the
  // rest.
  if ((l_slot.word1 & 7u) == l_nCode && (l_slot.word2 & 0x3FFFFFFFu) == n) {
    ++abstractOpCache_->hits;
    return l_slot.word3 & 0x7FFFFFFFu;
  }
  ++abstractOpCache_->misses;

  const unsigned v = IddImpl::var(n);
  Vec l_kids, l_bounds;
  IddImpl::read(n, l_kids, l_bounds);
  // Splitting needs a finite upper end. The test also covers variables the functions do not name,
  // if the walk reaches them.
  if (l_kids.back() != 0)
    throw exc::Exc(ZELK_FILELINE, "cannot abstract over the unbounded variable " + IddImpl::varName(v) +
                                      ": its last interval does not lead to the empty set");
  Vec l_outKids, l_outBounds;
  unsigned l_nValue = 0;
  for (size_t i = 0; i < l_bounds.size(); ++i) {
    const unsigned c = l_kids[i];
    const unsigned l_nUp = l_bounds[i];
    if (c != 0 && relevant[v]) {
      // An interval [2,5) becomes the values 2, 3 and 4 with the bounds 3, 4 and 5; insert folds
      // neighbours with equal results together again.
      for (unsigned x = l_nValue; x < l_nUp; ++x) {
        leftArg.set(x, v);
        rightArg.set(x, v);
        const unsigned r = abstract_<CMP>(c, left, leftArg, right, rightArg, relevant, minVar, maxVar);
        l_outKids.push_back(r);
        l_outBounds.push_back(x + 1);
      }
    } else {
      // The functions do not depend on this variable, so one walk serves the whole interval.
      l_outKids.push_back(c == 0 ? 0 : abstract_<CMP>(c, left, leftArg, right, rightArg, relevant, minVar, maxVar));
      l_outBounds.push_back(l_nUp);
    }
    l_nValue = l_nUp;
    checkInterruption(ZELK_FILELINE);
  }
  // The loop runs over the bounds only, so the last, unbounded interval gets its empty child here.
  l_outKids.push_back(0);
  const unsigned l_nResult = IddImpl::insert(v, l_outKids, l_outBounds);
  // Below minVar a result depends on the values already set in the arguments, not on the node
  // alone, so it must not be cached. Down to minVar no relevant variable has been set above n.
  if (v <= minVar) {
    // The slot is looked up again: the walk below may have overwritten it.
    dd::AbstractOpEntry& l_store = abstractOpCache_->slot(dd::UnaryOpCache::hash(n + l_nCode, abstractOpCache_->bitNr));
    // The masks keep the bits of the entry that do not belong to code, node or result.
    l_store.word1 = (l_store.word1 & ~7u) | l_nCode;
    l_store.word2 = (l_store.word2 & ~0x3FFFFFFFu) | n;
    l_store.word3 = (l_store.word3 & 0x80000000u) | l_nResult;
  }
  return l_nResult;
}

template <class CMP, class EVAL, class ARG>
Idd Idd::abstract(const Idd& d, const EVAL& left, ARG& leftArg, const EVAL& right, ARG& rightArg) {
  IddImpl::require({&d});
  // An entry is keyed by node and comparison code, not by the two functions, so results of an
  // earlier call must not survive.
  abstractOpCache_->clear();
  std::vector<bool> l_relevant(varNr_, false);
  std::set<std::string> l_names;
  left.function().getVariables(l_names);
  right.function().getVariables(l_names);
  // These start values are reversed so that the first variable found replaces both.
  unsigned l_nMin = varNr_, l_nMax = 0;
  for (const std::string& l_name : l_names) {
    const unsigned v = ddDict_->getVar(l_name);
    if (v >= varNr_) throw exc::Exc(ZELK_FILELINE, "variable " + l_name + " lies outside the diagram's variables");
    l_nMin = std::min(l_nMin, v);
    l_nMax = std::max(l_nMax, v);
    l_relevant[v] = true;
  }
  const unsigned l_nRoot = IddImpl::retry([&]() {
    // Cleared again for the second run, since the collection in between can invalidate node
    // numbers cached by the first.
    abstractOpCache_->clear();
    return abstract_<CMP>(d.getRoot(), left, leftArg, right, rightArg, l_relevant, l_nMin, l_nMax);
  });
  return Idd(l_nRoot);
}

}  // namespace idd
}  // namespace zelkmc
