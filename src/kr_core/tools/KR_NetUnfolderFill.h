// The straight numbering of the library unfolder bridge: the library's unfolded net numbered
// into the holder's tables by position at once, in the order the holder numbers its records.
// The place phases are in KR_NetUnfolderPlaces.cpp, the transition and arc phases in
// KR_NetUnfolderTransitions.cpp; the bridge's template runs them (KR_NetUnfolder.cpp).
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kr_core/tools/KR_NetUnfolderArcs.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_StraightRecords.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

namespace kr_unfolder {

// The order of each item's key against the key of the item of its node before it, as the
// library gives them (positive for a node's first item): made while an item's texts are at
// hand, so that ordering the items reads no key again where they come in order.
class KeysInTurn {
 public:
  // Item p_nItem (the next one) of node p_nNode; p_fCompare(a, b) orders two items' keys.
  template <class Compare>
  void Add(uint32_t p_nNode, uint32_t p_nItem, Compare p_fCompare) {
    if (p_nNode >= m_vnLast.size()) m_vnLast.resize(p_nNode + 1, kNone);
    const int l_nOrder = m_vnLast[p_nNode] == kNone ? 1 : p_fCompare(p_nItem, m_vnLast[p_nNode]);
    m_vnBefore.push_back(int8_t(l_nOrder < 0 ? -1 : l_nOrder > 0 ? 1 : 0));
    m_vnLast[p_nNode] = p_nItem;
  }
  int Before(uint32_t p_nItem) const { return m_vnBefore[p_nItem]; }
  void Reserve(size_t p_nItems) { m_vnBefore.reserve(p_nItems); }

 private:
  static constexpr uint32_t kNone = uint32_t(-1);
  std::vector<uint32_t> m_vnLast;  // by node: its last item so far
  std::vector<int8_t> m_vnBefore;  // by item
};

// The order of the instances of each coloured node as the holder's maps keep them: p_rvOrder
// holds the indices of the items, grouped by the rank of their node (p_rvRanks by node,
// p_fNode the node of an item), and within a group ordered by their keys in natural order
// (p_fCompare on two items' indices: negative, zero for equal keys, or positive; p_rcKeys
// the order of each key against the one before it), equal keys in the order given. p_rvStarts
// gets each node's first index into p_rvOrder, and one more at the end; p_rvbRepeats, by index
// into p_rvOrder, whether the item's key is the one before it in its group, so that the items
// of one key are found without another comparison. The library gives each node's instances in
// the keys' order nearly always: a group is sorted only when it is not.
template <class NodeOf, class Compare>
void OrderInstances(size_t p_nItems, const std::vector<uint32_t>& p_rvRanks, NodeOf p_fNode, Compare p_fCompare,
                    const KeysInTurn& p_rcKeys, std::vector<uint32_t>& p_rvOrder, std::vector<size_t>& p_rvStarts,
                    std::vector<bool>& p_rvbRepeats) {
  p_rvStarts.assign(p_rvRanks.size() + 1, 0);
  for (size_t l_n = 0; l_n < p_nItems; ++l_n) ++p_rvStarts[p_rvRanks[p_fNode(l_n)] + 1];
  for (size_t l_n = 1; l_n < p_rvStarts.size(); ++l_n) p_rvStarts[l_n] += p_rvStarts[l_n - 1];
  std::vector<size_t> l_vNext(p_rvStarts.begin(), p_rvStarts.end() - 1);
  p_rvOrder.resize(p_nItems);
  for (size_t l_n = 0; l_n < p_nItems; ++l_n) p_rvOrder[l_vNext[p_rvRanks[p_fNode(l_n)]]++] = uint32_t(l_n);
  p_rvbRepeats.assign(p_nItems, false);
  for (size_t l_nGroup = 0; l_nGroup + 1 < p_rvStarts.size(); ++l_nGroup) {
    const size_t l_nBegin = p_rvStarts[l_nGroup], l_nEnd = p_rvStarts[l_nGroup + 1];
    // The items of a group keep the order given: each one's key was ordered against the one
    // before it.
    bool l_bSorted = true;
    for (size_t l_n = l_nBegin + 1; l_bSorted && l_n < l_nEnd; ++l_n) {
      const int l_nOrder = p_rcKeys.Before(p_rvOrder[l_n]);
      l_bSorted = l_nOrder >= 0;
      p_rvbRepeats[l_n] = l_nOrder == 0;
    }
    if (l_bSorted) continue;
    std::stable_sort(p_rvOrder.begin() + long(l_nBegin), p_rvOrder.begin() + long(l_nEnd),
                     [&](uint32_t p_nLeft, uint32_t p_nRight) { return p_fCompare(p_nLeft, p_nRight) < 0; });
    for (size_t l_n = l_nBegin + 1; l_n < l_nEnd; ++l_n)
      p_rvbRepeats[l_n] = p_fCompare(p_rvOrder[l_n], p_rvOrder[l_n - 1]) == 0;
  }
}

// The ranks of nodes by their order (p_fLess on node indices).
template <class Less>
std::vector<uint32_t> Ranks(size_t p_nNodes, Less p_fLess) {
  std::vector<uint32_t> l_vNodes(p_nNodes);
  for (size_t l_n = 0; l_n < p_nNodes; ++l_n) l_vNodes[l_n] = uint32_t(l_n);
  std::sort(l_vNodes.begin(), l_vNodes.end(), p_fLess);
  std::vector<uint32_t> l_vRanks(p_nNodes);
  for (size_t l_n = 0; l_n < p_nNodes; ++l_n) l_vRanks[l_vNodes[l_n]] = uint32_t(l_n);
  return l_vRanks;
}

// The nodes by rank, from their ranks.
inline std::vector<uint32_t> NodesByRank(const std::vector<uint32_t>& p_rvRanks) {
  std::vector<uint32_t> l_vNodes(p_rvRanks.size());
  for (size_t l_n = 0; l_n < p_rvRanks.size(); ++l_n) l_vNodes[p_rvRanks[l_n]] = uint32_t(l_n);
  return l_vNodes;
}

// Numbers one unfolded net straight into the holder's tables by position, phase by phase: the
// place instances are read with their coloured places (owners), the owners ordered, the places
// given their positions; the transition instances are read and ordered, then given their
// positions with their arcs; last the input arcs are counted by class. The holder numbers its
// records in the maps' order: continuous place instances, then discrete ones, each coloured
// place by name and its instances by their colours' natural order; transition instances by
// class, coloured transition and binding. Here the library's result goes into the tables by
// position in that order at once, and the records are made from the tables when a reader asks
// for them. Everything passed in must outlive the object. A phase that returns false was
// stopped or has reported why; the phases after it are not to be run.
class StraightFill {
 public:
  using IsolatedPlaces = std::list<std::shared_ptr<zelkmc::andl::Place>>;
  using SetMarkings = std::vector<std::unordered_map<std::string, std::string>>;

  // p_rcKept is p_rcNet's records just started; p_rbAborted is set as p_rfGoOn stops the fill.
  // p_rcColours: the tuple colours of the unfolded net's places and of the isolated ones.
  StraightFill(KR_DS_UnfoldedNet& p_rcNet, KR_CPN_StraightRecords& p_rcKept, const Net& p_rcColored,
               const Net& p_rcUnfolded, const IsolatedPlaces& p_rlIsolated, const TupleColours& p_rcColours,
               const SetMarkings& p_rvmSetMarkings, const std::function<bool()>& p_rfGoOn, bool& p_rbAborted)
      : m_rcNet(p_rcNet),
        m_rcKept(p_rcKept),
        m_rcUnfolded(p_rcUnfolded),
        m_rlIsolated(p_rlIsolated),
        m_cColours(p_rcColours),
        m_rvmSetMarkings(p_rvmSetMarkings),
        m_rfGoOn(p_rfGoOn),
        m_rbAborted(p_rbAborted),
        m_rcPace(KR_DS_ColPN_Unfolding::ThreadPace()),
        m_nSets(std::max<size_t>(1, p_rvmSetMarkings.size())),
        m_cArcs(p_rcColored, p_rcUnfolded, p_rlIsolated, p_rcColours, p_rcKept.m_vArcRecords) {}

  // The place instances with their owners, in the library's order, the marked isolated ones
  // last; false when stopped.
  bool ReadPlaces();
  // The owners' names and colour sets, and their order: continuous places first, by name; the
  // place instances in their owners' order.
  void OrderPlaces();
  // The place positions, owner by owner in their order; false when stopped or when two
  // instances would be named alike (reported). The views in the tables by characters and by
  // name read the colour and name tables, which hold room for every instance.
  bool NumberPlaces();
  // The transition instances with their coloured transitions and classes, in the library's
  // order; false when stopped. The library's transitions and arcs are counted for the log
  // here, where they are read anyway.
  bool ReadTransitions();
  // What ReadTransitions counted: the library's transitions, and their conditions and updates.
  size_t LibraryTransitions() const { return m_nLibraryTransitions; }
  size_t LibraryArcs() const { return m_nLibraryArcs; }

  // The coloured transitions' order, by class and then name, and the transition instances in
  // it.
  void OrderTransitions();
  // The transition positions and the arcs by position, coloured transition by coloured
  // transition in their order; false when stopped, when two instances would be named alike or
  // an arc's place instance has no position (reported).
  bool NumberTransitions();
  // Each input arc counts for its record's class, looked up once per record; then the counts of
  // places and transitions.
  void CountInputArcs();

 private:
  // A place instance read, with its owner.
  struct PlaceItem {
    uint32_t m_nOwner;
    bool m_bIsolated;
    const zelkmc::andl::Place* m_pcPlace;
    wxString m_sColor;
  };
  struct PlaceOwner {
    const zelkmc::andl::Place* m_pcColored;
    bool m_bContinuous;
  };
  struct TransitionOwner {
    KR_CPN_StraightRecords::TransitionMap m_eMap;
    const KR_CountedText* m_psType;
    std::string_view m_sName;
    wxString m_sWide;
  };
  struct TransitionItem {
    uint32_t m_nOwner;
    uint32_t m_nBindingLength;
    const zelkmc::andl::Transition* m_pcTransition;
    const char* m_pchBinding;  // in the library's name, behind the coloured transition's and "_"
  };
  // By arc record what its arcs by position take, in one place: its place position (-2 not
  // looked up yet), the input arcs made of it and its texts. An arc reads this alone, not the
  // record, its instance and their positions apart.
  struct RecordUse {
    long m_nPlace;
    uint32_t m_nInputs;
    KR_CountedText m_sArcType, m_sMultiplicity;
  };

  // Counts units of work; true when a look finds the run is to stop.
  bool Stopped(uint64_t p_nUnits) {
    m_rbAborted = m_rcPace.Due(p_nUnits) && m_rfGoOn && !m_rfGoOn();
    return m_rbAborted;
  }

  // Set k of a record is its marking in set k; one set is the run's own marking.
  const std::string& MarkingOf(const zelkmc::andl::Place& p_rcPlace, size_t p_nSet) const {
    static const std::string s_sZero("0");
    if (m_rvmSetMarkings.empty()) return p_rcPlace.marking_;
    const auto l_it = m_rvmSetMarkings[p_nSet].find(p_rcPlace.name_);
    return l_it == m_rvmSetMarkings[p_nSet].end() ? s_sZero : l_it->second;
  }

  int CompareColors(uint32_t p_nLeft, uint32_t p_nRight) const {
    return alphanum_comparer::Compare(m_vPlaces[p_nLeft].m_sColor, m_vPlaces[p_nRight].m_sColor);
  }

  // An instance's binding: the library's text behind its coloured transition's name and "_",
  // ordered as its toolkit form would be and widened once, for its name.
  std::string_view Binding(uint32_t p_nItem) const {
    return std::string_view(m_vTransitions[p_nItem].m_pchBinding, m_vTransitions[p_nItem].m_nBindingLength);
  }
  int CompareBindings(uint32_t p_nLeft, uint32_t p_nRight) const {
    return alphanum_comparer::CompareUtf8(Binding(p_nLeft), Binding(p_nRight));
  }

  // One place instance read, after the one read before; one without a coloured place is logged
  // and left out.
  // p_psTuple: its colour as a tuple, or null (empty) for a colour of one component.
  void AddPlace(const std::shared_ptr<zelkmc::andl::Place>& p_pcPlace, bool p_bIsolated, const std::string* p_psTuple);
  // The positions of the instances of the owner of rank p_nRank, or their records when they
  // are isolated; p_bOwnerMeets whether the owner's name may meet another's in an unfolded
  // name. False as NumberPlaces.
  bool NumberOwnerPlaces(size_t p_nRank, bool p_bOwnerMeets);
  // The markings of the items [p_nAt, p_nEnd) of the order, set by set, into m_vdMarkings or
  // m_vnMarkings; one that is no number is logged and read as 0.
  void ReadMarkings(size_t p_nAt, size_t p_nEnd, bool p_bContinuous);
  // The instances of the coloured transition of rank p_nRank, one per binding, with their
  // arcs, or their records when no arc reaches them; p_bMeet whether their names may meet
  // another coloured transition's. False as NumberTransitions.
  bool NumberOwnerTransitions(size_t p_nRank, bool p_bMeet);
  // The rate functions of the items [p_nAt, p_nEnd) of the order, whether the last is
  // reversible, and their arc records into m_vnInputs and m_vnOutputs; the units of work read.
  size_t ReadBinding(size_t p_nAt, size_t p_nEnd, KR_CountedTexts& p_rcRates, bool& p_rbReversible);
  // The arc records of one library transition into m_vnInputs and m_vnOutputs: inputs first,
  // then outputs, each in the order the library gives them.
  void ReadArcs(const zelkmc::andl::Transition& p_rcTransition);
  // A record met before gives its arc without a look at the library's record, which most
  // arcs share with others; one without a coloured place is logged again.
  template <class Record>
  bool Met(const Record& p_rcRecord) {
    const ArcRecords::Made* l_pcMade = m_cArcs.Met(p_rcRecord.get());
    if (!l_pcMade) return false;
    if (l_pcMade->m_nIndex < 0) m_cArcs.Known(p_rcRecord->place_);
    else (l_pcMade->m_bOutput ? m_vnOutputs : m_vnInputs).push_back(l_pcMade->m_nIndex);
    return true;
  }

  // The arcs by position of the transition at p_nPos from m_vnInputs and m_vnOutputs; false
  // (reported) when an arc's place instance has no position.
  bool AddArcs(long p_nPos);
  // What the arcs of an arc record take, its place position looked up the first time.
  RecordUse& Use(long p_nRecord);
  // The place position of an arc record; -1 for an instance without one.
  long PlacePosition(long p_nRecord);

  void ReportMissing(long p_nRecord) const;

  KR_DS_UnfoldedNet& m_rcNet;
  KR_CPN_StraightRecords& m_rcKept;
  const Net& m_rcUnfolded;
  const IsolatedPlaces& m_rlIsolated;
  const TupleColours m_cColours;
  const SetMarkings& m_rvmSetMarkings;
  const std::function<bool()>& m_rfGoOn;
  bool& m_rbAborted;
  KR_DS_ColPN_Unfolding::Pace& m_rcPace;
  const size_t m_nSets;  // marking sets of every record: at least the run's own
  ArcRecords m_cArcs;

  // The places: the items read, their owners, and the owner of the item read last.
  std::vector<PlaceItem> m_vPlaces;
  std::vector<PlaceOwner> m_vOwners;
  std::map<std::pair<const zelkmc::andl::Place*, bool>, uint32_t> m_mOwners;
  const zelkmc::andl::Place* m_pcLast = nullptr;
  uint32_t m_nLastOwner = 0;
  bool m_bLastContinuous = false;
  KeysInTurn m_cPlaceKeys;
  std::vector<uint32_t> m_vRankOwners;  // by rank: the owner
  // The items of the places, then of the transitions, in order (see OrderInstances).
  std::vector<uint32_t> m_vOrder;
  std::vector<size_t> m_vStarts;
  std::vector<bool> m_vbRepeats;
  // The markings of the items of one colour, set by set.
  std::vector<int64_t> m_vnMarkings;
  std::vector<double> m_vdMarkings;
  // Place positions by owner and colour texts, and by name (those that may meet, or all once
  // an arc's place is looked up by its name); transition positions by name.
  KR_OpenTable<std::pair<std::wstring_view, std::wstring_view>, long, KR_CPN_TextPairHash> m_cByCharacters;
  KR_OpenTable<std::wstring_view, long, KR_CPN_TextHash> m_cPlaceNames, m_cTransitionNames;

  // The transitions: the items read, their coloured transitions, and what they count.
  std::vector<TransitionOwner> m_vTransOwners;
  std::vector<TransitionItem> m_vTransitions;
  KeysInTurn m_cTransitionKeys;
  std::vector<uint32_t> m_vRankTransOwners;  // by rank: the coloured transition
  size_t m_nInputs = 0, m_nOutputs = 0, m_nLibraryTransitions = 0, m_nLibraryArcs = 0;

  // The arcs: the records of the library transitions of one binding, what each arc record
  // gives, and the place position by unfolded place of the arcs (-1 without, -2 not looked up).
  bool m_bAllPlaceNames = false;
  std::vector<long> m_vRecordPositions;
  std::vector<long> m_vnInputs, m_vnOutputs;
  std::vector<RecordUse> m_vRecordUses;
  // The rate functions of the instance read last, and the library's text they came from.
  const std::string* m_psLastFunction = nullptr;
  KR_CountedTexts m_cLastRates;
};

}  // namespace kr_unfolder
