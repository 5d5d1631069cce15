// Conditions in the interval logic of the SMART export: comparisons of a place's tokens with a
// whole number joined by and, or and not. The check tests a condition against its token table,
// its grammar and the net's place names; a checked condition becomes a probability measure
// inside the model (steady state, or at a time) and a print statement after it. An empty
// condition is refused: it would measure nothing.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include "export/smart/KR_SMARTQuery.h"

class KR_Parser;
struct TreeNode;

class KR_IL_SMART : public KR_SMARTQuery {
 public:

  static wxArrayString Get_IL_Tokendef();
  static wxArrayString Get_IL_grammar();

  // Empty when the condition is a formula over known places; else the error.
  wxString IL_Check(const wxString& p_sCondition);
  wxString Tokenlist_TIdentifier_Place(TreeNode* p_pcTokens) const;
  static void Transform_Token_Identifier_tk(TreeNode* p_pcNode);

  // Shared with the CTL queries: the identifier rule, the first identifier of a token list
  // that names no place, the tokenizer's error as a check reports it, and the operators'
  // SMART texts.
  static const wxChar* IdentifierRule();
  static wxString UnknownPlace(TreeNode* p_pcTokens, const wxArrayString& p_asPlaceNames);
  static wxString TokenError(TreeNode* p_pcError);
  static void SetOperatorTexts(TreeNode* p_pcTree);

  // After a passed check: the print statement first (it shows the condition as written),
  // then one inner statement, which rewrites the tree.
  wxString Transform_IL_prob_outer(const wxString& p_sNumber);
  wxString Transform_IL_probat_outer(const wxString& p_sNumber, const wxString& p_sTime);
  wxString Transform_IL_prob_inner(const wxString& p_sNumber);
  // An empty time reads "time_prob_at_default".
  wxString Transform_IL_probat_inner(const wxString& p_sNumber, const wxString& p_sTime);

 private:
  wxString InnerCondition();

};
