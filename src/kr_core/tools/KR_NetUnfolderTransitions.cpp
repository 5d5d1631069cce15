// The transition and arc phases of the library unfolder bridge's straight numbering: the
// transition instances read and ordered, given their positions with their rate functions and
// arcs, and the input arcs counted by class.
#include <algorithm>

#include "kr_core/tools/KR_NetUnfolderFill.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

namespace kr_unfolder {

// Splits each library name at coloredNameLength_, with one separator character after it:
// "fire_1_2" with length 4 gives the coloured name "fire" and the binding "1_2". The views and
// pointers kept here reach into the library's own strings, so the unfolded net must stay unchanged
// for as long as they are used. Null entries and names that cannot be split are passed over; only
// a stop gives false.
bool StraightFill::ReadTransitions() {
  static const struct {
    int m_nKind;
    KR_CPN_StraightRecords::TransitionMap m_eMap;
    KR_CountedText m_sType;
  } s_aKinds[] = {
      {zelkmc::andl::TR_IMMEDIATE, KR_CPN_StraightRecords::Immediate, KR_CountedText::Lasting(wxT("Immediate Transition"))},
      {zelkmc::andl::TR_SCHEDULED, KR_CPN_StraightRecords::Scheduled, KR_CountedText::Lasting(wxT("Scheduled Transition"))},
      {zelkmc::andl::TR_DETERMINISTIC, KR_CPN_StraightRecords::Deterministic,
       KR_CountedText::Lasting(wxT("Deterministic Transition"))},
      {zelkmc::andl::TR_CONTINUOUS, KR_CPN_StraightRecords::Continuous,
       KR_CountedText::Lasting(wxT("Transition, Continuous"))},
  };
  static const KR_CountedText s_sStochastic = KR_CountedText::Lasting(wxT("Transition"));
  m_cTransitionKeys.Reserve(m_rcUnfolded.transitions_->size());
  m_vTransitions.reserve(m_rcUnfolded.transitions_->size());
  std::map<std::pair<int, std::string_view>, uint32_t> l_mTransOwners;
  uint32_t l_nLastTransOwner = 0;
  for (const auto& l_pcTransition : *m_rcUnfolded.transitions_) {
    if (!l_pcTransition) continue;
    const size_t l_nConditions = l_pcTransition->conditions_->size(), l_nUpdates = l_pcTransition->updates_->size();
    // Counted before the name is checked, so a transition left out below is still part of the
    // library's totals.
    ++m_nLibraryTransitions;
    m_nLibraryArcs += l_nConditions + l_nUpdates;
    if (Stopped(1 + l_nConditions + l_nUpdates)) return false;
    const std::string& l_sName = l_pcTransition->name_;
    const size_t l_nLength = l_pcTransition->coloredNameLength_;
    // A length of the whole name or more would make the subtraction for the binding's length wrap
    // around. "fire_" with length 4 passes and has an empty binding.
    if (l_nLength == 0 || l_nLength >= l_sName.size()) {
      KR_LOGERROR_(KR_AT(wxT("unfolded transition '") + Wide(l_sName) + wxT("' has no colored transition; it is left out")));
      continue;
    }
    // A type that the table does not list stays stochastic.
    KR_CPN_StraightRecords::TransitionMap l_eMap = KR_CPN_StraightRecords::Stochastic;
    const KR_CountedText* l_psType = &s_sStochastic;
    for (const auto& l_rKind : s_aKinds)
      if (l_pcTransition->type_ == l_rKind.m_nKind) {
        l_eMap = l_rKind.m_eMap;
        l_psType = &l_rKind.m_sType;
      }
    // Instances of one coloured transition follow each other: its owner is looked up once.
    const std::string_view l_sColored(l_sName.data(), l_nLength);
    // The empty test must come first: before the first kept transition there is no owner to index.
    // The kind is compared as well as the name, since one name under two kinds makes two owners.
    if (m_vTransitions.empty() || m_vTransOwners[l_nLastTransOwner].m_eMap != l_eMap ||
        m_vTransOwners[l_nLastTransOwner].m_sName != l_sColored) {
      // The emplace offers the next free index and keeps an older entry if there is one. The index
      // equals the owner count only when the entry is new, which is when the owner is appended.
      auto l_itOwner = l_mTransOwners.emplace(std::make_pair(int(l_eMap), l_sColored), uint32_t(m_vTransOwners.size())).first;
      if (l_itOwner->second == m_vTransOwners.size())
        m_vTransOwners.push_back({l_eMap, l_psType, l_sColored, Wide(l_sName.data(), l_nLength)});
      l_nLastTransOwner = l_itOwner->second;
    }
    m_vTransitions.push_back({l_nLastTransOwner, uint32_t(l_sName.size() - l_nLength - 1), l_pcTransition.get(),
                              l_sName.data() + l_nLength + 1});
    // The key carries the item's index in m_vTransitions, so the item has to be pushed first.
    m_cTransitionKeys.Add(l_nLastTransOwner, uint32_t(m_vTransitions.size() - 1),
                          [this](uint32_t p_nLeft, uint32_t p_nRight) { return CompareBindings(p_nLeft, p_nRight); });
    m_nInputs += l_nConditions;
    // Both sums are upper bounds, used as reserve sizes in NumberTransitions: a set counts on both
    // sides although ReadArcs makes one input arc of it, and conditions or updates that yield no
    // record are counted too.
    for (const auto& l_pcUpdate : *l_pcTransition->updates_) {
      m_nInputs += l_pcUpdate->type_ == zelkmc::andl::UPD_DECREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
      m_nOutputs += l_pcUpdate->type_ == zelkmc::andl::UPD_INCREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
    }
  }
  return true;
}

// Fixes the order in which positions are given: by kind, then by the coloured transition's wide
// name, then by binding. It needs all owners and items, so it runs after ReadTransitions and
// before NumberTransitions.
void StraightFill::OrderTransitions() {
  const std::vector<uint32_t> l_vTransRanks = Ranks(m_vTransOwners.size(), [&](uint32_t p_nLeft, uint32_t p_nRight) {
    if (m_vTransOwners[p_nLeft].m_eMap != m_vTransOwners[p_nRight].m_eMap)
      return m_vTransOwners[p_nLeft].m_eMap < m_vTransOwners[p_nRight].m_eMap;
    return m_vTransOwners[p_nLeft].m_sWide < m_vTransOwners[p_nRight].m_sWide;
  });
  // Afterwards m_vOrder lists the items by rank and m_vStarts bounds the stretch of each rank.
  // m_vbRepeats marks an item whose binding is that of the item before it, which
  // NumberOwnerTransitions uses to merge them.
  OrderInstances(
      m_vTransitions.size(), l_vTransRanks, [&](size_t p_nItem) { return m_vTransitions[p_nItem].m_nOwner; },
      [this](uint32_t p_nLeft, uint32_t p_nRight) { return CompareBindings(p_nLeft, p_nRight); },
      m_cTransitionKeys, m_vOrder, m_vStarts, m_vbRepeats);
  // The ranks lead from owner to rank; this is the way back, from rank to owner.
  m_vRankTransOwners = NodesByRank(l_vTransRanks);
}

// Gives the instances their positions, one owner after another in rank order. The place names must
// be complete by now, because each arc is resolved to a place position on the way. A false return
// leaves the net partly filled.
bool StraightFill::NumberTransitions() {
  const size_t l_nItems = m_vTransitions.size();
  // One position per item is the most there can be: items of one binding are merged, and instances
  // without arcs get none.
  m_rcNet.m_msTransitionNames.reserve(l_nItems);
  m_rcNet.m_msTransNodeTypes.reserve(l_nItems);
  m_rcNet.m_vvsRateFunctions.reserve(l_nItems);
  m_rcKept.m_vnTransitionKinds.reserve(l_nItems);
  m_rcNet.m_vInputArcs.reserve(m_nInputs);
  m_rcNet.m_vOutputArcs.reserve(m_nOutputs);
  m_rcKept.m_vnInputArcRecords.reserve(m_nInputs);
  m_rcKept.m_vnOutputArcRecords.reserve(m_nOutputs);
  std::vector<const wxString*> l_vpsOwnerNames;
  // These pointers lead into m_vTransOwners, which must not grow while they are in use.
  for (const TransitionOwner& l_rcOwner : m_vTransOwners) l_vpsOwnerNames.push_back(&l_rcOwner.m_sWide);
  const std::vector<bool> l_vbTransOwnersMeet = KR_DS_UnfoldedNet::NamesThatMayMeet(l_vpsOwnerNames);
  // The flags of owners that may meet are indexed by owner, not by rank, hence the step through
  // m_vRankTransOwners.
  for (size_t l_nRank = 0; l_nRank < m_vTransOwners.size(); ++l_nRank)
    if (!NumberOwnerTransitions(l_nRank, l_vbTransOwnersMeet[m_vRankTransOwners[l_nRank]])) return false;
  return true;
}

// Adds up the input arcs by record instead of by arc: a "Read Edge" record used by 3 instances
// adds 3 to its class in one step. An arc type without a counter is skipped. The sums are added to
// what is there, so this runs once, after all arcs are made.
void StraightFill::CountInputArcs() {
  for (const RecordUse& l_rcUse : m_vRecordUses)
    if (l_rcUse.m_nInputs)
      if (long* l_pnCount = m_rcNet.InputArcCount(l_rcUse.m_sArcType)) *l_pnCount += long(l_rcUse.m_nInputs);
  m_rcNet.m_nPlaceCount = long(m_rcNet.m_msPlaceNames.size());
  m_rcNet.m_nTransitionCount = long(m_rcNet.m_msTransitionNames.size());
}

// Numbers the instances of one coloured transition in a row, which lets a single interval describe
// them. A stop, a name clash or a missing place ends the work with false before that interval is
// added.
bool StraightFill::NumberOwnerTransitions(size_t p_nRank, bool p_bMeet) {
  const uint32_t l_nOwner = m_vRankTransOwners[p_nRank];
  const TransitionOwner& l_rcOwner = m_vTransOwners[l_nOwner];
  const size_t l_nFirst = m_rcNet.m_msTransitionNames.size();
  for (size_t l_nAt = m_vStarts[p_nRank]; l_nAt < m_vStarts[p_nRank + 1];) {
    // The items of one binding make one instance: its rate functions one per item, its arcs
    // those of all.
    const std::string_view l_sBinding = Binding(m_vOrder[l_nAt]);
    // With starts 0 and 3 and only item 1 marked as a repeat, items 0 and 1 become one instance
    // and item 2 another. The bound keeps the run from reaching into the next owner.
    size_t l_nEnd = l_nAt + 1;
    while (l_nEnd < m_vStarts[p_nRank + 1] && m_vbRepeats[l_nEnd]) ++l_nEnd;
    KR_CountedTexts l_cRates;
    bool l_bReversible = false;
    // Also refills m_vnInputs and m_vnOutputs, which the test for an unconnected instance and
    // AddArcs read below.
    const size_t l_nUnits = ReadBinding(l_nAt, l_nEnd, l_cRates, l_bReversible);
    l_nAt = l_nEnd;
    if (Stopped(l_nUnits)) return false;
    if (m_vnInputs.empty() && m_vnOutputs.empty()) {
      // No position: kept for its record.
      KR_CPN_StraightRecords::Unconnected& l_rcUnconnected = m_rcKept.m_vUnconnected.emplace_back();
      l_rcUnconnected.m_eMap = l_rcOwner.m_eMap;
      l_rcUnconnected.m_sTransition = l_rcOwner.m_sWide;
      l_rcUnconnected.m_sBinding = Wide(l_sBinding.data(), l_sBinding.size());
      l_rcUnconnected.m_cInfo.m_bReversible = l_bReversible;
      l_rcUnconnected.m_cInfo.m_sAnimationName = KR_CountedText(l_rcUnconnected.m_sBinding);
      l_rcUnconnected.m_cInfo.m_vsRateFunctions = l_cRates;
      l_rcUnconnected.m_cInfo.m_sNodeType = *l_rcOwner.m_psType;
      continue;
    }
    // The position is the index that the name is about to get. Names, node types, rate functions
    // and kinds each grow by one entry per instance, so they must be pushed together to stay
    // aligned.
    const long l_nPos = long(m_rcNet.m_msTransitionNames.size());
    wxString l_sName;
    l_sName.reserve(l_rcOwner.m_sWide.length() + 1 + l_sBinding.size());
    l_sName.append(l_rcOwner.m_sWide).append(1, wxT('_'));
    AppendWide(l_sName, l_sBinding.data(), l_sBinding.size());
    // The bindings of one coloured transition differ: only names of those that may meet
    // another's are looked for.
    const size_t l_nHash = p_bMeet ? KR_CPN_TextHash()(l_sName) : 0;
    if (p_bMeet && m_cTransitionNames.Find(KR_CPN_TextHash::View(l_sName), l_nHash)) {
      KR_CPN_ERROR(wxT("Two transition instances would both be named '") + l_sName +
                       wxT("' in the unfolded net; the second is the binding '") +
                       l_sName.Mid(l_rcOwner.m_sWide.length() + 1) + wxT("' of '") + l_rcOwner.m_sWide + wxT("'."),
                   wxT("Error"));
      return false;
    }
    // The swap leaves l_sName empty, so the view entered in the table has to be taken from the
    // stored name.
    m_rcNet.m_msTransitionNames.emplace_back().swap(l_sName);
    if (p_bMeet) m_cTransitionNames.Add(KR_CPN_TextHash::View(m_rcNet.m_msTransitionNames.back()), l_nHash, l_nPos);
    m_rcNet.m_msTransNodeTypes.push_back(*l_rcOwner.m_psType);
    m_rcNet.m_vvsRateFunctions.push_back(std::move(l_cRates));
    // The kind and the reversible flag share one byte per position.
    m_rcKept.m_vnTransitionKinds.push_back(uint8_t(l_rcOwner.m_eMap) |
                                           (l_bReversible ? KR_CPN_StraightRecords::kReversible : 0));
    if (!AddArcs(l_nPos)) return false;
  }
  KR_DS_UnfoldedNet::AddInterval(l_rcOwner.m_sWide, l_nFirst, m_rcNet.m_msTransitionNames.size(),
                                 m_rcNet.m_msColoredTransNames, m_rcNet.m_mnColTransIntervals);
  return true;
}

// Gathers the rates and arc records of all items in the half-open range from p_nAt to p_nEnd. The
// result counts the work done, one unit per item, condition and update, for the caller's stop
// check.
size_t StraightFill::ReadBinding(size_t p_nAt, size_t p_nEnd, KR_CountedTexts& p_rcRates, bool& p_rbReversible) {
  m_vnInputs.clear();
  m_vnOutputs.clear();
  size_t l_nUnits = 0;
  for (size_t l_n = p_nAt; l_n < p_nEnd; ++l_n) {
    const zelkmc::andl::Transition& l_rcTransition = *m_vTransitions[m_vOrder[l_n]].m_pcTransition;
    l_nUnits += 1 + l_rcTransition.conditions_->size() + l_rcTransition.updates_->size();
    // Instances mostly repeat the rate of the one before (no rate at all on most nets): they
    // share its list. Rates in several function sets give one text a set.
    const std::string& l_sFunction = l_rcTransition.function_;
    if (!l_rcTransition.functionSets_.empty()) {
      for (const std::string& l_sSet : l_rcTransition.functionSets_)
        SetWide(p_rcRates.emplace_back(), l_sSet.data(), l_sSet.size());
      m_psLastFunction = nullptr;
    } else if (!p_rcRates.empty()) {
      // A further item of the same binding adds its own rate to the list already begun, so the
      // shared list cannot stand in for it.
      SetWide(p_rcRates.emplace_back(), l_sFunction.data(), l_sFunction.size());
    } else if (m_psLastFunction && *m_psLastFunction == l_sFunction) {
      p_rcRates = m_cLastRates;
    } else {
      // Remembered for the next instance: of the rates "k1", "k1", "k2", the second takes over the
      // list of the first and the third makes a new one. The pointer leads into the library's
      // transition, so no text is copied for the comparison.
      SetWide(p_rcRates.emplace_back(), l_sFunction.data(), l_sFunction.size());
      m_cLastRates = p_rcRates;
      m_psLastFunction = &l_sFunction;
    }
    p_rbReversible = l_rcTransition.reversible_;
    ReadArcs(l_rcTransition);
  }
  return l_nUnits;
}

// Sorts the conditions and updates of one item into input and output records, appended to what
// earlier items of the binding left. Conditions, decreases and sets become inputs, increases
// become outputs. A negative record number means that there is no arc to add.
void StraightFill::ReadArcs(const zelkmc::andl::Transition& p_rcTransition) {
  static const KR_CountedText s_sEdge = KR_CountedText::Lasting(wxT("Edge")),
                              s_sReset = KR_CountedText::Lasting(wxT("Reset Edge"));
  // Indexed by the condition's type, so the order of the entries matters: type 2 is an "Inhibitor
  // Edge". A type outside 0 to 4 becomes a plain "Edge".
  static const KR_CountedText s_asConditions[] = {
      KR_CountedText::Lasting(wxT("Modifier Edge")), KR_CountedText::Lasting(wxT("Equal Edge")),
      KR_CountedText::Lasting(wxT("Inhibitor Edge")), s_sEdge, KR_CountedText::Lasting(wxT("Read Edge"))};
  // The records' places in the table are asked for at once: their looks then overlap.
  for (const auto& l_pcCondition : *p_rcTransition.conditions_) m_cArcs.Expect(l_pcCondition.get());
  for (const auto& l_pcUpdate : *p_rcTransition.updates_) m_cArcs.Expect(l_pcUpdate.get());
  for (const auto& l_pcCondition : *p_rcTransition.conditions_) {
    if (Met(l_pcCondition)) continue;
    const int l_nType = l_pcCondition->type_;
    const long l_nRecord = m_cArcs.Add(l_pcCondition.get(), l_pcCondition->place_, l_pcCondition->value_,
                                       l_nType >= 0 && l_nType <= 4 ? s_asConditions[l_nType] : s_sEdge, false);
    if (l_nRecord >= 0) m_vnInputs.push_back(l_nRecord);
  }
  for (const auto& l_pcUpdate : *p_rcTransition.updates_) {
    if (Met(l_pcUpdate)) continue;
    long l_nRecord = -1;
    switch (l_pcUpdate->type_) {
      case zelkmc::andl::UPD_INCREASE:
        l_nRecord = m_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sEdge, true);
        if (l_nRecord >= 0) m_vnOutputs.push_back(l_nRecord);
        break;
      case zelkmc::andl::UPD_DECREASE:
        l_nRecord = m_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sEdge, false);
        if (l_nRecord >= 0) m_vnInputs.push_back(l_nRecord);
        break;
      case zelkmc::andl::UPD_ASSIGN:
        // A set comes from a coloured reset arc: its inscription names the colours whose
        // instances are emptied, so each becomes a reset arc and nothing is put back.
        l_nRecord = m_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sReset, false, true);
        if (l_nRecord >= 0) m_vnInputs.push_back(l_nRecord);
        break;
      // Any other update makes no arc, but its place is still passed on to m_cArcs.
      default: m_cArcs.Known(l_pcUpdate->place_); break;
    }
  }
}

// Turns the records gathered by ReadBinding into arcs of the transition at p_nPos. A record whose
// place has no position is reported and ends the unfolding, with the arcs made so far left in the
// net.
bool StraightFill::AddArcs(long p_nPos) {
  for (const long l_nRecord : m_vnInputs) {
    RecordUse& l_rcUse = Use(l_nRecord);
    if (l_rcUse.m_nPlace < 0) {
      ReportMissing(l_nRecord);
      return false;
    }
    m_rcNet.m_vInputArcs.emplace_back(p_nPos, l_rcUse.m_sArcType, l_rcUse.m_sMultiplicity, l_rcUse.m_nPlace);
    // Kept in step with m_vInputArcs: the same index gives an arc and its record.
    m_rcKept.m_vnInputArcRecords.push_back(uint32_t(l_nRecord));
    ++l_rcUse.m_nInputs;
  }
  for (const long l_nRecord : m_vnOutputs) {
    // Outputs are counted here as standard arcs, while inputs are only counted per record and
    // sorted by class in CountInputArcs.
    ++m_rcNet.m_nStandardArcCount;
    const RecordUse& l_rcUse = Use(l_nRecord);
    if (l_rcUse.m_nPlace < 0) {
      ReportMissing(l_nRecord);
      return false;
    }
    m_rcNet.m_vOutputArcs.emplace_back(p_nPos, l_rcUse.m_sArcType, l_rcUse.m_sMultiplicity, l_rcUse.m_nPlace);
    m_rcKept.m_vnOutputArcRecords.push_back(uint32_t(l_nRecord));
  }
  return true;
}

// Gives the working data of a record, resolving its place on first use. A place of -2 has not been
// looked up, -1 was not found, and 0 or more is a position. The reference holds only until a later
// call makes the vector grow.
StraightFill::RecordUse& StraightFill::Use(long p_nRecord) {
  // The records are made in order, each just before its first arc.
  while (m_vRecordUses.size() <= size_t(p_nRecord)) {
    const KR_CPN_UnfoldedArcInfo& l_rcArc = m_rcKept.m_vArcRecords[m_vRecordUses.size()];
    m_vRecordUses.push_back({-2, 0, l_rcArc.m_sArcType, l_rcArc.m_sMultiplicity});
  }
  RecordUse& l_rcUse = m_vRecordUses[size_t(p_nRecord)];
  if (l_rcUse.m_nPlace == -2) l_rcUse.m_nPlace = PlacePosition(p_nRecord);
  return l_rcUse;
}

// Tries the pair of place and colour first, then the joined name. Either result, a failure
// included, is stored per place instance, so other records of the same instance need no search.
long StraightFill::PlacePosition(long p_nRecord) {
  // Found once per unfolded place: the records of its arcs share its texts.
  const size_t l_nInstance = m_cArcs.InstanceOf(p_nRecord);
  // Grows to more than twice the need, so that rising numbers seldom resize it: instance 20 gives
  // 56 entries. It has to happen before the reference below is taken, which a resize would leave
  // dangling.
  if (l_nInstance >= m_vRecordPositions.size()) m_vRecordPositions.resize(2 * l_nInstance + 16, -2);
  long& l_rnPos = m_vRecordPositions[l_nInstance];
  if (l_rnPos != -2) return l_rnPos;
  const KR_CPN_UnfoldedArcInfo& l_rcArc = m_rcKept.m_vArcRecords[size_t(p_nRecord)];
  const wxString& l_rsPlace = l_rcArc.m_sColPlaceName;
  const wxString& l_rsColor = l_rcArc.m_sColor;
  if (const long* l_pnFound = m_cByCharacters.Find({KR_CPN_TextHash::View(l_rsPlace), KR_CPN_TextHash::View(l_rsColor)}))
    return l_rnPos = *l_pnFound;
  // An arc whose place splits otherwise than the places' names: looked up by its name among
  // all, which are entered once.
  if (!m_bAllPlaceNames) {
    // Starts from an empty table, dropping whatever names it held, and then enters every place
    // once.
    m_cPlaceNames = decltype(m_cPlaceNames)();
    m_cPlaceNames.Reserve(m_rcNet.m_msPlaceNames.size());
    for (size_t l_n = 0; l_n < m_rcNet.m_msPlaceNames.size(); ++l_n)
      if (!m_cPlaceNames.Find(KR_CPN_TextHash::View(m_rcNet.m_msPlaceNames[l_n])))
        m_cPlaceNames.Add(KR_CPN_TextHash::View(m_rcNet.m_msPlaceNames[l_n]), long(l_n));
    m_bAllPlaceNames = true;
  }
  const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rsPlace, l_rsColor);
  if (const long* l_pnFound = m_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName))) return l_rnPos = *l_pnFound;
  // Stored as -1, which AddArcs reports as a missing place.
  return l_rnPos = -1;
}

// Spells the place as the last search in PlacePosition did, so the message shows the name that was
// not found.
void StraightFill::ReportMissing(long p_nRecord) const {
  const KR_CPN_UnfoldedArcInfo& l_rcArc = m_rcKept.m_vArcRecords[size_t(p_nRecord)];
  KR_CPN_ERROR(wxT("An arc reaches the place instance '") +
                   KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor) +
                   wxT("', which is not in the unfolded net."),
               wxT("Error"));
}

}  // namespace kr_unfolder
