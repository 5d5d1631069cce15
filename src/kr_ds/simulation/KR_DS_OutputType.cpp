/*
 * Converts between output types and their stored texts through one table, searched in both
 * directions.
 */
#include "kr_ds/simulation/KR_DS_OutputType.h"

namespace {

struct Entry {
  KR_DS_OutputType m_eType;
  const wxChar* m_pchText;
};

// A new type needs an entry here: without one its text is empty and no text yields it.
const Entry g_aEntries[] = {
    {KR_DS_OutputType::Unfolded, wxT("Unfolded")},
    {KR_DS_OutputType::Colored, wxT("Colored")},
    {KR_DS_OutputType::Auxiliary, wxT("Auxiliary variables")},
};

}  // namespace

wxString KR_DS_OutputTypeText(KR_DS_OutputType p_eType) {
  for (const Entry& l_rEntry : g_aEntries)
    if (l_rEntry.m_eType == p_eType) return l_rEntry.m_pchText;
  return wxString();
}

bool KR_DS_OutputTypeFromText(const wxString& p_sText, KR_DS_OutputType* p_peType) {
  for (const Entry& l_rEntry : g_aEntries)
    if (p_sText == l_rEntry.m_pchText) {
      // A null pointer is allowed, for a caller that only tests the text.
      if (p_peType) *p_peType = l_rEntry.m_eType;
      return true;
    }
  return false;
}

KR_DS_OutputType KR_DS_OutputTypeOr(const wxString& p_sText, KR_DS_OutputType p_eOther) {
  KR_DS_OutputType l_eType = p_eOther;
  return KR_DS_OutputTypeFromText(p_sText, &l_eType) ? l_eType : p_eOther;
}
