// The texts of the library's unfolded net as the toolkit's, and the arc records of one
// unfolded net as the bridge makes them (each made once, found by the library record's
// address): what the straight numbering of the library unfolder bridge reads per arc, in a
// header so that its calls stay inline in the numbering's sources.
#pragma once
#include <wx/string.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kr_core/KR_OpenTable.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"
#include "zelk/andl/Net.h"

namespace kr_unfolder {

using zelkmc::andl::Net;

// The library's tuple colours of an unfolded net: by place of its place list, and by place of
// the isolated list, the colour written as a tuple, or empty for a colour of one component.
struct TupleColours {
  const std::vector<std::string>& m_rvResult;
  const std::vector<std::string>& m_rvIsolated;
};

// The library's UTF-8 text as the toolkit's, into the target or behind what it holds. Names,
// colours and values are nearly always short ASCII texts, which are widened without a
// conversion pass or a temporary.
template <bool Append>
inline void PutWide(wxString& p_rsTarget, const char* p_pchText, size_t p_nLength) {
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

inline void SetWide(wxString& p_rsTarget, const char* p_pchText, size_t p_nLength) {
  PutWide<false>(p_rsTarget, p_pchText, p_nLength);
}

inline void AppendWide(wxString& p_rsTarget, const char* p_pchText, size_t p_nLength) {
  PutWide<true>(p_rsTarget, p_pchText, p_nLength);
}

inline wxString Wide(const char* p_pchText, size_t p_nLength) {
  wxString l_sText;
  SetWide(l_sText, p_pchText, p_nLength);
  return l_sText;
}

inline wxString Wide(const std::string& p_sText) { return Wide(p_sText.data(), p_sText.size()); }

// The whole text as a base-10 integer or as a real; false when it is not one.
inline bool ReadInteger(const std::string& p_sText, int64_t& p_rnValue) {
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

inline bool ReadReal(const std::string& p_sText, double& p_rdValue) {
  if (p_sText.empty()) return false;
  char* l_pchEnd = nullptr;
  errno = 0;
  const double l_dValue = std::strtod(p_sText.c_str(), &l_pchEnd);
  if (errno != 0 || *l_pchEnd != '\0') return false;
  p_rdValue = l_dValue;
  return true;
}

// The name cut behind the coloured part and its separator, into the target.
inline void SetSuffix(wxString& p_rsTarget, const std::string& p_sName, size_t p_nLength) {
  if (p_nLength + 1 <= p_sName.size()) SetWide(p_rsTarget, p_sName.data() + p_nLength + 1, p_sName.size() - p_nLength - 1);
  else p_rsTarget.clear();
}

inline wxString Suffix(const std::string& p_sName, size_t p_nLength) {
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
             const TupleColours& p_rcColours, std::vector<KR_CPN_UnfoldedArcInfo>& p_rvRecords)
      : m_rcColored(p_rcColored), m_rvRecords(p_rvRecords) {
    // The tuple colours of the places arcs reach, by name: arcs name their place instance only.
    size_t l_nAt = 0;
    for (const auto& l_pcPlace : *p_rcUnfolded.places_) {
      const std::string* l_psTuple = l_nAt < p_rcColours.m_rvResult.size() ? &p_rcColours.m_rvResult[l_nAt] : nullptr;
      ++l_nAt;
      if (l_pcPlace && l_psTuple && !l_psTuple->empty()) m_mTuples.emplace(std::string_view(l_pcPlace->name_), l_psTuple);
    }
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
      const auto l_itTuple = m_mTuples.empty() ? m_mTuples.end() : m_mTuples.find(l_sPlace);
      l_cInstance.m_sColor =
          KR_CountedText(l_itTuple != m_mTuples.end() ? Wide(*l_itTuple->second) : Suffix(p_sPlace, l_pcPlace->name_.size()));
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
  std::unordered_map<std::string_view, const std::string*, NameHash> m_mTuples;  // unfolded place name to its tuple
  const zelkmc::andl::Place* m_pcLastPlace = nullptr;  // the coloured place Find found last
  bool m_bLastPlaceAlone = false;                       // its name begins no other
  std::unordered_map<const zelkmc::andl::Place*, Colored> m_mColored;
  std::unordered_map<std::string_view, KR_CountedText, NameHash> m_mValues;
  const std::pair<const std::string_view, KR_CountedText>* m_pcLastValue = nullptr;
};

}  // namespace kr_unfolder
