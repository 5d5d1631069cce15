/*
 * Checks CTL queries and rewrites them as declarations and print statements for SMART. CTL_Check
 * tokenizes the text, compares its identifiers with the known places and parses it statement by
 * statement, leaving the tree of the last one in m_pcParseTree. The two Transform_CTL_SMART
 * methods read that tree, so a successful check must come first. The outer one must run before the
 * inner one, which rewrites the tree in place and so destroys the query's wording. Statements
 * works apart from this, splitting a text into single statements with a token list of its own.
 */
#include "export/smart/KR_CTL_SMART.h"

#include <functional>

#include "export/smart/KR_IL_SMART.h"
#include "export/smart/KR_Parser.h"

namespace {

typedef KR_Parser P;

// Visits the node, then what hangs below it, then what follows it.
void Walk(TreeNode* p_pcNode, const std::function<void(TreeNode*)>& p_fVisit) {
  // Child and follower are read only after the visit, so a visitor may replace a node's children
  // or insert followers, and the new nodes are visited in the same walk. It must not free the node
  // it was given.
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    p_fVisit(p_pcNode);
    Walk(p_pcNode->m_pcChild, p_fVisit);
  }
}

// True only if the sibling list has exactly these kinds in this order; a shorter or longer list
// fails.
bool Kinds(TreeNode* p_pcFirst, std::initializer_list<const wxChar*> p_lKinds) {
  TreeNode* l_pcNode = p_pcFirst;
  for (const wxChar* l_pchKind : p_lKinds) {
    if (!l_pcNode || l_pcNode->m_sTokentype != l_pchKind) return false;
    l_pcNode = l_pcNode->m_pcNext;
  }
  return l_pcNode == nullptr;
}

// The children a, op, b of a binary node become word ( a , b ); the operator node is freed.
void Call(TreeNode* p_pcNode, const wxString& p_sWord) {
  TreeNode* l_pcLeft = p_pcNode->m_pcChild;
  TreeNode* l_pcOperator = l_pcLeft->m_pcNext;
  TreeNode* l_pcRight = l_pcOperator->m_pcNext;
  // Cut off from b first, so that freeing the operator cannot reach the right operand, which is
  // used again below.
  l_pcOperator->m_pcNext = nullptr;
  P::TreeNode_delete(l_pcOperator);
  p_pcNode->m_pcChild = P::Chain({P::NewTerminal(p_sWord), P::NewTerminal(wxT("(")), l_pcLeft,
                                  P::NewTerminal(wxT(",")), l_pcRight, P::NewTerminal(wxT(")"))});
}

}  // namespace

// Each rule is a token name followed by its alternative patterns. The grammar, the check and the
// tree rewriting all compare these names as text, so a renamed token must be renamed there too.
// Token_Trenner and Token_Comment stand in no grammar rule and have to be gone from a list before
// it is parsed.
wxArrayString KR_CTL_SMART::Get_CTL_Tokendef() {
  static const wxChar* const s_apchRules[] = {
      wxT("Token_Number|[0123456789]+"),
      wxT("Token_Trenner|[ ]|[\t]|[\r]|[\n]"),
      wxT("Token_UNTIL|[U]"),
      wxT("Token_AU|[A]"),
      wxT("Token_EU|[E]"),
      wxT("Token_AX|[A][X]"),
      wxT("Token_EX|[E][X]"),
      wxT("Token_AF|[A][F]"),
      wxT("Token_EF|[E][F]"),
      wxT("Token_AG|[A][G]"),
      wxT("Token_EG|[E][G]"),
      wxT("Token_TRUE|[t][t]|[tT][rR][uU][eE]"),
      wxT("Token_FALSE|[f][f]|[fF][aA][lL][sS][eE]"),
      wxT("Token_OR|[oO][rR]|[|][|]|[+|]"),
      wxT("Token_AND|[aA][nN][dD]|[&][&]|[&^*\\]"),
      wxT("Token_NOT|[[nN][oO][tT]|[~!]"),
      wxT("Token_XOR|[xX][oO][rR]|[%]"),
      wxT("Token_Comment|[/][/]-[\n]"),
      wxT("Token_Implies|[iI][mM][pP][lL][iI][eE][sS]|[-][>]"),
      wxT("Token_Implies_by|[iI][mM][pP][lL][iI][eE][sS][_][bB][yY]|[<][-]"),
      wxT("Token_IFF|[iI][fF][iI]|[eE][qQ][uU][vV]|[<][-][>]"),
      wxT("Token_EQ|[=][=]"),
      wxT("Token_NE|[!][=]"),
      wxT("Token_GE|[>][=]"),
      wxT("Token_LE|[<][=]"),
      wxT("Token_L|[<]"),
      wxT("Token_G|[>]"),
      wxT("Token_ORBracket|[(]"),
      wxT("Token_CRBracket|[)]"),
      wxT("Token_OEBracket|[[]"),
      wxT("Token_CEBracket|[]]"),
      KR_IL_SMART::IdentifierRule(),
      wxT("Token_Semikolon|[;]"),
  };
  wxArrayString l_asRules;
  for (const wxChar* l_pchRule : s_apchRules) l_asRules.Add(l_pchRule);
  return l_asRules;
}

// Each rule names a symbol and then its alternatives. Precedence comes from the nesting: a | b & c
// is a | (b & c), as a term lies inside a formula. Recursion is on the right, so a | b | c groups
// as a | (b | c). Negation, path operators and both sides of U take a single factor, so anything
// longer there needs brackets.
wxArrayString KR_CTL_SMART::Get_CTL_grammar() {
  wxArrayString l_asRules;
  l_asRules.Add(wxT("start|CTL_input"));
  l_asRules.Add(wxT("CTL_input|CTL_formula Token_Semikolon CTL_input|CTL_formula Token_Semikolon"));
  l_asRules.Add(wxT("CTL_formula|formula Token_Implies CTL_formula|formula Token_Implies_by CTL_formula|")
                    wxT("formula Token_IFF CTL_formula|formula Token_XOR CTL_formula|formula"));
  l_asRules.Add(wxT("formula|term Token_OR formula|term"));
  l_asRules.Add(wxT("term|factor Token_AND term|factor term|factor"));
  l_asRules.Add(wxT("factor|Token_NOT factor|")
                    wxT("Token_EU Token_OEBracket factor Token_UNTIL factor Token_CEBracket|")
                    wxT("Token_AU Token_OEBracket factor Token_UNTIL factor Token_CEBracket|")
                    wxT("Token_EU Token_ORBracket factor Token_UNTIL factor Token_CRBracket|")
                    wxT("Token_AU Token_ORBracket factor Token_UNTIL factor Token_CRBracket|")
                    wxT("Token_EX factor|Token_AX factor|Token_EF factor|Token_AF factor|Token_EG factor|")
                    wxT("Token_AG factor|atomic_formula"));
  // A comparison has its place on the left and an unsigned whole number on the right: p >= 2 has a
  // form here, 2 <= p has none.
  l_asRules.Add(wxT("atomic_formula|Token_FALSE|Token_TRUE|Token_Identifier arithmetical Token_Number|")
                    wxT("Token_ORBracket CTL_formula Token_CRBracket"));
  l_asRules.Add(wxT("arithmetical|Token_EQ|Token_NE|Token_GE|Token_LE|Token_L|Token_G"));
  return l_asRules;
}

wxString KR_CTL_SMART::Tokenlist_TIdentifier_Place(TreeNode* p_pcTokens) const {
  return KR_IL_SMART::UnknownPlace(p_pcTokens, m_asPlaceNames);
}

// Returns an empty string when the query is accepted and otherwise the first error found: tokens,
// then place names, then grammar, then nesting.
wxString KR_CTL_SMART::CTL_Check(const wxString& p_sQuery) {
  if (p_sQuery.IsEmpty()) return wxT(" empty input!");
  const wxString l_sTokenError = Tokenize(p_sQuery, Get_CTL_Tokendef());
  if (!l_sTokenError.IsEmpty()) return l_sTokenError;
  const wxString l_sPlaces = Tokenlist_TIdentifier_Place(m_pcTokenList);
  if (!l_sPlaces.IsEmpty()) return l_sPlaces;
  KR_Parser::TreeNode_delete(m_pcParseTree);
  // The root is made before the test for an empty token list, so m_pcParseTree points to a node
  // even when that test returns.
  m_pcParseTree = KR_Parser::GetnewTreeNode();
  m_pcParseTree->m_sTokentype = wxT("start");
  if (!m_pcTokenList) return wxT("empty input!");
  TreeNode* l_pcFirst = m_pcTokenList;
  while (l_pcFirst) {
    // Runs to the statement's semicolon, or to the last token if none follows. In the latter case
    // the grammar has no form for the statement, since CTL_input asks for the semicolon.
    TreeNode* l_pcLast = l_pcFirst;
    while (l_pcLast->m_pcNext && l_pcLast->m_sTokentype != wxT("Token_Semikolon")) l_pcLast = l_pcLast->m_pcNext;
    // The parser gets a copy of just this stretch, so m_pcTokenList stays whole for finding the
    // next statement. The tree of the statement before is dropped, so after "a ; b ;" only that of
    // b remains.
    TreeNode* l_pcCopy = KR_Parser::Tokenlist_copy(l_pcFirst, l_pcLast);
    KR_Parser::TreeNode_delete(m_pcParseTree);
    m_pcParseTree = KR_Parser::GetnewTreeNode();
    m_pcParseTree->m_sTokentype = wxT("start");
    long l_nPosition = 1;
    const bool l_bParsed = m_pcParser->Parse(m_pcParseTree, m_pcParseTree, Get_CTL_grammar(), l_pcCopy, l_nPosition);
    KR_Parser::TreeNode_delete(l_pcCopy);
    if (!l_bParsed) return m_pcParser->GetParse_error();
    // The statement's own formula may join two sides; a formula inside another may not.
    wxString l_sNested;
    // The flag tells whether the parent is a CTL_input, the one place where a CTL_formula may hold
    // an operator. So a -> b passes, while (a -> b) & c fails. a -> b -> c fails too, because its
    // right side is a CTL_formula inside another. The walk ends at the first finding.
    std::function<void(TreeNode*, bool)> l_fNested = [&](TreeNode* p_pcNode, bool p_bTop) {
      for (; p_pcNode && l_sNested.IsEmpty(); p_pcNode = p_pcNode->m_pcNext) {
        bool l_bTop = p_pcNode->m_sTokentype == wxT("CTL_input");
        if (p_pcNode->m_sTokentype == wxT("CTL_formula")) {
          TreeNode* l_pcOperator = p_pcNode->m_pcChild ? p_pcNode->m_pcChild->m_pcNext : nullptr;
          if (l_pcOperator && !p_bTop)
            l_sNested = wxT("CTL: '") + l_pcOperator->m_sTokendata +
                        wxT("' may only join the two sides of a whole statement, not stand inside a formula");
        }
        l_fNested(p_pcNode->m_pcChild, l_bTop);
      }
    };
    l_fNested(m_pcParseTree, false);
    if (!l_sNested.IsEmpty()) return l_sNested;
    l_pcFirst = l_pcLast->m_pcNext;
  }
  return wxString();
}

// The name printed, CTL_ and the number, must be the one the inner transformation declares, so
// both need the same p_sNumber.
wxString KR_CTL_SMART::Transform_CTL_SMART_outer(const wxString& p_sNumber) {
  return wxT("print(\"\\t CTL_") + p_sNumber + wxT("(") + KR_Parser::Tokentree_tostring(m_pcParseTree) +
         wxT(") = \",") + m_sNetnameParameter + wxT(".CTL_") + p_sNumber + wxT(", \"\\n\");\n");
}

// Works in passes over one tree, and their order matters: the missing & must be there before the
// conjunctions are rewritten, and bracketed formulas must be renamed before the statement pass.
// The tree can be transformed only once; a further call needs a new CTL_Check.
wxString KR_CTL_SMART::Transform_CTL_SMART_inner(const wxString& p_sNumber) {
  TreeNode* l_pcTree = m_pcParseTree;
  // Side by side factors are a conjunction.
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    TreeNode* l_pcFactor = p_pcNode->m_pcChild;
    // Only a factor followed directly by a term lacks its operator; a term with a written & has
    // Token_AND in between and is left alone.
    if (p_pcNode->m_sTokentype != wxT("term") || !l_pcFactor || l_pcFactor->m_sTokentype != wxT("factor") ||
        !l_pcFactor->m_pcNext || l_pcFactor->m_pcNext->m_sTokentype != wxT("term"))
      return;
    TreeNode* l_pcAnd = KR_Parser::NewTerminal(wxT("&"), wxT("Token_AND"));
    l_pcAnd->m_pcNext = l_pcFactor->m_pcNext;
    l_pcFactor->m_pcNext = l_pcAnd;
  });
  KR_IL_SMART::SetOperatorTexts(l_pcTree);
  // Only the identifier's text changes, so p == 1 reads tk(p) == 1 and later stands whole inside
  // potential( ).
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    if (p_pcNode->m_sTokentype == wxT("Token_Identifier"))
      p_pcNode->m_sTokendata = wxT("tk(") + p_pcNode->m_sTokendata + wxT(")");
  });
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    // The walk goes on into the new children, and the right operand is itself a formula, so a | b
    // | c ends as union(a, union(b, c)).
    if (p_pcNode->m_sTokentype == wxT("formula") && Kinds(p_pcNode->m_pcChild, {wxT("term"), wxT("Token_OR"), wxT("formula")}))
      Call(p_pcNode, wxT("union"));
  });
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    if (p_pcNode->m_sTokentype == wxT("term") && Kinds(p_pcNode->m_pcChild, {wxT("factor"), wxT("Token_AND"), wxT("term")}))
      Call(p_pcNode, wxT("intersection"));
  });
  // Each negation, nested ones too, becomes a complement.
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    if (p_pcNode->m_sTokentype != wxT("factor") || !Kinds(p_pcNode->m_pcChild, {wxT("Token_NOT"), wxT("factor")}))
      return;
    TreeNode* l_pcNot = p_pcNode->m_pcChild;
    // The operand is again a factor and is visited after this one, so !!a becomes
    // complement(complement(a)).
    TreeNode* l_pcInner = l_pcNot->m_pcNext;
    l_pcNot->m_pcNext = nullptr;
    KR_Parser::TreeNode_delete(l_pcNot);
    p_pcNode->m_pcChild = KR_Parser::Chain(
        {KR_Parser::NewTerminal(wxT("complement")), KR_Parser::NewTerminal(wxT("(")), l_pcInner, KR_Parser::NewTerminal(wxT(")"))});
  });
  // A comparison or constant becomes the set of states where it holds; a bracketed formula is
  // a set already and keeps its brackets.
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    if (p_pcNode->m_sTokentype != wxT("atomic_formula")) return;
    p_pcNode->m_sTokentype = wxT("aformula");
    TreeNode* l_pcFormer = p_pcNode->m_pcChild;
    if (l_pcFormer && l_pcFormer->m_sTokentype == wxT("Token_ORBracket")) {
      // The new name keeps the last pass from taking the bracketed formula for a whole statement
      // and wrapping it in printset.
      l_pcFormer->m_pcNext->m_sTokentype = wxT("inner_CTL_formula");
      return;
    }
    // The comparison moves under a node of its own, so its several tokens count as one link in the
    // chain.
    TreeNode* l_pcAtom = KR_Parser::GetnewTreeNode();
    l_pcAtom->m_sTokentype = wxT("atom");
    l_pcAtom->m_pcChild = l_pcFormer;
    p_pcNode->m_pcChild = KR_Parser::Chain(
        {KR_Parser::NewTerminal(wxT("potential")), KR_Parser::NewTerminal(wxT("(")), l_pcAtom, KR_Parser::NewTerminal(wxT(")"))});
  });
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    if (p_pcNode->m_sTokentype != wxT("Token_AU") && p_pcNode->m_sTokentype != wxT("Token_EU")) return;
    // E or A becomes EU or AU, and the five nodes after it get function form: E [ f U g ] turns
    // into EU ( f , g ). A null entry in the table marks an operand, whose text stays.
    p_pcNode->m_sTokendata += wxT("U");
    const wxChar* const l_apchTexts[] = {wxT("("), nullptr, wxT(","), nullptr, wxT(")")};
    TreeNode* l_pcNode = p_pcNode->m_pcNext;
    for (const wxChar* l_pchText : l_apchTexts) {
      if (!l_pcNode) break;
      if (l_pchText) l_pcNode->m_sTokendata = l_pchText;
      l_pcNode = l_pcNode->m_pcNext;
    }
  });
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    static const wxChar* const s_apchPaths[] = {wxT("Token_EX"), wxT("Token_AX"), wxT("Token_EF"),
                                                wxT("Token_AF"), wxT("Token_EG"), wxT("Token_AG")};
    bool l_bPath = false;
    for (const wxChar* l_pchKind : s_apchPaths) l_bPath = l_bPath || p_pcNode->m_sTokentype == l_pchKind;
    TreeNode* l_pcOperand = p_pcNode->m_pcNext;
    if (!l_bPath || !l_pcOperand) return;
    TreeNode* l_pcOpen = KR_Parser::NewTerminal(wxT("("));
    TreeNode* l_pcClose = KR_Parser::NewTerminal(wxT(")"));
    // The closing bracket takes over the operand's follower before the operand is linked to the
    // bracket; otherwise the rest of the list would be lost. EF f becomes EF ( f ).
    l_pcClose->m_pcNext = l_pcOperand->m_pcNext;
    l_pcOperand->m_pcNext = l_pcClose;
    l_pcOpen->m_pcNext = l_pcOperand;
    p_pcNode->m_pcNext = l_pcOpen;
  });
  // The statement: a set is printed; two sides joined are compared.
  Walk(l_pcTree, [](TreeNode* p_pcNode) {
    if (p_pcNode->m_sTokentype == wxT("inner_CTL_formula")) {
      p_pcNode->m_sTokentype = wxT("sm_CTL_formula");
      return;
    }
    if (p_pcNode->m_sTokentype != wxT("CTL_formula")) return;
    p_pcNode->m_sTokentype = wxT("sm_CTL_formula");
    TreeNode* l_pcLeft = p_pcNode->m_pcChild;
    TreeNode* l_pcOperator = l_pcLeft ? l_pcLeft->m_pcNext : nullptr;
    // Without an operator the statement is a single set: p == 1 ends as printset(potential(tk(p)
    // == 1)).
    if (!l_pcOperator) {
      p_pcNode->m_pcChild = KR_Parser::Chain(
          {KR_Parser::NewTerminal(wxT("printset")), KR_Parser::NewTerminal(wxT("(")), l_pcLeft, KR_Parser::NewTerminal(wxT(")"))});
      return;
    }
    TreeNode* l_pcRight = l_pcOperator->m_pcNext;
    // The right side as typed is seen no further by this step.
    l_pcRight->m_sTokentype = wxT("sm_CTL_formula");
    // Read before the operator node is turned into the comma, which overwrites its kind. The node
    // is used again in the chain, not freed.
    const wxString l_sKind = l_pcOperator->m_sTokentype;
    const bool l_bSwap = l_sKind == wxT("Token_Implies_by") || l_sKind == wxT("Token_XOR");
    const wxString l_sWord = l_sKind == wxT("Token_IFF") ? wxT("equal") : l_sKind == wxT("Token_XOR") ? wxT("neq") : wxT("includes");
    l_pcOperator->m_sTokendata = wxT(",");
    l_pcOperator->m_sTokentype = wxT("Token_SMART");
    l_pcLeft->m_pcNext = nullptr;
    l_pcOperator->m_pcNext = nullptr;
    if (l_bSwap) l_pcRight->m_sTokentype = wxT("CTL_formula");  // rewritten like any other
    TreeNode* l_pcX = l_bSwap ? l_pcRight : l_pcLeft;
    TreeNode* l_pcY = l_bSwap ? l_pcLeft : l_pcRight;
    p_pcNode->m_pcChild = KR_Parser::Chain({KR_Parser::NewTerminal(l_sWord), KR_Parser::NewTerminal(wxT("(")), l_pcX,
                                            l_pcOperator, l_pcY, KR_Parser::NewTerminal(wxT(")"))});
  });
  return wxT("  bool CTL_") + p_sNumber + wxT(" := ") + KR_Parser::Tokentree_tostring(l_pcTree) + wxT("\n");
}

// Gives the text of the checked tree as it was parsed, without the rewriting of the inner
// transformation. With several statements it is the text of the last one; a rejected query gives
// "error".
wxString KR_CTL_SMART::Transform_to_SMART(const wxString& p_sQuery) {
  if (!CTL_Check(p_sQuery).IsEmpty()) return wxT("error");
  return KR_Parser::Tokentree_tostring(m_pcParseTree);
}

// Splits without parsing or checking places: "p==1;q>=2" gives "p == 1 ;" and "q >= 2 ;". Comments
// vanish and tokens are joined by single blanks. A text that cannot be tokenized gives an empty
// array.
wxArrayString KR_CTL_SMART::Statements(const wxString& p_sQuery) {
  wxArrayString l_asStatements;
  TreeNode* l_pcTokens = m_pcParser->Tokenlist_generate(p_sQuery, Get_CTL_Tokendef());
  if (l_pcTokens && l_pcTokens->m_sTokentype == wxT("Token_error")) {
    KR_Parser::TreeNode_delete(l_pcTokens);
    return l_asStatements;
  }
  // The result is assigned back because the head of the list may itself be one of the tokens
  // removed.
  l_pcTokens = KR_Parser::Tokenlist_RemoveTokentype(l_pcTokens, wxT("Token_Trenner"));
  l_pcTokens = KR_Parser::Tokenlist_RemoveTokentype(l_pcTokens, wxT("Token_Comment"));
  wxString l_sStatement;
  for (TreeNode* l_pcToken = l_pcTokens; l_pcToken; l_pcToken = l_pcToken->m_pcNext) {
    if (!l_sStatement.IsEmpty()) l_sStatement += wxT(" ");
    l_sStatement += l_pcToken->m_sTokendata;
    if (l_pcToken->m_sTokentype == wxT("Token_Semikolon")) {
      l_asStatements.Add(l_sStatement);
      l_sStatement.clear();
    }
  }
  // A last statement without its semicolon is given one, as the grammar requires it.
  if (!l_sStatement.IsEmpty()) l_asStatements.Add(l_sStatement + wxT(" ;"));
  KR_Parser::TreeNode_delete(l_pcTokens);
  return l_asStatements;
}
