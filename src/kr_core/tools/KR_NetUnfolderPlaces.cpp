// The place phases of the library unfolder bridge's straight numbering: the place instances
// read with their coloured places, ordered, and given their positions and markings.
#include <algorithm>

#include "kr_core/tools/KR_NetUnfolderFill.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

namespace kr_unfolder {

namespace {

// Whether the unfolded place name keeps the colour's characters as they are.
bool KeepsColor(const wxString& p_sColor) {
  // The first character the name would change ends the scan; an empty colour has none and counts
  // as kept.
  for (const wchar_t l_ch : KR_CPN_TextHash::View(p_sColor))
    if (!KR_DS_UnfoldedNet::KeepsNameChar(l_ch)) return false;
  return true;
}

}  // namespace

bool StraightFill::ReadPlaces() {
  m_vPlaces.reserve(m_rcUnfolded.places_->size() + m_rlIsolated.size());
  m_cPlaceKeys.Reserve(m_vPlaces.capacity());
  // The tuple lists may be shorter than the place lists or hold empty entries. Both cases give
  // null, and AddPlace then takes the colour from the place's own name.
  auto l_fTuple = [](const std::vector<std::string>& p_rvColours, size_t p_nAt) {
    return p_nAt < p_rvColours.size() && !p_rvColours[p_nAt].empty() ? &p_rvColours[p_nAt] : nullptr;
  };
  size_t l_nAt = 0;
  for (const auto& l_pcPlace : *m_rcUnfolded.places_) {
    if (Stopped(1)) return false;
    // The index moves on for each place in the list, also for one that AddPlace leaves out, so a
    // tuple stays matched to its place.
    AddPlace(l_pcPlace, false, l_fTuple(m_cColours.m_rvResult, l_nAt++));
  }
  // No arc reaches these: they get no position, and their tokens stay as they start.
  l_nAt = 0;
  for (const auto& l_pcPlace : m_rlIsolated) {
    if (Stopped(1)) return false;
    AddPlace(l_pcPlace, true, l_fTuple(m_cColours.m_rvIsolated, l_nAt++));
  }
  return true;
}

void StraightFill::OrderPlaces() {
  // Owners are copied in index order, so one owner index serves both m_vOwners and the kept
  // records.
  m_rcKept.m_vOwners.reserve(m_vOwners.size());
  for (const PlaceOwner& l_rcOwner : m_vOwners)
    m_rcKept.m_vOwners.push_back({KR_CountedText(Wide(l_rcOwner.m_pcColored->name_)),
                                  KR_CountedText(Wide(l_rcOwner.m_pcColored->colorset_))});
  // Ranks differ from owner indices. With owners 0 "B" discrete, 1 "C" continuous and 2 "A"
  // discrete, the ranks by owner are 2, 0, 1, and m_vRankOwners becomes 1, 2, 0.
  const std::vector<uint32_t> l_vOwnerRanks = Ranks(m_vOwners.size(), [&](uint32_t p_nLeft, uint32_t p_nRight) {
    if (m_vOwners[p_nLeft].m_bContinuous != m_vOwners[p_nRight].m_bContinuous) return m_vOwners[p_nLeft].m_bContinuous;
    return m_rcKept.m_vOwners[p_nLeft].m_sName.Get() < m_rcKept.m_vOwners[p_nRight].m_sName.Get();
  });
  OrderInstances(
      m_vPlaces.size(), l_vOwnerRanks, [&](size_t p_nItem) { return m_vPlaces[p_nItem].m_nOwner; },
      [this](uint32_t p_nLeft, uint32_t p_nRight) { return CompareColors(p_nLeft, p_nRight); }, m_cPlaceKeys,
      m_vOrder, m_vStarts, m_vbRepeats);
  m_vRankOwners = NodesByRank(l_vOwnerRanks);
}

bool StraightFill::NumberPlaces() {
  const size_t l_nItems = m_vPlaces.size();
  // Each item yields at most one position, so this room is never outgrown. Growth would move the
  // strings, and the views kept in m_cByCharacters and m_cPlaceNames could then point to freed
  // memory.
  m_rcNet.m_msPlaceNames.reserve(l_nItems);
  m_rcNet.m_msPlaceColors.reserve(l_nItems);
  m_rcNet.m_msPlaceNodeTypes.reserve(l_nItems);
  m_rcKept.m_vnPlaceOwners.reserve(l_nItems);
  m_rcKept.m_vbFixed.reserve(l_nItems);
  m_cByCharacters.Reserve(l_nItems);
  std::vector<const wxString*> l_vpsOwnerNames;
  for (const KR_CPN_StraightRecords::Owner& l_rcOwner : m_rcKept.m_vOwners)
    l_vpsOwnerNames.push_back(&l_rcOwner.m_sName.Get());
  // The flags are by owner index, not by rank, hence the step through m_vRankOwners in the loop
  // below.
  const std::vector<bool> l_vbOwnersMeet = KR_DS_UnfoldedNet::NamesThatMayMeet(l_vpsOwnerNames);
  for (size_t l_nRank = 0; l_nRank < m_vOwners.size(); ++l_nRank)
    if (!NumberOwnerPlaces(l_nRank, l_vbOwnersMeet[m_vRankOwners[l_nRank]])) return false;
  // Isolated instances are not in the name table and so are not counted here.
  m_rcNet.m_nUnfoldedPlaceCount = long(m_rcNet.m_msPlaceNames.size());
  // The items are needed only up to here; CompareColors reads them and must not be called
  // afterwards.
  m_vPlaces.clear();
  m_vPlaces.shrink_to_fit();
  return true;
}

void StraightFill::AddPlace(const std::shared_ptr<zelkmc::andl::Place>& p_pcPlace, bool p_bIsolated,
                            const std::string* p_psTuple) {
  if (!p_pcPlace) return;
  const std::string& l_sName = p_pcPlace->name_;
  const size_t l_nLength = p_pcPlace->coloredNameLength_;
  const bool l_bContinuous = p_pcPlace->type_ == zelkmc::andl::PL_CONTINUOUS;
  // The coloured place is the one named by the name's coloured part.
  const zelkmc::andl::Place* l_pcColored = m_pcLast;
  // Places of one coloured place mostly follow each other, so the last one is tried before the
  // lookup. For the name "Buffer_a" with a coloured length of 6, the length and then the prefix
  // "Buffer" must match.
  if (!l_pcColored || l_pcColored->name_.size() != l_nLength || l_sName.compare(0, l_nLength, l_pcColored->name_) != 0)
    l_pcColored = l_nLength ? m_cArcs.Named(std::string_view(l_sName).substr(0, l_nLength)) : nullptr;
  // A place left out adds neither an item nor a key and leaves the last owner as it was.
  if (!l_pcColored || l_pcColored->name_.size() != l_nLength) {
    KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(l_sName) + wxT("' has no colored place; it is left out")));
    return;
  }
  if (l_pcColored != m_pcLast || l_bContinuous != m_bLastContinuous || m_vOwners.empty()) {
    // An owner is a coloured place together with its kind, so one name can have a continuous and a
    // discrete owner. The emplace keeps an existing entry: with two owners known, only a new pair
    // gets the value 2, equal to the size, and is pushed.
    auto l_itOwner = m_mOwners.emplace(std::make_pair(l_pcColored, l_bContinuous), uint32_t(m_vOwners.size())).first;
    if (l_itOwner->second == m_vOwners.size()) m_vOwners.push_back({l_pcColored, l_bContinuous});
    m_nLastOwner = l_itOwner->second;
  }
  m_pcLast = l_pcColored;
  m_bLastContinuous = l_bContinuous;
  // The toolkit's strings are copied, not moved: each text is made where it stays.
  PlaceItem& l_rcItem = m_vPlaces.emplace_back();
  l_rcItem.m_nOwner = m_nLastOwner;
  l_rcItem.m_bIsolated = p_bIsolated;
  l_rcItem.m_pcPlace = p_pcPlace.get();
  if (p_psTuple) SetWide(l_rcItem.m_sColor, p_psTuple->data(), p_psTuple->size());
  else SetSuffix(l_rcItem.m_sColor, l_sName, l_nLength);
  // This must follow the setting of the colour, which the comparison reads, and run once per item,
  // since KeysInTurn numbers its entries by the order of the calls.
  m_cPlaceKeys.Add(m_nLastOwner, uint32_t(m_vPlaces.size() - 1),
                   [this](uint32_t p_nLeft, uint32_t p_nRight) { return CompareColors(p_nLeft, p_nRight); });
}

bool StraightFill::NumberOwnerPlaces(size_t p_nRank, bool p_bOwnerMeets) {
  static const KR_CountedText s_sContinuousPlace = KR_CountedText::Lasting(wxT("Place, Continuous")),
                              s_sPlace = KR_CountedText::Lasting(wxT("Place"));
  const uint32_t l_nOwner = m_vRankOwners[p_nRank];
  const bool l_bContinuous = m_vOwners[l_nOwner].m_bContinuous;
  const wxString& l_rsOwner = m_rcKept.m_vOwners[l_nOwner].m_sName;
  const size_t l_nFirst = m_rcNet.m_msPlaceNames.size();
  // Colours whose characters the name changes may meet each other's names.
  bool l_bMeet = p_bOwnerMeets;
  // One changed colour is enough to have all names of this owner checked; otherwise the names are
  // neither hashed nor entered in m_cPlaceNames.
  for (size_t l_nAt = m_vStarts[p_nRank]; !l_bMeet && l_nAt < m_vStarts[p_nRank + 1]; ++l_nAt)
    l_bMeet = !KeepsColor(m_vPlaces[m_vOrder[l_nAt]].m_sColor);
  for (size_t l_nAt = m_vStarts[p_nRank]; l_nAt < m_vStarts[p_nRank + 1];) {
    if (Stopped(1)) return false;
    // The items of one colour: the record of a colour given twice holds the markings of both.
    size_t l_nEnd = l_nAt + 1;
    while (l_nEnd < m_vStarts[p_nRank + 1] && m_vbRepeats[l_nEnd]) ++l_nEnd;
    // With two marking sets and a colour given twice, four markings result: both sets of the first
    // item, then both of the second.
    ReadMarkings(l_nAt, l_nEnd, l_bContinuous);
    // The last item of a colour decides whether the record is isolated and fixed. Equal colours
    // keep their reading order, so an isolated item comes behind the others.
    const PlaceItem& l_rcLastItem = m_vPlaces[m_vOrder[l_nEnd - 1]];
    const KR_CountedText& l_rsNodeType = l_bContinuous ? s_sContinuousPlace : s_sPlace;
    wxString& l_rsItemColor = m_vPlaces[m_vOrder[l_nAt]].m_sColor;  // moved into its table below
    l_nAt = l_nEnd;
    if (l_rcLastItem.m_bIsolated) {
      KR_CPN_StraightRecords::Isolated& l_rcIsolated = m_rcKept.m_vIsolated.emplace_back();
      l_rcIsolated.m_nOwner = l_nOwner;
      l_rcIsolated.m_sColor.swap(l_rsItemColor);
      l_rcIsolated.m_cInfo.m_bIsolated = true;
      l_rcIsolated.m_cInfo.m_bFixed = l_rcLastItem.m_pcPlace->fixed_;
      // Both lists are copied, but ReadMarkings has filled only the one of the owner's kind; the
      // other is empty.
      l_rcIsolated.m_cInfo.m_anNetMarkings = m_vnMarkings;
      l_rcIsolated.m_cInfo.m_adNetMarkings = m_vdMarkings;
      l_rcIsolated.m_cInfo.m_sNodeType = l_rsNodeType;
      l_rcIsolated.m_cInfo.m_sColorSet = m_rcKept.m_vOwners[l_nOwner].m_sColorSet;
      continue;
    }
    wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rsOwner, l_rsItemColor);
    const size_t l_nHash = l_bMeet ? KR_CPN_TextHash()(l_sName) : 0;
    // The check comes before the swaps below, so a clash adds no entry to the tables and the
    // message can still show the colour.
    if (const long* l_pnTaken = l_bMeet ? m_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName), l_nHash) : nullptr) {
      const size_t l_nOther = size_t(*l_pnTaken);
      KR_CPN_ERROR(wxT("The place instances '") + m_rcKept.m_vOwners[m_rcKept.m_vnPlaceOwners[l_nOther]].m_sName.Get() +
                       wxT("' of colour '") + m_rcNet.m_msPlaceColors[l_nOther] + wxT("' and '") + l_rsOwner +
                       wxT("' of colour '") + l_rsItemColor + wxT("' would both be named '") + l_sName +
                       wxT("' in the unfolded net."),
                   wxT("Error"));
      return false;
    }
    // The position is the shared index of names, colours, node types, owners and fixed flags, so
    // each of these must grow by one entry per pass.
    const long l_nPos = long(m_rcNet.m_msPlaceNames.size());
    m_rcNet.m_msPlaceColors.emplace_back().swap(l_rsItemColor);
    m_rcNet.m_msPlaceNames.emplace_back().swap(l_sName);
    // The view is taken of the stored name, as the local string is given away by the swap.
    if (l_bMeet) m_cPlaceNames.Add(KR_CPN_TextHash::View(m_rcNet.m_msPlaceNames.back()), l_nHash, l_nPos);
    m_cByCharacters.Add({KR_CPN_TextHash::View(l_rsOwner), KR_CPN_TextHash::View(m_rcNet.m_msPlaceColors.back())},
                        l_nPos);
    // Continuous owners are ranked first, so the discrete table starts behind them: with 3
    // continuous positions, position 5 has entry 2 of the discrete markings.
    if (l_bContinuous) m_rcNet.m_vvdContMarkings.push_back(m_vdMarkings);
    else m_rcNet.m_vvnDiscMarkings.emplace_back(m_vnMarkings.begin(), m_vnMarkings.end());
    m_rcNet.m_msPlaceNodeTypes.push_back(l_rsNodeType);
    m_rcKept.m_vnPlaceOwners.push_back(l_nOwner);
    m_rcKept.m_vbFixed.push_back(l_rcLastItem.m_pcPlace->fixed_);
  }
  // An owner with only isolated instances has added no name and gets no colour set entry here.
  if (m_rcNet.m_msPlaceNames.size() > l_nFirst)
    m_rcNet.m_mColPlace2ColorSet[l_rsOwner] = m_rcKept.m_vOwners[l_nOwner].m_sColorSet.Get();
  // The bounds are the first position and the one behind the last: three instances from position 4
  // on give 4 and 7.
  KR_DS_UnfoldedNet::AddInterval(l_rsOwner, l_nFirst, m_rcNet.m_msPlaceNames.size(), m_rcNet.m_msColoredPlaceNames,
                                 m_rcNet.m_mnColPlaceIntervals);
  return true;
}

void StraightFill::ReadMarkings(size_t p_nAt, size_t p_nEnd, bool p_bContinuous) {
  m_vnMarkings.clear();
  m_vdMarkings.clear();
  for (size_t l_n = p_nAt; l_n < p_nEnd; ++l_n) {
    const zelkmc::andl::Place& l_rcPlace = *m_vPlaces[m_vOrder[l_n]].m_pcPlace;
    // Each item adds exactly m_nSets values, also after a failed read, so the values of later sets
    // and items keep their places.
    for (size_t l_nSet = 0; l_nSet < m_nSets; ++l_nSet) {
      const std::string& l_sMarking = MarkingOf(l_rcPlace, l_nSet);
      if (p_bContinuous) {
        double l_dMarking = 0;
        if (!ReadReal(l_sMarking, l_dMarking))
          KR_LOGERROR_(Wide(l_rcPlace.name_) + wxT(" can't convert marking '") + Wide(l_sMarking) +
                       wxT("' to double value!"));
        m_vdMarkings.push_back(l_dMarking);
      } else {
        int64_t l_nMarking = 0;
        if (!ReadInteger(l_sMarking, l_nMarking))
          KR_LOGERROR_(Wide(l_rcPlace.name_) + wxT(" can't convert marking '") + Wide(l_sMarking) +
                       wxT("' to integer value!"));
        m_vnMarkings.push_back(l_nMarking);
      }
    }
  }
}

}  // namespace kr_unfolder
