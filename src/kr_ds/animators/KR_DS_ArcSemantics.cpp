/*
 * Works out by plain integer arithmetic whether the arcs between a place and a transition allow a
 * firing and what marking it leaves. Class names are first turned into arc kinds; the concession
 * test, the input side and the output side then share one checked sum of the ordinary weights.
 * Further functions bound how often a transition can fire at once, compute a marking under a
 * modulus, and choose who yields when a place is short of tokens. No state is kept between calls,
 * and a resulting marking is written only when its function returns true.
 */
#include "kr_ds/animators/KR_DS_ArcSemantics.h"

#include <limits>

KR_DS_ArcKind KR_DS_ArcKindOf(const wxString& p_sClassName) {
  if (p_sClassName == wxT("Edge")) return KR_DS_ArcKind::Edge;
  if (p_sClassName == wxT("Read Edge")) return KR_DS_ArcKind::Read;
  if (p_sClassName == wxT("Inhibitor Edge")) return KR_DS_ArcKind::Inhibitor;
  if (p_sClassName == wxT("Equal Edge")) return KR_DS_ArcKind::Equal;
  if (p_sClassName == wxT("Reset Edge")) return KR_DS_ArcKind::Reset;
  return KR_DS_ArcKind::Other;
}

bool KR_DS_ArcBindsTokens(const wxString& p_sClassName) {
  const KR_DS_ArcKind l_eKind = KR_DS_ArcKindOf(p_sClassName);
  return l_eKind == KR_DS_ArcKind::Edge || l_eKind == KR_DS_ArcKind::Read || l_eKind == KR_DS_ArcKind::Equal;
}

// The sign test stands before the kind filter, so a negative weight on an arc of another kind
// refuses the whole list too. Edge 2, Edge 3 and Read 4 at multiplicity 2 give 4 + 6 = 10; the
// read arc adds nothing.
bool KR_DS_SumOrdinaryWeights(const std::vector<KR_DS_ArcTerm>& p_rcArcs,
                              int64_t p_nMultiplicity, int64_t& p_rnSum) {
  if (p_nMultiplicity < 0) return false;
  int64_t l_nSum = 0;
  for (const KR_DS_ArcTerm& l_rcArc : p_rcArcs) {
    if (l_rcArc.m_nWeight < 0) return false;
    if (l_rcArc.m_eKind != KR_DS_ArcKind::Edge) continue;
    int64_t l_nTerm = 0;
    if (__builtin_mul_overflow(l_rcArc.m_nWeight, p_nMultiplicity, &l_nTerm)) return false;
    if (__builtin_add_overflow(l_nSum, l_nTerm, &l_nSum)) return false;
  }
  p_rnSum = l_nSum;
  return true;
}

// Read weights are compared on their own and not added to the ordinary ones: Edge 2, Edge 1 and
// Read 2 need max(3, 2) = 3 tokens, not 5. An added Inhibitor 4 leaves 3 as the one marking that
// is granted.
KR_DS_Concession KR_DS_TestArcs(const std::vector<KR_DS_ArcTerm>& p_rcArcs, int64_t p_nMarking) {
  int64_t l_nRequired = 0;
  if (!KR_DS_SumOrdinaryWeights(p_rcArcs, 1, l_nRequired)) return KR_DS_Concession::Refused;
  int64_t l_nRead = 0;
  int64_t l_nLimit = std::numeric_limits<int64_t>::max();
  bool l_bInhibitor = false;
  bool l_bEqual = false;
  bool l_bEqualHolds = true;
  for (const KR_DS_ArcTerm& l_rcArc : p_rcArcs) {
    switch (l_rcArc.m_eKind) {
      case KR_DS_ArcKind::Read:
        // Several read arcs all have to be satisfied, so the largest one decides.
        if (l_rcArc.m_nWeight > l_nRead) l_nRead = l_rcArc.m_nWeight;
        break;
      case KR_DS_ArcKind::Inhibitor:
        l_bInhibitor = true;
        if (l_rcArc.m_nWeight < l_nLimit) l_nLimit = l_rcArc.m_nWeight;
        break;
      case KR_DS_ArcKind::Equal:
        l_bEqual = true;
        // Two equal arcs of different weights cannot both hold, which ends as Denied and not as
        // Refused.
        if (p_nMarking != l_rcArc.m_nWeight) l_bEqualHolds = false;
        break;
      default:
        break;
    }
  }
  if (l_bInhibitor && l_bEqual) return KR_DS_Concession::Refused;
  bool l_bGranted = p_nMarking >= l_nRequired && p_nMarking >= l_nRead;
  if (l_bInhibitor) l_bGranted = l_bGranted && p_nMarking < l_nLimit;
  if (l_bEqual) l_bGranted = l_bGranted && l_bEqualHolds;
  return l_bGranted ? KR_DS_Concession::Granted : KR_DS_Concession::Denied;
}

bool KR_DS_ConsumeArcs(const std::vector<KR_DS_ArcTerm>& p_rcArcs, int64_t p_nMarking,
                       int64_t p_nMultiplicity, bool p_bFixed, int64_t& p_rnResult) {
  int64_t l_nTaken = 0;
  // The sum is formed before the fixed and reset cases are looked at, so bad weights or an
  // overflow fail there as well, although neither case uses the sum.
  if (!KR_DS_SumOrdinaryWeights(p_rcArcs, p_nMultiplicity, l_nTaken)) return false;
  if (p_bFixed) {
    p_rnResult = p_nMarking;
    return true;
  }
  // A reset arc decides before the subtraction, so a place holding fewer tokens than the ordinary
  // arcs take still ends at 0 instead of failing.
  for (const KR_DS_ArcTerm& l_rcArc : p_rcArcs) {
    if (l_rcArc.m_eKind == KR_DS_ArcKind::Reset) {
      p_rnResult = 0;
      return true;
    }
  }
  int64_t l_nResult = 0;
  if (__builtin_sub_overflow(p_nMarking, l_nTaken, &l_nResult) || l_nResult < 0) return false;
  p_rnResult = l_nResult;
  return true;
}

bool KR_DS_ProduceArcs(const std::vector<KR_DS_ArcTerm>& p_rcArcs, int64_t p_nMarking,
                       int64_t p_nMultiplicity, bool p_bFixed, int64_t& p_rnResult) {
  int64_t l_nGiven = 0;
  if (!KR_DS_SumOrdinaryWeights(p_rcArcs, p_nMultiplicity, l_nGiven)) return false;
  if (p_bFixed) {
    p_rnResult = p_nMarking;
    return true;
  }
  int64_t l_nResult = 0;
  if (__builtin_add_overflow(p_nMarking, l_nGiven, &l_nResult)) return false;
  p_rnResult = l_nResult;
  return true;
}

// Markings 7 and 4 with weights 2 and 3 give quotients 3 and 1, so the transition fires once. A
// negative marking counts as 0, and a single such input brings the result to 0.
int64_t KR_DS_ConcurrentFirings(const std::vector<KR_DS_InputDemand>& p_rcInputs) {
  int64_t l_nFirings = std::numeric_limits<int64_t>::max();
  bool l_bBounded = false;
  for (const KR_DS_InputDemand& l_rcInput : p_rcInputs) {
    if (l_rcInput.m_nWeight <= 0) continue;
    const int64_t l_nQuotient =
        l_rcInput.m_nMarking < 0 ? 0 : l_rcInput.m_nMarking / l_rcInput.m_nWeight;
    if (l_nQuotient < l_nFirings) l_nFirings = l_nQuotient;
    l_bBounded = true;
  }
  return l_bBounded ? l_nFirings : 1;
}

bool KR_DS_ModuloMarking(const std::vector<KR_DS_ModuloDemand>& p_rcDemands, int64_t p_nMarking,
                         bool p_bModulusSet, int64_t p_nModulus, int64_t& p_rnResult,
                         KR_DS_ModuloNotice& p_reNotice) {
  p_reNotice = KR_DS_ModuloNotice::None;
  bool l_bAnyUndirected = false;
  for (const KR_DS_ModuloDemand& l_rcDemand : p_rcDemands) {
    if (l_rcDemand.m_nOrdinary < 0) return false;
    for (int64_t l_nWeight : l_rcDemand.m_vUndirected) {
      if (l_nWeight < 0) return false;
      l_bAnyUndirected = true;
    }
  }
  // This must come before the remainder below, which would otherwise divide by zero. The marking
  // stays as it is even when ordinary arcs would have taken tokens.
  if (p_bModulusSet && p_nModulus <= 0) {
    p_reNotice = KR_DS_ModuloNotice::NotPositive;
    p_rnResult = p_nMarking;
    return true;
  }
  if (!p_bModulusSet && l_bAnyUndirected) p_reNotice = KR_DS_ModuloNotice::Unset;
  const bool l_bModulo = p_bModulusSet && l_bAnyUndirected;

  int64_t l_nTotal = 0;
  int64_t l_nTaken = 0;
  for (const KR_DS_ModuloDemand& l_rcDemand : p_rcDemands) {
    // A transition with undirected arcs adds its remainders here and its ordinary weights are left
    // out. With M = 5, marking 4 and an undirected weight 3 the total is 7 % 5 = 2; another
    // transition taking 1 leaves 2 - 1 = 1.
    if (l_bModulo && !l_rcDemand.m_vUndirected.empty()) {
      for (int64_t l_nWeight : l_rcDemand.m_vUndirected) {
        int64_t l_nSum = 0;
        if (__builtin_add_overflow(l_nWeight, p_nMarking, &l_nSum)) return false;
        if (__builtin_add_overflow(l_nTotal, l_nSum % p_nModulus, &l_nTotal)) return false;
      }
    } else if (__builtin_add_overflow(l_nTaken, l_rcDemand.m_nOrdinary, &l_nTaken)) {
      return false;
    }
  }
  int64_t l_nResult = 0;
  if (__builtin_sub_overflow(l_bModulo ? l_nTotal : p_nMarking, l_nTaken, &l_nResult) ||
      l_nResult < 0)
    return false;
  p_rnResult = l_nResult;
  return true;
}

// With marking 5, demands 3, 4, 2 and picks of 0, the 3 is dropped first (4 + 2 is still too
// much), then the 4. The 2 leaves 3 tokens over, so the first transition gets its firing back and
// the second does not.
std::vector<bool> KR_DS_ResolveConflict(
    int64_t p_nMarking, const std::vector<int64_t>& p_rcDemands,
    const std::function<unsigned long(unsigned long)>& p_fPick) {
  std::vector<bool> l_vKept(p_rcDemands.size(), true);
  std::vector<size_t> l_vDropped;
  int64_t l_nSum = 0;
  for (;;) {
    l_nSum = 0;
    std::vector<size_t> l_vConsumers;
    for (size_t l_nIndex = 0; l_nIndex < p_rcDemands.size(); ++l_nIndex) {
      if (!l_vKept[l_nIndex] || p_rcDemands[l_nIndex] <= 0) continue;
      l_vConsumers.push_back(l_nIndex);
      // A sum past the range cannot be served either.
      if (__builtin_add_overflow(l_nSum, p_rcDemands[l_nIndex], &l_nSum))
        l_nSum = std::numeric_limits<int64_t>::max();
    }
    if (l_vConsumers.empty() || p_nMarking >= l_nSum) break;
    const unsigned long l_nPicked = p_fPick(l_vConsumers.size());
    // The pick is a position among the remaining consumers, not an index into the demands, hence
    // the lookup. A pick out of range falls back to the first consumer.
    const size_t l_nDrop = l_vConsumers[l_nPicked < l_vConsumers.size() ? l_nPicked : 0];
    l_vKept[l_nDrop] = false;
    l_vDropped.push_back(l_nDrop);
  }
  // A transition dropped early may fit once a greedier one was dropped after it; giving it its
  // firing back keeps tokens from lying idle that a transition could have taken.
  int64_t l_nLeft = p_nMarking - l_nSum;
  // The dropped ones are tried in the order they were dropped, and what each takes back is gone
  // for those after it.
  for (size_t l_nIndex : l_vDropped) {
    if (p_rcDemands[l_nIndex] > l_nLeft) continue;
    l_vKept[l_nIndex] = true;
    l_nLeft -= p_rcDemands[l_nIndex];
  }
  return l_vKept;
}
