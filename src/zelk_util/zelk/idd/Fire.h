// Firing action lists on interval decision diagrams: the successors of a set of states under
// one transition, united with another set, or up to the fixpoint of repeated firing.
#pragma once
#include "zelk/idd/ALEl.h"
#include "zelk/idd/Idd.h"

namespace zelkmc {
namespace idd {

// The bounded firings expect every non-empty path to test each listed variable and to lead
// nowhere from its last, unbounded interval; otherwise they throw exc::Exc
// "unbounded place met in ...". Each returns a new handle; on pool exhaustion they collect
// once and retry. A list that does not fit the diagrams (variables not ascending or beyond the
// dictionary, a shift taking values below 0) throws exc::Exc.
Idd fireAL(const Idd& a, const AL* al);
// fireAL(a, al) intersected with lim.
Idd fireStatesLim(const Idd& a, const Idd& lim, const AL* al);
// The over-approximating firing for sets that leave variables open.
Idd unbFireAL(const Idd& a, const AL* al);
// b united with the successors of a.
Idd fireUnioAL(const Idd& a, const Idd& b, const AL* al);
// a united with everything reachable from it by repeated firing; polls the interruption flag
// and the time limit after each round.
Idd fireFixpAL(const Idd& a, const AL* al);

}  // namespace idd
}  // namespace zelkmc
