// What the CTL queries and the interval-logic conditions of the SMART export share: the
// parser, the place names a query may name, the net's parameter text, and the token list and
// tree of the last checked text.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class KR_Parser;
struct TreeNode;

class KR_SMARTQuery {
 public:
  KR_SMARTQuery(const KR_SMARTQuery&) = delete;
  KR_SMARTQuery& operator=(const KR_SMARTQuery&) = delete;

  void SetPlacenamelist(const wxArrayString& p_asNames) { m_asPlaceNames = p_asNames; }
  void Set_netname_parameter_string(const wxString& p_sText) { m_sNetnameParameter = p_sText; }

 protected:
  KR_SMARTQuery();
  ~KR_SMARTQuery();

  // Replaces the token list by the text's tokens without blanks and comments. The tokenizer's
  // error as a check reports it, else empty.
  wxString Tokenize(const wxString& p_sText, const wxArrayString& p_asTokendef);

  KR_Parser* m_pcParser;
  wxArrayString m_asPlaceNames;
  wxString m_sNetnameParameter;
  TreeNode* m_pcParseTree = nullptr;
  TreeNode* m_pcTokenList = nullptr;
};
