/*
 * Add counts every line but stores only the first few, so memory stays bounded; Summary builds its
 * sentence from both, and Tell logs it. Neither resets anything, so Clear must come before the
 * object counts for another reason.
 */
#include "leftout/KR_ImportSkipped.h"

#include "kr_core/kr_utilities.h"

void KR_ImportSkipped::Add(unsigned long long p_nLine, const wxString& p_sName) {
  ++m_nCount;
  // A name as long as a line of a hostile file is cut, so that the summary stays a line.
  if (m_vFirst.size() < NAMED_LINES)
    m_vFirst.emplace_back(p_nLine, p_sName.length() > NAMED_LENGTH ? p_sName.Left(NAMED_LENGTH) + wxT("...") : p_sName);
}

void KR_ImportSkipped::Clear() {
  m_nCount = 0;
  m_vFirst.clear();
}

wxString KR_ImportSkipped::Summary(const wxString& p_sWhat, const wxString& p_sWhy) const {
  wxString l_sLines;
  for (const auto& l_rLine : m_vFirst)
    l_sLines += (l_sLines.empty() ? wxString() : wxString(wxT(", "))) + wxString::Format(wxT("%llu"), l_rLine.first) +
                (l_rLine.second.empty() ? wxString() : wxT(" (\"") + l_rLine.second + wxT("\")"));
  // With seven lines added, five are named and ", ..." stands for the other two.
  if (m_nCount > m_vFirst.size()) l_sLines += wxT(", ...");
  return wxString::Format(wxT("%s, as %s: %llu (line%s %s)."), p_sWhat, p_sWhy, m_nCount, m_nCount == 1 ? wxT("") : wxT("s"),
                          l_sLines);
}

void KR_ImportSkipped::Tell(const wxString& p_sWhat, const wxString& p_sWhy) const {
  if (m_nCount > 0) KR_LOGWARNING_(Summary(p_sWhat, p_sWhy));
}
