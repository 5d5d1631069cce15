// Read-only queries: state counts, maximal weighted sums, picking one state, the single-state
// test and the two text forms of a set.
#include <ostream>

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Log.h"
#include "zelk/idd/IddImpl.h"

namespace zelkmc {
namespace idd {

namespace {
// The state of one printing call; printings never interleave (single-threaded library).
unsigned statesPrinted = 0;
// The counter is raised before it is compared with this limit, so 0 does not stop a listing at its
// start but acts as no limit, short of the counter wrapping round.
unsigned maxStatesPrint = 0;
// True until the first conjunction is written; it keeps the " ||" separator between conjunctions
// instead of in front of them.
bool firstPrintedFormula = true;

// Ends a state listing once its limit is reached.
struct StopRecursion {};

// The interruption checkpoint between two intervals of a printing walk.
void checkBetweenIntervals() {
  if (PROG_WAS_INTERRUPTED.load()) throw exc::InterruptExc(ZELK_FILELINE, "caught CTRL-C");
}
// A TIME_TO_RUN of 0 switches the time limit off.
void checkTimeLimit() {
  if (TIME_TO_RUN != 0 && timeout()) throw exc::TimeoutExc(ZELK_FILELINE, TIME_TO_RUN);
}
}  // namespace

// Adds up, over the intervals, the count of the child times the width of the interval. With bounds
// {2,5} and children counting 3, 4 and 0 states, the sum is 2*3 + 3*4 = 18. Results are cached per
// node, so shared subdiagrams are counted once.
aux::LongInt Idd::getStateNr_(unsigned node) {
  if (node == 0) return aux::LongInt(0);
  if (node == 1) return aux::LongInt(1);
  if (const aux::LongInt* l_hit = statesOpCache_->lookup(node)) return *l_hit;
  Vec kids, bounds;
  IddImpl::read(node, kids, bounds);
  aux::LongInt l_sum;
  unsigned l_nLower = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    if (kids[i] != 0) {
      aux::LongInt l_n = getStateNr_(kids[i]);
      if (!l_n.isNull()) {
        // The last child has no upper bound and so no finite width; it may only lead to the empty
        // set.
        if (i == bounds.size()) throw exc::Exc(ZELK_FILELINE, "unbounded place met in getStateNr\n");
        l_n *= bounds[i] - l_nLower;
        l_sum += l_n;
      }
    }
    if (i < bounds.size()) l_nLower = bounds[i];
  }
  statesOpCache_->store(node, l_sum);
  return l_sum;
}

// Gives base plus the largest weighted sum below node, where base is what the edge into node
// contributes. A weighted interval contributes its largest value: [2,5) passes 4 down, and a best
// sum of 3 below it makes 7.
aux::LongInt Idd::getMaxState_(unsigned node, const aux::LongInt& base, const std::vector<bool>& weights) {
  if (node == 0) return aux::LongInt(0);
  if (node == 1) return base;
  // Entries are stored without base, so one entry serves edges with different contributions.
  if (const aux::LongInt* l_hit = maxstateOpCache_->lookup(node)) return *l_hit + base;
  Vec kids, bounds;
  IddImpl::read(node, kids, bounds);
  const bool l_bWeighted = weights[IddImpl::var(node)];
  aux::LongInt l_max;
  for (size_t i = 0; i < bounds.size(); ++i) {
    aux::LongInt l_m = getMaxState_(kids[i], aux::LongInt(l_bWeighted ? bounds[i] - 1 : 0u), weights);
    if (!l_m.isNull() && (l_max.isNull() || l_m > l_max)) l_max = l_m;
  }
  // Checked before the store, so a node with an unbounded place leaves no entry behind.
  if (kids.back() != 0) throw exc::Exc(ZELK_FILELINE, "unbounded place met in getMaxState\n");
  maxstateOpCache_->store(node, l_max);
  return l_max + base;
}

// Builds a diagram with one value per variable, taking the lower end of the first non-empty
// interval at each level. The depth counts the variables fixed so far and must reach varNr_ before
// the walk may end in 1.
unsigned Idd::pickState_(unsigned node, unsigned depth) {
  if (node == 1 && depth == varNr_) return 1;
  Vec kids, bounds;
  // A variable the diagram skips may take any value; it is pinned to 0 by the interval [0,1), and
  // the same node is tried at the next depth.
  if (depth < IddImpl::var(node)) {
    kids = {pickState_(node, depth + 1), 0};
    bounds = {1};
    return IddImpl::insert(depth, kids, bounds);
  }
  Vec l_kids, l_bounds;
  IddImpl::read(node, l_kids, l_bounds);
  unsigned l_nLower = 0;
  for (size_t i = 0; i < l_kids.size(); ++i) {
    if (l_kids[i] != 0) {
      const unsigned p = pickState_(l_kids[i], depth + 1);
      if (l_nLower == 0) {
        kids = {p, 0};
        bounds = {1};
      } else {
        // For the value 4 the bounds are {4,5}: below 4 empty, 4 itself leads on, and from 5 on
        // empty. The value 0 needs no leading empty interval, hence the shorter form above.
        kids = {0, p, 0};
        bounds = {l_nLower, l_nLower + 1};
      }
      return IddImpl::insert(IddImpl::var(node), kids, bounds);
    }
    if (i < l_bounds.size()) l_nLower = l_bounds[i];
  }
  return 0;
}

// Follows the only path there may be, without recursion: each node on it must have exactly one
// non-empty child, under a bounded interval of width 1.
bool Idd::isSingleState_(unsigned node) {
  Vec kids, bounds;
  while (node > 1) {
    IddImpl::read(node, kids, bounds);
    // kids.size() is no valid index and stands for "none found yet".
    size_t l_nFound = kids.size();
    for (size_t i = 0; i < kids.size(); ++i) {
      if (kids[i] == 0) continue;
      if (l_nFound != kids.size()) return false;
      l_nFound = i;
    }
    // An index equal to bounds.size() is the unbounded last interval, which holds more than one
    // value.
    if (l_nFound == kids.size() || l_nFound == bounds.size()) return false;
    const unsigned l_nLower = l_nFound == 0 ? 0 : bounds[l_nFound - 1];
    if (bounds[l_nFound] - l_nLower > 1) return false;
    const unsigned l_nNext = kids[l_nFound];
    // A jump over a variable number means that the skipped variable is free, which makes more than
    // one state.
    if (IddImpl::var(l_nNext) > IddImpl::var(node) + 1) return false;
    node = l_nNext;
  }
  return node == 1;
}

// Writes one line per path, with the terms collected in prefix on the way down. An interval of
// several values stays one line, so the limit counts lines rather than single states.
void Idd::printStates_(unsigned node, std::ostream& os, const std::string& prefix) {
  if (node == 0) return;
  if (node == 1) {
    os << prefix << "\n";
    if (++statesPrinted == maxStatesPrint) {
      WARNING("Stopping output of states as a maximal limit of %u is reached!\n\n", maxStatesPrint);
      throw StopRecursion();
    }
    return;
  }
  Vec kids, bounds;
  IddImpl::read(node, kids, bounds);
  const std::string l_sName = IddImpl::varName(IddImpl::var(node));
  unsigned l_nLower = 0;
  for (size_t i = 0; i < bounds.size(); ++i) {
    const unsigned l_nUpper = bounds[i];
    if (kids[i] != 0) {
      // With an upper bound of 1 the interval holds only the value 0, and such terms are left out:
      // x = 0 with y = 3 prints as "y = 3", and a state of zeros as an empty line.
      if (l_nUpper < 2) {
        printStates_(kids[i], os, prefix);
      } else {
        std::string l_sTerm = l_nUpper - l_nLower < 2 ? l_sName + " = " + aux::toString(l_nLower)
                                                      : l_sName + " = [" + aux::toString(l_nLower) + "-" +
                                                            aux::toString(l_nUpper) + ")";
        printStates_(kids[i], os, prefix.empty() ? l_sTerm : prefix + " & " + l_sTerm);
      }
    }
    checkBetweenIntervals();
    l_nLower = l_nUpper;
    checkTimeLimit();
  }
}

// Writes one conjunction per path to 1 and joins them with "||". Zero values are spelled out here,
// as in "0<=x<1".
void Idd::printFormula_(unsigned node, std::ostream& os, const std::string& prefix) {
  if (node == 0) return;
  if (node == 1) {
    if (firstPrintedFormula)
      firstPrintedFormula = false;
    else
      os << " ||\n";
    os << (prefix.empty() ? std::string("true") : prefix);
    return;
  }
  Vec kids, bounds;
  IddImpl::read(node, kids, bounds);
  const std::string l_sName = IddImpl::varName(IddImpl::var(node));
  unsigned l_nLower = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    // The last child lies beyond the final bound: bounds {2} with children 0 and 1 give
    // "2<=x<\infty".
    const bool l_bLast = i == bounds.size();
    if (kids[i] != 0) {
      std::string l_sTerm = aux::toString(l_nLower) + "<=" + l_sName + "<" +
                            (l_bLast ? std::string("\\infty") : aux::toString(bounds[i]));
      printFormula_(kids[i], os, prefix.empty() ? l_sTerm : prefix + " && " + l_sTerm);
    }
    checkBetweenIntervals();
    if (!l_bLast) l_nLower = bounds[i];
    checkTimeLimit();
  }
}

aux::LongInt getStateNr(const Idd& a) {
  IddImpl::require({&a});
  return Idd::getStateNr_(a.getRoot());
}

aux::LongInt getMaxState(const Idd& a, std::vector<bool> weights) {
  IddImpl::require({&a});
  if (weights.size() < Idd::getVarNr())
    throw exc::Exc(ZELK_FILELINE, "getMaxState needs one weight per variable, got " + aux::toString(unsigned(weights.size())));
  // The cache is keyed by node alone, so sums computed with other weights must go first.
  Idd::resetMaxStateCache();
  return Idd::getMaxState_(a.getRoot(), aux::LongInt(0), weights);
}

aux::LongInt getMaxState(const Idd& a) { return getMaxState(a, std::vector<bool>(Idd::getVarNr(), true)); }

Idd pickState(const Idd& a) {
  IddImpl::require({&a});
  // The worker expects a non-empty set, so the empty one is answered here.
  if (empty(a)) return Idd(Idd::ZERO);
  return Idd(IddImpl::retry([&] { return Idd::pickState_(a.getRoot(), 0); }));
}

bool isSingleState(const Idd& a) {
  IddImpl::require({&a});
  const unsigned l_nRoot = a.getRoot();
  // A root above variable 0 leaves that variable free. The worker compares only neighbouring
  // levels and would not notice.
  if (l_nRoot < 2 || IddImpl::var(l_nRoot) != 0) return false;
  return Idd::isSingleState_(l_nRoot);
}

std::ostream& printStates(const Idd& a, std::ostream& os, unsigned max) {
  IddImpl::require({&a});
  if (empty(a)) return os << "()\n";
  // Reset on each call, because a listing ended by the limit or by an exception leaves its count
  // behind.
  statesPrinted = 0;
  maxStatesPrint = max;
  // Only the limit is caught, so the listing still gets its closing newline; interrupts and
  // timeouts reach the caller.
  try {
    Idd::printStates_(a.getRoot(), os, std::string());
  } catch (const StopRecursion&) {
  }
  return os << "\n";
}

std::ostream& printFormula(const Idd& a, std::ostream& os) {
  IddImpl::require({&a});
  if (empty(a)) return os << "false\n";
  firstPrintedFormula = true;
  Idd::printFormula_(a.getRoot(), os, std::string());
  return os << "\n";
}

std::ostream& operator<<(std::ostream& os, const Idd& a) { return printFormula(a, os); }

}  // namespace idd
}  // namespace zelkmc
