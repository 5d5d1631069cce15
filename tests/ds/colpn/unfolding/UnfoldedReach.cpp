/*
 * Plays the unfolded net on markings keyed by coloured place and colour. The start marking is read
 * from the place records, successors come from testing and firing each transition instance, and
 * the search repeats this level by level through a function it is handed, so it can also run
 * another game. All of it relies on markings never storing a zero, since two markings are the same
 * only if their maps are equal.
 */
#include "UnfoldedReach.h"

#include "../../UnfoldNets.h"

namespace ds_test {

namespace {

// These two texts must match the keys UnfoldedStart takes from the place records, or an arc would
// find no tokens.
std::pair<std::string, std::string> KeyOf(const KR_CPN_UnfoldedArcInfo& p_rcArc) {
  return {p_rcArc.m_sColPlaceName.Get().utf8_string(), p_rcArc.m_sColor.Get().utf8_string()};
}

long Held(const FoldedMarking& p_rmMarking, const std::pair<std::string, std::string>& p_rKey) {
  const auto l_it = p_rmMarking.find(p_rKey);
  return l_it == p_rmMarking.end() ? 0 : l_it->second;
}

}  // namespace

FoldedMarking UnfoldedStart(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  FoldedMarking l_mMarking;
  for (const auto& l_rPlace : p_rcHolder.GetUnfolded().UnfoldedDiscPlaces())
    for (const auto& l_rInstance : l_rPlace.second)
      if (!l_rInstance.second.m_anNetMarkings.empty() && l_rInstance.second.m_anNetMarkings[0] != 0)
        l_mMarking[{l_rPlace.first.utf8_string(), l_rInstance.first.utf8_string()}] =
            long(l_rInstance.second.m_anNetMarkings[0]);
  return l_mMarking;
}

// Two standard arcs of weight 1 and 2 on one instance need 3 tokens together. Different classes
// are tested separately: a read arc of 3 beside a standard arc of 1 needs 3, not 4. A reset arc
// never prevents firing.
bool InstanceEnabled(const KR_CPN_UnfoldedTransInfo& p_rcInstance, const FoldedMarking& p_rmMarking) {
  // Arcs of one class to one place instance count together.
  std::map<std::pair<std::pair<std::string, std::string>, std::string>, long> l_mDemand;
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_rcInstance.m_vInputArcs)
    l_mDemand[{KeyOf(l_rcArc), l_rcArc.m_sArcType.Get().utf8_string()}] += long(l_rcArc.m_nMultiplicity);
  for (const auto& l_rDemand : l_mDemand) {
    const long l_nHeld = Held(p_rmMarking, l_rDemand.first.first);
    const std::string& l_rsClass = l_rDemand.first.second;
    if ((l_rsClass == "Edge" || l_rsClass == "Read Edge") && l_nHeld < l_rDemand.second) return false;
    if (l_rsClass == "Inhibitor Edge" && l_nHeld >= l_rDemand.second) return false;
    if (l_rsClass == "Equal Edge" && l_nHeld != l_rDemand.second) return false;
  }
  return true;
}

// The instance must be enabled, or counts can go below zero. Outputs come after resets so that
// they survive them: from 4 tokens, a standard arc of 1, a reset and an output of 2 leave 2. The
// marking is taken by value, so the caller's stays unchanged.
FoldedMarking FireInstance(const KR_CPN_UnfoldedTransInfo& p_rcInstance, FoldedMarking p_mMarking) {
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_rcInstance.m_vInputArcs)
    if (l_rcArc.m_sArcType.Get() == wxT("Edge")) p_mMarking[KeyOf(l_rcArc)] -= long(l_rcArc.m_nMultiplicity);
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_rcInstance.m_vInputArcs)
    if (l_rcArc.m_sArcType.Get() == wxT("Reset Edge")) p_mMarking[KeyOf(l_rcArc)] = 0;
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_rcInstance.m_vOutputArcs)
    p_mMarking[KeyOf(l_rcArc)] += long(l_rcArc.m_nMultiplicity);
  // Emptied colours are erased to keep the no-zero rule; erase returns the next valid position.
  for (auto l_it = p_mMarking.begin(); l_it != p_mMarking.end();)
    l_it = l_it->second == 0 ? p_mMarking.erase(l_it) : std::next(l_it);
  return p_mMarking;
}

std::set<FoldedMarking> UnfoldedSuccessors(const KR_DS_ColPN_Unfolding& p_rcHolder, const FoldedMarking& p_rmMarking) {
  std::set<FoldedMarking> l_setNext;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second)
        if (InstanceEnabled(l_rInstance.second, p_rmMarking))
          l_setNext.insert(FireInstance(l_rInstance.second, p_rmMarking));
  return l_setNext;
}

std::set<FoldedMarking> Reachable(const FoldedMarking& p_rmStart,
                                  const std::function<std::set<FoldedMarking>(const FoldedMarking&)>& p_fSuccessors,
                                  size_t p_nDepth, size_t p_nCap, bool* p_pbComplete) {
  std::set<FoldedMarking> l_setSeen{p_rmStart}, l_setLevel{p_rmStart};
  // The cap is checked only between levels, so the result may exceed it: with a cap of 10 and 8
  // known, a level adding 5 still returns 13.
  for (size_t l_nDepth = 0; l_nDepth < p_nDepth && !l_setLevel.empty() && l_setSeen.size() <= p_nCap; ++l_nDepth) {
    std::set<FoldedMarking> l_setNext;
    for (const FoldedMarking& l_rMarking : l_setLevel)
      for (const FoldedMarking& l_rNext : p_fSuccessors(l_rMarking))
        if (l_setSeen.insert(l_rNext).second) l_setNext.insert(l_rNext);
    l_setLevel.swap(l_setNext);
  }
  // Complete means that a level was expanded and gave nothing new. If the start has one successor
  // and that has none, depth 1 reports false and depth 2 true.
  if (p_pbComplete) *p_pbComplete = l_setLevel.empty();
  return l_setSeen;
}

// The map's order makes the text the same for equal markings; an empty marking gives an empty
// string.
std::string MarkingText(const FoldedMarking& p_rmMarking) {
  std::string l_s;
  for (const auto& l_rEntry : p_rmMarking)
    l_s += (l_s.empty() ? "" : " ") + l_rEntry.first.first + "[" + l_rEntry.first.second + "]=" +
           std::to_string(l_rEntry.second);
  return l_s;
}

}  // namespace ds_test
