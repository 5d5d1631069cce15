/*
 * Turns a condition over the tokens of places into SMART statements. IL_Check cuts the text into
 * tokens, compares the identifiers with m_asPlaceNames and leaves the parse tree in m_pcParseTree,
 * which the Transform methods then read. The outer methods print that tree unchanged, while the
 * inner ones rewrite its texts in place through InnerCondition. So a check must pass first, the
 * outer text must be taken before the inner one, and a second inner call needs a new check.
 */
#include "export/smart/KR_IL_SMART.h"

#include "export/smart/KR_Parser.h"

wxArrayString KR_IL_SMART::Get_IL_Tokendef() {
  // Each entry is a kind followed by its alternatives. The longest match decides, and at equal
  // length the earlier entry wins, so the identifier rule stays last: "true" fits both Token_TRUE
  // and the identifier and becomes Token_TRUE, while "trueish" is longer as an identifier.
  static const wxChar* const s_apchRules[] = {
      wxT("Token_Number|[0123456789]+"),
      wxT("Token_Trenner|[ ]|[\t]|[\r]|[\n]"),
      wxT("Token_TRUE|[t][t]|[tT][rR][uU][eE]"),
      wxT("Token_FALSE|[f][f]|[fF][aA][lL][sS][eE]"),
      wxT("Token_OR|[oO][rR]|[|][|]|[+|]"),
      wxT("Token_AND|[aA][nN][dD]|[&][&]|[&^*\\]"),
      wxT("Token_NOT|[[nN][oO][tT]|[~!]"),
      wxT("Token_Comment|[/][/]-[\n]"),
      wxT("Token_EQ|[=][=]"),
      wxT("Token_NE|[!][=]"),
      wxT("Token_GE|[>][=]"),
      wxT("Token_LE|[<][=]"),
      wxT("Token_L|[<]"),
      wxT("Token_G|[>]"),
      wxT("Token_ORBracket|[(]"),
      wxT("Token_CRBracket|[)]"),
      IdentifierRule(),
  };
  wxArrayString l_asRules;
  for (const wxChar* l_pchRule : s_apchRules) l_asRules.Add(l_pchRule);
  return l_asRules;
}

wxArrayString KR_IL_SMART::Get_IL_grammar() {
  wxArrayString l_asRules;
  l_asRules.Add(wxT("start|IL_formula"));
  // The parser keeps the first alternative that succeeds, so the longer one has to come first.
  // With "term" in front, "a == 1 or b == 2" would stop after its first three tokens and fail as
  // incomplete.
  l_asRules.Add(wxT("IL_formula|term Token_OR IL_formula|term"));
  // Sitting one level below IL_formula makes "and" bind tighter than "or".
  l_asRules.Add(wxT("term|factor Token_AND term|factor"));
  l_asRules.Add(wxT("factor|Token_NOT factor|atomic_formula"));
  l_asRules.Add(wxT("atomic_formula|Token_FALSE|Token_TRUE|Token_Identifier Token_EQ Token_Number|")
                    wxT("Token_Identifier Token_NE Token_Number|Token_Identifier Token_GE Token_Number|")
                    wxT("Token_Identifier Token_LE Token_Number|Token_Identifier Token_L Token_Number|")
                    wxT("Token_Identifier Token_G Token_Number|Token_ORBracket IL_formula Token_CRBracket"));
  return l_asRules;
}

const wxChar* KR_IL_SMART::IdentifierRule() {
  return wxT("Token_Identifier|[ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz]")
      wxT("[ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789]*");
}

wxString KR_IL_SMART::UnknownPlace(TreeNode* p_pcTokens, const wxArrayString& p_asPlaceNames) {
  // Looks at the leading kind of each token only, so a word such as "true" is not looked up as a
  // place.
  for (TreeNode* l_pcToken = p_pcTokens; l_pcToken; l_pcToken = l_pcToken->m_pcNext)
    if (l_pcToken->m_sTokentype == wxT("Token_Identifier") && p_asPlaceNames.Index(l_pcToken->m_sTokendata) == wxNOT_FOUND)
      return wxT("Place '") + l_pcToken->m_sTokendata + wxT("' not in graph");
  return wxString();
}

wxString KR_IL_SMART::TokenError(TreeNode* p_pcError) {
  // The child of an error token holds its position: a stray "$" at the end of "a == $" reads
  // "Token_error unknown Token: '$' at:line:1 position:5".
  return p_pcError->m_sTokentype + wxT(" ") + p_pcError->m_sTokendata + wxT(" at:") +
         (p_pcError->m_pcChild ? p_pcError->m_pcChild->m_sTokendata : wxString());
}

void KR_IL_SMART::SetOperatorTexts(TreeNode* p_pcTree) {
  static const wxChar* const s_apchTexts[][2] = {
      {wxT("Token_AND"), wxT("&")},  {wxT("Token_OR"), wxT("|")},  {wxT("Token_NOT"), wxT("!")},
      {wxT("Token_EQ"), wxT("==")},  {wxT("Token_NE"), wxT("!=")}, {wxT("Token_G"), wxT(">")},
      {wxT("Token_GE"), wxT(">=")},  {wxT("Token_L"), wxT("<")},   {wxT("Token_LE"), wxT("<=")},
      {wxT("Token_TRUE"), wxT("true")}, {wxT("Token_FALSE"), wxT("false")},
  };
  for (const auto& l_rText : s_apchTexts) KR_Parser::Replace_Tokendata(p_pcTree, l_rText[0], l_rText[1]);
}

wxString KR_IL_SMART::Tokenlist_TIdentifier_Place(TreeNode* p_pcTokens) const {
  return UnknownPlace(p_pcTokens, m_asPlaceNames);
}

wxString KR_IL_SMART::IL_Check(const wxString& p_sCondition) {
  // Nothing to measure is no condition: the translation would reuse an earlier tree.
  KR_Parser::TreeNode_delete(m_pcParseTree);
  // Cleared at once because the early returns below would otherwise leave a dangling pointer.
  m_pcParseTree = nullptr;
  if (p_sCondition.IsEmpty()) return wxT(" empty input!");
  const wxString l_sTokenError = Tokenize(p_sCondition, Get_IL_Tokendef());
  if (!l_sTokenError.IsEmpty()) return l_sTokenError;
  if (!m_pcTokenList) return wxT("empty input!");
  const wxString l_sPlaces = Tokenlist_TIdentifier_Place(m_pcTokenList);
  if (!l_sPlaces.IsEmpty()) return l_sPlaces;
  m_pcParseTree = KR_Parser::GetnewTreeNode();
  m_pcParseTree->m_sTokentype = wxT("start");
  long l_nPosition = 1;
  // Passing the root twice asks for a whole parse, and token positions count from 1. After a
  // failure the tree may still hold a partial derivation, so only an empty return value makes it
  // usable.
  if (!m_pcParser->Parse(m_pcParseTree, m_pcParseTree, Get_IL_grammar(), m_pcTokenList, l_nPosition))
    return m_pcParser->GetParse_error();
  return wxString();
}

void KR_IL_SMART::Transform_Token_Identifier_tk(TreeNode* p_pcNode) {
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    // Not repeatable: a second pass over the same tree would give "tk(tk(a))".
    if (p_pcNode->m_sTokentype == wxT("Token_Identifier"))
      p_pcNode->m_sTokendata = wxT("tk(") + p_pcNode->m_sTokendata + wxT(")");
    Transform_Token_Identifier_tk(p_pcNode->m_pcChild);
  }
}

wxString KR_IL_SMART::Transform_IL_prob_outer(const wxString& p_sNumber) {
  return wxT("print(\"\\t il_") + p_sNumber + wxT("(") + KR_Parser::Tokentree_tostring(m_pcParseTree) +
         wxT(") = \",") + m_sNetnameParameter + wxT(".il_") + p_sNumber + wxT(", \"\\n\");\n");
}

// The time is ignored because the printed value is fetched by its il_ name, whichever measure
// defined it.
wxString KR_IL_SMART::Transform_IL_probat_outer(const wxString& p_sNumber, const wxString&) {
  return Transform_IL_prob_outer(p_sNumber);
}

wxString KR_IL_SMART::InnerCondition() {
  // Both steps change the tree for good: "a = = 1" is no formula, but "a == 1 and b > 0" comes out
  // as "tk(a) == 1 & tk(b) > 0".
  SetOperatorTexts(m_pcParseTree);
  Transform_Token_Identifier_tk(m_pcParseTree);
  return KR_Parser::Tokentree_tostring(m_pcParseTree);
}

wxString KR_IL_SMART::Transform_IL_prob_inner(const wxString& p_sNumber) {
  return wxT("  real il_") + p_sNumber + wxT(" := prob_ss(") + InnerCondition() + wxT(");\n");
}

wxString KR_IL_SMART::Transform_IL_probat_inner(const wxString& p_sNumber, const wxString& p_sTime) {
  const wxString l_sTime = p_sTime.IsEmpty() ? wxString(wxT("time_prob_at_default")) : p_sTime;
  return wxT("  real il_") + p_sNumber + wxT(" := prob_at(") + InnerCondition() + wxT(",") + l_sTime + wxT(");\n");
}
