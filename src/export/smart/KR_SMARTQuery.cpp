/*
 * Owns the parser, token list and parse tree of a query; each new text is cut into tokens that
 * replace the previous list.
 */
#include "export/smart/KR_SMARTQuery.h"

#include "export/smart/KR_IL_SMART.h"
#include "export/smart/KR_Parser.h"

KR_SMARTQuery::KR_SMARTQuery() : m_pcParser(new KR_Parser) {}

KR_SMARTQuery::~KR_SMARTQuery() {
  KR_Parser::TreeNode_delete(m_pcParseTree);
  KR_Parser::TreeNode_delete(m_pcTokenList);
  delete m_pcParser;
}

wxString KR_SMARTQuery::Tokenize(const wxString& p_sText, const wxArrayString& p_asTokendef) {
  KR_Parser::TreeNode_delete(m_pcTokenList);
  m_pcTokenList = m_pcParser->Tokenlist_generate(p_sText, p_asTokendef);
  // On an error the unfiltered list stays in the member, so the next call or the destructor frees
  // it.
  if (m_pcTokenList && m_pcTokenList->m_sTokentype == wxT("Token_error")) return KR_IL_SMART::TokenError(m_pcTokenList);
  m_pcTokenList = KR_Parser::Tokenlist_RemoveTokentype(m_pcTokenList, wxT("Token_Trenner"));
  m_pcTokenList = KR_Parser::Tokenlist_RemoveTokentype(m_pcTokenList, wxT("Token_Comment"));
  return wxString();
}
