#include "kr_ds/attributes/KR_DS_ListAttribute.h"

#include <map>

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
  wxString l_sText = (m_nChosen == 0 && m_bMarked) ? wxT("# ") : wxT("");
  l_sText << m_vEntries[0];
  std::map<wxString, int> l_mCounts;
  for (size_t i = 1; i < m_vEntries.size(); ++i) {
    const wxString& l_sEntry = m_vEntries[i];
    bool l_bChosen = m_bMarked && static_cast<long>(i) == m_nChosen;
    // The mark is always written, also on a repeated entry, so that the choice survives.
    if (l_bChosen) {
      l_sText << wxT(";# ") << l_sEntry;
      continue;
    }
    bool l_bPresent = l_sText.BeforeFirst(';') == l_sEntry ||
                      l_sText.AfterLast(';') == wxT(" ") + l_sEntry ||
                      l_sText.Contains(wxT("; ") + l_sEntry + wxT(";"));
    if (!l_bPresent) {
      l_sText << wxT("; ") << l_sEntry;
      continue;
    }
    int& l_nCount = l_mCounts[l_sEntry];
    l_nCount = l_nCount == 0 ? 2 : l_nCount + 1;
  }
  if (m_bMarked) return l_sText;
  for (const auto& l_count : l_mCounts) {
    const wxString& l_sValue = l_count.first;
    wxString l_sCounted = wxString::Format(wxT("(%d) %s"), l_count.second, l_sValue);
    if (l_sText.BeforeFirst(';') == l_sValue) {
      l_sText.Replace(l_sValue, l_sCounted, false);
    } else if (l_sText.AfterLast(';') == wxT(" ") + l_sValue) {
      l_sText = l_sText.BeforeLast(';') + wxT("; ") + l_sCounted;
    } else {
      l_sText.Replace(wxT("; ") + l_sValue + wxT(";"), wxT("; ") + l_sCounted + wxT(";"), false);
    }
  }
  return l_sText;
}

bool KR_DS_ListAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  std::vector<wxString> l_vEntries;
  long l_nChosen = m_nChosen;
  wxString l_sRest = p_sValue;
  bool l_bOk = true;
  while (l_bOk && l_sRest.Contains(wxT(";"))) {
    l_bOk = ReadElement(l_sRest.BeforeFirst(';'), m_bMarked, l_vEntries, l_nChosen);
    l_sRest = l_sRest.AfterFirst(';');
  }
  if (l_bOk && !l_sRest.IsEmpty()) l_bOk = ReadElement(l_sRest, m_bMarked, l_vEntries, l_nChosen);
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
  std::vector<wxString>& l_vTemp = l_cTemp.m_vEntries;
  for (const wxString& l_sEntry : m_vEntries) {
    for (auto l_it = l_vTemp.begin(); l_it != l_vTemp.end(); ++l_it) {
      if (*l_it == l_sEntry) {
        l_vTemp.erase(l_it);
        break;
      }
    }
    if (l_vTemp.empty()) return true;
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
