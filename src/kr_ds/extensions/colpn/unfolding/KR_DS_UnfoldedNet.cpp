// The reading side of the unfolded net: the names of the instances, the values of the value
// sets the user has made active, by position, and the tables derived from the numbering.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

#include <algorithm>
#include <mutex>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_StraightRecords.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

// Answers questions about a finished unfolding from vectors indexed by position, and builds slower
// or rarer forms of that data only when asked. A straight numbering moves from StartStraight
// through the tables by position to MakeRecords, which turns the kept data into the instance maps
// and then drops it. The current-value getters pick one column per node class from the graph and
// refill a mutable member at every call. The lookup tables are made once under a mutex and stay
// until ForgetDerivedTables, which has to run before the positions change. A second mutex guards
// the kept straight data.
wxString PositionText(long p_nPos) { return KR_CPN_IntegerText(p_nPos); }

// The positions below the count in the order of their decimal texts ("0", "1", "10", "100",
// ..., "11", ..., "2"), so that a map keyed by the texts fills from its end.
void PositionsInTextOrder(size_t p_nValue, size_t p_nCount, std::vector<size_t>& p_rvOrder) {
  // Returning here also covers a count of 0, so the subtraction two lines down cannot wrap around.
  if (p_nValue >= p_nCount) return;
  p_rvOrder.push_back(p_nValue);
  // 0 stops because its first child would be 0 again. The bound skips values whose children all
  // lie beyond the count, and keeps the multiplication by ten from overflowing. With a count of 12
  // the bound is 1, so 1 goes on to 10 and 11 while 2 to 9 stop, giving 0, 1, 10, 11, 2, ..., 9.
  if (p_nValue == 0 || p_nValue > (p_nCount - 1) / 10) return;
  for (size_t l_nDigit = 0; l_nDigit < 10; ++l_nDigit) PositionsInTextOrder(p_nValue * 10 + l_nDigit, p_nCount, p_rvOrder);
}

// A table of position texts to the names by position.
void FillPositionNames(const std::vector<wxString>& p_vNames, std::map<wxString, wxString>& p_rmTable) {
  std::vector<size_t> l_vOrder;
  l_vOrder.reserve(p_vNames.size());
  for (size_t l_nFirst = 0; l_nFirst < 10; ++l_nFirst) PositionsInTextOrder(l_nFirst, p_vNames.size(), l_vOrder);
  // The hint affects speed only: a text that did not belong at the end would still land in its
  // right place, just with a full search.
  for (size_t l_nPos : l_vOrder) p_rmTable.emplace_hint(p_rmTable.end(), PositionText(long(l_nPos)), p_vNames[l_nPos]);
}

// Each name of the table to its position; the names are unique.
void FillPositions(const std::vector<wxString>& p_vsNames, std::map<wxString, long>& p_rmPositions) {
  for (size_t l_nPos = 0; l_nPos < p_vsNames.size(); ++l_nPos) p_rmPositions.emplace(p_vsNames[l_nPos], long(l_nPos));
}

// The value of the set: a record holding one value (built from the active set alone) gives
// it whatever set is active; a set beyond the record gives the fallback.
template <typename T, typename V>
T ValueOfSet(const std::vector<V>& p_vValues, unsigned p_nSet, T p_Fallback) {
  // {5} gives 5 for set 3, whereas {5, 7} gives 7 for set 1 and the fallback for set 2. An empty
  // list gives the fallback too. This test must come first, or a single value would be lost for
  // every set but 0.
  if (p_vValues.size() == 1) return T(p_vValues.front());
  if (p_nSet < p_vValues.size()) return T(p_vValues[p_nSet]);
  return p_Fallback;
}

}  // namespace

// Defined here, so the header needs neither the mutex type nor its include. The two locks cover
// separate things: m_cMutex the derived tables, m_cRecordsMutex the kept straight data.
struct KR_DS_UnfoldedNet::Derivation {
  std::mutex m_cMutex;
  std::unique_ptr<DerivedTables> m_pcTables;
  std::mutex m_cRecordsMutex;  // guards m_pcStraight and the making of the records
};

unsigned KR_DS_UnfoldedNet::ActiveColumn(const wxString& p_sNodeClass, const wxString& p_sTable) const {
  // One table speaks for the whole node class, so the column found here is applied to every
  // position of that class. Without a graph or a table, column 0 is used.
  KR_DS_ColListAttribute* l_pcTable = m_pcGraph ? m_pcGraph->GetFirstTable(p_sNodeClass, p_sTable) : nullptr;
  return l_pcTable ? l_pcTable->GetActiveColumn() : 0;
}

const std::vector<double>* KR_DS_UnfoldedNet::GetCurCPNMarking() const {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (!l_cTraits.m_bColored || !l_cTraits.Simulates(KR_DS_SIMULATION_CONTINUOUS)) return nullptr;
  const unsigned l_nSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
  // The result lives in a mutable member that each call overwrites without a lock, so calls must
  // not overlap between threads, and a caller that needs older values must copy them.
  m_adCPNMarking.resize(m_vvdContMarkings.size());
  for (size_t l_n = 0; l_n < m_vvdContMarkings.size(); ++l_n)
    m_adCPNMarking[l_n] = ValueOfSet(m_vvdContMarkings[l_n], l_nSet, 0.0);
  return &m_adCPNMarking;
}

// Sums are returned in the order of the names passed in, and a name listed twice gets its full sum
// in both slots. The records are not made for this: the kept data is read directly if it is still
// there, otherwise the maps are.
std::vector<double> KR_DS_UnfoldedNet::IsolatedSums(const std::vector<wxString>& p_vsColPlaces) const {
  std::vector<double> l_vdSums(p_vsColPlaces.size(), 0.0);
  const unsigned l_nContSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
  const unsigned l_nDiscSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
  {
    // A straight numbering keeps the isolated instances apart.
    std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cRecordsMutex);
    // The test and the whole reading stay under one lock, since MakeRecords on another thread
    // could otherwise free the kept data in between.
    if (m_pcStraight) {
      for (const KR_CPN_StraightRecords::Isolated& l_rcIsolated : m_pcStraight->m_vIsolated) {
        const wxString& l_rsOwner = m_pcStraight->m_vOwners[l_rcIsolated.m_nOwner].m_sName;
        const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rcIsolated.m_cInfo;
        // The node class decides which marking list of the record holds the tokens and which
        // active set applies, as continuous and discrete places can have different sets active.
        const bool l_bContinuous = l_rcInfo.m_sNodeType == KR_DS_CONTINUOUS_PLACE;
        for (size_t l_n = 0; l_n < p_vsColPlaces.size(); ++l_n)
          if (p_vsColPlaces[l_n] == l_rsOwner)
            l_vdSums[l_n] += l_bContinuous ? ValueOfSet(l_rcInfo.m_adNetMarkings, l_nContSet, 0.0)
                                           : ValueOfSet(l_rcInfo.m_anNetMarkings, l_nDiscSet, 0.0);
      }
      // The maps are not consulted in this case: StartStraight emptied them and the isolated
      // instances have not been entered yet.
      return l_vdSums;
    }
  }
  for (size_t l_n = 0; l_n < p_vsColPlaces.size(); ++l_n) {
    const auto l_itCont = m_mmUnfoldedContPlaces.find(p_vsColPlaces[l_n]);
    if (l_itCont != m_mmUnfoldedContPlaces.end())
      for (const auto& l_rInstance : l_itCont->second)
        if (l_rInstance.second.m_bIsolated) l_vdSums[l_n] += ValueOfSet(l_rInstance.second.m_adNetMarkings, l_nContSet, 0.0);
    const auto l_itDisc = m_mmUnfoldedDiscPlaces.find(p_vsColPlaces[l_n]);
    if (l_itDisc != m_mmUnfoldedDiscPlaces.end())
      for (const auto& l_rInstance : l_itDisc->second)
        if (l_rInstance.second.m_bIsolated) l_vdSums[l_n] += ValueOfSet(l_rInstance.second.m_anNetMarkings, l_nDiscSet, 0.0);
  }
  return l_vdSums;
}

void KR_DS_UnfoldedNet::ForEachIsolated(
    const std::function<void(const wxString&, const wxString&, const KR_CPN_UnfoldedPlaceInfo&)>& p_fVisit) const {
  {
    // The visitor runs with this lock held when straight data is kept, and the mutex is not
    // recursive. A visitor must therefore not call MakeRecords, a record accessor such as
    // UnfoldedDiscPlaces, or IsolatedSums on the same net.
    std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cRecordsMutex);
    if (m_pcStraight) {
      for (const KR_CPN_StraightRecords::Isolated& l_rcIsolated : m_pcStraight->m_vIsolated)
        p_fVisit(m_pcStraight->m_vOwners[l_rcIsolated.m_nOwner].m_sName, l_rcIsolated.m_sColor, l_rcIsolated.m_cInfo);
      return;
    }
  }
  for (const KR_CPN_UnfoldedPlaces* l_pmPlaces : {&m_mmUnfoldedDiscPlaces, &m_mmUnfoldedContPlaces})
    for (const auto& l_rPlace : *l_pmPlaces)
      for (const auto& l_rInstance : l_rPlace.second)
        if (l_rInstance.second.m_bIsolated) p_fVisit(l_rPlace.first, l_rInstance.first, l_rInstance.second);
}

const std::vector<long>* KR_DS_UnfoldedNet::GetCurColStMarking() const {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (l_cTraits.m_bColored &&
      l_cTraits.Simulates(KR_DS_SIMULATION_CONTINUOUS | KR_DS_SIMULATION_HYBRID))
    return nullptr;
  const unsigned l_nSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
  m_anColStMarking.resize(m_vvnDiscMarkings.size());
  for (size_t l_n = 0; l_n < m_vvnDiscMarkings.size(); ++l_n)
    m_anColStMarking[l_n] = ValueOfSet(m_vvnDiscMarkings[l_n], l_nSet, 0L);
  return &m_anColStMarking;
}

const std::vector<double>* KR_DS_UnfoldedNet::GetCurHybPNMarking() const {
  // Continuous values come first and discrete ones after them, the same order the places have by
  // position. With two continuous and three discrete places, the discrete values are entries 2 to
  // 4, widened from long to double.
  m_adHybPNMarking.clear();
  if (!m_vvdContMarkings.empty()) {
    const unsigned l_nSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
    for (const std::vector<double>& l_rvValues : m_vvdContMarkings)
      m_adHybPNMarking.push_back(ValueOfSet(l_rvValues, l_nSet, 0.0));
  }
  if (!m_vvnDiscMarkings.empty()) {
    const unsigned l_nSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
    for (const std::vector<long>& l_rvValues : m_vvnDiscMarkings)
      m_adHybPNMarking.push_back(ValueOfSet(l_rvValues, l_nSet, 0.0));
  }
  return &m_adHybPNMarking;
}

const std::vector<wxString>* KR_DS_UnfoldedNet::GetCurRateFunction() const {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (!l_cTraits.m_bColored ||
      !l_cTraits.Simulates(KR_DS_SIMULATION_STOCHASTIC | KR_DS_SIMULATION_CONTINUOUS | KR_DS_SIMULATION_HYBRID))
    return nullptr;
  // The active columns are looked up once per node class here rather than once per transition in
  // the loop. Deterministic and scheduled transitions take theirs from differently named tables,
  // as their entries are delays and periods rather than rate functions.
  const std::map<wxString, unsigned> l_mSets = {
      {KR_DS_CONTINUOUS_TRANS, ActiveColumn(KR_DS_CONTINUOUS_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_STOCHASTIC_TRANS, ActiveColumn(KR_DS_STOCHASTIC_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_IMMEDIATE_TRANS, ActiveColumn(KR_DS_IMMEDIATE_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_DETERMINISTIC_TRANS, ActiveColumn(KR_DS_DETERMINISTIC_TRANS, wxT("DelayList"))},
      {KR_DS_SCHEDULED_TRANS, ActiveColumn(KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"))}};
  // Each position starts as the text "0", which is also the fallback for a set its record does not
  // have. The result therefore has one entry per transition position.
  m_msCurRateFunctions.assign(m_vvsRateFunctions.size(), wxT("0"));
  for (size_t l_n = 0; l_n < m_vvsRateFunctions.size(); ++l_n) {
    const wxString l_sType = l_n < m_msTransNodeTypes.size() ? m_msTransNodeTypes[l_n] : wxString();
    // A node class that is not in the map reads set 0.
    auto l_itSet = l_mSets.find(l_sType);
    m_msCurRateFunctions[l_n] =
        ValueOfSet(m_vvsRateFunctions[l_n].Get(), l_itSet == l_mSets.end() ? 0u : l_itSet->second, wxString(wxT("0")));
  }
  return &m_msCurRateFunctions;
}

// Works in place and one character for one, so the length stays the same: "(1,2)" becomes "_1_2_".
// Different colours can clean to the same text, as "a-b" and "a b" do, so the original colour
// cannot be recovered from a cleaned name.
void KR_DS_UnfoldedNet::ModifyName(wxString& p_sName) {
  for (wxString::iterator l_it = p_sName.begin(); l_it != p_sName.end(); ++l_it) {
    const wxUniChar l_c = *l_it;
    if (!KR_CPN_Text::IsWordChar(l_c) && l_c != wxT(':') && l_c != wxT('.')) *l_it = wxT('_');
  }
}

wxString KR_DS_UnfoldedNet::UnfoldedPlaceName(const wxString& p_sPlace, const wxString& p_sColor) {
  // Composed in one piece: the colour's characters cleaned as ModifyName cleans them.
  const size_t l_nPlace = p_sPlace.length(), l_nColor = p_sColor.length();
  // Names of up to 256 characters are built on the stack, and longer ones take the string path
  // with the same result. No terminator is needed because the length is passed on. Place "P" with
  // colour "(1,2)" gives "P__1_2_"; the place name itself is not cleaned.
  wchar_t l_achName[256];
  if (l_nPlace + 1 + l_nColor > sizeof l_achName / sizeof *l_achName) {
    wxString l_sColor = p_sColor;
    ModifyName(l_sColor);
    return p_sPlace + wxT("_") + l_sColor;
  }
  std::copy(p_sPlace.wc_str(), p_sPlace.wc_str() + l_nPlace, l_achName);
  l_achName[l_nPlace] = L'_';
  const wchar_t* const l_pchColor = p_sColor.wc_str();
  for (size_t l_n = 0; l_n < l_nColor; ++l_n) {
    const wchar_t l_ch = l_pchColor[l_n];
    l_achName[l_nPlace + 1 + l_n] = KeepsNameChar(l_ch) ? l_ch : L'_';
  }
  return wxString(l_achName, l_nPlace + 1 + l_nColor);
}

// Place "A" with colour "B_1" and place "A_B" with colour "1" would both be named "A_B_1", so both
// "A" and "A_B" are flagged. Sorting indices rather than names keeps the flags in the order of the
// input.
std::vector<bool> KR_DS_UnfoldedNet::NamesThatMayMeet(const std::vector<const wxString*>& p_vpsNames) {
  std::vector<size_t> l_vOrder(p_vpsNames.size());
  for (size_t l_n = 0; l_n < l_vOrder.size(); ++l_n) l_vOrder[l_n] = l_n;
  std::sort(l_vOrder.begin(), l_vOrder.end(),
            [&](size_t p_nLeft, size_t p_nRight) { return *p_vpsNames[p_nLeft] < *p_vpsNames[p_nRight]; });
  std::vector<bool> l_vbMeet(p_vpsNames.size(), false);
  // The names that start with a name and "_" follow it in order, before any name greater than
  // every one of them.
  for (size_t l_n = 0; l_n < l_vOrder.size(); ++l_n) {
    const wxString& l_rsName = *p_vpsNames[l_vOrder[l_n]];
    const wxString l_sPrefix = l_rsName + wxT("_");
    for (size_t l_nNext = l_n + 1; l_nNext < l_vOrder.size(); ++l_nNext) {
      const wxString& l_rsNext = *p_vpsNames[l_vOrder[l_nNext]];
      // Both sides are flagged, since either one's instance could take the other's name.
      if (l_rsNext == l_rsName || l_rsNext.StartsWith(l_sPrefix)) {
        l_vbMeet[l_vOrder[l_n]] = l_vbMeet[l_vOrder[l_nNext]] = true;
      } else if (l_rsNext.compare(0, l_rsName.length(), l_rsName) != 0) {
        // The scan may end only once a name no longer begins with this one. "A1" sorts between "A"
        // and "A_B" because "1" comes before "_", so stopping at the first name without the "_"
        // would miss "A_B".
        break;
      }
    }
  }
  return l_vbMeet;
}

// Clearing the maps keeps records of an earlier run from mixing with those FillRecords adds later.
// The engine fills the returned object after the lock is released. The reference dies with the
// next StartStraight, DropStraight or MakeRecords, so no reader may ask for records before the
// engine is done.
KR_CPN_StraightRecords& KR_DS_UnfoldedNet::StartStraight() {
  std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cRecordsMutex);
  for (KR_CPN_UnfoldedPlaces* l_pmPlaces : {&m_mmUnfoldedDiscPlaces, &m_mmUnfoldedContPlaces}) l_pmPlaces->clear();
  for (KR_CPN_UnfoldedTransitions* l_pmTransitions :
       {&m_mmUnfoldedStochTransitions, &m_mmUnfoldedContTransitions, &m_mmUnfoldedImmTransitions,
        &m_mmUnfoldedDetTransitions, &m_mmUnfoldedSchedTransitions})
    l_pmTransitions->clear();
  m_pcStraight = std::make_unique<KR_CPN_StraightRecords>();
  return *m_pcStraight;
}

void KR_DS_UnfoldedNet::DropStraight() {
  std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cRecordsMutex);
  m_pcStraight.reset();
  m_bNumberedStraight = false;
}

void KR_DS_UnfoldedNet::MakeRecords() const {
  std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cRecordsMutex);
  // Each record accessor comes through here, and after the first one this test ends the call.
  // Resetting the kept data below is what marks the records as made, so it must follow the
  // filling.
  if (!m_pcStraight) return;
  FillRecords();
  m_pcStraight.reset();
}

void KR_DS_UnfoldedNet::FillRecords() const {
  const KR_CPN_StraightRecords& l_rcKept = *m_pcStraight;
  static const wxString s_sContinuousPlace = KR_DS_CONTINUOUS_PLACE;
  // The places: the coloured places in name order, continuous ones first, and each one's
  // instances in the order of their keys, so that every record goes in at the end of its map.
  auto l_fPlaceMap = [this](const wxString& p_sNodeType) -> KR_CPN_UnfoldedPlaces& {
    return p_sNodeType == s_sContinuousPlace ? m_mmUnfoldedContPlaces : m_mmUnfoldedDiscPlaces;
  };
  // The map entry of the current coloured place is remembered across positions, so a place with a
  // thousand instances is looked up once rather than a thousand times. A change of owner or of map
  // opens the next entry.
  KR_CPN_PlaceInstanceMap* l_pmInstances = nullptr;
  uint32_t l_nLastOwner = uint32_t(-1);
  const KR_CPN_UnfoldedPlaces* l_pmLastMap = nullptr;
  // Markings are stored per discrete or per continuous position, not per overall position, so each
  // kind has its own counter. If positions 0 and 1 are continuous, discrete position 3 reads
  // m_vvnDiscMarkings[1].
  size_t l_nDisc = 0, l_nCont = 0;
  for (size_t l_nPos = 0; l_nPos < m_msPlaceNames.size() && l_nPos < l_rcKept.m_vnPlaceOwners.size(); ++l_nPos) {
    const uint32_t l_nOwner = l_rcKept.m_vnPlaceOwners[l_nPos];
    const KR_CPN_StraightRecords::Owner& l_rcOwner = l_rcKept.m_vOwners[l_nOwner];
    KR_CPN_UnfoldedPlaces& l_rmMap = l_fPlaceMap(m_msPlaceNodeTypes[l_nPos]);
    if (l_nOwner != l_nLastOwner || &l_rmMap != l_pmLastMap) {
      l_pmInstances = &l_rmMap.emplace_hint(l_rmMap.end(), l_rcOwner.m_sName.Get(), KR_CPN_PlaceInstanceMap())->second;
      l_nLastOwner = l_nOwner;
      l_pmLastMap = &l_rmMap;
    }
    KR_CPN_UnfoldedPlaceInfo& l_rcInfo =
        l_pmInstances->emplace_hint(l_pmInstances->end(), m_msPlaceColors[l_nPos], KR_CPN_UnfoldedPlaceInfo())->second;
    l_rcInfo.m_bFixed = l_rcKept.m_vbFixed[l_nPos];
    l_rcInfo.m_sNodeType = m_msPlaceNodeTypes[l_nPos];
    l_rcInfo.m_sColorSet = l_rcOwner.m_sColorSet;
    if (m_msPlaceNodeTypes[l_nPos] == KR_DS_DISCRETE_PLACE && l_nDisc < m_vvnDiscMarkings.size()) {
      const std::vector<long>& l_rvMarkings = m_vvnDiscMarkings[l_nDisc++];
      l_rcInfo.m_anNetMarkings.assign(l_rvMarkings.begin(), l_rvMarkings.end());
    } else if (m_msPlaceNodeTypes[l_nPos] == s_sContinuousPlace && l_nCont < m_vvdContMarkings.size()) {
      l_rcInfo.m_adNetMarkings = m_vvdContMarkings[l_nCont++];
    }
  }
  // Isolated instances have no position and are entered afterwards by ordinary lookup, because
  // their keys can fall anywhere among those already present.
  for (const KR_CPN_StraightRecords::Isolated& l_rcIsolated : l_rcKept.m_vIsolated) {
    KR_CPN_UnfoldedPlaces& l_rmMap = l_fPlaceMap(l_rcIsolated.m_cInfo.m_sNodeType);
    l_rmMap[l_rcKept.m_vOwners[l_rcIsolated.m_nOwner].m_sName.Get()][l_rcIsolated.m_sColor] = l_rcIsolated.m_cInfo;
  }
  // The transitions: each instance's binding follows its coloured transition's name and "_".
  KR_CPN_UnfoldedTransitions* const l_apmMaps[] = {&m_mmUnfoldedStochTransitions, &m_mmUnfoldedContTransitions,
                                                   &m_mmUnfoldedImmTransitions, &m_mmUnfoldedDetTransitions,
                                                   &m_mmUnfoldedSchedTransitions};
  // These cursors run through the arc vectors once, across all transitions. That relies on the
  // arcs being grouped in the same order in which the loops below visit the positions; an arc out
  // of order would hold its cursor back, and later transitions would miss their arcs.
  size_t l_nInput = 0, l_nOutput = 0;
  for (const auto& l_rInterval : m_mnColTransIntervals) {
    if (l_rInterval.first < 0 || size_t(l_rInterval.first) >= m_msColoredTransNames.size()) continue;
    const wxString& l_rsTransition = m_msColoredTransNames[size_t(l_rInterval.first)];
    // For transition "fire" the cut is 5, so the instance "fire_2" has the binding "2".
    const size_t l_nCut = l_rsTransition.length() + 1;
    // Starting from null for each coloured transition forces a new entry at its first instance.
    // Instances of one transition may have different kinds and so go to different maps.
    KR_CPN_TransInstanceMap* l_pmInstances = nullptr;
    const KR_CPN_UnfoldedTransitions* l_pmLastMap = nullptr;
    for (long l_nPos = l_rInterval.second.m_nLow; l_nPos <= l_rInterval.second.m_nHigh; ++l_nPos) {
      const size_t l_nAt = size_t(l_nPos);
      if (l_nAt >= m_msTransitionNames.size() || l_nAt >= l_rcKept.m_vnTransitionKinds.size()) break;
      const uint8_t l_nKind = l_rcKept.m_vnTransitionKinds[l_nAt];
      // The low three bits of the kind choose the map in the order of l_apmMaps, so 3 means the
      // deterministic ones. The remainder keeps the index within the five maps.
      KR_CPN_UnfoldedTransitions& l_rmMap = *l_apmMaps[(l_nKind & 7) % 5];
      if (&l_rmMap != l_pmLastMap) {
        l_pmInstances = &l_rmMap.emplace_hint(l_rmMap.end(), l_rsTransition, KR_CPN_TransInstanceMap())->second;
        l_pmLastMap = &l_rmMap;
      }
      // The binding serves as the map key and then as the animation name, so it may be moved from
      // only after the entry has been made.
      KR_CountedText l_sBinding(m_msTransitionNames[l_nAt].Mid(l_nCut));
      KR_CPN_UnfoldedTransInfo& l_rcInfo =
          l_pmInstances->emplace_hint(l_pmInstances->end(), l_sBinding.Get(), KR_CPN_UnfoldedTransInfo())->second;
      l_rcInfo.m_bReversible = (l_nKind & KR_CPN_StraightRecords::kReversible) != 0;
      l_rcInfo.m_sAnimationName = std::move(l_sBinding);
      l_rcInfo.m_vsRateFunctions = m_vvsRateFunctions[l_nAt];
      l_rcInfo.m_sNodeType = m_msTransNodeTypes[l_nAt];
      // The arcs by position follow their transitions' positions.
      size_t l_nEnd = l_nInput;
      while (l_nEnd < m_vInputArcs.size() && m_vInputArcs[l_nEnd].m_nTransPos == l_nPos) ++l_nEnd;
      l_rcInfo.m_vInputArcs.reserve(l_nEnd - l_nInput);
      for (; l_nInput < l_nEnd; ++l_nInput)
        l_rcInfo.m_vInputArcs.push_back(l_rcKept.m_vArcRecords[l_rcKept.m_vnInputArcRecords[l_nInput]]);
      l_nEnd = l_nOutput;
      while (l_nEnd < m_vOutputArcs.size() && m_vOutputArcs[l_nEnd].m_nTransPos == l_nPos) ++l_nEnd;
      l_rcInfo.m_vOutputArcs.reserve(l_nEnd - l_nOutput);
      for (; l_nOutput < l_nEnd; ++l_nOutput)
        l_rcInfo.m_vOutputArcs.push_back(l_rcKept.m_vArcRecords[l_rcKept.m_vnOutputArcRecords[l_nOutput]]);
    }
  }
  // Instances without arcs were given no position, so the loop over the intervals cannot reach
  // them; they carry their complete record with them.
  for (const KR_CPN_StraightRecords::Unconnected& l_rcUnconnected : l_rcKept.m_vUnconnected)
    (*l_apmMaps[l_rcUnconnected.m_eMap])[l_rcUnconnected.m_sTransition][l_rcUnconnected.m_sBinding] =
        l_rcUnconnected.m_cInfo;
}

KR_DS_UnfoldedNet::KR_DS_UnfoldedNet() : m_pcDerivation(std::make_unique<Derivation>()) {}

// The destructor is defined here because the unique pointers need the full types of Derivation and
// the straight records, which the header only declares.
KR_DS_UnfoldedNet::~KR_DS_UnfoldedNet() = default;

// References handed out earlier by PlacePositions and the other derived tables dangle after this
// call, so a reader must not keep one across a new numbering.
void KR_DS_UnfoldedNet::ForgetDerivedTables() {
  std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cMutex);
  m_pcDerivation->m_pcTables.reset();
}

// Takes no lock itself; the caller must already hold m_cMutex, as MadeOnce does.
KR_DS_UnfoldedNet::DerivedTables& KR_DS_UnfoldedNet::Derived() const {
  if (!m_pcDerivation->m_pcTables) m_pcDerivation->m_pcTables = std::make_unique<DerivedTables>();
  return *m_pcDerivation->m_pcTables;
}

template <class Table, class Make>
const Table& KR_DS_UnfoldedNet::MadeOnce(bool DerivedTables::*p_pbMade, Table DerivedTables::*p_pmTable,
                                         Make p_fMake) const {
  // The lock is held while p_fMake runs, so a maker must not read another derived table through
  // its accessor, which would lock the same mutex again. Makers read the vectors and maps directly
  // instead.
  std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cMutex);
  DerivedTables& l_rcTables = Derived();
  if (!(l_rcTables.*p_pbMade)) p_fMake(l_rcTables.*p_pmTable);
  // Set only after the maker has returned, so a maker that throws leaves the table to be made
  // again at the next read.
  l_rcTables.*p_pbMade = true;
  return l_rcTables.*p_pmTable;
}

const std::map<wxString, long>& KR_DS_UnfoldedNet::PlacePositions() const {
  return MadeOnce(&DerivedTables::m_bPlacePositions, &DerivedTables::m_mPlacePositions,
                  [this](std::map<wxString, long>& p_rmTable) { FillPositions(m_msPlaceNames, p_rmTable); });
}

const std::map<wxString, long>& KR_DS_UnfoldedNet::TransitionPositions() const {
  return MadeOnce(&DerivedTables::m_bTransitionPositions, &DerivedTables::m_mTransitionPositions,
                  [this](std::map<wxString, long>& p_rmTable) { FillPositions(m_msTransitionNames, p_rmTable); });
}

const std::map<wxString, wxString>& KR_DS_UnfoldedNet::PlacePositionNames() const {
  return MadeOnce(&DerivedTables::m_bPlaces, &DerivedTables::m_mPlacePositionNames,
                  [this](std::map<wxString, wxString>& p_rmTable) { FillPositionNames(m_msPlaceNames, p_rmTable); });
}

const std::map<wxString, wxString>& KR_DS_UnfoldedNet::TransitionPositionNames() const {
  return MadeOnce(&DerivedTables::m_bTransitions, &DerivedTables::m_mTransitionPositionNames,
                  [this](std::map<wxString, wxString>& p_rmTable) { FillPositionNames(m_msTransitionNames, p_rmTable); });
}

const std::map<wxString, wxString>& KR_DS_UnfoldedNet::AnimationPositions() const {
  return MadeOnce(&DerivedTables::m_bAnimations, &DerivedTables::m_mAnimationPositions,
                  [this](std::map<wxString, wxString>& p_rmTable) {
    // A straight numbering names each instance by its coloured transition, "_" and its binding,
    // which is its animation name.
    if (m_bNumberedStraight) {
      for (size_t l_nPos = 0; l_nPos < m_msTransitionNames.size(); ++l_nPos)
        p_rmTable[m_msTransitionNames[l_nPos]] = PositionText(long(l_nPos));
      return;
    }
    // The instances with arcs in the order the numbering gives them positions.
    long l_nPos = 0;
    for (const KR_CPN_UnfoldedTransitions* l_pmTransitions :
         {&m_mmUnfoldedStochTransitions, &m_mmUnfoldedContTransitions, &m_mmUnfoldedImmTransitions,
          &m_mmUnfoldedDetTransitions, &m_mmUnfoldedSchedTransitions})
      for (const auto& l_rTransition : *l_pmTransitions)
        for (const auto& l_rInstance : l_rTransition.second) {
          const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rInstance.second;
          // Instances without arcs received no position. Counting one here would shift the
          // position of every instance after it.
          if (l_rcInfo.m_vInputArcs.empty() && l_rcInfo.m_vOutputArcs.empty()) continue;
          // Keeps positions within the names: once they are used up, no later instance is entered
          // either.
          if (size_t(l_nPos) >= m_msTransitionNames.size()) break;
          p_rmTable[l_rTransition.first + wxT("_") + l_rcInfo.m_sAnimationName] = PositionText(l_nPos++);
        }
  });
}

const std::map<long, std::map<wxString, long>>& KR_DS_UnfoldedNet::InputPlacePositions() const {
  return MadeOnce(&DerivedTables::m_bInputs, &DerivedTables::m_mInputPlacePositions,
                  [this](std::map<long, std::map<wxString, long>>& p_rmTable) {
    // Each transition position gets an entry, even without pre-places, so a reader finds an empty
    // map rather than none.
    for (size_t l_nPos = 0; l_nPos < m_msTransitionNames.size(); ++l_nPos)
      p_rmTable.emplace_hint(p_rmTable.end(), long(l_nPos), std::map<wxString, long>());
    for (const KR_CPN_ContinuousArc& l_rcArc : m_vInputArcs) {
      // Inhibitor, equal, reset and modifier arcs are left out of this table.
      if (l_rcArc.m_sArcType != KR_DS_EDGE && l_rcArc.m_sArcType != KR_DS_READ_EDGE) continue;
      if (l_rcArc.m_nPlacePos < 0 || size_t(l_rcArc.m_nPlacePos) >= m_msPlaceNames.size()) continue;
      // Several arcs from one place to the same transition share a single entry, so this table
      // cannot be used to count arcs.
      p_rmTable[l_rcArc.m_nTransPos][m_msPlaceNames[size_t(l_rcArc.m_nPlacePos)]] = l_rcArc.m_nPlacePos;
    }
  });
}

// The vectors by position are parallel, one index meaning the same place in each, so they are
// emptied together. The derived tables go first because they were computed from them. The instance
// maps and the kept straight data are not touched.
void KR_DS_UnfoldedNet::ClearPlacePositions() {
  ForgetDerivedTables();
  m_msPlaceNames.clear();
  m_mArcPlacePos.clear();
  m_msPlaceColors.clear();
  m_msColoredPlaceNames.clear();
  m_mColPlace2ColorSet.clear();
  m_mnColPlaceIntervals.clear();
  m_msPlaceNodeTypes.clear();
  m_vvnDiscMarkings.clear();
  m_vvdContMarkings.clear();
  m_adCPNMarking.clear();
  m_anColStMarking.clear();
  m_adHybPNMarking.clear();
  m_nUnfoldedPlaceCount = 0;
}

void KR_DS_UnfoldedNet::ClearTransitionPositions() {
  ForgetDerivedTables();
  m_msTransitionNames.clear();
  m_msColoredTransNames.clear();
  m_msTransNodeTypes.clear();
  m_vvsRateFunctions.clear();
  m_msCurRateFunctions.clear();
  m_mnColTransIntervals.clear();
  m_vInputArcs.clear();
  m_vOutputArcs.clear();
  // The counts describe the arcs just emptied, and a numbering adds to them through InputArcCount,
  // so they restart at zero with the arcs.
  m_nStandardArcCount = m_nReadArcCount = m_nInhibitorArcCount = 0;
  m_nResetArcCount = m_nEqualArcCount = m_nModifierArcCount = 0;
}

// The pointer leads into this object and must not outlive it. The caller has to check for null
// before adding.
long* KR_DS_UnfoldedNet::InputArcCount(const wxString& p_sArcType) {
  if (p_sArcType == KR_DS_EDGE) return &m_nStandardArcCount;
  if (p_sArcType == KR_DS_READ_EDGE) return &m_nReadArcCount;
  if (p_sArcType == KR_DS_INHIBITOR_EDGE) return &m_nInhibitorArcCount;
  if (p_sArcType == KR_DS_EQUAL_EDGE) return &m_nEqualArcCount;
  if (p_sArcType == KR_DS_RESET_EDGE) return &m_nResetArcCount;
  if (p_sArcType == KR_DS_MODIFIER_EDGE) return &m_nModifierArcCount;
  return nullptr;
}

void KR_DS_UnfoldedNet::AddInterval(const wxString& p_sName, size_t p_nFirst, size_t p_nEnd,
                                    std::vector<wxString>& p_rvNames,
                                    std::map<long, KR_CPN_ColCountInterval>& p_rmIntervals) {
  // A node without positions takes no number at all, so the numbers of the nodes that follow have
  // no gaps.
  if (p_nEnd == p_nFirst) return;
  KR_CPN_ColCountInterval l_cInterval;
  l_cInterval.m_nLow = int32_t(p_nFirst);
  // The end passed in is exclusive, the stored one inclusive: first 4 and end 7 give 4 to 6.
  l_cInterval.m_nHigh = int32_t(p_nEnd - 1);
  // The number of names so far becomes the key, so this must come before the name is added.
  // Interval k then belongs to p_rvNames[k], which FillRecords relies on to find a transition's
  // name.
  p_rmIntervals[long(p_rvNames.size())] = l_cInterval;
  p_rvNames.push_back(p_sName);
}
