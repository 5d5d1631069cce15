/*
 * Turns the scanner's tokens into names and records the column of each literal and overbar on the
 * way. ReadUntilBeginExpression comes first because it empties the tables; ReadNodeData is then
 * called until it returns false. Only after that can CheckVariableOfIsNegated pair the bars with
 * the literals, whose flags IsNegated then uses up in reading order.
 */
#include "kr_ds/extensions/faulttree/KR_FTree_TermParser.h"

#include "kr_ds/extensions/faulttree/KR_FTree_TermScanner.h"

int KR_FTree_TermParser::ReadUntilBeginExpression() {
  m_mVariables.clear();
  m_mNegations.clear();
  m_mTerms.clear();
  int l_nCode = KR_FTree_TermScanner::TOKEN_END;
  if (m_pcScanner) {
    do {
      l_nCode = m_pcScanner->GetNextToken();
    } while (l_nCode != KR_FTree_TermScanner::TOKEN_BEGIN &&
             l_nCode != KR_FTree_TermScanner::TOKEN_END);
    // Columns restart behind the begin mark, so in ":X1" the literal gets column 1, not 2.
    m_pcScanner->SetPos(0);
  }
  return l_nCode;
}

bool KR_FTree_TermParser::ReadNodeData(wxString& p_sName) {
  const int l_nCode =
      m_pcScanner ? m_pcScanner->GetNextToken() : int(KR_FTree_TermScanner::TOKEN_END);
  if (l_nCode == KR_FTree_TermScanner::TOKEN_END) {
    m_nLastToken = l_nCode;
    return false;
  }
  if (l_nCode == KR_FTree_TermScanner::TOKEN_WORD) return ReadNodeName(p_sName);
  // A stray character (or a second ":") is no term: it must not repeat the one before.
  p_sName.Clear();
  return true;
}

bool KR_FTree_TermParser::ReadNodeName(wxString& p_sName) {
  p_sName.Clear();
  const wxString& l_sWord = m_pcScanner->GetText();
  const long l_nColumn = m_pcScanner->GetWordColumn();
  if (l_sWord.StartsWith(wxT("X"))) {
    p_sName = l_sWord;
    m_mVariables.emplace(++m_nVariableCount, ScannerText(l_sWord, l_nColumn));
    return true;
  }
  // Only a bar standing alone counts: "__" or "_X1" arrives as one word and is refused below.
  if (l_sWord == wxT("_")) {
    p_sName = wxT("NEG");
    m_mNegations.emplace(++m_nNegationCount, ScannerText(wxT("NEG"), l_nColumn));
    return true;
  }
  if (l_sWord == wxT("v")) {
    p_sName = wxT("OR");
    return true;
  }
  m_nLastToken = 0;
  return false;
}

bool KR_FTree_TermParser::CheckVariableOfIsNegated() {
  // Without bars no terms are built, so IsNegated finds no entry and answers false.
  if (m_mNegations.empty()) return false;
  long l_nPosition = 0;
  for (const auto& l_rVariable : m_mVariables) {
    bool l_bNegated = false;
    for (auto l_it = m_mNegations.begin(); l_it != m_mNegations.end(); ++l_it) {
      if (l_it->second.m_nColumn != l_rVariable.second.m_nColumn) continue;
      // Every bar negates one literal only.
      m_mNegations.erase(l_it);
      l_bNegated = true;
      break;
    }
    m_mTerms.emplace(++l_nPosition, Term(l_rVariable.second.m_sText, l_bNegated));
  }
  return true;
}

bool KR_FTree_TermParser::IsNegated(const wxString& p_sText) {
  for (auto l_it = m_mTerms.begin(); l_it != m_mTerms.end(); ++l_it) {
    if (l_it->second.m_sText != p_sText) continue;
    const bool l_bNegated = l_it->second.m_bNegated;
    // Erasing makes the next call answer for the next occurrence: a barred X1 followed by a plain
    // X1 gives true, then false.
    m_mTerms.erase(l_it);
    return l_bNegated;
  }
  return false;
}
