// The token game of an unfolded net, played on the holder's records: which instances a marking
// enables, what firing one gives, and the markings reachable breadth first. Markings are kept
// folded back to colours, by coloured place and colour, so that they compare with the coloured
// net's own token game.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

namespace ds_test {

// (coloured place, colour) to its tokens; colours with no token are left out.
typedef std::map<std::pair<std::string, std::string>, long> FoldedMarking;

// The first marking set of every discrete place instance, folded.
FoldedMarking UnfoldedStart(const KR_DS_ColPN_Unfolding& p_rcHolder);

// Whether the instance may fire in the marking: standard and read arcs need their weight, an
// inhibitor arc fewer tokens than its weight, an equal arc exactly its weight.
bool InstanceEnabled(const KR_CPN_UnfoldedTransInfo& p_rcInstance, const FoldedMarking& p_rmMarking);
// The marking after the instance fires: standard arcs take, reset arcs empty, outputs give.
FoldedMarking FireInstance(const KR_CPN_UnfoldedTransInfo& p_rcInstance, FoldedMarking p_mMarking);
// The markings that one firing of an enabled instance gives, each once.
std::set<FoldedMarking> UnfoldedSuccessors(const KR_DS_ColPN_Unfolding& p_rcHolder, const FoldedMarking& p_rmMarking);

// Breadth first from the start, a whole level at a time: the markings within p_nDepth firings,
// no further level once more than p_nCap are known (the same rule on any two games whose
// firings agree). p_pbComplete tells whether no new marking was left.
std::set<FoldedMarking> Reachable(const FoldedMarking& p_rmStart,
                                  const std::function<std::set<FoldedMarking>(const FoldedMarking&)>& p_fSuccessors,
                                  size_t p_nDepth, size_t p_nCap, bool* p_pbComplete = nullptr);

// A marking in a line, "P[1]=2 Q[(1,a)]=1".
std::string MarkingText(const FoldedMarking& p_rmMarking);

}  // namespace ds_test
