/*
 * Cuts text into tokens by a table of character-class rules, derives a grammar over them by
 * recursive descent and turns the resulting tree back into text. Token lists and parse trees share
 * one node type: m_pcNext links siblings, and m_pcChild leads to a token's further kinds and
 * position or to a symbol's derivation. Parse sets up the tokens, rules, counters and table of
 * outcomes that Derive and TryAlternatives share while they call each other. A step budget and a
 * depth bound end searches that grow too large. Callers own the lists and trees they receive; the
 * parser itself frees only its stored outcomes and the nodes it discards on the way.
 */
#include "export/smart/KR_Parser.h"

#include <wx/tokenzr.h>

namespace {

const wxString kPosition = wxT("Token_Position");

// The prefix alone decides whether a grammar symbol is matched against a token or needs a rule of
// its own.
bool IsTerminal(const wxString& p_sKind) { return p_sKind.StartsWith(wxT("Token_")); }

// One class of an alternative while it is matched.
struct TokenClass {
  // False once the alternative has no class left, so that one more character means a mismatch.
  bool m_bPending = false;
  wxString m_sChars;
  wxChar m_cMark = 0;  // 0, '+', '*' or '-'
  wxString m_sTerminator;
  // Set when a '-' class has matched its one character; from then on any text is taken until the
  // terminator.
  bool m_bUpTo = false;
  bool Holds(wxChar p_c) const { return m_sChars.Find(p_c) != wxNOT_FOUND; }
};

}  // namespace

// The token list and the parse tree are not freed here; they stay with whoever holds them.
KR_Parser::~KR_Parser() { ClearOutcomes(); }

TreeNode* KR_Parser::GetnewTreeNode() { return new TreeNode; }

TreeNode* KR_Parser::NewTerminal(const wxString& p_sText, const wxString& p_sKind) {
  TreeNode* l_pcNode = GetnewTreeNode();
  l_pcNode->m_sTokendata = p_sText;
  l_pcNode->m_sTokentype = p_sKind;
  return l_pcNode;
}

// Links the nodes in the order given and returns the first, or null for an empty list. No entry
// may be null, and whatever followed a node before is cut off without being freed.
TreeNode* KR_Parser::Chain(std::initializer_list<TreeNode*> p_lNodes) {
  TreeNode* l_pcHead = nullptr;
  TreeNode* l_pcLast = nullptr;
  for (TreeNode* l_pcNode : p_lNodes) {
    (l_pcLast ? l_pcLast->m_pcNext : l_pcHead) = l_pcNode;
    l_pcLast = l_pcNode;
    l_pcNode->m_pcNext = nullptr;
  }
  return l_pcHead;
}

// Frees the node together with all siblings after it and everything below them. To delete a single
// node, cut its m_pcNext first, as Tokenlist_RemoveTokentype does. Siblings are handled by the
// loop and only children by recursion, so stack use grows with depth and not with length. The null
// result lets a caller reset its pointer in the same statement.
TreeNode* KR_Parser::TreeNode_delete(TreeNode* p_pcNode) {
  while (p_pcNode) {
    TreeNode* l_pcNext = p_pcNode->m_pcNext;
    TreeNode_delete(p_pcNode->m_pcChild);
    delete p_pcNode;
    p_pcNode = l_pcNext;
  }
  return nullptr;
}

wxArrayString KR_Parser::SplitwxString(const wxString& p_sText, const wxString& p_sDelimiters) {
  wxArrayString l_asPieces;
  // In the default mode wxWidgets skips empty pieces if the delimiters are all whitespace, but
  // otherwise returns those in the middle: "a  b" cut at blanks gives two pieces, "a||b" cut at
  // "|" gives three, the second one empty.
  wxStringTokenizer l_cTokens(p_sText, p_sDelimiters, wxTOKEN_DEFAULT);
  while (l_cTokens.HasMoreTokens()) l_asPieces.Add(l_cTokens.GetNextToken());
  return l_asPieces;
}

// Takes the leading class off the definition and returns its characters: "[ab]+" returns "ab" and
// leaves "+" for the caller to read as the mark. Text that does not begin with "[" stays as it is
// and yields an empty class, which matches no character.
wxString KR_Parser::Tokendefbereich(wxString& p_sDefinition) {
  if (!p_sDefinition.StartsWith(wxT("["))) return wxString();
  if (p_sDefinition.length() < 2) {
    p_sDefinition.clear();
    return wxString();
  }
  // The first character after "[" always belongs to the class, even "]" or "[".
  size_t l_nEnd = p_sDefinition.find(wxT(']'), 2);
  // A class without a closing bracket runs to the end of the definition.
  if (l_nEnd == wxString::npos) l_nEnd = p_sDefinition.length();
  const wxString l_sClass = p_sDefinition.Mid(1, l_nEnd - 1);
  p_sDefinition = p_sDefinition.Mid(std::min(p_sDefinition.length(), l_nEnd + 1));
  return l_sClass;
}

// Returns 1 if the text is a complete match, 0 if it may still become one with more characters,
// and -1 if it cannot. Against "[<][=]", "<" gives 0, "<=" gives 1 and "<a" gives -1.
// Tokenlist_generate relies on the 0 to keep a rule in play while its candidate grows.
int KR_Parser::CheckToken(const wxString& p_sText, const wxString& p_sAlternative) {
  wxString l_sRest = p_sAlternative;
  auto l_fLoad = [&l_sRest]() {
    TokenClass l_cClass;
    // An exhausted alternative yields a class that is not pending, which the loop takes as the end
    // of the pattern.
    if (l_sRest.IsEmpty()) return l_cClass;
    l_cClass.m_bPending = true;
    l_cClass.m_sChars = Tokendefbereich(l_sRest);
    if (l_sRest.StartsWith(wxT("+")) || l_sRest.StartsWith(wxT("*"))) {
      l_cClass.m_cMark = l_sRest[0];
      l_sRest.Remove(0, 1);
    } else if (l_sRest.StartsWith(wxT("-"))) {
      l_sRest.Remove(0, 1);
      // The class after '-' is used as one whole string to search for, not as a set of characters.
      l_cClass.m_sTerminator = Tokendefbereich(l_sRest);
      l_cClass.m_cMark = wxT('-');
    }
    return l_cClass;
  };
  TokenClass l_cClass = l_fLoad();
  for (size_t i = 0; i < p_sText.length(); ++i) {
    const wxChar l_c = p_sText[i];
    for (;;) {
      if (!l_cClass.m_bPending) return -1;
      if (l_cClass.m_bUpTo) {
        const size_t l_nAt = p_sText.find(l_cClass.m_sTerminator);
        // The first terminator must end the text: with "[/][/]-[\n]", any character after the
        // newline gives -1. Text without a terminator still counts as a match, so a comment may
        // also end with the input.
        if (l_nAt != wxString::npos && l_nAt + l_cClass.m_sTerminator.length() != p_sText.length()) return -1;
        return l_sRest.IsEmpty() ? 1 : 0;
      }
      if (l_cClass.m_cMark == 0) {
        if (!l_cClass.Holds(l_c)) return -1;
        l_cClass = l_fLoad();
      } else if (l_cClass.m_cMark == wxT('+')) {
        if (!l_cClass.Holds(l_c)) return -1;
        // One character satisfies '+', and further ones are optional, which is just what '*'
        // means.
        l_cClass.m_cMark = wxT('*');
      } else if (l_cClass.m_cMark == wxT('*')) {
        if (!l_cClass.Holds(l_c)) {
          l_cClass = l_fLoad();
          continue;  // the same character against the next class
        }
      } else {
        if (!l_cClass.Holds(l_c)) return -1;
        l_cClass.m_bUpTo = true;
      }
      break;
    }
  }
  // A pending '*' class needs no character of its own, so a one-letter name is already a complete
  // identifier.
  const bool l_bSatisfied = !l_cClass.m_bPending || l_cClass.m_cMark == wxT('*') || l_cClass.m_bUpTo;
  return l_bSatisfied && l_sRest.IsEmpty() ? 1 : 0;
}

// Takes the longest match at each start, growing the candidate one character at a time until no
// rule can still fit. The caller owns the returned list. If nothing fits, an error node is put in
// front of the tokens found so far, so the first node tells whether the text was readable.
TreeNode* KR_Parser::Tokenlist_generate(const wxString& p_sText, const wxArrayString& p_asRules) {
  // The rules by kind, each kind once, in table order.
  std::vector<std::pair<wxString, wxArrayString>> l_vRules;
  for (const wxString& l_sRule : p_asRules) {
    wxArrayString l_asPieces = SplitwxString(l_sRule, wxT("|"));
    if (l_asPieces.IsEmpty()) continue;
    const wxString l_sKind = l_asPieces[0];
    bool l_bKnown = false;
    for (const auto& l_rRule : l_vRules) l_bKnown = l_bKnown || l_rRule.first == l_sKind;
    if (l_bKnown) continue;
    // The kind is taken off so that only alternatives remain to be matched.
    l_asPieces.RemoveAt(0);
    l_vRules.emplace_back(l_sKind, l_asPieces);
  }
  TreeNode* l_pcHead = nullptr;
  TreeNode* l_pcLast = nullptr;
  size_t l_nStart = 0;
  unsigned long l_nLine = 1, l_nColumn = 0;
  while (l_nStart < p_sText.length()) {
    std::vector<size_t> l_vAlive(l_vRules.size());
    for (size_t i = 0; i < l_vRules.size(); ++i) l_vAlive[i] = i;
    std::vector<size_t> l_vComplete;
    size_t l_nBest = 0, l_nLength = 0;
    while (!l_vAlive.empty() && l_nStart + l_nLength < p_sText.length()) {
      ++l_nLength;
      const wxString l_sCandidate = p_sText.Mid(l_nStart, l_nLength);
      std::vector<size_t> l_vNext;
      for (size_t l_nRule : l_vAlive) {
        bool l_bComplete = false, l_bAlive = false;
        for (const wxString& l_sAlternative : l_vRules[l_nRule].second) {
          const int l_nMatch = CheckToken(l_sCandidate, l_sAlternative);
          l_bComplete = l_bComplete || l_nMatch == 1;
          l_bAlive = l_bAlive || l_nMatch >= 0;
        }
        if (l_bComplete) {
          // A longer match discards the shorter ones, while rules completing at the same length
          // are collected in table order. For "<=", Token_L completes at length 1 and is replaced
          // by Token_LE at length 2.
          if (l_nLength > l_nBest) l_vComplete.clear();
          l_vComplete.push_back(l_nRule);
          l_nBest = l_nLength;
        }
        if (l_bAlive) l_vNext.push_back(l_nRule);
      }
      l_vAlive.swap(l_vNext);
    }
    if (l_vComplete.empty()) {
      // The place of the last character examined.
      unsigned long l_nErrLine = l_nLine, l_nErrColumn = l_nColumn;
      // Stops one short of the examined length, so the position is that of the last examined
      // character. Lines count from 1 and columns from 0.
      for (size_t i = 0; i + 1 < l_nLength; ++i) {
        if (p_sText[l_nStart + i] == wxT('\n')) {
          ++l_nErrLine;
          l_nErrColumn = 0;
        } else {
          ++l_nErrColumn;
        }
      }
      TreeNode* l_pcError = GetnewTreeNode();
      l_pcError->m_sTokentype = wxT("Token_error");
      l_pcError->m_sTokendata = wxT("unknown Token: '") + p_sText.Mid(l_nStart, l_nLength + 1) + wxT("'");
      l_pcError->m_pcChild = GetnewTreeNode();
      l_pcError->m_pcChild->m_sTokentype = kPosition;
      l_pcError->m_pcChild->m_sTokendata = wxString::Format(wxT("line:%lu position:%lu"), l_nErrLine, l_nErrColumn);
      l_pcError->m_pcNext = l_pcHead;
      l_pcHead = l_pcError;
      break;
    }
    const wxString l_sToken = p_sText.Mid(l_nStart, l_nBest);
    TreeNode* l_pcToken = GetnewTreeNode();
    l_pcToken->m_sTokendata = l_sToken;
    // The first rule in the table gives the token its kind, and the parser compares only this one.
    // Other kinds that fit equally well hang below it, and the position node comes last.
    l_pcToken->m_sTokentype = l_vRules[l_vComplete[0]].first;
    TreeNode* l_pcBelow = l_pcToken;
    for (size_t i = 1; i < l_vComplete.size(); ++i) {
      l_pcBelow->m_pcChild = GetnewTreeNode();
      l_pcBelow = l_pcBelow->m_pcChild;
      l_pcBelow->m_sTokendata = l_sToken;
      l_pcBelow->m_sTokentype = l_vRules[l_vComplete[i]].first;
    }
    l_pcBelow->m_pcChild = GetnewTreeNode();
    l_pcBelow->m_pcChild->m_sTokentype = kPosition;
    l_pcBelow->m_pcChild->m_sTokendata = wxString::Format(wxT("line: %luposition: %lu"), l_nLine, l_nColumn);
    (l_pcLast ? l_pcLast->m_pcNext : l_pcHead) = l_pcToken;
    l_pcLast = l_pcToken;
    // Only accepted characters move the counters; those looked at beyond the best match are read
    // again for the next token.
    for (wxChar l_c : l_sToken) {
      if (l_c == wxT('\n')) {
        ++l_nLine;
        l_nColumn = 0;
      } else {
        ++l_nColumn;
      }
    }
    // A complete match has at least one character, so the loop advances on each round.
    l_nStart += l_nBest;
  }
  m_nTokenCount = GetTreeNode_Count(l_pcHead, false);
  return l_pcHead;
}

// Frees the tokens whose leading kind is p_sKind; kinds further down do not count. The first node
// may go too, so the caller must continue with the returned head, which is null if nothing is
// left.
TreeNode* KR_Parser::Tokenlist_RemoveTokentype(TreeNode* p_pcList, const wxString& p_sKind) {
  TreeNode* l_pcHead = p_pcList;
  TreeNode* l_pcPrevious = nullptr;
  TreeNode* l_pcNode = p_pcList;
  while (l_pcNode) {
    TreeNode* l_pcNext = l_pcNode->m_pcNext;
    if (l_pcNode->m_sTokentype == p_sKind) {
      (l_pcPrevious ? l_pcPrevious->m_pcNext : l_pcHead) = l_pcNext;
      // Without this cut the delete would take the rest of the list along.
      l_pcNode->m_pcNext = nullptr;
      TreeNode_delete(l_pcNode);
    } else {
      l_pcPrevious = l_pcNode;
    }
    l_pcNode = l_pcNext;
  }
  return l_pcHead;
}

// Counts the whole child chain with its position node, so a generated token of a single kind gives
// 2.
int KR_Parser::Tokenlist_GetCountElementatPos(TreeNode* p_pcList, long p_nPosition) {
  TreeNode* l_pcToken = Tokenlist_GetElementatPos(p_pcList, p_nPosition, 1);
  int l_nCount = 0;
  for (TreeNode* l_pcNode = l_pcToken; l_pcNode; l_pcNode = l_pcNode->m_pcChild) ++l_nCount;
  return l_nCount;
}

// Both numbers count from 1: the position runs along the list, the index down the kinds of that
// token. Anything out of range gives null.
TreeNode* KR_Parser::Tokenlist_GetElementatPos(TreeNode* p_pcList, long p_nPosition, int p_nIndex) {
  if (p_nPosition < 1 || p_nIndex < 1) return nullptr;
  TreeNode* l_pcNode = p_pcList;
  for (long i = 1; l_pcNode && i < p_nPosition; ++i) l_pcNode = l_pcNode->m_pcNext;
  for (int i = 1; l_pcNode && i < p_nIndex; ++i) l_pcNode = l_pcNode->m_pcChild;
  return l_pcNode;
}

// Copies the siblings from p_pcFrom through p_pcStop; a null p_pcStop, as the parser passes,
// copies them all with everything below. The caller owns the copy.
TreeNode* KR_Parser::Tokenlist_copy(TreeNode* p_pcFrom, TreeNode* p_pcStop) {
  TreeNode* l_pcHead = nullptr;
  TreeNode* l_pcLast = nullptr;
  for (TreeNode* l_pcNode = p_pcFrom; l_pcNode; l_pcNode = l_pcNode->m_pcNext) {
    TreeNode* l_pcCopy = GetnewTreeNode();
    l_pcCopy->m_sTokendata = l_pcNode->m_sTokendata;
    l_pcCopy->m_sTokentype = l_pcNode->m_sTokentype;
    (l_pcLast ? l_pcLast->m_pcNext : l_pcHead) = l_pcCopy;
    l_pcLast = l_pcCopy;
    if (l_pcNode == p_pcStop) break;
    l_pcCopy->m_pcChild = Tokenlist_copy(l_pcNode->m_pcChild, nullptr);
  }
  return l_pcHead;
}

// With p_bAll false, only a childless node that ends its sibling chain counts. A generated token
// ends in exactly one such position node, so for a token list the result is the number of tokens.
// For the leaves of a parse tree use GetTreeNodeToken_Count, which also counts childless nodes
// that have a sibling after them.
long KR_Parser::GetTreeNode_Count(TreeNode* p_pcNode, bool p_bAll) {
  long l_nCount = 0;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    if (!p_pcNode->m_pcChild && !p_pcNode->m_pcNext)
      ++l_nCount;
    else
      l_nCount += (p_bAll ? 1 : 0) + GetTreeNode_Count(p_pcNode->m_pcChild, p_bAll);
  }
  return l_nCount;
}

long KR_Parser::GetTreeNodeToken_Count(TreeNode* p_pcNode) {
  long l_nCount = 0;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext)
    l_nCount += p_pcNode->m_pcChild ? GetTreeNodeToken_Count(p_pcNode->m_pcChild) : 1;
  return l_nCount;
}

// Positions count from 1. Position 0 gives null, which TryAlternatives relies on when it asks for
// the token before the first.
TreeNode* KR_Parser::TokenAt(long p_nPosition) const {
  return p_nPosition >= 1 && size_t(p_nPosition) <= m_vTokens.size() ? m_vTokens[p_nPosition - 1] : nullptr;
}

wxString KR_Parser::PositionText(TreeNode* p_pcToken) {
  if (!p_pcToken) return wxString();
  TreeNode* l_pcLast = p_pcToken;
  while (l_pcLast->m_pcChild) l_pcLast = l_pcLast->m_pcChild;
  return l_pcLast->m_sTokendata;
}

// p_nError also indexes the texts, so it must lie between 0 and 3. Callers record only a position
// beyond m_nErrorPos, so the message describes the farthest point the search reached and not its
// last attempt.
void KR_Parser::Record(int p_nError, TreeNode* p_pcToken, long p_nPosition) {
  static const wxChar* const s_apchWhat[] = {wxT(""), wxT("wrong Token:'"), wxT("no longer convertible at:'"),
                                             wxT("sufficient Token after:'")};
  const wxString l_sText = p_pcToken ? p_pcToken->m_sTokendata : wxString();
  m_sParseError = wxString::Format(wxT("Parser error %d \n "), p_nError) + s_apchWhat[p_nError] + l_sText +
                  wxT("' \n at ") + PositionText(p_pcToken);
  m_sErrorToken = l_sText;
  m_nErrorPos = p_nPosition;
}

void KR_Parser::ClearOutcomes() {
  // Each outcome owns its copy of the children, so they must be freed before the map is emptied.
  for (auto& l_rEntry : m_mOutcomes) TreeNode_delete(l_rEntry.second.m_pcChildren);
  m_mOutcomes.clear();
}

bool KR_Parser::Parse(TreeNode* p_pcRoot, TreeNode* p_pcNode, const wxArrayString& p_asGrammar,
                      TreeNode* p_pcTokens, long& p_rnPosition) {
  if (!p_pcRoot || !p_pcNode) return false;
  // For a node other than the root, the derivation runs on the tokens, rules and counters of the
  // last whole parse; the grammar and token arguments are not read.
  if (p_pcNode != p_pcRoot) return Derive(p_pcNode, p_rnPosition);
  // A whole parse: the tokens, the rules cut apart once, the tree's open symbols.
  m_nTokenCount = GetTreeNode_Count(p_pcTokens, false);
  m_sParseError.clear();
  m_sErrorToken.clear();
  // Lies below every real position, so the first error is always recorded.
  m_nErrorPos = -1;
  m_vTokens.clear();
  // Brackets nested deeper than the bound are refused before the search, which would spend its
  // whole budget on them.
  long l_nOpenBrackets = 0;
  for (TreeNode* l_pcToken = p_pcTokens; l_pcToken; l_pcToken = l_pcToken->m_pcNext) {
    // These are plain pointers into the caller's list, which must outlive any derivation that uses
    // them.
    m_vTokens.push_back(l_pcToken);
    if (l_pcToken->m_sTokendata == wxT("(") && ++l_nOpenBrackets > kMaxBrackets) {
      m_sParseError = wxT("formula too deeply nested");
      return false;
    }
    // An unmatched closing bracket is not counted, so it cannot offset later nesting; the grammar
    // has to reject it.
    if (l_pcToken->m_sTokendata == wxT(")") && l_nOpenBrackets > 0) --l_nOpenBrackets;
  }
  m_mRules.clear();
  for (const wxString& l_sRule : p_asGrammar) {
    const wxString l_sName = l_sRule.BeforeFirst(wxT('|'));
    if (m_mRules.count(l_sName)) continue;  // the first rule of a name counts
    Rule& l_rRule = m_mRules[l_sName];
    const wxArrayString l_asPieces = SplitwxString(l_sRule, wxT("|"));
    for (size_t i = 1; i < l_asPieces.size(); ++i) {
      std::vector<wxString> l_vSymbols;
      for (const wxString& l_sSymbol : SplitwxString(l_asPieces[i], wxT(" "))) l_vSymbols.push_back(l_sSymbol);
      // Empty alternatives are dropped, so each symbol stands for at least one token. The bound on
      // open symbols depends on this.
      if (!l_vSymbols.empty()) l_rRule.m_vAlternatives.push_back(l_vSymbols);
    }
  }
  // Outcomes hold only for one grammar and one token list.
  ClearOutcomes();
  m_nSteps = 0;
  m_bOverBudget = false;
  TreeNode_delete(p_pcRoot->m_pcChild);
  p_pcRoot->m_pcChild = nullptr;
  // m_nOpen is the number of leaves in the tree being built, at first just the root. As each leaf
  // needs a token, a tree with more leaves than tokens cannot succeed; this bound is what prunes
  // the search.
  m_nOpen = 1;
  m_nDepth = 0;
  bool l_bOk = Derive(p_pcRoot, p_rnPosition);
  ClearOutcomes();
  if (m_bOverBudget) {
    // When the budget ends the search, a partial derivation can still hang on the root.
    TreeNode_delete(p_pcRoot->m_pcChild);
    p_pcRoot->m_pcChild = nullptr;
    m_sParseError = wxT("formula too deeply nested");
    return false;
  }
  // A derivation can succeed before the last token. For "a == 1 b == 2" the formula covers 3 of 6
  // tokens, so the parse fails here. The text below serves only if no attempt has left a message.
  if (l_bOk && GetTreeNodeToken_Count(p_pcRoot->m_pcChild) != m_nTokenCount) {
    l_bOk = false;
    if (m_sParseError.IsEmpty()) m_sParseError = wxT(" no Token leftover");
  }
  return l_bOk;
}

// Once exceeded, the budget stays exceeded until the next whole parse, so all pending calls
// unwind.
bool KR_Parser::Spend(int64_t p_nSteps) {
  m_nSteps += p_nSteps;
  if (m_nSteps > m_nStepBudget) m_bOverBudget = true;
  return !m_bOverBudget;
}

// Expands one symbol from the given token. On success its children are in place and the position
// stands after the last token used; on failure the position is unchanged.
bool KR_Parser::Derive(TreeNode* p_pcNode, long& p_rnPosition) {
  if (m_bOverBudget || !Spend(1)) return false;
  // Derivations inside one another take the stack, as do the walks over the tree they make:
  // one nested deeper than the bound ends the parse as one that runs too long.
  if (m_nDepth >= kMaxDepth) {
    m_bOverBudget = true;
    return false;
  }
  // Lowers the depth again on each of the many returns below.
  struct Nesting {
    long& m_rnDepth;
    explicit Nesting(long& p_rnDepth) : m_rnDepth(++p_rnDepth) {}
    ~Nesting() { --m_rnDepth; }
  } l_cNesting(m_nDepth);
  if (m_nOpen > m_nTokenCount) {
    if (m_nErrorPos < 0) {
      m_sParseError = wxT("Parser error 5 \n more Token needed");
      // Position 0 marks that a message exists but lets any error at a real token replace it.
      m_nErrorPos = 0;
    }
    return false;
  }
  auto l_itRule = m_mRules.find(p_pcNode->m_sTokentype);
  if (l_itRule == m_mRules.end()) {
    if (m_sParseError.IsEmpty()) {
      TreeNode* l_pcToken = TokenAt(p_rnPosition);
      m_sParseError = wxT("no correct rule found, to come from '") + p_pcNode->m_sTokentype + wxT("' to '") +
                      (l_pcToken ? l_pcToken->m_sTokendata : wxString()) + wxT("'");
    }
    return false;
  }
  // The same symbol at the same token with as many open symbols derives the same way and
  // records no new error: the outcome of the first time serves.
  const auto l_tKey = std::make_tuple(p_pcNode->m_sTokentype, p_rnPosition, m_nOpen);
  // The number of open symbols belongs in the key because it can change the result. For "a == 1"
  // with its 3 tokens, atomic_formula at token 1 fails with 3 symbols open, since its three leaves
  // make 5, but succeeds with 1 open, which makes 3.
  auto l_itKnown = m_mOutcomes.find(l_tKey);
  if (l_itKnown != m_mOutcomes.end()) {
    if (!l_itKnown->second.m_bOk) return false;
    p_pcNode->m_pcChild = Tokenlist_copy(l_itKnown->second.m_pcChildren, nullptr);
    const long l_nLeaves = GetTreeNodeToken_Count(p_pcNode->m_pcChild);
    // The symbol was one open leaf itself, so its derivation adds one less than it has leaves.
    m_nOpen += l_nLeaves - 1;
    if (!Spend(l_nLeaves)) return false;  // a copied derivation is work like a new one
    p_rnPosition = l_itKnown->second.m_nEnd;
    return true;
  }
  long l_nPosition = p_rnPosition;
  const bool l_bOk = TryAlternatives(p_pcNode, l_itRule->second, l_nPosition);
  // Running out of budget says nothing about this symbol, so no outcome is stored.
  if (m_bOverBudget) return false;
  Outcome& l_rOutcome = m_mOutcomes[l_tKey];
  l_rOutcome.m_bOk = l_bOk;
  l_rOutcome.m_nEnd = l_nPosition;
  if (l_bOk) {
    // The table needs its own copy, because a caller whose alternative fails later deletes the
    // nodes in the tree.
    l_rOutcome.m_pcChildren = Tokenlist_copy(p_pcNode->m_pcChild, nullptr);
    p_rnPosition = l_nPosition;
    if (!Spend(GetTreeNodeToken_Count(l_rOutcome.m_pcChildren))) return false;
  }
  return l_bOk;
}

// Tries the alternatives in grammar order and keeps the first that fits; later ones are not tried
// even if the caller then fails. A failed alternative is removed completely before the next
// begins.
bool KR_Parser::TryAlternatives(TreeNode* p_pcNode, const Rule& p_rRule, long& p_rnPosition) {
  for (const std::vector<wxString>& l_vSymbols : p_rRule.m_vAlternatives) {
    TreeNode* l_pcChain = nullptr;
    TreeNode* l_pcLast = nullptr;
    for (const wxString& l_sSymbol : l_vSymbols) {
      TreeNode* l_pcSymbol = GetnewTreeNode();
      l_pcSymbol->m_sTokentype = l_sSymbol;
      (l_pcLast ? l_pcLast->m_pcNext : l_pcChain) = l_pcSymbol;
      l_pcLast = l_pcSymbol;
    }
    p_pcNode->m_pcChild = l_pcChain;
    m_nOpen += long(l_vSymbols.size()) - 1;
    long l_nPosition = p_rnPosition;
    bool l_bOk = true;
    bool l_bFirst = true;
    for (TreeNode* l_pcSymbol = l_pcChain; l_pcSymbol && l_bOk; l_pcSymbol = l_pcSymbol->m_pcNext, l_bFirst = false) {
      if (IsTerminal(l_pcSymbol->m_sTokentype)) {
        TreeNode* l_pcToken = TokenAt(l_nPosition);
        if (!l_pcToken) {
          // The input ended too early, so the message names the last token before the gap.
          if (l_nPosition > m_nErrorPos) Record(3, TokenAt(l_nPosition - 1), l_nPosition);
          l_bOk = false;
        } else if (l_pcToken->m_sTokentype == l_pcSymbol->m_sTokentype) {
          l_pcSymbol->m_sTokendata = l_pcToken->m_sTokendata;
          ++l_nPosition;
        } else {
          // A mismatch on the first symbol only means that this alternative does not apply; it
          // becomes an error once part of it has matched.
          if (!l_bFirst && l_nPosition > m_nErrorPos) Record(1, l_pcToken, l_nPosition);
          l_bOk = false;
        }
      } else if (!Derive(l_pcSymbol, l_nPosition)) {
        if (m_bOverBudget) break;
        if (!l_bFirst && l_nPosition > m_nErrorPos) Record(2, TokenAt(l_nPosition), l_nPosition);
        l_bOk = false;
      }
    }
    // The break above leaves l_bOk true, so it is corrected here before the result is used.
    if (m_bOverBudget) l_bOk = false;
    // Terminals match without a look at the bound, so it is checked once more for the finished
    // alternative.
    if (l_bOk && m_nOpen > m_nTokenCount) {
      if (m_nErrorPos < l_nPosition) {
        m_sParseError = wxT("Parser error 4 \n more Token needed");
        m_nErrorPos = l_nPosition;
      }
      l_bOk = false;
    }
    if (l_bOk) {
      p_rnPosition = l_nPosition;
      return true;
    }
    // Undoes what this alternative added, including symbols already expanded: 1 open symbol
    // replaced by three, one of which grew to three leaves, makes 5; the 5 leaves less 1 are taken
    // off and 1 remains.
    m_nOpen -= GetTreeNodeToken_Count(p_pcNode->m_pcChild) - 1;
    TreeNode_delete(p_pcNode->m_pcChild);
    p_pcNode->m_pcChild = nullptr;
    if (m_bOverBudget) return false;
  }
  return false;
}

// Joins the texts of the terminals with single blanks, but puts none before an opening bracket. It
// works from the last sibling to the first because the blank depends on how the following text
// begins: "f", "(", "a", ")" become "f( a )".
wxString KR_Parser::Tokentree_tostring(TreeNode* p_pcNode) {
  std::vector<TreeNode*> l_vChain;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) l_vChain.push_back(p_pcNode);
  wxString l_sRest;
  for (auto l_it = l_vChain.rbegin(); l_it != l_vChain.rend(); ++l_it) {
    TreeNode* l_pcNode = *l_it;
    const bool l_bGlue = l_sRest.StartsWith(wxT("(")) || l_sRest.StartsWith(wxT("{")) || l_sRest.StartsWith(wxT("["));
    if (IsTerminal(l_pcNode->m_sTokentype)) {
      if (l_sRest.IsEmpty())
        l_sRest = l_pcNode->m_sTokendata;
      else
        l_sRest = l_pcNode->m_sTokendata + (l_bGlue ? wxT("") : wxT(" ")) + l_sRest;
    } else {
      const wxString l_sBelow = Tokentree_tostring(l_pcNode->m_pcChild);
      // A symbol without text must not leave a stray blank.
      if (l_sRest.IsEmpty() || l_sBelow.IsEmpty())
        l_sRest = l_sBelow + l_sRest;
      else
        l_sRest = l_sBelow + (l_bGlue ? wxT("") : wxT(" ")) + l_sRest;
    }
  }
  return l_sRest;
}

// Overwrites the text of each node of exactly this kind, among the siblings and at any depth, so
// Token_G leaves Token_GE alone. The tree is changed in place and the result is always null, so it
// must not be assigned to the tree pointer.
TreeNode* KR_Parser::Replace_Tokendata(TreeNode* p_pcTree, const wxString& p_sKind, const wxString& p_sText) {
  for (; p_pcTree; p_pcTree = p_pcTree->m_pcNext) {
    if (p_pcTree->m_sTokentype == p_sKind) p_pcTree->m_sTokendata = p_sText;
    Replace_Tokendata(p_pcTree->m_pcChild, p_sKind, p_sText);
  }
  return nullptr;
}
