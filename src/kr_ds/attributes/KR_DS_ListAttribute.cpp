#include "kr_ds/attributes/KR_DS_ListAttribute.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include <wx/hashmap.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/kr_attribute_numbers.h"

namespace {
const int KR_LIST_PLAIN = 0;
const int KR_LIST_NUMBERS = 6;

// Reads one element of a value string into the entries. The text has no ";" left.
// False when a count would make the list longer than it may grow.
bool ReadElement(wxString p_sElement, bool p_bMarked, std::vector<wxString>& p_vEntries,
                 long& p_nChosen) {
  if (p_sElement.StartsWith(wxT("#"))) {
    p_nChosen = static_cast<long>(p_vEntries.size());
    p_sElement.Remove(0, 1);
  }
  p_sElement.Trim(false);
  if (!p_bMarked && p_sElement.StartsWith(wxT("(")) && p_sElement.find(')', 1) != wxString::npos) {
    wxString l_sCount = p_sElement.Mid(1).BeforeFirst(')');
    long l_nCount = 0;
    if (l_sCount.ToLong(&l_nCount, 10) && l_nCount >= 0) {
      if (l_nCount > KR_DS_ListAttribute::MAX_ENTRIES - static_cast<long>(p_vEntries.size()))
        return false;
      wxString l_sValue = p_sElement.Mid(1).AfterFirst(')');
      l_sValue.Trim(true).Trim(false);
      p_vEntries.insert(p_vEntries.end(), static_cast<size_t>(l_nCount), l_sValue);
      return true;
    }
  }
  if (static_cast<long>(p_vEntries.size()) >= KR_DS_ListAttribute::MAX_ENTRIES) return false;
  p_vEntries.push_back(p_sElement);
  return true;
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
  // The text is built as its segments between the ";": the first one, the middle ones and the
  // last one. An entry counts as present when the first segment is the entry, or the last or a
  // middle one is a blank and the entry; the index of the middle segments keeps that test (and
  // the rewriting of counted entries) from searching the whole text again for every entry.
  std::vector<wxString> l_vSegments;
  // The indices of each middle segment, in increasing order.
  std::unordered_map<wxString, std::vector<size_t>, wxStringHash, wxStringEqual> l_mMiddle;
  l_vSegments.reserve(m_vEntries.size());
  l_mMiddle.reserve(m_vEntries.size());
  auto l_append = [&](const wxString& p_sSegment) {
    if (l_vSegments.size() >= 2) l_mMiddle[l_vSegments.back()].push_back(l_vSegments.size() - 1);
    l_vSegments.push_back(p_sSegment);
  };
  auto l_isLast = [&](const wxString& p_sSegment) { return l_vSegments.back() == p_sSegment; };
  auto l_isMiddle = [&](const wxString& p_sSegment) {
    auto l_it = l_mMiddle.find(p_sSegment);
    return l_it != l_mMiddle.end() && !l_it->second.empty();
  };
  l_append(((m_nChosen == 0 && m_bMarked) ? wxT("# ") : wxT("")) + m_vEntries[0]);
  std::unordered_map<wxString, int, wxStringHash, wxStringEqual> l_mCounts;
  for (size_t i = 1; i < m_vEntries.size(); ++i) {
    const wxString& l_sEntry = m_vEntries[i];
    // The mark is always written, also on a repeated entry, so that the choice survives.
    if (m_bMarked && static_cast<long>(i) == m_nChosen) {
      l_append(wxT("# ") + l_sEntry);
      continue;
    }
    wxString l_sBlanked = wxT(" ") + l_sEntry;
    if (l_vSegments[0] != l_sEntry && !l_isLast(l_sBlanked) && !l_isMiddle(l_sBlanked)) {
      l_append(l_sBlanked);
      continue;
    }
    int& l_nCount = l_mCounts[l_sEntry];
    l_nCount = l_nCount == 0 ? 2 : l_nCount + 1;
  }
  if (!m_bMarked) {
    // Counted entries are rewritten in the order of their texts: a rewritten segment "(k) v"
    // can be what a later entry's text looks for, so the order decides the result. Only an
    // entry that itself begins with "(" can look for one; without such entries any order gives
    // the same text, and the sort is spared.
    std::vector<const std::pair<const wxString, int>*> l_vCounts;
    l_vCounts.reserve(l_mCounts.size());
    bool l_bOrderMatters = false;
    for (const auto& l_count : l_mCounts) {
      l_vCounts.push_back(&l_count);
      l_bOrderMatters = l_bOrderMatters || l_count.first.StartsWith(wxT("("));
    }
    if (l_bOrderMatters)
      std::sort(l_vCounts.begin(), l_vCounts.end(),
                [](const auto* p_pLeft, const auto* p_pRight) { return p_pLeft->first < p_pRight->first; });
    for (const auto* l_pcCount : l_vCounts) {
      const wxString& l_sValue = l_pcCount->first;
      // Built by hand: a formatted print costs thousands of instructions per entry.
      wxString l_sCounted(wxT("("));
      l_sCounted += std::to_wstring(l_pcCount->second);
      l_sCounted += wxT(") ");
      l_sCounted += l_sValue;
      wxString l_sBlanked = wxT(" ") + l_sValue;
      if (l_vSegments[0] == l_sValue) {
        l_vSegments[0] = l_sCounted;
      } else if (l_vSegments.size() > 1 && l_isLast(l_sBlanked)) {
        l_vSegments.back() = wxT(" ") + l_sCounted;
      } else if (l_isMiddle(l_sBlanked)) {
        std::vector<size_t>& l_vAt = l_mMiddle[l_sBlanked];
        size_t l_nAt = l_vAt.front();
        l_vAt.erase(l_vAt.begin());
        l_vSegments[l_nAt] = wxT(" ") + l_sCounted;
        std::vector<size_t>& l_vNew = l_mMiddle[l_vSegments[l_nAt]];
        l_vNew.insert(std::lower_bound(l_vNew.begin(), l_vNew.end(), l_nAt), l_nAt);
      }
    }
  }
  size_t l_nLength = l_vSegments.size();
  for (const wxString& l_sSegment : l_vSegments) l_nLength += l_sSegment.length();
  wxString l_sText;
  l_sText.reserve(l_nLength);
  l_sText << l_vSegments[0];
  for (size_t i = 1; i < l_vSegments.size(); ++i) l_sText << wxT(";") << l_vSegments[i];
  return l_sText;
}

bool KR_DS_ListAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  std::vector<wxString> l_vEntries;
  long l_nChosen = m_nChosen;
  bool l_bOk = true;
  size_t l_nStart = 0;
  for (size_t l_nEnd = p_sValue.find(';'); l_bOk && l_nEnd != wxString::npos;
       l_nEnd = p_sValue.find(';', l_nStart)) {
    l_bOk = ReadElement(p_sValue.Mid(l_nStart, l_nEnd - l_nStart), m_bMarked, l_vEntries, l_nChosen);
    l_nStart = l_nEnd + 1;
  }
  if (l_bOk && l_nStart < p_sValue.length())
    l_bOk = ReadElement(p_sValue.Mid(l_nStart), m_bMarked, l_vEntries, l_nChosen);
  if (!l_bOk) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("list %s: more than %ld entries not allowed"),
                                        GetName(), MAX_ENTRIES)));
    return false;
  }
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
  KR_DS_ListAttribute l_cTemp(wxT("TEMP"), p_sValue, false);
  // The text's entries as counts; each entry of this list takes one of its kind away.
  std::unordered_map<wxString, long, wxStringHash, wxStringEqual> l_mWanted;
  for (const wxString& l_sEntry : l_cTemp.m_vEntries) ++l_mWanted[l_sEntry];
  size_t l_nLeft = l_cTemp.m_vEntries.size();
  for (const wxString& l_sEntry : m_vEntries) {
    auto l_it = l_mWanted.find(l_sEntry);
    if (l_it != l_mWanted.end() && l_it->second > 0) {
      --l_it->second;
      --l_nLeft;
    }
    if (l_nLeft == 0) return true;
  }
  return false;
}

KR_DS_DoubleListAttribute::KR_DS_DoubleListAttribute(const wxString& p_sName,
                                                     const wxString& p_sValue)
    : KR_DS_ListAttribute(p_sName, p_sValue, true, KR_LIST_NUMBERS) {}

KR_DS_Attribute* KR_DS_DoubleListAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_DoubleListAttribute(GetName(), GetValueString()), p_bWithGraphics);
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
