// A small tokenizer and top-down parser whose language comes as two text tables: token rules
// "kind|alt|alt" whose alternatives are bracketed character classes ("[abc]", with "+", "*"
// or "-[terminator]" after a class), and grammar rules "name|sym sym|sym". Token lists and
// trees are chains of TreeNode that the caller owns and frees with TreeNode_delete.
//
// The parse is ordered choice: the first alternative that succeeds is kept. A tree may never
// need more symbols than there are tokens, which ends left recursion; the first error met at
// the furthest token is reported. Results of a symbol at a position are remembered within one
// parse, so nested brackets cost no more than flat text. A step budget, which counts the
// derivations tried and the nodes of the remembered ones copied, bounds the work of any parse,
// and bounds of brackets and of derivations inside one another its stack: one that would run
// too long or too deep ends with the error "formula too deeply nested".
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

struct TreeNode {
  wxString m_sTokendata;  // a token's characters, a matched terminal's text
  wxString m_sTokentype;  // a token kind ("Token_..."), a grammar symbol, "Token_Position" or "Token_error"
  TreeNode* m_pcChild = nullptr;
  TreeNode* m_pcNext = nullptr;
};

class KR_Parser {
 public:
  KR_Parser() = default;
  ~KR_Parser();
  KR_Parser(const KR_Parser&) = delete;
  KR_Parser& operator=(const KR_Parser&) = delete;

  static TreeNode* GetnewTreeNode();
  // A new terminal holding the text, for the rewrites of a tree.
  static TreeNode* NewTerminal(const wxString& p_sText, const wxString& p_sKind = wxT("Token_SMART"));
  // The nodes linked into one chain, in order; its head.
  static TreeNode* Chain(std::initializer_list<TreeNode*> p_lNodes);
  // Frees the node, what hangs below it and what follows it; always null.
  static TreeNode* TreeNode_delete(TreeNode* p_pcNode);
  // Cuts at every delimiter character; all-blank delimiters drop empty pieces, others keep
  // them between delimiters and at the front, but give none for delimiters at the end.
  static wxArrayString SplitwxString(const wxString& p_sText, const wxString& p_sDelimiters);
  // Takes the leading "[...]" class off the definition and returns its characters.
  static wxString Tokendefbereich(wxString& p_sDefinition);
  // 1: the text matches the alternative; 0: it begins a match; -1: no match.
  static int CheckToken(const wxString& p_sText, const wxString& p_sAlternative);

  // The token list of the text; null for an empty text. A text no rule covers puts an error
  // node ("Token_error") at the head of the tokens cut before it.
  TreeNode* Tokenlist_generate(const wxString& p_sText, const wxArrayString& p_asRules);
  static TreeNode* Tokenlist_RemoveTokentype(TreeNode* p_pcList, const wxString& p_sKind);
  static int Tokenlist_GetCountElementatPos(TreeNode* p_pcList, long p_nPosition);
  static TreeNode* Tokenlist_GetElementatPos(TreeNode* p_pcList, long p_nPosition, int p_nIndex);
  // A deep copy from p_pcFrom up to p_pcStop, which is copied alone (no child chain, no next).
  static TreeNode* Tokenlist_copy(TreeNode* p_pcFrom, TreeNode* p_pcStop);
  static long GetTreeNode_Count(TreeNode* p_pcNode, bool p_bAll);
  // The nodes without a child, below and after the node.
  static long GetTreeNodeToken_Count(TreeNode* p_pcNode);

  // Derives the tokens from p_rnPosition on as the symbol of p_pcNode's kind and hangs the
  // derivation below it; a call with p_pcNode == p_pcRoot is a whole parse.
  bool Parse(TreeNode* p_pcRoot, TreeNode* p_pcNode, const wxArrayString& p_asGrammar, TreeNode* p_pcTokens,
             long& p_rnPosition);
  wxString GetParse_error() const { return m_sParseError; }
  // The text of the token the last failed parse stopped at; empty when it ran out of tokens.
  wxString GetErrorToken() const { return m_sErrorToken; }
  // Tokens joined by single blanks, none before an opening bracket.
  static wxString Tokentree_tostring(TreeNode* p_pcNode);
  // Every node of that kind below and after the node gets the text; always null.
  static TreeNode* Replace_Tokendata(TreeNode* p_pcTree, const wxString& p_sKind, const wxString& p_sText);

  // The budget of one parse unless set otherwise: a query of the most nested brackets passes,
  // and the longest search ends within a second or two.
  static constexpr int64_t kDefaultStepBudget = 500000;
  // The most steps (derivations tried, remembered nodes copied) one parse may take.
  void SetStepBudget(int64_t p_nSteps) { m_nStepBudget = p_nSteps; }
  // The most derivations inside one another: each takes some 650 bytes of stack, 2.8 kB under
  // the address sanitizer; a chain of some 160 terms of one operator reaches it. Brackets
  // inside one another are bounded apart, before the search.
  static constexpr long kMaxDepth = 800;
  static constexpr long kMaxBrackets = 100;
  int64_t GetStepsTaken() const { return m_nSteps; }

 private:
  struct Rule {
    std::vector<std::vector<wxString>> m_vAlternatives;
  };
  // What a symbol derived at a position with a given number of open symbols in the tree.
  struct Outcome {
    bool m_bOk = false;
    long m_nEnd = 0;
    TreeNode* m_pcChildren = nullptr;  // a copy of the derivation; owned
  };
  bool Derive(TreeNode* p_pcNode, long& p_rnPosition);
  // Counts the steps against the budget; false once it is spent.
  bool Spend(int64_t p_nSteps);
  bool TryAlternatives(TreeNode* p_pcNode, const Rule& p_rRule, long& p_rnPosition);
  TreeNode* TokenAt(long p_nPosition) const;
  void Record(int p_nError, TreeNode* p_pcToken, long p_nPosition);
  void ClearOutcomes();
  static wxString PositionText(TreeNode* p_pcToken);

  int64_t m_nTokenCount = 0;
  wxString m_sParseError;
  wxString m_sErrorToken;
  int64_t m_nErrorPos = -1;

  // State of the running parse.
  std::map<wxString, Rule> m_mRules;
  std::vector<TreeNode*> m_vTokens;
  long m_nOpen = 0;  // nodes without a child in the root's tree
  long m_nDepth = 0;  // derivations under way inside one another
  int64_t m_nSteps = 0;
  int64_t m_nStepBudget = kDefaultStepBudget;
  bool m_bOverBudget = false;
  std::map<std::tuple<wxString, long, long>, Outcome> m_mOutcomes;
};
