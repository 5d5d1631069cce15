// What the arcs between one place and one transition mean for the place's marking: whether they
// grant concession and what the marking becomes when the transition fires. Plain values, so the
// animators and any headless check share one table of rules. All sums are signed 64-bit and
// checked: a negative weight or an overflow refuses the arcs instead of wrapping into a grant.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

enum class KR_DS_ArcKind { Edge, Read, Inhibitor, Equal, Reset, Other };

struct KR_DS_ArcTerm {
  KR_DS_ArcKind m_eKind;
  int64_t m_nWeight;
};

enum class KR_DS_Concession {
  Granted,
  Denied,
  // The arcs cannot be weighed: inhibitor together with equal, a negative weight, an overflow.
  Refused
};

// "Edge", "Read Edge", "Inhibitor Edge", "Equal Edge", "Reset Edge"; Other for anything else.
KR_DS_ArcKind KR_DS_ArcKindOf(const wxString& p_sClassName);

// Whether an input arc of that class holds tokens a binding takes or needs (a standard, read or
// equal arc); an inhibitor, reset or modifier arc holds none to bind.
bool KR_DS_ArcBindsTokens(const wxString& p_sClassName);

// Every condition must hold at once: the ordinary weights together, the largest read weight,
// below the smallest inhibitor weight, equal to every equal weight.
KR_DS_Concession KR_DS_TestArcs(const std::vector<KR_DS_ArcTerm>& p_rcArcs, int64_t p_nMarking);

// The input side of a firing of the given multiplicity: ordinary arcs take weight times
// multiplicity, a reset arc empties the place. A fixed place keeps its marking. False (and
// p_rnResult untouched) on a negative weight or multiplicity, an overflow or a negative result.
bool KR_DS_ConsumeArcs(const std::vector<KR_DS_ArcTerm>& p_rcArcs, int64_t p_nMarking,
                       int64_t p_nMultiplicity, bool p_bFixed, int64_t& p_rnResult);

// The output side: ordinary arcs add weight times multiplicity; other arcs add nothing.
bool KR_DS_ProduceArcs(const std::vector<KR_DS_ArcTerm>& p_rcArcs, int64_t p_nMarking,
                       int64_t p_nMultiplicity, bool p_bFixed, int64_t& p_rnResult);

// Sum of the ordinary weights times the multiplicity; false on a negative value or an overflow.
bool KR_DS_SumOrdinaryWeights(const std::vector<KR_DS_ArcTerm>& p_rcArcs,
                              int64_t p_nMultiplicity, int64_t& p_rnSum);

// One input place of a transition as auto-concurrency sees it: the place's marking and the sum
// of the ordinary weights of the transition's arcs from it.
struct KR_DS_InputDemand {
  int64_t m_nMarking;
  int64_t m_nWeight;
};

// How many times a transition can fire at once: the smallest marking / weight over its input
// places. A weight of 0 (or below) takes nothing and so sets no bound; without any bound, 1.
// Weights are summed per place first, so two arcs from one place cannot each claim its tokens.
int64_t KR_DS_ConcurrentFirings(const std::vector<KR_DS_InputDemand>& p_rcInputs);

// The arcs from a place of a modulo net to one firing transition: the weights of its undirected
// arcs and the sum of its ordinary ones.
struct KR_DS_ModuloDemand {
  std::vector<int64_t> m_vUndirected;
  int64_t m_nOrdinary;
};

// What the user is to be told about the net's modulus after a firing.
enum class KR_DS_ModuloNotice { None, NotPositive, Unset };

// The place's marking after the transitions fire together. Every term is taken from the
// marking before the firing, so the result does not depend on the order of the transitions:
// undirected arcs add (weight + marking) remainder M and replace the marking; ordinary arcs of
// transitions without undirected arcs subtract. M of 0 or below keeps the marking; an unset M
// (p_bModulusSet false) ignores the undirected arcs. False (result untouched) on a negative
// weight, an overflow or a negative result.
bool KR_DS_ModuloMarking(const std::vector<KR_DS_ModuloDemand>& p_rcDemands, int64_t p_nMarking,
                         bool p_bModulusSet, int64_t p_nModulus, int64_t& p_rnResult,
                         KR_DS_ModuloNotice& p_reNotice);

// Which transitions keep their firing when a place cannot serve all their demands (ordinary
// weight sum times multiplicity each): one still kept is dropped at random, p_fPick(n) giving
// 0 .. n-1, until the rest fit the marking. Transitions that take nothing are never dropped.
// Each round drops one, so the loop ends after at most as many rounds as there are demands;
// afterwards, dropped ones that fit in what is left get their firing back.
std::vector<bool> KR_DS_ResolveConflict(
    int64_t p_nMarking, const std::vector<int64_t>& p_rcDemands,
    const std::function<unsigned long(unsigned long)>& p_fPick);
