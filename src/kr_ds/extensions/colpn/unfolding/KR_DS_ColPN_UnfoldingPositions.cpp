// The numbering of the unfolded net: every place and transition instance gets its index in the
// simulators' vectors, with the tables between names and positions, the position range of
// every coloured node, the arcs by positions and the arc counts.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kr_core/KR_OpenTable.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingInternals.h"

namespace {

// Marks the coloured transitions whose instances could be named as another's; the number of
// their instances.
template <class Maps>
size_t MarkSharingNames(const Maps& p_apcTransitions,
                        std::unordered_set<const wxString*>& p_rsetSharing) {
  std::vector<const wxString*> l_vNames;
  for (const KR_CPN_UnfoldedTransitions* l_pmTransitions : p_apcTransitions)
    for (const auto& l_rTransition : *l_pmTransitions) l_vNames.push_back(&l_rTransition.first);
  const std::vector<bool> l_vbMeet = KR_DS_UnfoldedNet::NamesThatMayMeet(l_vNames);
  for (size_t l_n = 0; l_n < l_vNames.size(); ++l_n)
    if (l_vbMeet[l_n]) p_rsetSharing.insert(l_vNames[l_n]);
  size_t l_nInstances = 0;
  for (const KR_CPN_UnfoldedTransitions* l_pmTransitions : p_apcTransitions)
    for (const auto& l_rTransition : *l_pmTransitions)
      if (p_rsetSharing.count(&l_rTransition.first)) l_nInstances += l_rTransition.second.size();
  return l_nInstances;
}

}  // namespace

// The positions of place instances found by the addresses of an arc's texts, while the
// numbering runs: the arcs' texts of one place instance are mostly shared records, so that
// their addresses find its position once. One open table, at most half full.
struct KR_DS_ColPN_Unfolding::ArcPlaceCache {
  typedef std::pair<const wxString*, const wxString*> Texts;  // coloured place, colour
  struct TextsHash {
    size_t operator()(const Texts& p_rTexts) const {
      uint64_t l_nHash = uint64_t(reinterpret_cast<uintptr_t>(p_rTexts.first)) * 0x9E3779B97F4A7C15ull ^
                         uint64_t(reinterpret_cast<uintptr_t>(p_rTexts.second)) * 0xC4CEB9FE1A85EC53ull;
      return size_t(l_nHash ^ (l_nHash >> 29));
    }
  };
  KR_OpenTable<Texts, long, TextsHash> m_cPositions;
  // The positions by the characters of the coloured place and the colour, as the numbering
  // gives them: an arc whose texts' addresses are new finds its instance here without
  // composing the unfolded name. The views read the owner and colour tables, which the
  // numbering reserves to their size at its start.
  typedef std::pair<std::wstring_view, std::wstring_view> Characters;
  KR_OpenTable<Characters, long, KR_CPN_TextPairHash> m_cByCharacters;
  // The positions by unfolded name, for places and transitions: a name given twice is found
  // here. The views read the name tables, which hold room for every instance.
  KR_OpenTable<std::wstring_view, long, KR_CPN_TextHash> m_cPlaceNames, m_cTransitionNames;
  // The coloured transitions (their names in the maps) whose instances could be named as
  // another's: only these enter m_cTransitionNames.
  std::unordered_set<const wxString*> m_setSharingNames;
  // The arc counter of the last input arc's edge class text, which most arcs share.
  const wxString* m_psLastType = nullptr;
  long* m_pnLastCount = nullptr;
};

void KR_DS_ColPN_Unfolding::ClearPlaces() {
  m_cUnfolded.ClearPlacePositions();
  m_vPlaceOwners.clear();
}

void KR_DS_ColPN_Unfolding::ClearTranss() { m_cUnfolded.ClearTransitionPositions(); }

bool KR_DS_ColPN_Unfolding::ProcessResult() {
  if (m_cUnfolded.NumberedStraight()) return true;
  ClearPlaces();
  ClearTranss();
  ArcPlaceCache l_cArcPlaces;
  m_pcArcPlaces = &l_cArcPlaces;
  const KR_CPN_UnfoldedTransitions* l_apcTransitions[] = {
      &m_cUnfolded.m_mmUnfoldedStochTransitions, &m_cUnfolded.m_mmUnfoldedContTransitions,
      &m_cUnfolded.m_mmUnfoldedImmTransitions, &m_cUnfolded.m_mmUnfoldedDetTransitions,
      &m_cUnfolded.m_mmUnfoldedSchedTransitions};
  bool l_bOk = true;
  size_t l_nPlaces = 0;
  Pace& l_cPace = ThreadPace();
  for (const KR_CPN_UnfoldedPlaces* l_pmPlaces :
       {&m_cUnfolded.m_mmUnfoldedContPlaces, &m_cUnfolded.m_mmUnfoldedDiscPlaces})
    for (const auto& l_rPlace : *l_pmPlaces) l_nPlaces += l_rPlace.second.size();
  // Every step below visits each instance or arc once and looks at Abort as it goes.
  for (std::vector<wxString>* l_pvTable : {&m_cUnfolded.m_msPlaceNames, &m_cUnfolded.m_msPlaceColors})
    l_pvTable->reserve(l_nPlaces);
  m_cUnfolded.m_msPlaceNodeTypes.reserve(l_nPlaces);
  m_vPlaceOwners.reserve(l_nPlaces);
  l_cArcPlaces.m_cPositions.Reserve(l_nPlaces);
  l_cArcPlaces.m_cByCharacters.Reserve(l_nPlaces);
  l_cArcPlaces.m_cPlaceNames.Reserve(l_nPlaces);
  // The records by position grow once to their size: the instances and arcs are counted on
  // the way through the records that finds the isolated places, else on a way of their own.
  RecordCounts l_cCounts;
  if (m_cSettings.m_bIDDEngine || m_cSettings.m_bGecodeEngine) {
    l_bOk = AssignPlacePositions(m_cUnfolded.m_mmUnfoldedContPlaces) &&
            AssignPlacePositions(m_cUnfolded.m_mmUnfoldedDiscPlaces);
    for (const KR_CPN_UnfoldedTransitions* l_pmTransitions : l_apcTransitions)
      for (const auto& l_rTransition : *l_pmTransitions)
        for (const auto& l_rInstance : l_rTransition.second) {
          if (l_cPace.Due() && Aborted()) l_bOk = false;
          l_cCounts.Add(l_rInstance.second);
        }
  } else {
    for (const KR_CPN_UnfoldedTransitions* l_pmTransitions : l_apcTransitions)
      FindIsolatedPlaces(*l_pmTransitions, l_cCounts);
    l_bOk = !Aborted() && AssignPlacePositionsNew(m_cUnfolded.m_mmUnfoldedContPlaces) &&
            AssignPlacePositionsNew(m_cUnfolded.m_mmUnfoldedDiscPlaces);
  }
  m_cUnfolded.m_msTransitionNames.reserve(l_cCounts.m_nTransitions);
  l_cArcPlaces.m_cTransitionNames.Reserve(MarkSharingNames(l_apcTransitions, l_cArcPlaces.m_setSharingNames));
  m_cUnfolded.m_msTransNodeTypes.reserve(l_cCounts.m_nTransitions);
  m_cUnfolded.m_vvsRateFunctions.reserve(l_cCounts.m_nTransitions);
  m_cUnfolded.m_vInputArcs.reserve(l_cCounts.m_nInputs);
  m_cUnfolded.m_vOutputArcs.reserve(l_cCounts.m_nOutputs);
  for (const KR_CPN_UnfoldedTransitions* l_pmTransitions : l_apcTransitions)
    l_bOk = l_bOk && AssignTransPositions(*l_pmTransitions);
  m_pcArcPlaces = nullptr;
  m_cUnfolded.m_mArcPlacePos.clear();
  m_vPlaceOwners.clear();
  m_vPlaceOwners.shrink_to_fit();
  m_cUnfolded.m_nPlaceCount = long(m_cUnfolded.m_msPlaceNames.size());
  m_cUnfolded.m_nTransitionCount = long(m_cUnfolded.m_msTransitionNames.size());
  return l_bOk;
}

void KR_DS_ColPN_Unfolding::FindIsolatedPlaces(const KR_CPN_UnfoldedTransitions& p_mmTransitions,
                                               RecordCounts& p_rCounts) {
  // The instances of each coloured place by their exact colour text, made once; a colour that
  // is not among them is looked up in the instance map's own order. Arcs after each other
  // mostly reach one coloured place: the last one found is tried first.
  using Instances = std::unordered_map<wxString, KR_CPN_UnfoldedPlaceInfo*, KR_CPN_TextHash>;
  struct Index {
    std::unordered_map<wxString, Instances, KR_CPN_TextHash> m_mPlaces;
    const wxString* m_psLast = nullptr;
    KR_CPN_PlaceInstanceMap* m_pmLast = nullptr;
    Instances* m_pmLastIndex = nullptr;
  };
  Index l_aIndex[2];
  auto l_fConnect = [](KR_CPN_UnfoldedPlaces& p_rmPlaces, Index& p_rIndex, const KR_CPN_UnfoldedArcInfo& p_rcArc) {
    const wxString& l_rsName = p_rcArc.m_sColPlaceName;
    if (!p_rIndex.m_psLast || *p_rIndex.m_psLast != l_rsName) {
      auto l_itPlace = p_rmPlaces.find(l_rsName);
      if (l_itPlace == p_rmPlaces.end()) {
        p_rIndex.m_psLast = nullptr;
        return;
      }
      p_rIndex.m_psLast = &l_itPlace->first;
      p_rIndex.m_pmLast = &l_itPlace->second;
      auto l_itIndex = p_rIndex.m_mPlaces.find(l_itPlace->first);
      if (l_itIndex == p_rIndex.m_mPlaces.end()) {
        l_itIndex = p_rIndex.m_mPlaces.emplace(l_itPlace->first, Instances()).first;
        l_itIndex->second.reserve(l_itPlace->second.size());
        for (auto& l_rInstance : l_itPlace->second) l_itIndex->second.emplace(l_rInstance.first, &l_rInstance.second);
      }
      p_rIndex.m_pmLastIndex = &l_itIndex->second;
    }
    if (!p_rIndex.m_psLast) return;
    auto l_itExact = p_rIndex.m_pmLastIndex->find(p_rcArc.m_sColor.Get());
    if (l_itExact != p_rIndex.m_pmLastIndex->end()) {
      l_itExact->second->m_bIsolated = false;
      return;
    }
    auto l_itInstance = p_rIndex.m_pmLast->find(p_rcArc.m_sColor);
    if (l_itInstance != p_rIndex.m_pmLast->end()) l_itInstance->second.m_bIsolated = false;
  };
  Pace& l_cPace = ThreadPace();
  // Arcs of one instance mostly share their texts: a pair of texts connects once.
  KR_OpenTable<ArcPlaceCache::Texts, bool, ArcPlaceCache::TextsHash> l_cConnected;
  for (const auto& l_rTransition : p_mmTransitions) {
    for (const auto& l_rInstance : l_rTransition.second) {
      // An abort leaves the rest connected or not; the numbering that follows stops too.
      if (l_cPace.Due(1 + l_rInstance.second.m_vInputArcs.size() + l_rInstance.second.m_vOutputArcs.size()) &&
          Aborted())
        return;
      p_rCounts.Add(l_rInstance.second);
      for (const auto* l_pvArcs : {&l_rInstance.second.m_vInputArcs, &l_rInstance.second.m_vOutputArcs}) {
        for (const KR_CPN_UnfoldedArcInfo& l_rcArc : *l_pvArcs) {
          const ArcPlaceCache::Texts l_cTexts(&l_rcArc.m_sColPlaceName.Get(), &l_rcArc.m_sColor.Get());
          const size_t l_nHash = ArcPlaceCache::TextsHash()(l_cTexts);
          if (l_cConnected.Find(l_cTexts, l_nHash)) continue;
          l_cConnected.Add(l_cTexts, l_nHash, true);
          l_fConnect(m_cUnfolded.m_mmUnfoldedDiscPlaces, l_aIndex[0], l_rcArc);
          l_fConnect(m_cUnfolded.m_mmUnfoldedContPlaces, l_aIndex[1], l_rcArc);
        }
      }
    }
  }
}

bool KR_DS_ColPN_Unfolding::AssignPlaceInstance(const wxString& p_sPlace, const wxString& p_sColor,
                                                const KR_CPN_UnfoldedPlaceInfo& p_rcInfo) {
  // The numbering runs inside ProcessResult, which holds the tables by name.
  wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(p_sPlace, p_sColor);
  const size_t l_nHash = KR_CPN_TextHash()(l_sName);
  if (const long* l_pnTaken = m_pcArcPlaces->m_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName), l_nHash)) {
    const size_t l_nOther = size_t(*l_pnTaken);
    KR_CPN_ERROR(wxT("The place instances '") + *m_vPlaceOwners[l_nOther] + wxT("' of colour '") +
                     m_cUnfolded.m_msPlaceColors[l_nOther] + wxT("' and '") + p_sPlace + wxT("' of colour '") +
                     p_sColor + wxT("' would both be named '") + l_sName + wxT("' in the unfolded net."),
                 wxT("Error"));
    return false;
  }
  const long l_nPos = long(m_cUnfolded.m_msPlaceNames.size());
  m_cUnfolded.m_msPlaceColors.push_back(p_sColor);
  m_vPlaceOwners.push_back(&p_sPlace);
  m_cUnfolded.m_msPlaceNames.push_back(std::move(l_sName));
  m_pcArcPlaces->m_cPlaceNames.Add(KR_CPN_TextHash::View(m_cUnfolded.m_msPlaceNames.back()), l_nHash, l_nPos);
  // While the numbering runs, the owner and colour tables hold room for every instance, so
  // that the views into them stay valid.
  if (m_pcArcPlaces) {
    const wxString& l_rsOwner = p_sPlace;
    const wxString& l_rsColor = m_cUnfolded.m_msPlaceColors.back();
    m_pcArcPlaces->m_cByCharacters.Add({KR_CPN_TextHash::View(l_rsOwner), KR_CPN_TextHash::View(l_rsColor)}, l_nPos);
  }
  if (p_rcInfo.m_sNodeType == KR_DS_DISCRETE_PLACE)
    m_cUnfolded.m_vvnDiscMarkings.emplace_back(p_rcInfo.m_anNetMarkings.begin(), p_rcInfo.m_anNetMarkings.end());
  else if (p_rcInfo.m_sNodeType == KR_DS_CONTINUOUS_PLACE)
    m_cUnfolded.m_vvdContMarkings.push_back(p_rcInfo.m_adNetMarkings);
  m_cUnfolded.m_msPlaceNodeTypes.push_back(p_rcInfo.m_sNodeType);
  return true;
}

bool KR_DS_ColPN_Unfolding::AssignPlaceColors(const wxString& p_sPlace, const std::vector<PlaceInstance>& p_vInstances,
                                              const wxString& p_sColorSet) {
  const size_t l_nFirst = m_cUnfolded.m_msPlaceNames.size();
  Pace& l_cPace = ThreadPace();
  for (const PlaceInstance l_pcInstance : p_vInstances) {
    if (l_cPace.Due() && Aborted()) return false;
    const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_pcInstance->second;
    if (l_rcInfo.m_bIsolated) continue;
    if (!AssignPlaceInstance(p_sPlace, l_pcInstance->first, l_rcInfo)) return false;
  }
  if (m_cUnfolded.m_msPlaceNames.size() > l_nFirst) m_cUnfolded.m_mColPlace2ColorSet[p_sPlace] = p_sColorSet;
  KR_DS_UnfoldedNet::AddInterval(p_sPlace, l_nFirst, m_cUnfolded.m_msPlaceNames.size(),
                                 m_cUnfolded.m_msColoredPlaceNames, m_cUnfolded.m_mnColPlaceIntervals);
  return true;
}

bool KR_DS_ColPN_Unfolding::AssignPlacePositions(const KR_CPN_UnfoldedPlaces& p_mmPlaces) {
  std::vector<PlaceInstance> l_vOrder;
  Pace& l_cPace = ThreadPace();
  for (const auto& l_rPlace : p_mmPlaces) {
    l_vOrder.clear();
    for (const auto& l_rInstance : l_rPlace.second) {
      if (l_cPace.Due() && Aborted()) return false;
      l_vOrder.push_back(&l_rInstance);
    }
    const wxString l_sColorSet = l_rPlace.second.empty() ? wxString() : l_rPlace.second.begin()->second.m_sColorSet;
    if (!AssignPlaceColors(l_rPlace.first, l_vOrder, l_sColorSet)) return false;
  }
  m_cUnfolded.m_nUnfoldedPlaceCount = long(m_cUnfolded.m_msPlaceNames.size());
  return true;
}

bool KR_DS_ColPN_Unfolding::AssignPlacePositionsNew(const KR_CPN_UnfoldedPlaces& p_mmPlaces) {
  // The places in name order, each in the order of its colour set. A place whose set is not
  // known (an unfolding read from a file without the declarations) keeps the natural order of
  // its colours, and colours outside the set follow the set's, so that no instance that an arc
  // may reach goes without a position.
  Pace& l_cPace = ThreadPace();
  for (const auto& l_rPlace : p_mmPlaces) {
    const KR_CPN_PlaceInstanceMap& l_rmInstances = l_rPlace.second;
    auto l_itSet = m_cUnfolded.m_mPlaceName2ColorSet.find(l_rPlace.first);
    wxString l_sColorSet = l_itSet != m_cUnfolded.m_mPlaceName2ColorSet.end() ? l_itSet->second : wxString();
    if (l_sColorSet.IsEmpty() && !l_rmInstances.empty()) l_sColorSet = l_rmInstances.begin()->second.m_sColorSet;
    std::vector<PlaceInstance> l_vOrder;
    if (KR_CPN_ColorSet* l_pcSet = m_pcColorSetClass->LookupColorSet(l_sColorSet)) {
      for (const wxString& l_rsColor : l_pcSet->m_vColors) {
        if (l_cPace.Due() && Aborted()) return false;
        auto l_itInstance = l_rmInstances.find(l_rsColor);
        if (l_itInstance != l_rmInstances.end()) l_vOrder.push_back(&*l_itInstance);
      }
    }
    if (l_vOrder.size() < l_rmInstances.size()) {
      std::set<PlaceInstance> l_setListed(l_vOrder.begin(), l_vOrder.end());
      for (const auto& l_rInstance : l_rmInstances) {
        if (l_cPace.Due() && Aborted()) return false;
        if (!l_setListed.count(&l_rInstance)) l_vOrder.push_back(&l_rInstance);
      }
    }
    if (!AssignPlaceColors(l_rPlace.first, l_vOrder, l_sColorSet)) return false;
  }
  m_cUnfolded.m_nUnfoldedPlaceCount = long(m_cUnfolded.m_msPlaceNames.size());
  return true;
}

bool KR_DS_ColPN_Unfolding::AssignTransPositions(const KR_CPN_UnfoldedTransitions& p_mmTransitions) {
  Pace& l_cPace = ThreadPace();
  for (const auto& l_rTransition : p_mmTransitions) {
    const size_t l_nFirst = m_cUnfolded.m_msTransitionNames.size();
    const bool l_bSharing = m_pcArcPlaces->m_setSharingNames.count(&l_rTransition.first) != 0;
    for (const auto& l_rInstance : l_rTransition.second) {
      const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rInstance.second;
      if (l_cPace.Due(1 + l_rcInfo.m_vInputArcs.size() + l_rcInfo.m_vOutputArcs.size()) && Aborted()) return false;
      if (l_rcInfo.m_vInputArcs.empty() && l_rcInfo.m_vOutputArcs.empty()) continue;
      const long l_nPos = long(m_cUnfolded.m_msTransitionNames.size());
      wxString l_sName;
      l_sName.reserve(l_rTransition.first.length() + 1 + l_rInstance.first.length());
      l_sName.append(l_rTransition.first).append(1, wxT('_')).append(l_rInstance.first);
      const size_t l_nHash = l_bSharing ? KR_CPN_TextHash()(l_sName) : 0;
      if (l_bSharing && m_pcArcPlaces->m_cTransitionNames.Find(KR_CPN_TextHash::View(l_sName), l_nHash)) {
        KR_CPN_ERROR(wxT("Two transition instances would both be named '") + l_sName +
                         wxT("' in the unfolded net; the second is the binding '") + l_rInstance.first +
                         wxT("' of '") + l_rTransition.first + wxT("'."),
                     wxT("Error"));
        return false;
      }
      m_cUnfolded.m_msTransitionNames.push_back(std::move(l_sName));
      if (l_bSharing)
        m_pcArcPlaces->m_cTransitionNames.Add(KR_CPN_TextHash::View(m_cUnfolded.m_msTransitionNames.back()), l_nHash,
                                              l_nPos);
      m_cUnfolded.m_msTransNodeTypes.push_back(l_rcInfo.m_sNodeType);
      m_cUnfolded.m_vvsRateFunctions.push_back(l_rcInfo.m_vsRateFunctions);
      if (!SetContInputArcDeltaVector(l_nPos, l_rcInfo.m_vInputArcs) ||
          !SetContOutputArcDeltaVector(l_nPos, l_rcInfo.m_vOutputArcs))
        return false;
    }
    KR_DS_UnfoldedNet::AddInterval(l_rTransition.first, l_nFirst, m_cUnfolded.m_msTransitionNames.size(),
                                   m_cUnfolded.m_msColoredTransNames, m_cUnfolded.m_mnColTransIntervals);
  }
  return true;
}

const wxString* KR_DS_ColPN_Unfolding::ArcPlace(const KR_CPN_UnfoldedArcInfo& p_rcArc, long& p_rnPos) {
  // Many arcs reach one instance: its position is found by its unfolded name once, and by
  // the texts the arcs share after that.
  const wxString* const l_psPlace = &p_rcArc.m_sColPlaceName.Get();
  const wxString* const l_psColor = &p_rcArc.m_sColor.Get();
  if (m_pcArcPlaces) {
    if (const long* l_pnShared = m_pcArcPlaces->m_cPositions.Find({l_psPlace, l_psColor})) {
      p_rnPos = *l_pnShared;
      return &m_cUnfolded.m_msPlaceNames[size_t(p_rnPos)];
    }
  }
  // The library engines' records share one colour text per place instance, so that an
  // instance the texts' addresses do not know is new: its name is looked up at once. Other
  // records may repeat equal texts apart; their positions are kept by the texts too.
  std::unordered_map<wxString, long, KR_CPN_TextHash>* l_pmColors = nullptr;
  long l_nPos = -1;
  if (m_pcArcPlaces) {
    const wxString& l_rsPlace = *l_psPlace;
    const wxString& l_rsColor = *l_psColor;
    if (const long* l_pnFound = m_pcArcPlaces->m_cByCharacters.Find(
            {KR_CPN_TextHash::View(l_rsPlace), KR_CPN_TextHash::View(l_rsColor)}))
      l_nPos = *l_pnFound;
  }
  if (l_nPos < 0 && (!m_pcArcPlaces || !(m_cSettings.m_bIDDEngine || m_cSettings.m_bGecodeEngine))) {
    l_pmColors = &m_cUnfolded.m_mArcPlacePos[p_rcArc.m_sColPlaceName.Get()];
    auto l_itKnown = l_pmColors->find(p_rcArc.m_sColor.Get());
    if (l_itKnown != l_pmColors->end()) l_nPos = l_itKnown->second;
  }
  if (l_nPos < 0) {
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(p_rcArc.m_sColPlaceName, p_rcArc.m_sColor);
    const long* l_pnPos = m_pcArcPlaces ? m_pcArcPlaces->m_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName)) : nullptr;
    if (!l_pnPos) {
      KR_CPN_ERROR(wxT("An arc reaches the place instance '") + l_sName + wxT("', which is not in the unfolded net."),
                   wxT("Error"));
      return nullptr;
    }
    l_nPos = *l_pnPos;
    if (l_pmColors) l_pmColors->emplace(p_rcArc.m_sColor.Get(), l_nPos);
  }
  p_rnPos = l_nPos;
  if (m_pcArcPlaces) m_pcArcPlaces->m_cPositions.Add({l_psPlace, l_psColor}, p_rnPos);
  return &m_cUnfolded.m_msPlaceNames[size_t(p_rnPos)];
}

bool KR_DS_ColPN_Unfolding::SetContInputArcDeltaVector(long p_nTransPos,
                                                       const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs) {
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
    long l_nPlacePos = 0;
    const wxString* l_psPlace = ArcPlace(l_rcArc, l_nPlacePos);
    if (!l_psPlace) return false;
    m_cUnfolded.m_vInputArcs.emplace_back(p_nTransPos, l_rcArc.m_sArcType, l_rcArc.m_sMultiplicity, l_nPlacePos);
    const wxString& l_rsType = l_rcArc.m_sArcType;
    long* l_pnCount = nullptr;
    if (m_pcArcPlaces && m_pcArcPlaces->m_psLastType == &l_rsType) {
      l_pnCount = m_pcArcPlaces->m_pnLastCount;
    } else {
      l_pnCount = m_cUnfolded.InputArcCount(l_rsType);
      if (m_pcArcPlaces) {
        m_pcArcPlaces->m_psLastType = &l_rsType;
        m_pcArcPlaces->m_pnLastCount = l_pnCount;
      }
    }
    if (l_pnCount) ++*l_pnCount;
  }
  return true;
}

bool KR_DS_ColPN_Unfolding::SetContOutputArcDeltaVector(long p_nTransPos,
                                                        const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs) {
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
    ++m_cUnfolded.m_nStandardArcCount;
    long l_nPlacePos = 0;
    if (!ArcPlace(l_rcArc, l_nPlacePos)) return false;
    m_cUnfolded.m_vOutputArcs.emplace_back(p_nTransPos, l_rcArc.m_sArcType, l_rcArc.m_sMultiplicity, l_nPlacePos);
  }
  return true;
}

KR_DS_ColPN_Unfolding::KR_DS_ColPN_Unfolding()
    : m_pcColorSetClass(std::make_unique<KR_CPN_ColorSetClass>()),
      m_pcValueAssign(std::make_unique<KR_CPN_ValueAssign>()),
      m_pcInternals(std::make_unique<Internals>()) {
  m_cUnfoldingStopWatch.Start();
}

KR_DS_ColPN_Unfolding::~KR_DS_ColPN_Unfolding() = default;

