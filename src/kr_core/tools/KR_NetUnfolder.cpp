#include "kr_core/tools/KR_NetUnfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kr_core/KR_OpenTable.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "zelk/andl/Net.h"
#include "zelk/auxi/Timer.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace {

using zelkmc::andl::Net;

// The coloured node whose name is the longest prefix of the unfolded name; null when none is.
template <class Node>
std::shared_ptr<Node> FindColoredNode(const std::string& p_sName, const zelkmc::andl::List<Node>& p_lNodes) {
  std::shared_ptr<Node> l_pcFound;
  for (const auto& l_pcNode : p_lNodes) {
    if (!l_pcNode || l_pcNode->name_.empty() || l_pcNode->name_.size() > p_sName.size()) continue;
    if (p_sName.compare(0, l_pcNode->name_.size(), l_pcNode->name_) != 0) continue;
    if (!l_pcFound || l_pcNode->name_.size() > l_pcFound->name_.size()) l_pcFound = l_pcNode;
  }
  return l_pcFound;
}

// The library's UTF-8 text as the toolkit's, into the target. Names, colours and values are
// nearly always short ASCII texts, which are widened without a conversion pass or a temporary.
void SetWide(wxString& p_rsTarget, const char* p_pchText, size_t p_nLength) {
  wchar_t l_achWide[256];
  if (p_nLength < sizeof l_achWide / sizeof *l_achWide) {
    size_t l_n = 0;
    while (l_n < p_nLength && static_cast<unsigned char>(p_pchText[l_n]) < 0x80) {
      l_achWide[l_n] = wchar_t(p_pchText[l_n]);
      ++l_n;
    }
    if (l_n == p_nLength) {
      p_rsTarget.assign(l_achWide, p_nLength);
      return;
    }
  }
  p_rsTarget = wxString::FromUTF8(p_pchText, p_nLength);
}

wxString Wide(const char* p_pchText, size_t p_nLength) {
  wxString l_sText;
  SetWide(l_sText, p_pchText, p_nLength);
  return l_sText;
}

wxString Wide(const std::string& p_sText) { return Wide(p_sText.data(), p_sText.size()); }

// The whole text as a base-10 integer or as a real; false when it is not one.
bool ReadInteger(const std::string& p_sText, int64_t& p_rnValue) {
  if (p_sText.empty()) return false;
  // Nearly every value is a few digits: read at once when it is nothing else.
  const size_t l_nSign = p_sText[0] == '-' ? 1 : 0;
  if (p_sText.size() > l_nSign && p_sText.size() - l_nSign <= 18) {
    int64_t l_nValue = 0;
    size_t l_n = l_nSign;
    while (l_n < p_sText.size() && p_sText[l_n] >= '0' && p_sText[l_n] <= '9')
      l_nValue = 10 * l_nValue + (p_sText[l_n++] - '0');
    if (l_n == p_sText.size()) {
      p_rnValue = l_nSign ? -l_nValue : l_nValue;
      return true;
    }
  }
  char* l_pchEnd = nullptr;
  errno = 0;
  const long long l_nValue = std::strtoll(p_sText.c_str(), &l_pchEnd, 10);
  if (errno != 0 || *l_pchEnd != '\0') return false;
  p_rnValue = l_nValue;
  return true;
}

bool ReadReal(const std::string& p_sText, double& p_rdValue) {
  if (p_sText.empty()) return false;
  char* l_pchEnd = nullptr;
  errno = 0;
  const double l_dValue = std::strtod(p_sText.c_str(), &l_pchEnd);
  if (errno != 0 || *l_pchEnd != '\0') return false;
  p_rdValue = l_dValue;
  return true;
}

// The name cut behind the coloured part and its separator, into the target.
void SetSuffix(wxString& p_rsTarget, const std::string& p_sName, size_t p_nLength) {
  if (p_nLength + 1 <= p_sName.size()) SetWide(p_rsTarget, p_sName.data() + p_nLength + 1, p_sName.size() - p_nLength - 1);
  else p_rsTarget.clear();
}

wxString Suffix(const std::string& p_sName, size_t p_nLength) {
  wxString l_sSuffix;
  SetSuffix(l_sSuffix, p_sName, p_nLength);
  return l_sSuffix;
}

// A hash of a name's bytes, eight at a time: unfolded names are short, and the standard hash
// costs more than the lookup it serves.
struct NameHash {
  size_t operator()(std::string_view p_sName) const {
    const char* l_pch = p_sName.data();
    const size_t l_nSize = p_sName.size();
    uint64_t l_nHash = uint64_t(l_nSize) * 0x9E3779B97F4A7C15ull;
    uint64_t l_nWord = 0;
    size_t l_nDone = 0;
    for (; l_nDone + 8 <= l_nSize; l_nDone += 8) {
      std::memcpy(&l_nWord, l_pch + l_nDone, 8);
      l_nHash = (l_nHash ^ l_nWord) * 0xFF51AFD7ED558CCDull;
      l_nHash ^= l_nHash >> 32;
    }
    // The last bytes: the last eight of a longer name, one by one in a shorter one.
    l_nWord = 0;
    if (l_nDone < l_nSize && l_nSize >= 8)
      std::memcpy(&l_nWord, l_pch + l_nSize - 8, 8);
    else
      for (size_t l_n = l_nDone; l_n < l_nSize; ++l_n) l_nWord = (l_nWord << 8) | static_cast<unsigned char>(l_pch[l_n]);
    // Mixed so that the low bits, which pick a table's slot, depend on every byte.
    l_nHash = (l_nHash ^ l_nWord) * 0xC4CEB9FE1A85EC53ull;
    l_nHash ^= l_nHash >> 33;
    l_nHash *= 0xFF51AFD7ED558CCDull;
    return size_t(l_nHash ^ (l_nHash >> 29));
  }
};

// The record of the key in the instance map, new or found. Instances of a node mostly arrive
// in the map's order: placed at the end they cost two comparisons (a hint given to try_emplace
// costs four).
template <class Map, class Key>
typename Map::mapped_type& Record(Map& p_rmMap, Key&& p_sKey) {
  return p_rmMap
      .emplace_hint(p_rmMap.end(), std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(p_sKey)),
                    std::tuple<>())
      ->second;
}

// The holder's arcs of one unfolded net. The coloured place and colour of an unfolded place
// name are found once per name; every arc record of the name shares their texts.
class ArcRecords {
  struct Colored {
    KR_CountedText m_sName;
    size_t m_nLength;
    bool m_bContinuous;
  };
  struct Instance {
    const Colored* m_pcColored;  // null: none
    KR_CountedText m_sColor;
  };

 public:
  explicit ArcRecords(const Net& p_rcColored) : m_rcColored(p_rcColored) {}

  // One condition or update (the library's record p_pRecord) as the holder's arc, appended to
  // the arcs; false (logged) for a place without a coloured place before its name. The
  // unfolded net and its texts must outlive this object.
  bool Add(const void* p_pRecord, const std::string& p_sPlace, const std::string& p_sValue,
           const KR_CountedText& p_sType, std::vector<KR_CPN_UnfoldedArcInfo>& p_rvArcs) {
    // The library gives the arcs of one place instance, kind and weight one record: its
    // address finds what its place's and value's texts gave the first time.
    const size_t l_nHash = RecordHash()(p_pRecord);
    const Made* l_pcMade = m_cByRecord.Find(p_pRecord, l_nHash);
    if (!l_pcMade) {
      const Instance* l_pcInstance = Known(p_sPlace);
      if (!l_pcInstance) return false;
      Made l_cMade;
      l_cMade.m_nInstance = size_t(l_pcInstance - m_vInstances.data());
      l_cMade.m_psValue = &Value(p_sValue);
      if (l_pcInstance->m_pcColored->m_bContinuous) ReadReal(p_sValue, l_cMade.m_dMultiplicity);
      else ReadInteger(p_sValue, l_cMade.m_nMultiplicity);
      m_cByRecord.Add(p_pRecord, l_nHash, l_cMade);
      l_pcMade = m_cByRecord.Find(p_pRecord, l_nHash);
    }
    const Instance& l_rcInstance = m_vInstances[l_pcMade->m_nInstance];
    const Colored& l_rcColored = *l_rcInstance.m_pcColored;
    KR_CPN_UnfoldedArcInfo& l_rcArc = p_rvArcs.emplace_back();
    l_rcArc.m_sColPlaceName = l_rcColored.m_sName;
    l_rcArc.m_sColor = l_rcInstance.m_sColor;
    l_rcArc.m_sMultiplicity = *l_pcMade->m_psValue;
    l_rcArc.m_sArcType = p_sType;
    static const KR_CountedText s_sContinuous = KR_CountedText::Lasting(KR_DS_CONTINUOUS_PLACE),
                                s_sDiscrete = KR_CountedText::Lasting(KR_DS_DISCRETE_PLACE);
    l_rcArc.m_sDiscContType = l_rcColored.m_bContinuous ? s_sContinuous : s_sDiscrete;
    l_rcArc.m_nMultiplicity = l_pcMade->m_nMultiplicity;
    l_rcArc.m_dMultiplicity = l_pcMade->m_dMultiplicity;
    return true;
  }

  // The coloured place of the unfolded place and its colour; null (logged) without one.
  const Instance* Known(const std::string& p_sPlace) {
    const Instance& l_rcInstance = Find(p_sPlace);
    if (!l_rcInstance.m_pcColored)
      KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(p_sPlace) + wxT("' has no colored place; its arc is left out")));
    return l_rcInstance.m_pcColored ? &l_rcInstance : nullptr;
  }

 private:
  // The text of a value; equal values share it.
  const KR_CountedText& Value(const std::string& p_sValue) {
    if (m_pcLastValue && m_pcLastValue->first == p_sValue) return m_pcLastValue->second;
    auto l_itFound = m_mValues.find(p_sValue);
    if (l_itFound == m_mValues.end()) l_itFound = m_mValues.emplace(p_sValue, KR_CountedText(Wide(p_sValue))).first;
    m_pcLastValue = &*l_itFound;
    return l_itFound->second;
  }

  const Instance& Find(const std::string& p_sPlace) {
    const std::string_view l_sPlace(p_sPlace);
    const size_t l_nHash = NameHash()(l_sPlace);
    if (const size_t* l_pnFound = m_cFound.Find(l_sPlace, l_nHash)) return m_vInstances[*l_pnFound];
    const auto l_pcPlace = FindColoredNode(p_sPlace, *m_rcColored.places_);
    Instance l_cInstance{nullptr, KR_CountedText()};
    if (l_pcPlace) {
      auto l_itColored = m_mColored.find(l_pcPlace.get());
      if (l_itColored == m_mColored.end())
        l_itColored = m_mColored
                          .emplace(l_pcPlace.get(), Colored{KR_CountedText(Wide(l_pcPlace->name_)), l_pcPlace->name_.size(),
                                                            l_pcPlace->type_ == zelkmc::andl::PL_CONTINUOUS})
                          .first;
      l_cInstance.m_pcColored = &l_itColored->second;
      l_cInstance.m_sColor = KR_CountedText(Suffix(p_sPlace, l_pcPlace->name_.size()));
    }
    m_cFound.Add(l_sPlace, l_nHash, m_vInstances.size());
    m_vInstances.push_back(std::move(l_cInstance));
    return m_vInstances.back();
  }

  // What a record of the library gives every arc made from it.
  struct Made {
    size_t m_nInstance = 0;                    // in m_vInstances
    const KR_CountedText* m_psValue = nullptr;  // in m_mValues
    int64_t m_nMultiplicity = 0;
    double m_dMultiplicity = 0.0;
  };
  struct RecordHash {
    size_t operator()(const void* p_pRecord) const {
      const uint64_t l_nHash = uint64_t(reinterpret_cast<uintptr_t>(p_pRecord)) * 0x9E3779B97F4A7C15ull;
      return size_t(l_nHash ^ (l_nHash >> 29));
    }
  };

  const Net& m_rcColored;
  KR_OpenTable<const void*, Made, RecordHash> m_cByRecord;
  // Unfolded place name (a view of the library's text) to its instance.
  KR_OpenTable<std::string_view, size_t, NameHash> m_cFound;
  std::vector<Instance> m_vInstances;  // the instances found, each once
  std::unordered_map<const zelkmc::andl::Place*, Colored> m_mColored;
  std::unordered_map<std::string_view, KR_CountedText, NameHash> m_mValues;
  const std::pair<const std::string_view, KR_CountedText>* m_pcLastValue = nullptr;
};

// The number of marking sets of the graph's coloured places: the most any place's table holds
// (two columns a set).
unsigned MarkingSetCount(KR_DS_Graph* p_pcGraph) {
  unsigned l_nSets = 0;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(KR_DS_CPN_MARKINGLIST)))
        l_nSets = std::max(l_nSets, l_pcTable->GetColCount() / 2);
  return l_nSets;
}

}  // namespace

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::SetMarkings(KR_DS_Graph* p_pcGraph, bool p_bMarkingFlag,
                                               const zelkmc::unfolding::UnfoldOptions& p_cOptions) {
  m_vmSetMarkings.clear();
  const unsigned l_nSets = MarkingSetCount(p_pcGraph);
  if (l_nSets < 2) return true;
  // The instances known so far: the kept ones and the marked isolated ones.
  std::unordered_set<std::string> l_setKnown;
  for (const auto& l_pcPlace : *m_pcUnfoldedNet->places_)
    if (l_pcPlace) l_setKnown.insert(l_pcPlace->name_);
  for (const auto& l_pcPlace : m_lIsolated) l_setKnown.insert(l_pcPlace->name_);
  // The places alone, once per set: without transitions every instance is isolated, and the
  // marked ones are those the set puts tokens on.
  for (unsigned l_nSet = 0; l_nSet < l_nSets; ++l_nSet) {
    KR_ColoredNetBuilder l_cBuilder;
    l_cBuilder.SetMarkingSet(int(l_nSet));
    if (!l_cBuilder(p_pcGraph)) {
      KR_LOGERROR_(KR_AT(wxT(" while building colored net!")));
      return false;
    }
    if (l_cBuilder.m_pcNet->transitions_) l_cBuilder.m_pcNet->transitions_->clear();
    zelkmc::functions::FunctionRegistry l_cRegistry;
    zelkmc::unfolding::net_unfolder<Rep> l_cUnfolder(l_cBuilder.m_pcNet, l_cRegistry, p_cOptions);
    try {
      l_cUnfolder(p_bMarkingFlag, false);
    } catch (const std::exception& l_rcExc) {
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("marking set %u: "), l_nSet + 1) + Wide(l_rcExc.what())));
      m_vmSetMarkings.clear();
      return false;
    }
    std::unordered_map<std::string, std::string>& l_rmMarkings = m_vmSetMarkings.emplace_back();
    for (const auto& l_pcPlace : l_cUnfolder.markedIsolatedPlaces()) {
      l_rmMarkings[l_pcPlace->name_] = l_pcPlace->marking_;
      // Marked in this set alone and reached by no arc: an isolated instance too.
      if (l_setKnown.insert(l_pcPlace->name_).second) m_lIsolated.push_back(l_pcPlace);
    }
  }
  return true;
}

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::operator()(KR_DS_Graph* p_pcGraph, bool p_bMarkingFlag, bool p_bWeightFlag) {
  if (!p_pcGraph) return false;
  m_pcGraph = p_pcGraph;
  KR_ColoredNetBuilder l_cBuilder;
  if (!l_cBuilder(p_pcGraph)) {
    KR_LOGERROR_(KR_AT(wxT(" while building colored net!")));
    return false;
  }
  m_pcColoredNet = l_cBuilder.m_pcNet;
  m_sBoundRefusal.clear();
  m_bAborted = false;
  try {
    zelkmc::functions::FunctionRegistry l_cRegistry;
    zelkmc::unfolding::UnfoldOptions l_cOptions;
    l_cOptions.maxRecords = KR_DS_ColPN_Unfolding::RecordBound();
    l_cOptions.stopEvery = KR_DS_ColPN_Unfolding::kLookEvery;
    if (m_fGoOn)
      l_cOptions.stop = [this, l_nCounted = uint64_t(0)](uint64_t p_nWork) mutable {
        // A later run with a copy of the options (another marking set) counts from 0 again.
        if (p_nWork < l_nCounted) l_nCounted = 0;
        KR_DS_ColPN_Unfolding::CountWork(p_nWork - l_nCounted);
        l_nCounted = p_nWork;
        return !m_fGoOn();
      };
    zelkmc::unfolding::net_unfolder<Rep> l_cUnfolder(m_pcColoredNet, l_cRegistry, l_cOptions);
    zelkmc::aux::Timer l_cTimer;
    m_pcUnfoldedNet.reset();
    l_cUnfolder(p_bMarkingFlag, p_bWeightFlag);
    m_pcUnfoldedNet = l_cUnfolder.result();
    m_lIsolated = l_cUnfolder.markedIsolatedPlaces();
    if (!SetMarkings(p_pcGraph, p_bMarkingFlag, l_cOptions)) {
      m_pcUnfoldedNet.reset();
      return false;
    }
    // The arcs by the sizes of the instances' lists: the library's instances hold no empty
    // entries, and a walk over every arc costs as much as a tenth of the copying after it.
    size_t l_nTransitions = 0, l_nArcs = 0;
    for (const auto& l_pcTransition : *m_pcUnfoldedNet->transitions_) {
      if (!l_pcTransition) continue;
      ++l_nTransitions;
      if (l_pcTransition->conditions_) l_nArcs += l_pcTransition->conditions_->size();
      if (l_pcTransition->updates_) l_nArcs += l_pcTransition->updates_->size();
    }
    std::ostringstream l_cTime;
    l_cTimer.output(l_cTime);
    KR_LOGMESSAGE_(wxT("time for unfolding: ") + Wide(l_cTime.str()) + wxT("\n") +
                   wxString::Format(wxT("\nunfolding complete |P|=%zu|T|=%zu|A|=%zu\n"),
                                    m_pcUnfoldedNet->places_->size(), l_nTransitions, l_nArcs));
    return true;
  } catch (const std::exception& l_rcExc) {
    KR_LOGERROR_(KR_AT(Wide(l_rcExc.what())));
    const std::string_view l_sText = l_rcExc.what();
    const size_t l_nAt = l_sText.find("the unfolding is too large");
    if (l_nAt != std::string_view::npos) m_sBoundRefusal = l_sText.substr(l_nAt);
    m_bAborted = l_sText.find("the unfolding was stopped") != std::string_view::npos;
  } catch (...) {
    KR_LOGERROR_(KR_AT(wxT("unkown exception!")));
  }
  return false;
}

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::FillInResults(KR_DS_ColPN_Unfolding* p_pcUnfolding) {
  if (!p_pcUnfolding || !m_pcColoredNet || !m_pcUnfoldedNet) return false;
  KR_DS_UnfoldedNet& l_rcNet = p_pcUnfolding->EditUnfolded();
  const Net& l_rcColored = *m_pcColoredNet;
  static const KR_CountedText s_sContinuousPlace = KR_CountedText::Lasting(wxT("Place, Continuous")),
                              s_sPlace = KR_CountedText::Lasting(wxT("Place"));
  // Instances of one coloured node follow each other in the library's order, which is the
  // instance maps' order too: the coloured node's map is looked up once per run, and each
  // instance is tried at the end of it first.
  std::shared_ptr<zelkmc::andl::Place> l_pcLast;
  KR_CPN_PlaceInstanceMap* l_pmPlaceInstances = nullptr;
  bool l_bLastContinuous = false;
  KR_CountedText l_sColorSet;
  KR_DS_ColPN_Unfolding::Pace& l_cPace = KR_DS_ColPN_Unfolding::ThreadPace();
  auto l_fStopped = [this, &l_cPace](uint64_t p_nUnits) {
    m_bAborted = l_cPace.Due(p_nUnits) && m_fGoOn && !m_fGoOn();
    return m_bAborted;
  };
  // Set k of a record is its marking in set k; one set is the run's own marking.
  auto l_fMarkingOf = [this](const zelkmc::andl::Place& p_rcPlace, size_t p_nSet) -> const std::string& {
    static const std::string s_sZero("0");
    if (m_vmSetMarkings.empty()) return p_rcPlace.marking_;
    const auto l_it = m_vmSetMarkings[p_nSet].find(p_rcPlace.name_);
    return l_it == m_vmSetMarkings[p_nSet].end() ? s_sZero : l_it->second;
  };
  const size_t l_nSets = std::max<size_t>(1, m_vmSetMarkings.size());
  auto l_fPlace = [&](const std::shared_ptr<zelkmc::andl::Place>& l_pcPlace, bool p_bIsolated) {
    if (!l_pcPlace) return;
    const std::string& l_sName = l_pcPlace->name_;
    const size_t l_nLength = l_pcPlace->coloredNameLength_;
    const bool l_bContinuous = l_pcPlace->type_ == zelkmc::andl::PL_CONTINUOUS;
    // A longer name may still be a prefix.
    std::shared_ptr<zelkmc::andl::Place> l_pcColored = l_pcLast;
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength || l_sName.compare(0, l_nLength, l_pcColored->name_) != 0)
      l_pcColored = FindColoredNode(l_sName.substr(0, l_nLength ? l_nLength : l_sName.size()), *l_rcColored.places_);
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength) {
      KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(l_sName) + wxT("' has no colored place; it is left out")));
      return;
    }
    KR_CPN_UnfoldedPlaces& l_rmPlaces =
        l_bContinuous ? l_rcNet.m_mmUnfoldedContPlaces : l_rcNet.m_mmUnfoldedDiscPlaces;
    if (l_pcColored != l_pcLast || l_bContinuous != l_bLastContinuous || !l_pmPlaceInstances) {
      l_pmPlaceInstances = &l_rmPlaces[Wide(l_pcColored->name_)];
      l_sColorSet = KR_CountedText(Wide(l_pcColored->colorset_));
    }
    l_pcLast = l_pcColored;
    l_bLastContinuous = l_bContinuous;
    KR_CPN_UnfoldedPlaceInfo& l_rcInfo = Record(*l_pmPlaceInstances, Suffix(l_sName, l_nLength));
    l_rcInfo.m_bIsolated = p_bIsolated;
    l_rcInfo.m_bFixed = l_pcPlace->fixed_;
    l_rcInfo.m_sNodeType = l_bContinuous ? s_sContinuousPlace : s_sPlace;
    l_rcInfo.m_sColorSet = l_sColorSet;
    for (size_t l_nSet = 0; l_nSet < l_nSets; ++l_nSet) {
      const std::string& l_sMarking = l_fMarkingOf(*l_pcPlace, l_nSet);
      if (l_bContinuous) {
        double l_dMarking = 0;
        if (!ReadReal(l_sMarking, l_dMarking))
          KR_LOGERROR_(Wide(l_sName) + wxT(" can't convert marking '") + Wide(l_sMarking) + wxT("' to double value!"));
        l_rcInfo.m_adNetMarkings.push_back(l_dMarking);
      } else {
        int64_t l_nMarking = 0;
        if (!ReadInteger(l_sMarking, l_nMarking))
          KR_LOGERROR_(Wide(l_sName) + wxT(" can't convert marking '") + Wide(l_sMarking) + wxT("' to integer value!"));
        l_rcInfo.m_anNetMarkings.push_back(l_nMarking);
      }
    }
  };
  for (const auto& l_pcPlace : *m_pcUnfoldedNet->places_) {
    if (l_fStopped(1)) return false;
    l_fPlace(l_pcPlace, false);
  }
  // No arc reaches these: they get no position, and their tokens stay as they start.
  for (const auto& l_pcPlace : m_lIsolated) {
    if (l_fStopped(1)) return false;
    l_fPlace(l_pcPlace, true);
  }
  static const struct {
    int m_nKind;
    KR_CPN_UnfoldedTransitions KR_DS_UnfoldedNet::*m_pmMap;
    KR_CountedText m_sType;
  } s_aKinds[] = {
      {zelkmc::andl::TR_IMMEDIATE, &KR_DS_UnfoldedNet::m_mmUnfoldedImmTransitions,
       KR_CountedText::Lasting(wxT("Immediate Transition"))},
      {zelkmc::andl::TR_SCHEDULED, &KR_DS_UnfoldedNet::m_mmUnfoldedSchedTransitions,
       KR_CountedText::Lasting(wxT("Scheduled Transition"))},
      {zelkmc::andl::TR_DETERMINISTIC, &KR_DS_UnfoldedNet::m_mmUnfoldedDetTransitions,
       KR_CountedText::Lasting(wxT("Deterministic Transition"))},
      {zelkmc::andl::TR_CONTINUOUS, &KR_DS_UnfoldedNet::m_mmUnfoldedContTransitions,
       KR_CountedText::Lasting(wxT("Transition, Continuous"))},
  };
  static const KR_CountedText s_sStochastic = KR_CountedText::Lasting(wxT("Transition"));
  static const KR_CountedText s_sEdge = KR_CountedText::Lasting(wxT("Edge")),
                              s_sReset = KR_CountedText::Lasting(wxT("Reset Edge"));
  static const KR_CountedText s_asConditions[] = {
      KR_CountedText::Lasting(wxT("Modifier Edge")), KR_CountedText::Lasting(wxT("Equal Edge")),
      KR_CountedText::Lasting(wxT("Inhibitor Edge")), s_sEdge, KR_CountedText::Lasting(wxT("Read Edge"))};
  ArcRecords l_cArcs(l_rcColored);
  KR_CPN_TransInstanceMap* l_pmTransInstances = nullptr;
  const KR_CPN_UnfoldedTransitions* l_pmLastMap = nullptr;
  std::string_view l_sLastColored;
  const std::string* l_psLastFunction = nullptr;
  KR_CountedTexts l_cLastRates;
  for (const auto& l_pcTransition : *m_pcUnfoldedNet->transitions_) {
    if (!l_pcTransition) continue;
    if (l_fStopped(1 + l_pcTransition->conditions_->size() + l_pcTransition->updates_->size())) return false;
    const std::string& l_sName = l_pcTransition->name_;
    const size_t l_nLength = l_pcTransition->coloredNameLength_;
    if (l_nLength == 0 || l_nLength >= l_sName.size()) {
      KR_LOGERROR_(KR_AT(wxT("unfolded transition '") + Wide(l_sName) + wxT("' has no colored transition; it is left out")));
      continue;
    }
    KR_CPN_UnfoldedTransitions* l_pmMap = &l_rcNet.m_mmUnfoldedStochTransitions;
    const KR_CountedText* l_psType = &s_sStochastic;
    for (const auto& l_rKind : s_aKinds)
      if (l_pcTransition->type_ == l_rKind.m_nKind) {
        l_pmMap = &(l_rcNet.*l_rKind.m_pmMap);
        l_psType = &l_rKind.m_sType;
      }
    const std::string_view l_sColored(l_sName.data(), l_nLength);
    if (!l_pmTransInstances || l_pmMap != l_pmLastMap || l_sColored != l_sLastColored) {
      l_pmTransInstances = &(*l_pmMap)[Wide(l_sName.data(), l_nLength)];
      l_pmLastMap = l_pmMap;
      l_sLastColored = l_sColored;
    }
    // The binding is the instance's key and its animation name.
    KR_CountedText l_sBinding(Suffix(l_sName, l_nLength));
    KR_CPN_UnfoldedTransInfo& l_rcInfo = Record(*l_pmTransInstances, l_sBinding.Get());
    l_rcInfo.m_sNodeType = *l_psType;
    l_rcInfo.m_sAnimationName = std::move(l_sBinding);
    // Instances mostly repeat the rate of the one before (no rate at all on most nets): they
    // share its list.
    const std::string& l_sFunction = l_pcTransition->function_;
    if (!l_rcInfo.m_vsRateFunctions.empty()) {
      SetWide(l_rcInfo.m_vsRateFunctions.emplace_back(), l_sFunction.data(), l_sFunction.size());
    } else if (l_psLastFunction && *l_psLastFunction == l_sFunction) {
      l_rcInfo.m_vsRateFunctions = l_cLastRates;
    } else {
      SetWide(l_rcInfo.m_vsRateFunctions.emplace_back(), l_sFunction.data(), l_sFunction.size());
      l_cLastRates = l_rcInfo.m_vsRateFunctions;
      l_psLastFunction = &l_sFunction;
    }
    l_rcInfo.m_bReversible = l_pcTransition->reversible_;
    size_t l_nInputs = l_pcTransition->conditions_->size(), l_nOutputs = 0;
    for (const auto& l_pcUpdate : *l_pcTransition->updates_) {
      l_nInputs += l_pcUpdate->type_ == zelkmc::andl::UPD_DECREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
      l_nOutputs += l_pcUpdate->type_ == zelkmc::andl::UPD_INCREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
    }
    // A record that several unfolded transitions share grows as vectors do.
    if (l_rcInfo.m_vInputArcs.empty()) l_rcInfo.m_vInputArcs.reserve(l_nInputs);
    if (l_rcInfo.m_vOutputArcs.empty()) l_rcInfo.m_vOutputArcs.reserve(l_nOutputs);
    for (const auto& l_pcCondition : *l_pcTransition->conditions_) {
      const int l_nType = l_pcCondition->type_;
      l_cArcs.Add(l_pcCondition.get(), l_pcCondition->place_, l_pcCondition->value_,
                  l_nType >= 0 && l_nType <= 4 ? s_asConditions[l_nType] : s_sEdge, l_rcInfo.m_vInputArcs);
    }
    for (const auto& l_pcUpdate : *l_pcTransition->updates_) {
      switch (l_pcUpdate->type_) {
        case zelkmc::andl::UPD_INCREASE:
          l_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sEdge, l_rcInfo.m_vOutputArcs);
          break;
        case zelkmc::andl::UPD_DECREASE:
          l_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sEdge, l_rcInfo.m_vInputArcs);
          break;
        case zelkmc::andl::UPD_ASSIGN: {
          // A set comes from a coloured reset arc: its inscription names the colours whose
          // instances are emptied, so each becomes a reset arc and nothing is put back.
          if (!l_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sReset, l_rcInfo.m_vInputArcs)) break;
          KR_CPN_UnfoldedArcInfo& l_rcReset = l_rcInfo.m_vInputArcs.back();
          l_rcReset.m_nMultiplicity = 0;
          l_rcReset.m_dMultiplicity = 0;
          break;
        }
        default: l_cArcs.Known(l_pcUpdate->place_); break;
      }
    }
  }
  return true;
}

template <class Rep>
bool KR_RunLibraryUnfolding(KR_DS_ColPN_Unfolding& p_rcHolder) {
  KR_AbstractNetUnfolder<Rep> l_cUnfolder;
  l_cUnfolder.SetGoOn([&p_rcHolder]() { return p_rcHolder.PlacesGoOn(); });
  if (l_cUnfolder(p_rcHolder.GetGraph(), true, true) && l_cUnfolder.FillInResults(&p_rcHolder)) return true;
  if (l_cUnfolder.Aborted()) {
    KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
    return false;
  }
  if (l_cUnfolder.BeyondBound()) {
    wxString l_sText = Wide(l_cUnfolder.GetBoundRefusal());
    l_sText[0] = wxToupper(l_sText[0]);
    KR_CPN_ERROR(l_sText + wxT(". ") + KR_DS_ColPN_Unfolding::BoundHint(), wxT("Error"));
  }
  return false;
}

template class KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation>;
template class KR_AbstractNetUnfolder<zelkmc::unfolding::gecode_guard_representation>;
template bool KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>(KR_DS_ColPN_Unfolding&);
template bool KR_RunLibraryUnfolding<zelkmc::unfolding::gecode_guard_representation>(KR_DS_ColPN_Unfolding&);

namespace {

// The two library engines join every holder when the program's library is loaded.
const bool g_bEnginesInstalled = [] {
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::gecode_guard_representation>);
  return true;
}();

}  // namespace
