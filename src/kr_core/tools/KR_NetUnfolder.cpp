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
  // The arc records go into p_rvRecords, which must outlive this object, as must the nets, the
  // isolated places and their texts.
  ArcRecords(const Net& p_rcColored, const Net& p_rcUnfolded, const std::list<std::shared_ptr<zelkmc::andl::Place>>& p_rlIsolated,
             std::vector<KR_CPN_UnfoldedArcInfo>& p_rvRecords)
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
    // Where a coloured name begins another, the longest that begins an unfolded name need not
    // be its own: each unfolded place says how long its coloured place's name is.
    if (!m_setBeginOthers.empty()) {
      for (const auto& l_pcPlace : *p_rcUnfolded.places_)
        if (l_pcPlace) m_mColoredLengths.emplace(std::string_view(l_pcPlace->name_), l_pcPlace->coloredNameLength_);
      for (const auto& l_pcPlace : p_rlIsolated)
        if (l_pcPlace) m_mColoredLengths.emplace(std::string_view(l_pcPlace->name_), l_pcPlace->coloredNameLength_);
    }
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
    if (!m_mColoredLengths.empty()) {
      const auto l_itLength = m_mColoredLengths.find(l_sPlace);
      if (l_itLength != m_mColoredLengths.end() && l_itLength->second <= l_sPlace.size())
        l_pcPlace = Named(l_sPlace.substr(0, l_itLength->second));
    }
    // The coloured place of the instance found last, when it begins the name and no longer
    // coloured place's name begins with its name: then it is the longest that begins the name.
    if (!l_pcPlace && m_pcLastPlace && m_bLastPlaceAlone && p_sPlace.size() >= m_pcLastPlace->name_.size() &&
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
  // Unfolded place name to the length of its coloured place's name, where names begin others.
  std::unordered_map<std::string_view, size_t, NameHash> m_mColoredLengths;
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

// The nodes by rank, from their ranks.
std::vector<uint32_t> NodesByRank(const std::vector<uint32_t>& p_rvRanks) {
  std::vector<uint32_t> l_vNodes(p_rvRanks.size());
  for (size_t l_n = 0; l_n < p_rvRanks.size(); ++l_n) l_vNodes[p_rvRanks[l_n]] = uint32_t(l_n);
  return l_vNodes;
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
  m_sNameClash.clear();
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
    for (const char* l_pchClash : {"Two transition instances would both be named", "The place instances '"}) {
      const size_t l_nClash = l_sText.find(l_pchClash);
      if (l_nClash != std::string_view::npos && l_sText.find(" would both be named '", l_nClash) != std::string_view::npos)
        m_sNameClash = l_sText.substr(l_nClash);
    }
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

namespace {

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
  StraightFill(KR_DS_UnfoldedNet& p_rcNet, KR_CPN_StraightRecords& p_rcKept, const Net& p_rcColored,
               const Net& p_rcUnfolded, const IsolatedPlaces& p_rlIsolated, const SetMarkings& p_rvmSetMarkings,
               const std::function<bool()>& p_rfGoOn, bool& p_rbAborted)
      : m_rcNet(p_rcNet),
        m_rcKept(p_rcKept),
        m_rcUnfolded(p_rcUnfolded),
        m_rlIsolated(p_rlIsolated),
        m_rvmSetMarkings(p_rvmSetMarkings),
        m_rfGoOn(p_rfGoOn),
        m_rbAborted(p_rbAborted),
        m_rcPace(KR_DS_ColPN_Unfolding::ThreadPace()),
        m_nSets(std::max<size_t>(1, p_rvmSetMarkings.size())),
        m_cArcs(p_rcColored, p_rcUnfolded, p_rlIsolated, p_rcKept.m_vArcRecords) {}

  // The place instances with their owners, in the library's order, the marked isolated ones
  // last; false when stopped.
  bool ReadPlaces() {
    m_vPlaces.reserve(m_rcUnfolded.places_->size() + m_rlIsolated.size());
    m_cPlaceKeys.Reserve(m_vPlaces.capacity());
    for (const auto& l_pcPlace : *m_rcUnfolded.places_) {
      if (Stopped(1)) return false;
      AddPlace(l_pcPlace, false);
    }
    // No arc reaches these: they get no position, and their tokens stay as they start.
    for (const auto& l_pcPlace : m_rlIsolated) {
      if (Stopped(1)) return false;
      AddPlace(l_pcPlace, true);
    }
    return true;
  }

  // The owners' names and colour sets, and their order: continuous places first, by name; the
  // place instances in their owners' order.
  void OrderPlaces() {
    m_rcKept.m_vOwners.reserve(m_vOwners.size());
    for (const PlaceOwner& l_rcOwner : m_vOwners)
      m_rcKept.m_vOwners.push_back({KR_CountedText(Wide(l_rcOwner.m_pcColored->name_)),
                                    KR_CountedText(Wide(l_rcOwner.m_pcColored->colorset_))});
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

  // The place positions, owner by owner in their order; false when stopped or when two
  // instances would be named alike (reported). The views in the tables by characters and by
  // name read the colour and name tables, which hold room for every instance.
  bool NumberPlaces() {
    const size_t l_nItems = m_vPlaces.size();
    m_rcNet.m_msPlaceNames.reserve(l_nItems);
    m_rcNet.m_msPlaceColors.reserve(l_nItems);
    m_rcNet.m_msPlaceNodeTypes.reserve(l_nItems);
    m_rcKept.m_vnPlaceOwners.reserve(l_nItems);
    m_rcKept.m_vbFixed.reserve(l_nItems);
    m_cByCharacters.Reserve(l_nItems);
    std::vector<const wxString*> l_vpsOwnerNames;
    for (const KR_CPN_StraightRecords::Owner& l_rcOwner : m_rcKept.m_vOwners)
      l_vpsOwnerNames.push_back(&l_rcOwner.m_sName.Get());
    const std::vector<bool> l_vbOwnersMeet = KR_DS_UnfoldedNet::NamesThatMayMeet(l_vpsOwnerNames);
    for (size_t l_nRank = 0; l_nRank < m_vOwners.size(); ++l_nRank)
      if (!NumberOwnerPlaces(l_nRank, l_vbOwnersMeet[m_vRankOwners[l_nRank]])) return false;
    m_rcNet.m_nUnfoldedPlaceCount = long(m_rcNet.m_msPlaceNames.size());
    m_vPlaces.clear();
    m_vPlaces.shrink_to_fit();
    return true;
  }

  // The transition instances with their coloured transitions and classes, in the library's
  // order; false when stopped. The library's transitions and arcs are counted for the log
  // here, where they are read anyway.
  bool ReadTransitions() {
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
      ++m_nLibraryTransitions;
      m_nLibraryArcs += l_nConditions + l_nUpdates;
      if (Stopped(1 + l_nConditions + l_nUpdates)) return false;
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
      if (m_vTransitions.empty() || m_vTransOwners[l_nLastTransOwner].m_eMap != l_eMap ||
          m_vTransOwners[l_nLastTransOwner].m_sName != l_sColored) {
        auto l_itOwner = l_mTransOwners.emplace(std::make_pair(int(l_eMap), l_sColored), uint32_t(m_vTransOwners.size())).first;
        if (l_itOwner->second == m_vTransOwners.size())
          m_vTransOwners.push_back({l_eMap, l_psType, l_sColored, Wide(l_sName.data(), l_nLength)});
        l_nLastTransOwner = l_itOwner->second;
      }
      m_vTransitions.push_back({l_nLastTransOwner, uint32_t(l_sName.size() - l_nLength - 1), l_pcTransition.get(),
                                l_sName.data() + l_nLength + 1});
      m_cTransitionKeys.Add(l_nLastTransOwner, uint32_t(m_vTransitions.size() - 1),
                            [this](uint32_t p_nLeft, uint32_t p_nRight) { return CompareBindings(p_nLeft, p_nRight); });
      m_nInputs += l_nConditions;
      for (const auto& l_pcUpdate : *l_pcTransition->updates_) {
        m_nInputs += l_pcUpdate->type_ == zelkmc::andl::UPD_DECREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
        m_nOutputs += l_pcUpdate->type_ == zelkmc::andl::UPD_INCREASE || l_pcUpdate->type_ == zelkmc::andl::UPD_ASSIGN;
      }
    }
    return true;
  }
  // What ReadTransitions counted: the library's transitions, and their conditions and updates.
  size_t LibraryTransitions() const { return m_nLibraryTransitions; }
  size_t LibraryArcs() const { return m_nLibraryArcs; }

  // The coloured transitions' order, by class and then name, and the transition instances in
  // it.
  void OrderTransitions() {
    const std::vector<uint32_t> l_vTransRanks = Ranks(m_vTransOwners.size(), [&](uint32_t p_nLeft, uint32_t p_nRight) {
      if (m_vTransOwners[p_nLeft].m_eMap != m_vTransOwners[p_nRight].m_eMap)
        return m_vTransOwners[p_nLeft].m_eMap < m_vTransOwners[p_nRight].m_eMap;
      return m_vTransOwners[p_nLeft].m_sWide < m_vTransOwners[p_nRight].m_sWide;
    });
    OrderInstances(
        m_vTransitions.size(), l_vTransRanks, [&](size_t p_nItem) { return m_vTransitions[p_nItem].m_nOwner; },
        [this](uint32_t p_nLeft, uint32_t p_nRight) { return CompareBindings(p_nLeft, p_nRight); },
        m_cTransitionKeys, m_vOrder, m_vStarts, m_vbRepeats);
    m_vRankTransOwners = NodesByRank(l_vTransRanks);
  }

  // The transition positions and the arcs by position, coloured transition by coloured
  // transition in their order; false when stopped, when two instances would be named alike or
  // an arc's place instance has no position (reported).
  bool NumberTransitions() {
    const size_t l_nItems = m_vTransitions.size();
    m_rcNet.m_msTransitionNames.reserve(l_nItems);
    m_rcNet.m_msTransNodeTypes.reserve(l_nItems);
    m_rcNet.m_vvsRateFunctions.reserve(l_nItems);
    m_rcKept.m_vnTransitionKinds.reserve(l_nItems);
    m_rcNet.m_vInputArcs.reserve(m_nInputs);
    m_rcNet.m_vOutputArcs.reserve(m_nOutputs);
    m_rcKept.m_vnInputArcRecords.reserve(m_nInputs);
    m_rcKept.m_vnOutputArcRecords.reserve(m_nOutputs);
    std::vector<const wxString*> l_vpsOwnerNames;
    for (const TransitionOwner& l_rcOwner : m_vTransOwners) l_vpsOwnerNames.push_back(&l_rcOwner.m_sWide);
    const std::vector<bool> l_vbTransOwnersMeet = KR_DS_UnfoldedNet::NamesThatMayMeet(l_vpsOwnerNames);
    for (size_t l_nRank = 0; l_nRank < m_vTransOwners.size(); ++l_nRank)
      if (!NumberOwnerTransitions(l_nRank, l_vbTransOwnersMeet[m_vRankTransOwners[l_nRank]])) return false;
    return true;
  }

  // Each input arc counts for its record's class, looked up once per record; then the counts of
  // places and transitions.
  void CountInputArcs() {
    for (const RecordUse& l_rcUse : m_vRecordUses)
      if (l_rcUse.m_nInputs)
        if (long* l_pnCount = m_rcNet.InputArcCount(l_rcUse.m_sArcType)) *l_pnCount += long(l_rcUse.m_nInputs);
    m_rcNet.m_nPlaceCount = long(m_rcNet.m_msPlaceNames.size());
    m_rcNet.m_nTransitionCount = long(m_rcNet.m_msTransitionNames.size());
  }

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
  void AddPlace(const std::shared_ptr<zelkmc::andl::Place>& p_pcPlace, bool p_bIsolated) {
    if (!p_pcPlace) return;
    const std::string& l_sName = p_pcPlace->name_;
    const size_t l_nLength = p_pcPlace->coloredNameLength_;
    const bool l_bContinuous = p_pcPlace->type_ == zelkmc::andl::PL_CONTINUOUS;
    // The coloured place is the one named by the name's coloured part.
    const zelkmc::andl::Place* l_pcColored = m_pcLast;
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength || l_sName.compare(0, l_nLength, l_pcColored->name_) != 0)
      l_pcColored = l_nLength ? m_cArcs.Named(std::string_view(l_sName).substr(0, l_nLength)) : nullptr;
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength) {
      KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(l_sName) + wxT("' has no colored place; it is left out")));
      return;
    }
    if (l_pcColored != m_pcLast || l_bContinuous != m_bLastContinuous || m_vOwners.empty()) {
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
    SetSuffix(l_rcItem.m_sColor, l_sName, l_nLength);
    m_cPlaceKeys.Add(m_nLastOwner, uint32_t(m_vPlaces.size() - 1),
                     [this](uint32_t p_nLeft, uint32_t p_nRight) { return CompareColors(p_nLeft, p_nRight); });
  }

  // The positions of the instances of the owner of rank p_nRank, or their records when they
  // are isolated; p_bOwnerMeets whether the owner's name may meet another's in an unfolded
  // name. False as NumberPlaces.
  bool NumberOwnerPlaces(size_t p_nRank, bool p_bOwnerMeets) {
    static const KR_CountedText s_sContinuousPlace = KR_CountedText::Lasting(wxT("Place, Continuous")),
                                s_sPlace = KR_CountedText::Lasting(wxT("Place"));
    const uint32_t l_nOwner = m_vRankOwners[p_nRank];
    const bool l_bContinuous = m_vOwners[l_nOwner].m_bContinuous;
    const wxString& l_rsOwner = m_rcKept.m_vOwners[l_nOwner].m_sName;
    const size_t l_nFirst = m_rcNet.m_msPlaceNames.size();
    // Colours whose characters the name changes may meet each other's names.
    bool l_bMeet = p_bOwnerMeets;
    for (size_t l_nAt = m_vStarts[p_nRank]; !l_bMeet && l_nAt < m_vStarts[p_nRank + 1]; ++l_nAt)
      l_bMeet = !KeepsColor(m_vPlaces[m_vOrder[l_nAt]].m_sColor);
    for (size_t l_nAt = m_vStarts[p_nRank]; l_nAt < m_vStarts[p_nRank + 1];) {
      if (Stopped(1)) return false;
      // The items of one colour: the record of a colour given twice holds the markings of both.
      size_t l_nEnd = l_nAt + 1;
      while (l_nEnd < m_vStarts[p_nRank + 1] && m_vbRepeats[l_nEnd]) ++l_nEnd;
      ReadMarkings(l_nAt, l_nEnd, l_bContinuous);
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
        l_rcIsolated.m_cInfo.m_anNetMarkings = m_vnMarkings;
        l_rcIsolated.m_cInfo.m_adNetMarkings = m_vdMarkings;
        l_rcIsolated.m_cInfo.m_sNodeType = l_rsNodeType;
        l_rcIsolated.m_cInfo.m_sColorSet = m_rcKept.m_vOwners[l_nOwner].m_sColorSet;
        continue;
      }
      wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rsOwner, l_rsItemColor);
      const size_t l_nHash = l_bMeet ? KR_CPN_TextHash()(l_sName) : 0;
      if (const long* l_pnTaken = l_bMeet ? m_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName), l_nHash) : nullptr) {
        const size_t l_nOther = size_t(*l_pnTaken);
        KR_CPN_ERROR(wxT("The place instances '") + m_rcKept.m_vOwners[m_rcKept.m_vnPlaceOwners[l_nOther]].m_sName.Get() +
                         wxT("' of colour '") + m_rcNet.m_msPlaceColors[l_nOther] + wxT("' and '") + l_rsOwner +
                         wxT("' of colour '") + l_rsItemColor + wxT("' would both be named '") + l_sName +
                         wxT("' in the unfolded net."),
                     wxT("Error"));
        return false;
      }
      const long l_nPos = long(m_rcNet.m_msPlaceNames.size());
      m_rcNet.m_msPlaceColors.emplace_back().swap(l_rsItemColor);
      m_rcNet.m_msPlaceNames.emplace_back().swap(l_sName);
      if (l_bMeet) m_cPlaceNames.Add(KR_CPN_TextHash::View(m_rcNet.m_msPlaceNames.back()), l_nHash, l_nPos);
      m_cByCharacters.Add({KR_CPN_TextHash::View(l_rsOwner), KR_CPN_TextHash::View(m_rcNet.m_msPlaceColors.back())},
                          l_nPos);
      if (l_bContinuous) m_rcNet.m_vvdContMarkings.push_back(m_vdMarkings);
      else m_rcNet.m_vvnDiscMarkings.emplace_back(m_vnMarkings.begin(), m_vnMarkings.end());
      m_rcNet.m_msPlaceNodeTypes.push_back(l_rsNodeType);
      m_rcKept.m_vnPlaceOwners.push_back(l_nOwner);
      m_rcKept.m_vbFixed.push_back(l_rcLastItem.m_pcPlace->fixed_);
    }
    if (m_rcNet.m_msPlaceNames.size() > l_nFirst)
      m_rcNet.m_mColPlace2ColorSet[l_rsOwner] = m_rcKept.m_vOwners[l_nOwner].m_sColorSet.Get();
    KR_DS_UnfoldedNet::AddInterval(l_rsOwner, l_nFirst, m_rcNet.m_msPlaceNames.size(), m_rcNet.m_msColoredPlaceNames,
                                   m_rcNet.m_mnColPlaceIntervals);
    return true;
  }

  // The markings of the items [p_nAt, p_nEnd) of the order, set by set, into m_vdMarkings or
  // m_vnMarkings; one that is no number is logged and read as 0.
  void ReadMarkings(size_t p_nAt, size_t p_nEnd, bool p_bContinuous) {
    m_vnMarkings.clear();
    m_vdMarkings.clear();
    for (size_t l_n = p_nAt; l_n < p_nEnd; ++l_n) {
      const zelkmc::andl::Place& l_rcPlace = *m_vPlaces[m_vOrder[l_n]].m_pcPlace;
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

  // The instances of the coloured transition of rank p_nRank, one per binding, with their
  // arcs, or their records when no arc reaches them; p_bMeet whether their names may meet
  // another coloured transition's. False as NumberTransitions.
  bool NumberOwnerTransitions(size_t p_nRank, bool p_bMeet) {
    const uint32_t l_nOwner = m_vRankTransOwners[p_nRank];
    const TransitionOwner& l_rcOwner = m_vTransOwners[l_nOwner];
    const size_t l_nFirst = m_rcNet.m_msTransitionNames.size();
    for (size_t l_nAt = m_vStarts[p_nRank]; l_nAt < m_vStarts[p_nRank + 1];) {
      // The items of one binding make one instance: its rate functions one per item, its arcs
      // those of all.
      const std::string_view l_sBinding = Binding(m_vOrder[l_nAt]);
      size_t l_nEnd = l_nAt + 1;
      while (l_nEnd < m_vStarts[p_nRank + 1] && m_vbRepeats[l_nEnd]) ++l_nEnd;
      KR_CountedTexts l_cRates;
      bool l_bReversible = false;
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
      m_rcNet.m_msTransitionNames.emplace_back().swap(l_sName);
      if (p_bMeet) m_cTransitionNames.Add(KR_CPN_TextHash::View(m_rcNet.m_msTransitionNames.back()), l_nHash, l_nPos);
      m_rcNet.m_msTransNodeTypes.push_back(*l_rcOwner.m_psType);
      m_rcNet.m_vvsRateFunctions.push_back(std::move(l_cRates));
      m_rcKept.m_vnTransitionKinds.push_back(uint8_t(l_rcOwner.m_eMap) |
                                             (l_bReversible ? KR_CPN_StraightRecords::kReversible : 0));
      if (!AddArcs(l_nPos)) return false;
    }
    KR_DS_UnfoldedNet::AddInterval(l_rcOwner.m_sWide, l_nFirst, m_rcNet.m_msTransitionNames.size(),
                                   m_rcNet.m_msColoredTransNames, m_rcNet.m_mnColTransIntervals);
    return true;
  }

  // The rate functions of the items [p_nAt, p_nEnd) of the order, whether the last is
  // reversible, and their arc records into m_vnInputs and m_vnOutputs; the units of work read.
  size_t ReadBinding(size_t p_nAt, size_t p_nEnd, KR_CountedTexts& p_rcRates, bool& p_rbReversible) {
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
        SetWide(p_rcRates.emplace_back(), l_sFunction.data(), l_sFunction.size());
      } else if (m_psLastFunction && *m_psLastFunction == l_sFunction) {
        p_rcRates = m_cLastRates;
      } else {
        SetWide(p_rcRates.emplace_back(), l_sFunction.data(), l_sFunction.size());
        m_cLastRates = p_rcRates;
        m_psLastFunction = &l_sFunction;
      }
      p_rbReversible = l_rcTransition.reversible_;
      ReadArcs(l_rcTransition);
    }
    return l_nUnits;
  }

  // The arc records of one library transition into m_vnInputs and m_vnOutputs: inputs first,
  // then outputs, each in the order the library gives them.
  void ReadArcs(const zelkmc::andl::Transition& p_rcTransition) {
    static const KR_CountedText s_sEdge = KR_CountedText::Lasting(wxT("Edge")),
                                s_sReset = KR_CountedText::Lasting(wxT("Reset Edge"));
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
        default: m_cArcs.Known(l_pcUpdate->place_); break;
      }
    }
  }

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
  bool AddArcs(long p_nPos) {
    for (const long l_nRecord : m_vnInputs) {
      RecordUse& l_rcUse = Use(l_nRecord);
      if (l_rcUse.m_nPlace < 0) {
        ReportMissing(l_nRecord);
        return false;
      }
      m_rcNet.m_vInputArcs.emplace_back(p_nPos, l_rcUse.m_sArcType, l_rcUse.m_sMultiplicity, l_rcUse.m_nPlace);
      m_rcKept.m_vnInputArcRecords.push_back(uint32_t(l_nRecord));
      ++l_rcUse.m_nInputs;
    }
    for (const long l_nRecord : m_vnOutputs) {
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

  // What the arcs of an arc record take, its place position looked up the first time.
  RecordUse& Use(long p_nRecord) {
    // The records are made in order, each just before its first arc.
    while (m_vRecordUses.size() <= size_t(p_nRecord)) {
      const KR_CPN_UnfoldedArcInfo& l_rcArc = m_rcKept.m_vArcRecords[m_vRecordUses.size()];
      m_vRecordUses.push_back({-2, 0, l_rcArc.m_sArcType, l_rcArc.m_sMultiplicity});
    }
    RecordUse& l_rcUse = m_vRecordUses[size_t(p_nRecord)];
    if (l_rcUse.m_nPlace == -2) l_rcUse.m_nPlace = PlacePosition(p_nRecord);
    return l_rcUse;
  }

  // The place position of an arc record; -1 for an instance without one.
  long PlacePosition(long p_nRecord) {
    // Found once per unfolded place: the records of its arcs share its texts.
    const size_t l_nInstance = m_cArcs.InstanceOf(p_nRecord);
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
      m_cPlaceNames = decltype(m_cPlaceNames)();
      m_cPlaceNames.Reserve(m_rcNet.m_msPlaceNames.size());
      for (size_t l_n = 0; l_n < m_rcNet.m_msPlaceNames.size(); ++l_n)
        if (!m_cPlaceNames.Find(KR_CPN_TextHash::View(m_rcNet.m_msPlaceNames[l_n])))
          m_cPlaceNames.Add(KR_CPN_TextHash::View(m_rcNet.m_msPlaceNames[l_n]), long(l_n));
      m_bAllPlaceNames = true;
    }
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rsPlace, l_rsColor);
    if (const long* l_pnFound = m_cPlaceNames.Find(KR_CPN_TextHash::View(l_sName))) return l_rnPos = *l_pnFound;
    return l_rnPos = -1;
  }

  void ReportMissing(long p_nRecord) const {
    const KR_CPN_UnfoldedArcInfo& l_rcArc = m_rcKept.m_vArcRecords[size_t(p_nRecord)];
    KR_CPN_ERROR(wxT("An arc reaches the place instance '") +
                     KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor) +
                     wxT("', which is not in the unfolded net."),
                 wxT("Error"));
  }

  KR_DS_UnfoldedNet& m_rcNet;
  KR_CPN_StraightRecords& m_rcKept;
  const Net& m_rcUnfolded;
  const IsolatedPlaces& m_rlIsolated;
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

}  // namespace

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::FillStraight(KR_DS_UnfoldedNet& p_rcNet) {
  p_rcNet.ClearPlacePositions();
  p_rcNet.ClearTransitionPositions();
  StraightFill l_cFill(p_rcNet, p_rcNet.StartStraight(), *m_pcColoredNet, *m_pcUnfoldedNet, m_lIsolated,
                       m_vmSetMarkings, m_fGoOn, m_bAborted);
  if (!l_cFill.ReadPlaces()) return false;
  l_cFill.OrderPlaces();
  if (!l_cFill.NumberPlaces() || !l_cFill.ReadTransitions()) return false;
  if (m_bCountWhenFilled) LogCounts(l_cFill.LibraryTransitions(), l_cFill.LibraryArcs());
  l_cFill.OrderTransitions();
  if (!l_cFill.NumberTransitions()) return false;
  l_cFill.CountInputArcs();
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
  // Refused as the built-in engine's numbering refuses such names.
  if (!l_cUnfolder.GetNameClash().empty()) KR_CPN_ERROR(Wide(l_cUnfolder.GetNameClash()), wxT("Error"));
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
