#include "kr_core/tools/KR_NetUnfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kr_core/KR_CaughtException.h"
#include "kr_core/KR_OpenTable.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_StraightRecords.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "zelk/andl/Net.h"
#include "zelk/auxi/Timer.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace {

using zelkmc::andl::Net;

// The library's UTF-8 text as the toolkit's, into the target or behind what it holds. Names,
// colours and values are nearly always short ASCII texts, which are widened without a
// conversion pass or a temporary.
template <bool Append>
void PutWide(wxString& p_rsTarget, const char* p_pchText, size_t p_nLength) {
  wchar_t l_achWide[256];
  if (p_nLength < sizeof l_achWide / sizeof *l_achWide) {
    size_t l_n = 0;
    while (l_n < p_nLength && static_cast<unsigned char>(p_pchText[l_n]) < 0x80) {
      l_achWide[l_n] = wchar_t(p_pchText[l_n]);
      ++l_n;
    }
    if (l_n == p_nLength) {
      if (Append) p_rsTarget.append(l_achWide, p_nLength);
      else p_rsTarget.assign(l_achWide, p_nLength);
      return;
    }
  }
  if (Append) p_rsTarget += wxString::FromUTF8(p_pchText, p_nLength);
  else p_rsTarget = wxString::FromUTF8(p_pchText, p_nLength);
}

void SetWide(wxString& p_rsTarget, const char* p_pchText, size_t p_nLength) {
  PutWide<false>(p_rsTarget, p_pchText, p_nLength);
}

void AppendWide(wxString& p_rsTarget, const char* p_pchText, size_t p_nLength) {
  PutWide<true>(p_rsTarget, p_pchText, p_nLength);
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

// The arc records of one unfolded net, each made once: the library gives the arcs of one place
// instance, kind and weight one record, whose address finds what its place's and value's texts
// gave the first time. The coloured place and colour of an unfolded place name are found once
// per name; every arc record of the name shares their texts.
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
  // The arc records go into p_rvRecords, which must outlive this object, as must the unfolded
  // net and its texts.
  ArcRecords(const Net& p_rcColored, std::vector<KR_CPN_UnfoldedArcInfo>& p_rvRecords)
      : m_rcColored(p_rcColored), m_rvRecords(p_rvRecords) {
    // The coloured places by name, the first of a name given twice, and the lengths of their
    // names, longest first: the longest name that begins an unfolded name is found by a few
    // lookups of its beginnings.
    for (const auto& l_pcPlace : *m_rcColored.places_) {
      if (!l_pcPlace || l_pcPlace->name_.empty()) continue;
      if (m_mByName.emplace(std::string_view(l_pcPlace->name_), l_pcPlace.get()).second)
        m_vnLengths.push_back(l_pcPlace->name_.size());
    }
    std::sort(m_vnLengths.begin(), m_vnLengths.end(), std::greater<size_t>());
    m_vnLengths.erase(std::unique(m_vnLengths.begin(), m_vnLengths.end()), m_vnLengths.end());
    // The names that begin a longer one: in name order, such a name comes just before one it
    // begins.
    std::vector<std::pair<std::string_view, const zelkmc::andl::Place*>> l_vNames(m_mByName.begin(), m_mByName.end());
    std::sort(l_vNames.begin(), l_vNames.end());
    for (size_t l_n = 0; l_n + 1 < l_vNames.size(); ++l_n)
      if (l_vNames[l_n + 1].first.substr(0, l_vNames[l_n].first.size()) == l_vNames[l_n].first)
        m_setBeginOthers.insert(l_vNames[l_n].second);
  }

  // The first coloured place of the name; null for none.
  const zelkmc::andl::Place* Named(std::string_view p_sName) const {
    const auto l_itFound = m_mByName.find(p_sName);
    return l_itFound == m_mByName.end() ? nullptr : l_itFound->second;
  }

  // The unfolded place of an arc record: its index among the places found (Instance).
  size_t InstanceOf(long p_nRecord) const { return m_vnRecordInstances[size_t(p_nRecord)]; }

  // What a library record met before gave: the index of its arc record (-1: its place has no
  // coloured place) and whether it is an output arc.
  struct Made {
    int32_t m_nIndex;
    bool m_bOutput;
  };
  // What a library record met before gave, or null: a record is known by its address alone,
  // without a look at the library's record, whose class and place never change.
  const Made* Met(const void* p_pRecord) const { return m_cByRecord.Find(p_pRecord, RecordHash()(p_pRecord)); }
  // Asks the processor for the slot where a record's address is looked up, ahead of the look:
  // the table of a large unfolding is larger than its fastest caches.
  void Expect(const void* p_pRecord) const { m_cByRecord.Prefetch(RecordHash()(p_pRecord)); }

  // The index of the arc record of one condition or update not met before (the library's
  // record p_pRecord) as an input or output arc of the edge class; -1 (logged) for a place
  // without a coloured place before its name. A set (p_bReset) empties its instance: its
  // numbers are 0.
  long Add(const void* p_pRecord, const std::string& p_sPlace, const std::string& p_sValue,
           const KR_CountedText& p_sType, bool p_bOutput, bool p_bReset = false) {
    const Instance* l_pcInstance = Known(p_sPlace);
    if (!l_pcInstance) {
      m_cByRecord.Add(p_pRecord, Made{-1, p_bOutput});
      return -1;
    }
    const Colored& l_rcColored = *l_pcInstance->m_pcColored;
    KR_CPN_UnfoldedArcInfo l_cArc;
    l_cArc.m_sColPlaceName = l_rcColored.m_sName;
    l_cArc.m_sColor = l_pcInstance->m_sColor;
    l_cArc.m_sMultiplicity = Value(p_sValue);
    l_cArc.m_sArcType = p_sType;
    static const KR_CountedText s_sContinuous = KR_CountedText::Lasting(KR_DS_CONTINUOUS_PLACE),
                                s_sDiscrete = KR_CountedText::Lasting(KR_DS_DISCRETE_PLACE);
    l_cArc.m_sDiscContType = l_rcColored.m_bContinuous ? s_sContinuous : s_sDiscrete;
    if (!p_bReset && l_rcColored.m_bContinuous) ReadReal(p_sValue, l_cArc.m_dMultiplicity);
    else if (!p_bReset) ReadInteger(p_sValue, l_cArc.m_nMultiplicity);
    const long l_nIndex = long(m_rvRecords.size());
    m_rvRecords.push_back(std::move(l_cArc));
    m_vnRecordInstances.push_back(m_nLastInstance);
    m_cByRecord.Add(p_pRecord, Made{int32_t(l_nIndex), p_bOutput});
    return l_nIndex;
  }

  // The coloured place of the unfolded place and its colour; null (logged) without one.
  const Instance* Known(const std::string& p_sPlace) {
    const Instance& l_rcInstance = Find(p_sPlace);
    if (!l_rcInstance.m_pcColored)
      KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(p_sPlace) + wxT("' has no colored place; its arc is left out")));
    return l_rcInstance.m_pcColored ? &l_rcInstance : nullptr;
  }

 private:
  // The text of a value; equal values share it. The small counts that nearly every arc has are
  // texts that are never freed and whose copies count nothing: the arcs by position copy and
  // free them once per arc.
  const KR_CountedText& Value(const std::string& p_sValue) {
    if (m_pcLastValue && m_pcLastValue->first == p_sValue) return m_pcLastValue->second;
    auto l_itFound = m_mValues.find(p_sValue);
    if (l_itFound == m_mValues.end()) {
      const KR_CountedText* l_pcCount = SmallCount(p_sValue);
      l_itFound = m_mValues.emplace(p_sValue, l_pcCount ? *l_pcCount : KR_CountedText(Wide(p_sValue))).first;
    }
    m_pcLastValue = &*l_itFound;
    return l_itFound->second;
  }

  // The lasting text of a count below 64 written as such (digits without a leading zero); null
  // for another value.
  static const KR_CountedText* SmallCount(const std::string& p_sValue) {
    const size_t l_nSize = p_sValue.size();
    if (l_nSize == 0 || l_nSize > 2 || (l_nSize == 2 && p_sValue[0] == '0')) return nullptr;
    int l_nCount = 0;
    for (const char l_ch : p_sValue) {
      if (l_ch < '0' || l_ch > '9') return nullptr;
      l_nCount = 10 * l_nCount + (l_ch - '0');
    }
    return KR_CountedText::SmallCount(l_nCount);
  }

  const Instance& Find(const std::string& p_sPlace) {
    const std::string_view l_sPlace(p_sPlace);
    const size_t l_nHash = NameHash()(l_sPlace);
    if (const size_t* l_pnFound = m_cFound.Find(l_sPlace, l_nHash)) {
      m_nLastInstance = *l_pnFound;
      return m_vInstances[*l_pnFound];
    }
    const zelkmc::andl::Place* l_pcPlace = nullptr;
    // The coloured place of the instance found last, when it begins the name and no longer
    // coloured place's name begins with its name: then it is the longest that begins the name.
    if (m_pcLastPlace && m_bLastPlaceAlone && p_sPlace.size() >= m_pcLastPlace->name_.size() &&
        p_sPlace.compare(0, m_pcLastPlace->name_.size(), m_pcLastPlace->name_) == 0)
      l_pcPlace = m_pcLastPlace;
    for (const size_t l_nLength : m_vnLengths) {
      if (l_pcPlace) break;
      if (l_nLength > p_sPlace.size()) continue;
      const auto l_itFound = m_mByName.find(l_sPlace.substr(0, l_nLength));
      if (l_itFound != m_mByName.end()) {
        l_pcPlace = l_itFound->second;
        break;
      }
    }
    Instance l_cInstance{nullptr, KR_CountedText()};
    if (l_pcPlace && l_pcPlace != m_pcLastPlace) {
      m_pcLastPlace = l_pcPlace;
      m_bLastPlaceAlone = !m_setBeginOthers.count(l_pcPlace);
    }
    if (l_pcPlace) {
      auto l_itColored = m_mColored.find(l_pcPlace);
      if (l_itColored == m_mColored.end())
        l_itColored = m_mColored
                          .emplace(l_pcPlace, Colored{KR_CountedText(Wide(l_pcPlace->name_)), l_pcPlace->name_.size(),
                                                      l_pcPlace->type_ == zelkmc::andl::PL_CONTINUOUS})
                          .first;
      l_cInstance.m_pcColored = &l_itColored->second;
      l_cInstance.m_sColor = KR_CountedText(Suffix(p_sPlace, l_pcPlace->name_.size()));
    }
    m_nLastInstance = m_vInstances.size();
    m_cFound.Add(l_sPlace, l_nHash, m_vInstances.size());
    m_vInstances.push_back(std::move(l_cInstance));
    return m_vInstances.back();
  }

  struct RecordHash {
    size_t operator()(const void* p_pRecord) const {
      const uint64_t l_nHash = uint64_t(reinterpret_cast<uintptr_t>(p_pRecord)) * 0x9E3779B97F4A7C15ull;
      return size_t(l_nHash ^ (l_nHash >> 29));
    }
  };

  const Net& m_rcColored;
  std::vector<KR_CPN_UnfoldedArcInfo>& m_rvRecords;
  KR_OpenTable<const void*, Made, RecordHash> m_cByRecord;
  // Unfolded place name (a view of the library's text) to its instance.
  KR_OpenTable<std::string_view, size_t, NameHash> m_cFound;
  std::deque<Instance> m_vInstances;  // the instances found, each once
  size_t m_nLastInstance = 0;          // the one Find gave last
  std::vector<size_t> m_vnRecordInstances;  // by arc record, into m_vInstances
  std::unordered_map<std::string_view, const zelkmc::andl::Place*, NameHash> m_mByName;
  std::vector<size_t> m_vnLengths;
  std::unordered_set<const zelkmc::andl::Place*> m_setBeginOthers;  // a name that begins a longer one
  const zelkmc::andl::Place* m_pcLastPlace = nullptr;  // the coloured place Find found last
  bool m_bLastPlaceAlone = false;                       // its name begins no other
  std::unordered_map<const zelkmc::andl::Place*, Colored> m_mColored;
  std::unordered_map<std::string_view, KR_CountedText, NameHash> m_mValues;
  const std::pair<const std::string_view, KR_CountedText>* m_pcLastValue = nullptr;
};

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

// Whether the unfolded place name keeps the colour's characters as they are.
bool KeepsColor(const wxString& p_sColor) {
  for (const wchar_t l_ch : KR_CPN_TextHash::View(p_sColor))
    if (!KR_DS_UnfoldedNet::KeepsNameChar(l_ch)) return false;
  return true;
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
void KR_AbstractNetUnfolder<Rep>::LogCounts(size_t p_nTransitions, size_t p_nArcs) const {
  KR_LOGMESSAGE_(wxT("time for unfolding: ") + Wide(m_sTime) + wxT("\n") +
                 wxString::Format(wxT("\nunfolding complete |P|=%zu|T|=%zu|A|=%zu\n"), m_pcUnfoldedNet->places_->size(),
                                  p_nTransitions, p_nArcs));
}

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
      for (const std::string& l_sNote : l_cUnfolder.notes())
        KR_LOGWARNING_(wxString::Format(wxT("marking set %u: "), l_nSet + 1) + Wide(l_sNote));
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
    l_cOptions.maxInstances = size_t(KR_DS_ColPN_Unfolding::InstanceBound());
    l_cOptions.arcsPerInstance = KR_DS_ColPN_Unfolding::kArcsPerInstance;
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
    for (const std::string& l_sNote : l_cUnfolder.notes()) KR_LOGWARNING_(Wide(l_sNote));
    m_pcUnfoldedNet = l_cUnfolder.result();
    m_lIsolated = l_cUnfolder.markedIsolatedPlaces();
    if (!SetMarkings(p_pcGraph, p_bMarkingFlag, l_cOptions)) {
      m_pcUnfoldedNet.reset();
      return false;
    }
    std::ostringstream l_cTime;
    l_cTimer.output(l_cTime);
    m_sTime = l_cTime.str();
    if (!m_bCountWhenFilled) {
      size_t l_nTransitions = 0, l_nArcs = 0;
      for (const auto& l_pcTransition : *m_pcUnfoldedNet->transitions_) {
        if (!l_pcTransition) continue;
        ++l_nTransitions;
        if (l_pcTransition->conditions_) l_nArcs += l_pcTransition->conditions_->size();
        if (l_pcTransition->updates_) l_nArcs += l_pcTransition->updates_->size();
      }
      LogCounts(l_nTransitions, l_nArcs);
    }
    return true;
  } catch (const std::exception& l_rcExc) {
    KR_LOGERROR_(KR_AT(Wide(l_rcExc.what())));
    const std::string_view l_sText = l_rcExc.what();
    const size_t l_nAt = l_sText.find("the unfolding is too large");
    if (l_nAt != std::string_view::npos) m_sBoundRefusal = l_sText.substr(l_nAt);
    m_bAborted = l_sText.find("the unfolding was stopped") != std::string_view::npos;
  } catch (...) {
    KR_LOGERROR_(KR_AT(KR_CaughtExceptionText()));
  }
  return false;
}

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::FillInResults(KR_DS_ColPN_Unfolding* p_pcUnfolding) {
  if (!p_pcUnfolding || !m_pcColoredNet || !m_pcUnfoldedNet) return false;
  KR_DS_UnfoldedNet& l_rcNet = p_pcUnfolding->EditUnfolded();
  const KR_DS_UnfoldingSettings& l_rcSettings = p_pcUnfolding->GetSettings();
  const long l_anCounts[] = {l_rcNet.m_nPlaceCount, l_rcNet.m_nTransitionCount};
  if (!FillStraight(l_rcNet)) {
    l_rcNet.DropStraight();
    return false;
  }
  l_rcNet.SetNumberedStraight(true);
  // A holder that does not run a library engine numbers the records in its own order.
  if (!l_rcSettings.m_bIDDEngine && !l_rcSettings.m_bGecodeEngine) {
    p_pcUnfolding->EditUnfolded();
    l_rcNet.ClearPlacePositions();
    l_rcNet.ClearTransitionPositions();
    l_rcNet.m_nPlaceCount = l_anCounts[0];
    l_rcNet.m_nTransitionCount = l_anCounts[1];
  }
  return true;
}

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::FillStraight(KR_DS_UnfoldedNet& p_rcNet) {
  // The holder numbers its records in the maps' order: continuous place instances, then
  // discrete ones, each coloured place by name and its instances by their colours' natural
  // order; transition instances by class, coloured transition and binding. Here the library's
  // result goes into the tables by position in that order at once, and the records are made
  // from the tables when a reader asks for them.
  KR_DS_UnfoldedNet& l_rcNet = p_rcNet;
  const Net& l_rcColored = *m_pcColoredNet;
  l_rcNet.ClearPlacePositions();
  l_rcNet.ClearTransitionPositions();
  KR_CPN_StraightRecords& l_rcKept = l_rcNet.StartStraight();
  static const KR_CountedText s_sContinuousPlace = KR_CountedText::Lasting(wxT("Place, Continuous")),
                              s_sPlace = KR_CountedText::Lasting(wxT("Place"));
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

  // The place instances with their coloured places (owners), in the library's order.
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
  std::vector<PlaceItem> l_vPlaces;
  l_vPlaces.reserve(m_pcUnfoldedNet->places_->size() + m_lIsolated.size());
  std::vector<PlaceOwner> l_vOwners;
  std::map<std::pair<const zelkmc::andl::Place*, bool>, uint32_t> l_mOwners;
  ArcRecords l_cArcs(l_rcColored, l_rcKept.m_vArcRecords);
  const zelkmc::andl::Place* l_pcLast = nullptr;
  uint32_t l_nLastOwner = 0;
  bool l_bLastContinuous = false;
  auto l_fCompareColors = [&](uint32_t p_nLeft, uint32_t p_nRight) {
    return alphanum_comparer::Compare(l_vPlaces[p_nLeft].m_sColor, l_vPlaces[p_nRight].m_sColor);
  };
  KeysInTurn l_cPlaceKeys;
  l_cPlaceKeys.Reserve(l_vPlaces.capacity());
  auto l_fPlace = [&](const std::shared_ptr<zelkmc::andl::Place>& l_pcPlace, bool p_bIsolated) {
    if (!l_pcPlace) return;
    const std::string& l_sName = l_pcPlace->name_;
    const size_t l_nLength = l_pcPlace->coloredNameLength_;
    const bool l_bContinuous = l_pcPlace->type_ == zelkmc::andl::PL_CONTINUOUS;
    // The coloured place is the one named by the name's coloured part.
    const zelkmc::andl::Place* l_pcColored = l_pcLast;
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength || l_sName.compare(0, l_nLength, l_pcColored->name_) != 0)
      l_pcColored = l_nLength ? l_cArcs.Named(std::string_view(l_sName).substr(0, l_nLength)) : nullptr;
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength) {
      KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(l_sName) + wxT("' has no colored place; it is left out")));
      return;
    }
    if (l_pcColored != l_pcLast || l_bContinuous != l_bLastContinuous || l_vOwners.empty()) {
      auto l_itOwner = l_mOwners.emplace(std::make_pair(l_pcColored, l_bContinuous), uint32_t(l_vOwners.size())).first;
      if (l_itOwner->second == l_vOwners.size()) l_vOwners.push_back({l_pcColored, l_bContinuous});
      l_nLastOwner = l_itOwner->second;
    }
    l_pcLast = l_pcColored;
    l_bLastContinuous = l_bContinuous;
    // The toolkit's strings are copied, not moved: each text is made where it stays.
    PlaceItem& l_rcItem = l_vPlaces.emplace_back();
    l_rcItem.m_nOwner = l_nLastOwner;
    l_rcItem.m_bIsolated = p_bIsolated;
    l_rcItem.m_pcPlace = l_pcPlace.get();
    SetSuffix(l_rcItem.m_sColor, l_sName, l_nLength);
    l_cPlaceKeys.Add(l_nLastOwner, uint32_t(l_vPlaces.size() - 1), l_fCompareColors);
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
  // The owners' names and colour sets, and their order: continuous places first, by name.
  l_rcKept.m_vOwners.reserve(l_vOwners.size());
  for (const PlaceOwner& l_rcOwner : l_vOwners)
    l_rcKept.m_vOwners.push_back({KR_CountedText(Wide(l_rcOwner.m_pcColored->name_)),
                                  KR_CountedText(Wide(l_rcOwner.m_pcColored->colorset_))});
  const std::vector<uint32_t> l_vOwnerRanks = Ranks(l_vOwners.size(), [&](uint32_t p_nLeft, uint32_t p_nRight) {
    if (l_vOwners[p_nLeft].m_bContinuous != l_vOwners[p_nRight].m_bContinuous) return l_vOwners[p_nLeft].m_bContinuous;
    return l_rcKept.m_vOwners[p_nLeft].m_sName.Get() < l_rcKept.m_vOwners[p_nRight].m_sName.Get();
  });
  std::vector<uint32_t> l_vOrder;
  std::vector<size_t> l_vStarts;
  std::vector<bool> l_vbRepeats;
  OrderInstances(
      l_vPlaces.size(), l_vOwnerRanks, [&](size_t p_nItem) { return l_vPlaces[p_nItem].m_nOwner; },
      l_fCompareColors, l_cPlaceKeys, l_vOrder, l_vStarts, l_vbRepeats);
  std::vector<uint32_t> l_vRankOwners(l_vOwners.size());
  for (size_t l_n = 0; l_n < l_vOwners.size(); ++l_n) l_vRankOwners[l_vOwnerRanks[l_n]] = uint32_t(l_n);

  // The place positions. The views in the tables by characters and by name read the colour
  // and name tables, which hold room for every instance.
  const size_t l_nItems = l_vPlaces.size();
  l_rcNet.m_msPlaceNames.reserve(l_nItems);
  l_rcNet.m_msPlaceColors.reserve(l_nItems);
  l_rcNet.m_msPlaceNodeTypes.reserve(l_nItems);
  l_rcKept.m_vnPlaceOwners.reserve(l_nItems);
  l_rcKept.m_vbFixed.reserve(l_nItems);
  KR_OpenTable<std::pair<std::wstring_view, std::wstring_view>, long, KR_CPN_TextPairHash> l_cByCharacters;
  KR_OpenTable<std::wstring_view, long, KR_CPN_TextHash> l_cPlaceNames, l_cTransitionNames;
  l_cByCharacters.Reserve(l_nItems);
  std::vector<int64_t> l_vnMarkings;
  std::vector<double> l_vdMarkings;
  std::vector<const wxString*> l_vpsOwnerNames;
  for (const KR_CPN_StraightRecords::Owner& l_rcOwner : l_rcKept.m_vOwners) l_vpsOwnerNames.push_back(&l_rcOwner.m_sName.Get());
  const std::vector<bool> l_vbOwnersMeet = KR_DS_UnfoldedNet::NamesThatMayMeet(l_vpsOwnerNames);
  for (size_t l_nRank = 0; l_nRank < l_vOwners.size(); ++l_nRank) {
    const uint32_t l_nOwner = l_vRankOwners[l_nRank];
    const bool l_bContinuous = l_vOwners[l_nOwner].m_bContinuous;
    const wxString& l_rsOwner = l_rcKept.m_vOwners[l_nOwner].m_sName;
    const size_t l_nFirst = l_rcNet.m_msPlaceNames.size();
    // Colours whose characters the name changes may meet each other's names.
    bool l_bMeet = l_vbOwnersMeet[l_nOwner];
    for (size_t l_nAt = l_vStarts[l_nRank]; !l_bMeet && l_nAt < l_vStarts[l_nRank + 1]; ++l_nAt)
      l_bMeet = !KeepsColor(l_vPlaces[l_vOrder[l_nAt]].m_sColor);
    for (size_t l_nAt = l_vStarts[l_nRank]; l_nAt < l_vStarts[l_nRank + 1];) {
      if (l_fStopped(1)) return false;
      // The items of one colour: the record of a colour given twice holds the markings of both.
      size_t l_nEnd = l_nAt + 1;
      while (l_nEnd < l_vStarts[l_nRank + 1] && l_vbRepeats[l_nEnd]) ++l_nEnd;
      l_vnMarkings.clear();
      l_vdMarkings.clear();
      for (size_t l_n = l_nAt; l_n < l_nEnd; ++l_n) {
        const zelkmc::andl::Place& l_rcPlace = *l_vPlaces[l_vOrder[l_n]].m_pcPlace;
        for (size_t l_nSet = 0; l_nSet < l_nSets; ++l_nSet) {
          const std::string& l_sMarking = l_fMarkingOf(l_rcPlace, l_nSet);
          if (l_bContinuous) {
            double l_dMarking = 0;
            if (!ReadReal(l_sMarking, l_dMarking))
              KR_LOGERROR_(Wide(l_rcPlace.name_) + wxT(" can't convert marking '") + Wide(l_sMarking) +
                           wxT("' to double value!"));
            l_vdMarkings.push_back(l_dMarking);
          } else {
            int64_t l_nMarking = 0;
            if (!ReadInteger(l_sMarking, l_nMarking))
              KR_LOGERROR_(Wide(l_rcPlace.name_) + wxT(" can't convert marking '") + Wide(l_sMarking) +
                           wxT("' to integer value!"));
            l_vnMarkings.push_back(l_nMarking);
          }
        }
      }
      const PlaceItem& l_rcLastItem = l_vPlaces[l_vOrder[l_nEnd - 1]];
      const KR_CountedText& l_rsNodeType = l_bContinuous ? s_sContinuousPlace : s_sPlace;
      wxString& l_rsItemColor = l_vPlaces[l_vOrder[l_nAt]].m_sColor;  // moved into its table below
      l_nAt = l_nEnd;
      if (l_rcLastItem.m_bIsolated) {
        KR_CPN_StraightRecords::Isolated& l_rcIsolated = l_rcKept.m_vIsolated.emplace_back();
        l_rcIsolated.m_nOwner = l_nOwner;
        l_rcIsolated.m_sColor.swap(l_rsItemColor);
        l_rcIsolated.m_cInfo.m_bIsolated = true;
        l_rcIsolated.m_cInfo.m_bFixed = l_rcLastItem.m_pcPlace->fixed_;
        l_rcIsolated.m_cInfo.m_anNetMarkings = l_vnMarkings;
        l_rcIsolated.m_cInfo.m_adNetMarkings = l_vdMarkings;
        l_rcIsolated.m_cInfo.m_sNodeType = l_rsNodeType;
        l_rcIsolated.m_cInfo.m_sColorSet = l_rcKept.m_vOwners[l_nOwner].m_sColorSet;
        continue;
      }
      wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rsOwner, l_rsItemColor);
      const size_t l_nHash = l_bMeet ? KR_CPN_TextHash()(l_sName) : 0;
      if (const long* l_pnTaken = l_bMeet ? l_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName), l_nHash) : nullptr) {
        const size_t l_nOther = size_t(*l_pnTaken);
        KR_CPN_ERROR(wxT("The place instances '") + l_rcKept.m_vOwners[l_rcKept.m_vnPlaceOwners[l_nOther]].m_sName.Get() +
                         wxT("' of colour '") + l_rcNet.m_msPlaceColors[l_nOther] + wxT("' and '") + l_rsOwner +
                         wxT("' of colour '") + l_rsItemColor + wxT("' would both be named '") + l_sName +
                         wxT("' in the unfolded net."),
                     wxT("Error"));
        return false;
      }
      const long l_nPos = long(l_rcNet.m_msPlaceNames.size());
      l_rcNet.m_msPlaceColors.emplace_back().swap(l_rsItemColor);
      l_rcNet.m_msPlaceNames.emplace_back().swap(l_sName);
      if (l_bMeet) l_cPlaceNames.Add(KR_CPN_TextHash::View(l_rcNet.m_msPlaceNames.back()), l_nHash, l_nPos);
      l_cByCharacters.Add({KR_CPN_TextHash::View(l_rsOwner), KR_CPN_TextHash::View(l_rcNet.m_msPlaceColors.back())},
                          l_nPos);
      if (l_bContinuous) l_rcNet.m_vvdContMarkings.push_back(l_vdMarkings);
      else l_rcNet.m_vvnDiscMarkings.emplace_back(l_vnMarkings.begin(), l_vnMarkings.end());
      l_rcNet.m_msPlaceNodeTypes.push_back(l_rsNodeType);
      l_rcKept.m_vnPlaceOwners.push_back(l_nOwner);
      l_rcKept.m_vbFixed.push_back(l_rcLastItem.m_pcPlace->fixed_);
    }
    if (l_rcNet.m_msPlaceNames.size() > l_nFirst)
      l_rcNet.m_mColPlace2ColorSet[l_rsOwner] = l_rcKept.m_vOwners[l_nOwner].m_sColorSet.Get();
    KR_DS_UnfoldedNet::AddInterval(l_rsOwner, l_nFirst, l_rcNet.m_msPlaceNames.size(), l_rcNet.m_msColoredPlaceNames,
                                   l_rcNet.m_mnColPlaceIntervals);
  }
  l_rcNet.m_nUnfoldedPlaceCount = long(l_rcNet.m_msPlaceNames.size());
  l_vPlaces.clear();
  l_vPlaces.shrink_to_fit();

  // The transition instances with their coloured transitions and classes, in the library's order.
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
  static const KR_CountedText s_sEdge = KR_CountedText::Lasting(wxT("Edge")),
                              s_sReset = KR_CountedText::Lasting(wxT("Reset Edge"));
  static const KR_CountedText s_asConditions[] = {
      KR_CountedText::Lasting(wxT("Modifier Edge")), KR_CountedText::Lasting(wxT("Equal Edge")),
      KR_CountedText::Lasting(wxT("Inhibitor Edge")), s_sEdge, KR_CountedText::Lasting(wxT("Read Edge"))};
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
  std::vector<TransitionOwner> l_vTransOwners;
  std::vector<TransitionItem> l_vTransitions;
  // An instance's binding: the library's text behind its coloured transition's name and "_",
  // ordered as its toolkit form would be and widened once, for its name.
  auto l_fBinding = [&](uint32_t p_nItem) {
    return std::string_view(l_vTransitions[p_nItem].m_pchBinding, l_vTransitions[p_nItem].m_nBindingLength);
  };
  auto l_fCompareBindings = [&](uint32_t p_nLeft, uint32_t p_nRight) {
    return alphanum_comparer::CompareUtf8(l_fBinding(p_nLeft), l_fBinding(p_nRight));
  };
  KeysInTurn l_cTransitionKeys;
  l_cTransitionKeys.Reserve(m_pcUnfoldedNet->transitions_->size());
  l_vTransitions.reserve(m_pcUnfoldedNet->transitions_->size());
  std::map<std::pair<int, std::string_view>, uint32_t> l_mTransOwners;
  uint32_t l_nLastTransOwner = 0;
  // The library's transitions and arcs are counted for the log here, where they are read anyway.
  size_t l_nInputs = 0, l_nOutputs = 0, l_nLibraryTransitions = 0, l_nLibraryArcs = 0;
  for (const auto& l_pcTransition : *m_pcUnfoldedNet->transitions_) {
    if (!l_pcTransition) continue;
    const size_t l_nConditions = l_pcTransition->conditions_->size(), l_nUpdates = l_pcTransition->updates_->size();
    ++l_nLibraryTransitions;
    l_nLibraryArcs += l_nConditions + l_nUpdates;
    if (l_fStopped(1 + l_nConditions + l_nUpdates)) return false;
    const std::string& l_sName = l_pcTransition->name_;
    const size_t l_nLength = l_pcTransition->coloredNameLength_;
    if (l_nLength == 0 || l_nLength >= l_sName.size()) {
      KR_LOGERROR_(KR_AT(wxT("unfolded transition '") + Wide(l_sName) + wxT("' has no colored transition; it is left out")));
      continue;
    }
    KR_CPN_StraightRecords::TransitionMap l_eMap = KR_CPN_StraightRecords::Stochastic;
    const KR_CountedText* l_psType = &s_sStochastic;
    for (const auto& l_rKind : s_aKinds)
      if (l_pcTransition->type_ == l_rKind.m_nKind) {
        l_eMap = l_rKind.m_eMap;
        l_psType = &l_rKind.m_sType;
      }
    // Instances of one coloured transition follow each other: its owner is looked up once.
    const std::string_view l_sColored(l_sName.data(), l_nLength);
    if (l_vTransitions.empty() || l_vTransOwners[l_nLastTransOwner].m_eMap != l_eMap ||
        l_vTransOwners[l_nLastTransOwner].m_sName != l_sColored) {
      auto l_itOwner = l_mTransOwners.emplace(std::make_pair(int(l_eMap), l_sColored), uint32_t(l_vTransOwners.size())).first;
      if (l_itOwner->second == l_vTransOwners.size())
        l_vTransOwners.push_back({l_eMap, l_psType, l_sColored, Wide(l_sName.data(), l_nLength)});
      l_nLastTransOwner = l_itOwner->second;
    }
    l_vTransitions.push_back({l_nLastTransOwner, uint32_t(l_sName.size() - l_nLength - 1), l_pcTransition.get(),
                              l_sName.data() + l_nLength + 1});
    l_cTransitionKeys.Add(l_nLastTransOwner, uint32_t(l_vTransitions.size() - 1), l_fCompareBindings);
    l_nInputs += l_nConditions;
    for (const auto& l_pcUpdate : *l_pcTransition->updates_) {
      l_nInputs += l_pcUpdate->type_ == zelkmc::andl::UPD_DECREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
      l_nOutputs += l_pcUpdate->type_ == zelkmc::andl::UPD_INCREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
    }
  }
  if (m_bCountWhenFilled) LogCounts(l_nLibraryTransitions, l_nLibraryArcs);
  const std::vector<uint32_t> l_vTransRanks = Ranks(l_vTransOwners.size(), [&](uint32_t p_nLeft, uint32_t p_nRight) {
    if (l_vTransOwners[p_nLeft].m_eMap != l_vTransOwners[p_nRight].m_eMap)
      return l_vTransOwners[p_nLeft].m_eMap < l_vTransOwners[p_nRight].m_eMap;
    return l_vTransOwners[p_nLeft].m_sWide < l_vTransOwners[p_nRight].m_sWide;
  });
  OrderInstances(
      l_vTransitions.size(), l_vTransRanks, [&](size_t p_nItem) { return l_vTransitions[p_nItem].m_nOwner; },
      l_fCompareBindings, l_cTransitionKeys, l_vOrder, l_vStarts, l_vbRepeats);
  std::vector<uint32_t> l_vRankTransOwners(l_vTransOwners.size());
  for (size_t l_n = 0; l_n < l_vTransOwners.size(); ++l_n) l_vRankTransOwners[l_vTransRanks[l_n]] = uint32_t(l_n);

  // The transition positions and the arcs by position.
  l_rcNet.m_msTransitionNames.reserve(l_vTransitions.size());
  l_rcNet.m_msTransNodeTypes.reserve(l_vTransitions.size());
  l_rcNet.m_vvsRateFunctions.reserve(l_vTransitions.size());
  l_rcKept.m_vnTransitionKinds.reserve(l_vTransitions.size());
  l_rcNet.m_vInputArcs.reserve(l_nInputs);
  l_rcNet.m_vOutputArcs.reserve(l_nOutputs);
  l_rcKept.m_vnInputArcRecords.reserve(l_nInputs);
  l_rcKept.m_vnOutputArcRecords.reserve(l_nOutputs);
  bool l_bAllPlaceNames = false;
  std::vector<long> l_vRecordPositions;  // by unfolded place of the arcs: its position, -1 without, -2 not looked up
  // The place position of an arc record; -1 (reported) for an instance without one.
  auto l_fPlacePosition = [&](long p_nRecord) -> long {
    // Found once per unfolded place: the records of its arcs share its texts.
    const size_t l_nInstance = l_cArcs.InstanceOf(p_nRecord);
    if (l_nInstance >= l_vRecordPositions.size()) l_vRecordPositions.resize(2 * l_nInstance + 16, -2);
    long& l_rnPos = l_vRecordPositions[l_nInstance];
    if (l_rnPos != -2) return l_rnPos;
    const KR_CPN_UnfoldedArcInfo& l_rcArc = l_rcKept.m_vArcRecords[size_t(p_nRecord)];
    const wxString& l_rsPlace = l_rcArc.m_sColPlaceName;
    const wxString& l_rsColor = l_rcArc.m_sColor;
    if (const long* l_pnFound = l_cByCharacters.Find({KR_CPN_TextHash::View(l_rsPlace), KR_CPN_TextHash::View(l_rsColor)}))
      return l_rnPos = *l_pnFound;
    // An arc whose place splits otherwise than the places' names: looked up by its name among
    // all, which are entered once.
    if (!l_bAllPlaceNames) {
      l_cPlaceNames = decltype(l_cPlaceNames)();
      l_cPlaceNames.Reserve(l_rcNet.m_msPlaceNames.size());
      for (size_t l_n = 0; l_n < l_rcNet.m_msPlaceNames.size(); ++l_n)
        if (!l_cPlaceNames.Find(KR_CPN_TextHash::View(l_rcNet.m_msPlaceNames[l_n])))
          l_cPlaceNames.Add(KR_CPN_TextHash::View(l_rcNet.m_msPlaceNames[l_n]), long(l_n));
      l_bAllPlaceNames = true;
    }
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rsPlace, l_rsColor);
    if (const long* l_pnFound = l_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName))) return l_rnPos = *l_pnFound;
    return l_rnPos = -1;
  };
  auto l_fMissing = [&](long p_nRecord) {
    const KR_CPN_UnfoldedArcInfo& l_rcArc = l_rcKept.m_vArcRecords[size_t(p_nRecord)];
    KR_CPN_ERROR(wxT("An arc reaches the place instance '") +
                     KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor) +
                     wxT("', which is not in the unfolded net."),
                 wxT("Error"));
  };
  // The arc records of one library transition: inputs first, then outputs, each in the order
  // the library gives them.
  std::vector<long> l_vnInputs, l_vnOutputs;
  // By arc record what its arcs by position take, in one place: its place position (-2 not
  // looked up yet), the input arcs made of it and its texts. An arc reads this alone, not the
  // record, its instance and their positions apart.
  struct RecordUse {
    long m_nPlace;
    uint32_t m_nInputs;
    KR_CountedText m_sArcType, m_sMultiplicity;
  };
  std::vector<RecordUse> l_vRecordUses;
  auto l_fUse = [&](long p_nRecord) -> RecordUse& {
    // The records are made in order, each just before its first arc.
    while (l_vRecordUses.size() <= size_t(p_nRecord)) {
      const KR_CPN_UnfoldedArcInfo& l_rcArc = l_rcKept.m_vArcRecords[l_vRecordUses.size()];
      l_vRecordUses.push_back({-2, 0, l_rcArc.m_sArcType, l_rcArc.m_sMultiplicity});
    }
    RecordUse& l_rcUse = l_vRecordUses[size_t(p_nRecord)];
    if (l_rcUse.m_nPlace == -2) l_rcUse.m_nPlace = l_fPlacePosition(p_nRecord);
    return l_rcUse;
  };
  // A record met before gives its arc without a look at the library's record, which most
  // arcs share with others; one without a coloured place is logged again.
  auto l_fMet = [&](const auto& p_rcRecord) {
    const ArcRecords::Made* l_pcMade = l_cArcs.Met(p_rcRecord.get());
    if (!l_pcMade) return false;
    if (l_pcMade->m_nIndex < 0) l_cArcs.Known(p_rcRecord->place_);
    else (l_pcMade->m_bOutput ? l_vnOutputs : l_vnInputs).push_back(l_pcMade->m_nIndex);
    return true;
  };
  auto l_fArcs = [&](const zelkmc::andl::Transition& p_rcTransition) {
    // The records' places in the table are asked for at once: their looks then overlap.
    for (const auto& l_pcCondition : *p_rcTransition.conditions_) l_cArcs.Expect(l_pcCondition.get());
    for (const auto& l_pcUpdate : *p_rcTransition.updates_) l_cArcs.Expect(l_pcUpdate.get());
    for (const auto& l_pcCondition : *p_rcTransition.conditions_) {
      if (l_fMet(l_pcCondition)) continue;
      const int l_nType = l_pcCondition->type_;
      const long l_nRecord = l_cArcs.Add(l_pcCondition.get(), l_pcCondition->place_, l_pcCondition->value_,
                                         l_nType >= 0 && l_nType <= 4 ? s_asConditions[l_nType] : s_sEdge, false);
      if (l_nRecord >= 0) l_vnInputs.push_back(l_nRecord);
    }
    for (const auto& l_pcUpdate : *p_rcTransition.updates_) {
      if (l_fMet(l_pcUpdate)) continue;
      long l_nRecord = -1;
      switch (l_pcUpdate->type_) {
        case zelkmc::andl::UPD_INCREASE:
          l_nRecord = l_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sEdge, true);
          if (l_nRecord >= 0) l_vnOutputs.push_back(l_nRecord);
          break;
        case zelkmc::andl::UPD_DECREASE:
          l_nRecord = l_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sEdge, false);
          if (l_nRecord >= 0) l_vnInputs.push_back(l_nRecord);
          break;
        case zelkmc::andl::UPD_ASSIGN:
          // A set comes from a coloured reset arc: its inscription names the colours whose
          // instances are emptied, so each becomes a reset arc and nothing is put back.
          l_nRecord = l_cArcs.Add(l_pcUpdate.get(), l_pcUpdate->place_, l_pcUpdate->value_, s_sReset, false, true);
          if (l_nRecord >= 0) l_vnInputs.push_back(l_nRecord);
          break;
        default: l_cArcs.Known(l_pcUpdate->place_); break;
      }
    }
  };
  const std::string* l_psLastFunction = nullptr;
  KR_CountedTexts l_cLastRates;
  l_vpsOwnerNames.clear();
  for (const TransitionOwner& l_rcOwner : l_vTransOwners) l_vpsOwnerNames.push_back(&l_rcOwner.m_sWide);
  const std::vector<bool> l_vbTransOwnersMeet = KR_DS_UnfoldedNet::NamesThatMayMeet(l_vpsOwnerNames);
  for (size_t l_nRank = 0; l_nRank < l_vTransOwners.size(); ++l_nRank) {
    const uint32_t l_nOwner = l_vRankTransOwners[l_nRank];
    const TransitionOwner& l_rcOwner = l_vTransOwners[l_nOwner];
    // The bindings of one coloured transition differ: only names of those that may meet
    // another's are looked for.
    const bool l_bMeet = l_vbTransOwnersMeet[l_nOwner];
    const size_t l_nFirst = l_rcNet.m_msTransitionNames.size();
    for (size_t l_nAt = l_vStarts[l_nRank]; l_nAt < l_vStarts[l_nRank + 1];) {
      // The items of one binding make one instance: its rate functions one per item, its arcs
      // those of all.
      const std::string_view l_sBinding = l_fBinding(l_vOrder[l_nAt]);
      size_t l_nEnd = l_nAt + 1;
      while (l_nEnd < l_vStarts[l_nRank + 1] && l_vbRepeats[l_nEnd]) ++l_nEnd;
      l_vnInputs.clear();
      l_vnOutputs.clear();
      KR_CountedTexts l_cRates;
      bool l_bReversible = false;
      size_t l_nUnits = 0;
      for (size_t l_n = l_nAt; l_n < l_nEnd; ++l_n) {
        const zelkmc::andl::Transition& l_rcTransition = *l_vTransitions[l_vOrder[l_n]].m_pcTransition;
        l_nUnits += 1 + l_rcTransition.conditions_->size() + l_rcTransition.updates_->size();
        // Instances mostly repeat the rate of the one before (no rate at all on most nets): they
        // share its list.
        const std::string& l_sFunction = l_rcTransition.function_;
        if (!l_cRates.empty()) {
          SetWide(l_cRates.emplace_back(), l_sFunction.data(), l_sFunction.size());
        } else if (l_psLastFunction && *l_psLastFunction == l_sFunction) {
          l_cRates = l_cLastRates;
        } else {
          SetWide(l_cRates.emplace_back(), l_sFunction.data(), l_sFunction.size());
          l_cLastRates = l_cRates;
          l_psLastFunction = &l_sFunction;
        }
        l_bReversible = l_rcTransition.reversible_;
        l_fArcs(l_rcTransition);
      }
      l_nAt = l_nEnd;
      if (l_fStopped(l_nUnits)) return false;
      if (l_vnInputs.empty() && l_vnOutputs.empty()) {
        // No position: kept for its record.
        KR_CPN_StraightRecords::Unconnected& l_rcUnconnected = l_rcKept.m_vUnconnected.emplace_back();
        l_rcUnconnected.m_eMap = l_rcOwner.m_eMap;
        l_rcUnconnected.m_sTransition = l_rcOwner.m_sWide;
        l_rcUnconnected.m_sBinding = Wide(l_sBinding.data(), l_sBinding.size());
        l_rcUnconnected.m_cInfo.m_bReversible = l_bReversible;
        l_rcUnconnected.m_cInfo.m_sAnimationName = KR_CountedText(l_rcUnconnected.m_sBinding);
        l_rcUnconnected.m_cInfo.m_vsRateFunctions = l_cRates;
        l_rcUnconnected.m_cInfo.m_sNodeType = *l_rcOwner.m_psType;
        continue;
      }
      const long l_nPos = long(l_rcNet.m_msTransitionNames.size());
      wxString l_sName;
      l_sName.reserve(l_rcOwner.m_sWide.length() + 1 + l_sBinding.size());
      l_sName.append(l_rcOwner.m_sWide).append(1, wxT('_'));
      AppendWide(l_sName, l_sBinding.data(), l_sBinding.size());
      const size_t l_nHash = l_bMeet ? KR_CPN_TextHash()(l_sName) : 0;
      if (l_bMeet && l_cTransitionNames.Find(KR_CPN_TextHash::View(l_sName), l_nHash)) {
        KR_CPN_ERROR(wxT("Two transition instances would both be named '") + l_sName +
                         wxT("' in the unfolded net; the second is the binding '") +
                         l_sName.Mid(l_rcOwner.m_sWide.length() + 1) + wxT("' of '") +
                         l_rcOwner.m_sWide + wxT("'."),
                     wxT("Error"));
        return false;
      }
      l_rcNet.m_msTransitionNames.emplace_back().swap(l_sName);
      if (l_bMeet) l_cTransitionNames.Add(KR_CPN_TextHash::View(l_rcNet.m_msTransitionNames.back()), l_nHash, l_nPos);
      l_rcNet.m_msTransNodeTypes.push_back(*l_rcOwner.m_psType);
      l_rcNet.m_vvsRateFunctions.push_back(std::move(l_cRates));
      l_rcKept.m_vnTransitionKinds.push_back(uint8_t(l_rcOwner.m_eMap) |
                                             (l_bReversible ? KR_CPN_StraightRecords::kReversible : 0));
      for (const long l_nRecord : l_vnInputs) {
        RecordUse& l_rcUse = l_fUse(l_nRecord);
        if (l_rcUse.m_nPlace < 0) {
          l_fMissing(l_nRecord);
          return false;
        }
        l_rcNet.m_vInputArcs.emplace_back(l_nPos, l_rcUse.m_sArcType, l_rcUse.m_sMultiplicity, l_rcUse.m_nPlace);
        l_rcKept.m_vnInputArcRecords.push_back(uint32_t(l_nRecord));
        ++l_rcUse.m_nInputs;
      }
      for (const long l_nRecord : l_vnOutputs) {
        ++l_rcNet.m_nStandardArcCount;
        const RecordUse& l_rcUse = l_fUse(l_nRecord);
        if (l_rcUse.m_nPlace < 0) {
          l_fMissing(l_nRecord);
          return false;
        }
        l_rcNet.m_vOutputArcs.emplace_back(l_nPos, l_rcUse.m_sArcType, l_rcUse.m_sMultiplicity, l_rcUse.m_nPlace);
        l_rcKept.m_vnOutputArcRecords.push_back(uint32_t(l_nRecord));
      }
    }
    KR_DS_UnfoldedNet::AddInterval(l_rcOwner.m_sWide, l_nFirst, l_rcNet.m_msTransitionNames.size(),
                                   l_rcNet.m_msColoredTransNames, l_rcNet.m_mnColTransIntervals);
  }
  // Each input arc counts for its record's class, looked up once per record.
  for (const RecordUse& l_rcUse : l_vRecordUses)
    if (l_rcUse.m_nInputs)
      if (long* l_pnCount = l_rcNet.InputArcCount(l_rcUse.m_sArcType)) *l_pnCount += long(l_rcUse.m_nInputs);
  l_rcNet.m_nPlaceCount = long(l_rcNet.m_msPlaceNames.size());
  l_rcNet.m_nTransitionCount = long(l_rcNet.m_msTransitionNames.size());
  return true;
}

template <class Rep>
bool KR_RunLibraryUnfolding(KR_DS_ColPN_Unfolding& p_rcHolder) {
  KR_AbstractNetUnfolder<Rep> l_cUnfolder;
  l_cUnfolder.SetGoOn([&p_rcHolder]() { return p_rcHolder.PlacesGoOn(); });
  l_cUnfolder.CountWhenFilled();
  if (l_cUnfolder(p_rcHolder.GetGraph(), true, true) && l_cUnfolder.FillInResults(&p_rcHolder)) return true;
  if (l_cUnfolder.Aborted()) {
    KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
    return false;
  }
  if (l_cUnfolder.BeyondBound())
    KR_CPN_ERROR(KR_DS_ColPN_Unfolding::BoundRefusal(l_cUnfolder.GetBoundRefusal()), wxT("Error"));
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
