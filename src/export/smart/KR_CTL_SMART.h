// Queries in computation tree logic for the SMART export: the check of a query against its
// token table, its grammar and the net's place names, and the translation of a checked query
// into a state-set measure inside the model and a print statement after it. An implication,
// equivalence or exclusive or may only join the two sides of a whole statement: nested inside
// another formula it would compare sets where a set is needed, so the check refuses it.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include "export/smart/KR_SMARTQuery.h"

class KR_Parser;
struct TreeNode;

class KR_CTL_SMART : public KR_SMARTQuery {
 public:

  static wxArrayString Get_CTL_Tokendef();
  static wxArrayString Get_CTL_grammar();

  // Empty when every statement of the query is a formula over known places; else the error.
  wxString CTL_Check(const wxString& p_sQuery);
  // "Place '<name>' not in graph" for the first identifier that names no place; else empty.
  wxString Tokenlist_TIdentifier_Place(TreeNode* p_pcTokens) const;

  // The print statement of the last checked statement, as the user wrote it; call it before
  // the inner statement, which rewrites the tree.
  wxString Transform_CTL_SMART_outer(const wxString& p_sNumber);
  // "  bool CTL_<n> := <set expression>" with a line end.
  wxString Transform_CTL_SMART_inner(const wxString& p_sNumber);
  // The printout of the query's tree after a passed check, else "error".
  wxString Transform_to_SMART(const wxString& p_sQuery);
  // The statements of a query text, cut after tokenising (a ";" in a comment cuts nothing),
  // each as its tokens ending with ";"; none when the text does not tokenise.
  wxArrayString Statements(const wxString& p_sQuery);

  KR_Parser* GetParser() const { return m_pcParser; }

 private:
};
