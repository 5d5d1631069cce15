#include "kr_ds/attributes/KR_DS_ListAttribute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <wx/hashmap.h>
#include <wx/wxcrt.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/kr_attribute_numbers.h"

namespace {
const int KR_LIST_PLAIN = 0;
const int KR_LIST_NUMBERS = 6;

std::wstring_view ViewOf(const wxString& p_sText) { return {p_sText.wx_str(), p_sText.length()}; }

// The toolkit's trimming removes only 7-bit blanks; reading must trim exactly as it did when it
// trimmed copies.
bool IsBlank(wchar_t p_chLetter) { return p_chLetter < 127 && wxIsspace(p_chLetter); }

std::wstring_view TrimmedLeft(std::wstring_view p_sText) {
  while (!p_sText.empty() && IsBlank(p_sText.front())) p_sText.remove_prefix(1);
  return p_sText;
}

std::wstring_view Trimmed(std::wstring_view p_sText) {
  while (!p_sText.empty() && IsBlank(p_sText.back())) p_sText.remove_suffix(1);
  return TrimmedLeft(p_sText);
}

// One element of a value string (the text between two ";") as the list reads it: the entry
// text, how many entries it stands for, and whether it carries the mark "#".
struct Element {
  std::wstring_view m_sValue;
  long m_nCount = 1;
  bool m_bChosen = false;
};

Element ReadElement(std::wstring_view p_sElement, bool p_bMarked) {
  Element l_element;
  if (!p_sElement.empty() && p_sElement.front() == '#') {
    l_element.m_bChosen = true;
    p_sElement.remove_prefix(1);
  }
  p_sElement = TrimmedLeft(p_sElement);
  l_element.m_sValue = p_sElement;
  if (!p_bMarked && !p_sElement.empty() && p_sElement.front() == '(') {
    const size_t l_nClose = p_sElement.find(')', 1);
    if (l_nClose != std::wstring_view::npos) {
      // The toolkit's number reading decides what counts (blanks before the digits, a sign).
      wxString l_sCount(p_sElement.data() + 1, l_nClose - 1);
      long l_nCount = 0;
      if (l_sCount.ToLong(&l_nCount, 10) && l_nCount >= 0) {
        l_element.m_nCount = l_nCount;
        l_element.m_sValue = Trimmed(p_sElement.substr(l_nClose + 1));
      }
    }
  }
  return l_element;
}

// Hands each element of the value string to p_fnElement, in order. False, with no further
// elements, when the entries would number more than a list may hold.
template <class OnElement>
bool ReadElements(const wxString& p_sValue, bool p_bMarked, OnElement p_fnElement) {
  const std::wstring_view l_sValue = ViewOf(p_sValue);
  long l_nEntries = 0;
  size_t l_nStart = 0;
  auto l_read = [&](std::wstring_view p_sElement) {
    const Element l_element = ReadElement(p_sElement, p_bMarked);
    if (l_element.m_nCount > KR_DS_ListAttribute::MAX_ENTRIES - l_nEntries) return false;
    l_nEntries += l_element.m_nCount;
    p_fnElement(l_element);
    return true;
  };
  for (size_t l_nEnd = l_sValue.find(';'); l_nEnd != std::wstring_view::npos;
       l_nEnd = l_sValue.find(';', l_nStart)) {
    if (!l_read(l_sValue.substr(l_nStart, l_nEnd - l_nStart))) return false;
    l_nStart = l_nEnd + 1;
  }
  return l_nStart >= l_sValue.length() || l_read(l_sValue.substr(l_nStart));
}

void LogTooManyEntries(const wxString& p_sList) {
  KR_LOGERROR_(KR_AT(wxString::Format(wxT("list %s: more than %ld entries not allowed"), p_sList,
                                      KR_DS_ListAttribute::MAX_ENTRIES)));
}

// Texts found again by their hash, without copies: an open-addressing table of the caller's
// numbers, whose texts p_fnTextOf tells. Numbers are 32 bits wide: a list of 2^32 entries would
// hold well over a hundred gigabytes.
template <class TextOf>
class TextIndex {
 public:
  static constexpr uint32_t NONE = UINT32_MAX;

  TextIndex(size_t p_nExpected, TextOf p_fnTextOf) : m_fnTextOf(std::move(p_fnTextOf)) {
    size_t l_nSlots = 16;
    while (l_nSlots < 2 * p_nExpected) l_nSlots *= 2;
    m_vSlots.assign(l_nSlots, Slot{0, NONE});
  }

  static uint32_t HashOf(std::wstring_view p_sText) {
    return static_cast<uint32_t>(std::hash<std::wstring_view>()(p_sText));
  }

  // Starts loading the slot where a text of that hash is looked for first.
  void Prefetch(uint32_t p_nHash) const {
    __builtin_prefetch(&m_vSlots[p_nHash & (m_vSlots.size() - 1)]);
  }

  // The number filed under a text equal to p_sText (of hash p_nHash), or NONE.
  uint32_t Find(std::wstring_view p_sText, uint32_t p_nHash) const {
    return m_vSlots[SlotOf(p_sText, p_nHash)].m_nId;
  }

  // Files p_nId under p_sText, unless an equal text is filed already: then its number.
  uint32_t FindOrAdd(std::wstring_view p_sText, uint32_t p_nHash, uint32_t p_nId) {
    if (2 * (m_nFiled + 1) > m_vSlots.size()) Grow();
    Slot& l_slot = m_vSlots[SlotOf(p_sText, p_nHash)];
    if (l_slot.m_nId != NONE) return l_slot.m_nId;
    l_slot = Slot{p_nHash, p_nId};
    ++m_nFiled;
    return p_nId;
  }

 private:
  struct Slot {
    uint32_t m_nHash;
    uint32_t m_nId;
  };

  // The slot holding an equal text, or the empty one where it belongs.
  size_t SlotOf(std::wstring_view p_sText, uint32_t p_nHash) const {
    const size_t l_nMask = m_vSlots.size() - 1;
    for (size_t l_nAt = p_nHash & l_nMask;; l_nAt = (l_nAt + 1) & l_nMask) {
      const Slot& l_slot = m_vSlots[l_nAt];
      if (l_slot.m_nId == NONE ||
          (l_slot.m_nHash == p_nHash && m_fnTextOf(l_slot.m_nId) == p_sText))
        return l_nAt;
    }
  }

  void Grow() {
    std::vector<Slot> l_vOld(2 * m_vSlots.size(), Slot{0, NONE});
    l_vOld.swap(m_vSlots);
    const size_t l_nMask = m_vSlots.size() - 1;
    for (const Slot& l_slot : l_vOld) {
      if (l_slot.m_nId == NONE) continue;
      size_t l_nAt = l_slot.m_nHash & l_nMask;
      while (m_vSlots[l_nAt].m_nId != NONE) l_nAt = (l_nAt + 1) & l_nMask;
      m_vSlots[l_nAt] = l_slot;
    }
  }

  TextOf m_fnTextOf;
  std::vector<Slot> m_vSlots;
  size_t m_nFiled = 0;
};

// Hands the texts 0 .. p_nCount-1 in order, each with its hash, to p_fnVisit until it returns
// false, while the slots of texts some places ahead are being loaded already: one slot per text
// in a table larger than the caches would otherwise cost a wait for memory each time.
template <class Index, class TextAt, class Visit>
void WalkAhead(const Index& p_index, size_t p_nCount, TextAt p_fnTextAt, Visit p_fnVisit) {
  constexpr size_t AHEAD = 16;
  uint32_t l_aHashes[AHEAD];
  for (size_t i = 0; i < std::min(p_nCount, AHEAD); ++i) {
    l_aHashes[i] = Index::HashOf(p_fnTextAt(i));
    p_index.Prefetch(l_aHashes[i]);
  }
  for (size_t i = 0; i < p_nCount; ++i) {
    const uint32_t l_nHash = l_aHashes[i % AHEAD];
    if (i + AHEAD < p_nCount) {
      l_aHashes[i % AHEAD] = Index::HashOf(p_fnTextAt(i + AHEAD));
      p_index.Prefetch(l_aHashes[i % AHEAD]);
    }
    if (!p_fnVisit(i, l_nHash)) return;
  }
}

template <class TextOf>
TextIndex<TextOf> MakeTextIndex(size_t p_nExpected, TextOf p_fnTextOf) {
  return TextIndex<TextOf>(p_nExpected, std::move(p_fnTextOf));
}

// Appends "(k) ", built by hand: a formatted print costs thousands of instructions per entry.
void AppendCount(wxString& p_sText, long p_nCount) {
  p_sText += wxT("(");
  p_sText += std::to_wstring(p_nCount);
  p_sText += wxT(") ");
}

// Rewrites counted entries into the segments of a text in the order of their texts: a rewritten
// segment "(k) v" can be what a later entry's text looks for, so the order decides the result.
// That happens only when a counted entry itself begins with "(".
void RewriteCountedInOrder(std::vector<wxString>& p_vSegments,
                           std::vector<std::pair<wxString, long>> p_vCounts) {
  // The indices of each middle segment (neither the first nor the last), in increasing order.
  std::unordered_map<wxString, std::vector<size_t>, wxStringHash, wxStringEqual> l_mMiddle;
  for (size_t i = 1; i + 1 < p_vSegments.size(); ++i) l_mMiddle[p_vSegments[i]].push_back(i);
  auto l_isMiddle = [&](const wxString& p_sSegment) {
    auto l_it = l_mMiddle.find(p_sSegment);
    return l_it != l_mMiddle.end() && !l_it->second.empty();
  };
  std::sort(p_vCounts.begin(), p_vCounts.end(),
            [](const auto& p_left, const auto& p_right) { return p_left.first < p_right.first; });
  for (const auto& l_count : p_vCounts) {
    const wxString& l_sValue = l_count.first;
    wxString l_sCounted;
    AppendCount(l_sCounted, l_count.second);
    l_sCounted += l_sValue;
    const wxString l_sBlanked = wxT(" ") + l_sValue;
    if (p_vSegments[0] == l_sValue) {
      p_vSegments[0] = l_sCounted;
    } else if (p_vSegments.size() > 1 && p_vSegments.back() == l_sBlanked) {
      p_vSegments.back() = wxT(" ") + l_sCounted;
    } else if (l_isMiddle(l_sBlanked)) {
      std::vector<size_t>& l_vAt = l_mMiddle[l_sBlanked];
      const size_t l_nAt = l_vAt.front();
      l_vAt.erase(l_vAt.begin());
      p_vSegments[l_nAt] = wxT(" ") + l_sCounted;
      std::vector<size_t>& l_vNew = l_mMiddle[p_vSegments[l_nAt]];
      l_vNew.insert(std::lower_bound(l_vNew.begin(), l_vNew.end(), l_nAt), l_nAt);
    }
  }
}
}  // namespace

KR_DS_ListAttribute::KR_DS_ListAttribute(const wxString& p_sName, const wxString& p_sValue,
                                         bool p_bMarked)
    : KR_DS_ListAttribute(p_sName, p_sValue, p_bMarked, KR_LIST_PLAIN) {}

KR_DS_ListAttribute::KR_DS_ListAttribute(const wxString& p_sName, const wxString& p_sValue,
                                         bool p_bMarked, int p_nListKind)
    : KR_DS_Attribute(p_sName, KR_ATTRIBUTE_LIST), m_nListKind(p_nListKind), m_bMarked(p_bMarked) {
  KR_DS_ListAttribute::SetValueString(p_sValue, true);
}

KR_DS_Attribute* KR_DS_ListAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_ListAttribute(GetName(), GetValueString(), m_bMarked),
                   p_bWithGraphics);
}

wxString KR_DS_ListAttribute::GetValueString() {
  if (m_vEntries.empty()) return wxEmptyString;
  // The text is the list's segments between the ";". The first one shows entry 0; each later
  // one an entry not present yet, after a blank, or after the mark "# " for the chosen entry of
  // a marked list (written always, also on a repeated entry, so that the choice survives). An
  // entry counts as present when the first segment is the entry, or a later segment is a blank
  // and the entry; it then adds to that segment's count. The later unmarked segments are found
  // by their entries, indexed as views into the list: no text is copied per entry.
  const bool l_bMarkFirst = m_bMarked && m_nChosen == 0;
  const std::wstring_view l_sFirst = ViewOf(m_vEntries[0]);
  auto l_isFirst = [&](std::wstring_view p_sEntry) {
    if (!l_bMarkFirst) return p_sEntry == l_sFirst;
    return p_sEntry.size() == l_sFirst.size() + 2 && p_sEntry.substr(0, 2) == L"# " &&
           p_sEntry.substr(2) == l_sFirst;
  };
  // While the first segment is the only one it is also the last, and a blank and an entry:
  // that entry counts as present then, and its count goes to the segment that shows it later,
  // if one does.
  const bool l_bFirstBlanked = !l_bMarkFirst && !l_sFirst.empty() && l_sFirst.front() == ' ';
  uint32_t l_nEarly = 0;
  // The entry each segment shows, and how often the entry occurs.
  std::vector<uint32_t> l_vShown{0};
  std::vector<uint32_t> l_vCount{1};
  size_t l_nMarked = l_bMarkFirst ? 0 : SIZE_MAX;
  size_t l_nLength = l_sFirst.size() + 2;
  auto l_index = MakeTextIndex(m_vEntries.size(), [this, &l_vShown](uint32_t p_nSegment) {
    return ViewOf(m_vEntries[l_vShown[p_nSegment]]);
  });
  auto l_entryAt = [this](size_t p_nAt) { return ViewOf(m_vEntries[p_nAt]); };
  WalkAhead(l_index, m_vEntries.size(), l_entryAt, [&](size_t i, uint32_t p_nHash) {
    if (i == 0) return true;
    const std::wstring_view l_sEntry = l_entryAt(i);
    if (m_bMarked && static_cast<long>(i) == m_nChosen) {
      l_nMarked = l_vShown.size();
    } else if (l_isFirst(l_sEntry)) {
      ++l_vCount[0];
      return true;
    } else if (l_bFirstBlanked && l_vShown.size() == 1 && l_sEntry == l_sFirst.substr(1)) {
      ++l_nEarly;
      return true;
    } else {
      const uint32_t l_nNew = static_cast<uint32_t>(l_vShown.size());
      const uint32_t l_nSegment = l_index.FindOrAdd(l_sEntry, p_nHash, l_nNew);
      if (l_nSegment != l_nNew) {
        ++l_vCount[l_nSegment];
        return true;
      }
    }
    l_vShown.push_back(static_cast<uint32_t>(i));
    l_vCount.push_back(1);
    if (l_nEarly > 0 && l_sEntry == l_sFirst.substr(1)) {
      l_vCount.back() += l_nEarly;
      l_nEarly = 0;
    }
    l_nLength += l_sEntry.size() + 3;
    return true;
  });
  // Counted entries are rewritten in their own segments, unless one of them begins with "(":
  // then a rewritten segment can be what another one looks for, and the general way decides.
  const bool l_bCounts = !m_bMarked;
  // An entry counted early but never shown still has its count looked for.
  bool l_bOrderMatters = l_bCounts && l_nEarly > 0 && l_sFirst.substr(1, 1) == L"(";
  for (size_t k = 0; l_bCounts && k < l_vShown.size(); ++k) {
    if (l_vCount[k] < 2) continue;
    l_bOrderMatters = l_bOrderMatters || m_vEntries[l_vShown[k]].StartsWith(wxT("("));
    l_nLength += 14;
  }
  if (l_bOrderMatters) {
    std::vector<wxString> l_vSegments;
    std::vector<std::pair<wxString, long>> l_vCounted;
    l_vSegments.reserve(l_vShown.size());
    for (size_t k = 0; k < l_vShown.size(); ++k) {
      const wxString& l_sEntry = m_vEntries[l_vShown[k]];
      l_vSegments.push_back((k == 0 ? wxT("") : wxT(" ")) + l_sEntry);
      if (l_vCount[k] > 1) l_vCounted.emplace_back(l_sEntry, l_vCount[k]);
    }
    if (l_nEarly > 0) l_vCounted.emplace_back(m_vEntries[0].Mid(1), 1 + l_nEarly);
    RewriteCountedInOrder(l_vSegments, std::move(l_vCounted));
    wxString l_sText = l_vSegments[0];
    for (size_t k = 1; k < l_vSegments.size(); ++k) l_sText << wxT(";") << l_vSegments[k];
    return l_sText;
  }
  wxString l_sText;
  l_sText.reserve(l_nLength);
  for (size_t k = 0; k < l_vShown.size(); ++k) {
    if (k > 0) l_sText += wxT(";");
    if (k == l_nMarked)
      l_sText += wxT("# ");
    else if (k > 0)
      l_sText += wxT(" ");
    if (l_bCounts && l_vCount[k] > 1) AppendCount(l_sText, l_vCount[k]);
    const wxString& l_sEntry = m_vEntries[l_vShown[k]];
    l_sText.append(l_sEntry.wx_str(), l_sEntry.length());
  }
  return l_sText;
}

bool KR_DS_ListAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  // Counted first, so that the entries are made once each, in order, and lie in memory in the
  // order in which the list is walked: a growing vector would copy every string it moves.
  size_t l_nEntries = 0;
  if (!ReadElements(p_sValue, m_bMarked,
                    [&](const Element& p_element) { l_nEntries += p_element.m_nCount; })) {
    LogTooManyEntries(GetName());
    return false;
  }
  std::vector<wxString> l_vEntries;
  l_vEntries.reserve(l_nEntries);
  long l_nChosen = m_nChosen;
  ReadElements(p_sValue, m_bMarked, [&](const Element& p_element) {
    if (p_element.m_bChosen) l_nChosen = static_cast<long>(l_vEntries.size());
    for (long i = 0; i < p_element.m_nCount; ++i)
      l_vEntries.emplace_back(p_element.m_sValue.data(), p_element.m_sValue.size());
  });
  m_vEntries.swap(l_vEntries);
  m_nChosen = l_nChosen;
  return true;
}

bool KR_DS_ListAttribute::Equals(KR_DS_Attribute* p_pcOther, bool p_bValue, bool p_bName,
                                 bool p_bType) {
  if (!p_pcOther) return false;
  if (p_pcOther == this) return true;
  if (p_bName && GetName() != p_pcOther->GetName()) return false;
  auto* l_pcList = dynamic_cast<KR_DS_ListAttribute*>(p_pcOther);
  if (p_bType) {
    if (GetAttributeType() != p_pcOther->GetAttributeType()) return false;
    if (l_pcList && l_pcList->m_nListKind != m_nListKind) return false;
  }
  if (!p_bValue) return true;
  if (!l_pcList) return false;
  return Contains(l_pcList->GetValueString()) && l_pcList->Contains(GetValueString());
}

bool KR_DS_ListAttribute::AddValue(const wxString& p_sValue) {
  m_vEntries.push_back(p_sValue);
  return true;
}

bool KR_DS_ListAttribute::RemoveValue(long p_nIndex) {
  if (p_nIndex < 0 || p_nIndex >= GetCount()) return false;
  m_vEntries.erase(m_vEntries.begin() + p_nIndex);
  if (p_nIndex < m_nChosen) --m_nChosen;
  if (m_nChosen >= GetCount()) m_nChosen = GetCount() > 0 ? GetCount() - 1 : 0;
  return true;
}

long KR_DS_ListAttribute::ChosenOrFirst() const {
  return (m_nChosen >= 0 && m_nChosen < GetCount()) ? m_nChosen : 0;
}

bool KR_DS_ListAttribute::SetValue(const wxString& p_sValue) {
  if (m_vEntries.empty()) return false;
  m_vEntries[static_cast<size_t>(ChosenOrFirst())] = p_sValue;
  return true;
}

bool KR_DS_ListAttribute::SetValue(const wxString& p_sValue, long p_nIndex) {
  if (p_nIndex < 0 || p_nIndex >= GetCount()) return false;
  m_vEntries[static_cast<size_t>(p_nIndex)] = p_sValue;
  return true;
}

wxString KR_DS_ListAttribute::GetValue() {
  if (m_vEntries.empty()) return wxEmptyString;
  return m_vEntries[static_cast<size_t>(ChosenOrFirst())];
}

wxString KR_DS_ListAttribute::GetValue(long p_nIndex) {
  if (p_nIndex < 0 || p_nIndex >= GetCount()) return wxEmptyString;
  return m_vEntries[static_cast<size_t>(p_nIndex)];
}

bool KR_DS_ListAttribute::SetChoosenValueIndex(long p_nIndex) {
  if (p_nIndex < 0 || p_nIndex >= GetCount()) return false;
  m_nChosen = p_nIndex;
  return true;
}

long KR_DS_ListAttribute::GetChoosenValueIndex() {
  if (m_vEntries.empty()) return -1;
  return ChosenOrFirst();
}

int KR_DS_ListAttribute::IndexOf(const wxString& p_sValue) {
  for (size_t i = 0; i < m_vEntries.size(); ++i)
    if (m_vEntries[i] == p_sValue) return static_cast<int>(i);
  return -1;
}

bool KR_DS_ListAttribute::Contains(const wxString& p_sValue) {
  if (p_sValue.IsEmpty()) return true;
  // The text's elements, read as a list would read them, as views into the text. A text a list
  // refuses wants nothing.
  std::vector<Element> l_vElements;
  const std::wstring_view l_sValue = ViewOf(p_sValue);
  l_vElements.reserve(1 + static_cast<size_t>(std::count(l_sValue.begin(), l_sValue.end(), ';')));
  if (!ReadElements(p_sValue, false, [&](const Element& p_element) { l_vElements.push_back(p_element); })) {
    LogTooManyEntries(wxT("TEMP"));
    l_vElements.clear();
  }
  // How many entries of each text are wanted, kept in the text's first element; each entry of
  // this list takes one of its kind away.
  auto l_valueAt = [&l_vElements](size_t p_nAt) { return l_vElements[p_nAt].m_sValue; };
  auto l_index = MakeTextIndex(l_vElements.size(), l_valueAt);
  long l_nLeft = 0;
  WalkAhead(l_index, l_vElements.size(), l_valueAt, [&](size_t i, uint32_t p_nHash) {
    const uint32_t l_nFirst = l_index.FindOrAdd(l_valueAt(i), p_nHash, static_cast<uint32_t>(i));
    if (l_nFirst != i) l_vElements[l_nFirst].m_nCount += l_vElements[i].m_nCount;
    l_nLeft += l_vElements[i].m_nCount;
    return true;
  });
  if (l_nLeft == 0) return !m_vEntries.empty();
  auto l_entryAt = [this](size_t p_nAt) { return ViewOf(m_vEntries[p_nAt]); };
  WalkAhead(l_index, m_vEntries.size(), l_entryAt, [&](size_t i, uint32_t p_nHash) {
    const uint32_t l_nFirst = l_index.Find(l_entryAt(i), p_nHash);
    if (l_nFirst != decltype(l_index)::NONE && l_vElements[l_nFirst].m_nCount > 0) {
      --l_vElements[l_nFirst].m_nCount;
      --l_nLeft;
    }
    return l_nLeft > 0;
  });
  return l_nLeft == 0;
}

KR_DS_DoubleListAttribute::KR_DS_DoubleListAttribute(const wxString& p_sName,
                                                     const wxString& p_sValue)
    : KR_DS_ListAttribute(p_sName, p_sValue, true, KR_LIST_NUMBERS) {}

KR_DS_Attribute* KR_DS_DoubleListAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_DoubleListAttribute(GetName(), GetValueString()), p_bWithGraphics);
}

bool KR_DS_DoubleListAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  if (!p_bCheck) return KR_DS_ListAttribute::SetValueString(p_sValue, false);
  // The entries are read as the list reads them, then judged, before anything changes.
  KR_DS_ListAttribute l_cRead(GetName(), wxEmptyString, true);
  if (!l_cRead.SetValueString(p_sValue, true)) {
    SetLastError(wxString::Format(wxT("more than %ld entries are not allowed here"), MAX_ENTRIES));
    return false;
  }
  for (long l_n = 0; l_n < l_cRead.GetCount(); ++l_n) {
    const wxString l_sReason = RefusalOf(l_cRead.GetValue(l_n));
    if (l_sReason.IsEmpty()) continue;
    const wxString l_sEntry = l_cRead.GetValue(l_n);
    KR_LOGERROR_(KR_AT(GetName() + wxT(" \"") + l_sEntry + wxT("\": ") + l_sReason));
    // The dialog names the whole text; an entry among several is named as well.
    SetLastError(l_cRead.GetCount() == 1
                     ? l_sReason
                     : wxString::Format(wxT("entry %ld, \""), l_n + 1) + l_sEntry + wxT("\": ") + l_sReason);
    return false;
  }
  return KR_DS_ListAttribute::SetValueString(p_sValue, true);
}

wxString KR_DS_DoubleListAttribute::RefusalOf(const wxString& p_sEntry) {
  double l_nValue = 0;
  // The analyses read an entry up to the end of its leading number: anything after it, or a
  // text without one, would be taken for another value without a word.
  if (!KR_WholeDouble(p_sEntry, &l_nValue)) return wxT("it is not a number");
  if (!std::isfinite(l_nValue)) return KR_InfiniteRefusal();
  if (l_nValue < 0) return KR_NegativeRefusal();
  return wxString();
}

bool KR_DS_DoubleListAttribute::SettleEntries(std::vector<std::pair<wxString, wxString>>* p_pvRefused) {
  bool l_bAll = true;
  for (long l_n = 0; l_n < GetCount(); ++l_n) {
    const wxString l_sEntry = GetValue(l_n);
    const wxString l_sReason = RefusalOf(l_sEntry);
    if (l_sReason.IsEmpty()) continue;
    l_bAll = false;
    if (p_pvRefused) p_pvRefused->emplace_back(l_sEntry, l_sReason);
    SetValue(wxT("0"), l_n);
  }
  return l_bAll;
}

bool KR_DS_DoubleListAttribute::AddValueDouble(long double p_nValue) {
  return AddValue(KR_FormatDouble16G(static_cast<double>(p_nValue)));
}

bool KR_DS_DoubleListAttribute::SetValueDouble(long double p_nValue) {
  return SetValueDouble(p_nValue, ChosenOrFirst());
}

bool KR_DS_DoubleListAttribute::SetValueDouble(long double p_nValue, long p_nIndex) {
  return SetValue(KR_FormatDouble16G(static_cast<double>(p_nValue)), p_nIndex);
}

long double KR_DS_DoubleListAttribute::GetValueDouble() {
  if (GetCount() == 0) return 0;
  return GetValueDouble(ChosenOrFirst());
}

long double KR_DS_DoubleListAttribute::GetValueDouble(long p_nIndex) {
  if (p_nIndex < 0 || p_nIndex >= GetCount()) return 0;
  return KR_LeadingDouble(GetValue(p_nIndex));
}
