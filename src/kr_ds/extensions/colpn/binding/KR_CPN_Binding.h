// The binding search of one coloured transition: expands all(), orders the parsed
// inscriptions by their binding patterns and infers candidate bindings from the tokens of the
// pre-places, enumerating the colour sets of variables no token binds. Made afresh for each
// test; one thread.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ExpressionPatternInfo.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

class KR_CPN_Parse_Context;
class KR_CPN_PlaceMultiSet;
class KR_DS_Animator;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;
namespace KR_CPN {
class KR_CPN_Driver;
}

// What an inscription is to the firing: an arc giving tokens, an arc taking them, the guard.
enum KR_CPN_EXPRTYPE { CPN_INPUT_EXPR = 0, CPN_OUTPUT_EXPR = 1, CPN_GUARD_EXPR = 2 };

// A count of tokens of one colour.
struct KR_CPN_ParsedColors {
  int32_t m_nMultiplicity = 0;
  wxString m_sColorValue;
};

// One arc inscription or the guard of a transition, and the colours the chosen binding puts
// on that arc.
struct KR_CPN_ExpressionInfo {
  KR_CPN_EXPRTYPE m_eExprType = CPN_INPUT_EXPR;
  wxString m_sExpression;
  KR_DS_Edge* m_pcEdge = nullptr;
  KR_DS_Animator* m_pcPlAnimator = nullptr;
  std::vector<KR_CPN_ParsedColors> m_ParsedColors;
  std::map<wxString, std::vector<KR_CPN_ParsedColors>> m_mInstanceColors;
};

// The binding's working record of one inscription; copies share the parse tree.
struct KR_CPN_ParseInput {
  KR_CPN_EXPRTYPE m_eExprType = CPN_INPUT_EXPR;
  wxString m_sColorSetName;
  wxString m_sExpression;
  KR_DS_Animator* m_pcPlAnimator = nullptr;
  KR_DS_Edge* m_pcEdge = nullptr;
  int32_t m_nPatternType = CPN_PATTERN_OTHER;
  std::map<wxString, wxString> m_mVariable2ColorSet;
  int32_t m_nMultiplicity = 1;
  bool m_bMultiplicity = false;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  std::vector<KR_CPN_EvaluatedSingleValue> m_ParseResult;
};

// A row of colours, one per variable column; "" where the row binds nothing.
typedef std::vector<wxString> KR_CPN_BindingRow;
// The colours and counts on each arc under one binding.
typedef std::map<KR_DS_Edge*, std::map<wxString, int32_t>> KR_CPN_EdgeColors;
// Binding text ("x = a;y = 2;") to the colours and counts on each arc.
typedef std::map<wxString, KR_CPN_EdgeColors> KR_CPN_BindingMap;
// The binding-dialogue modes of the games.
enum KR_CPN_BINDINGDIALOGUE { CPN_DIALOGUE_NEVER = 0, CPN_DIALOGUE_SEVERAL = 1, CPN_DIALOGUE_ALWAYS = 2 };

class KR_CPN_SyntaxChecking;

class KR_CPN_Binding {
 public:
  KR_CPN_Binding() = default;
  KR_CPN_Binding(const KR_CPN_Binding&) = delete;
  KR_CPN_Binding& operator=(const KR_CPN_Binding&) = delete;

  // Replaces the first call all() by the colours of the colour set, each after the count
  // that stands before the call ("2`all()" over {a,b} gives "2`a++2`b"). Only the call
  // counts, not names holding the letters. False with a message for "all(" without its
  // ")" or with something between them, and for an unknown colour set.
  bool Diffusion(const wxString& p_sColorSetName, wxString& p_sExpression,
                 KR_CPN_ColorSetClass& p_rRegistry);
  // The "++" terms of a sum outside parentheses, blanks removed, into m_vsMultiSetTuples.
  void ParseMultiSetTuple(const wxString& p_sExpression);
  // Moves the input arcs of complex patterns to the end, then the tuple and constant
  // patterns to the front. True.
  bool Ordering();
  // Joins the partial rows into the accumulated ones: every consistent pair merged, in
  // order; the first join takes the partial rows as they are.
  void CombineBindings(std::vector<KR_CPN_BindingRow> p_vPartial,
                       std::vector<KR_CPN_BindingRow>& p_rvAccumulated);
  // Appends the components of the pattern's tuple and of the colour's, nested tuples
  // flattened at the end. True.
  bool Match(const wxString& p_sPattern, const wxString& p_sColor, std::vector<wxString>& p_rvNames,
             std::vector<wxString>& p_rvValues);
  // Prepares the pattern list: complex patterns (kind 7) set aside, counts tested, patterns
  // of one text merged, then ordered by their number of tokens and by the variables they
  // bind first; the variables no pattern binds become the unbound ones. False when some
  // pattern has no token left.
  bool PreProcession();
  // Constants need their token at their count; variable patterns lose the tokens below
  // their count. False when a pattern is left without tokens. The constants are then done.
  bool TestMultiplicity();
  // Variable patterns of the same text keep only their common tokens (count 1); false when
  // none is common.
  bool MergePatterns();
  bool SortByTokenNumber();
  // Keeps the patterns that bind a variable not bound before (comparisons turned so that
  // their left side is the newly bound variable).
  bool SortVariables();
  std::vector<KR_CPN_ExpressionPatternInfo>& Patterns() { return m_vPatterns; }
  std::vector<KR_CPN_ExpressionPatternInfo>& ComplexPatterns() { return m_vComplexPatterns; }
  std::map<wxString, wxString>& PatternVariables() { return m_mVariable2ColorSet; }
  const std::map<wxString, wxString>& UnboundVariables() const { return m_mUnboundVariables; }

  // False when a variable of the first map is marked false in the second.
  bool CheckVariableBinding(const std::map<wxString, wxString>& p_mVariables,
                            const std::map<wxString, bool>& p_mBound) const;

  // Whether the transition of the animator can fire, and with which tokens. The
  // declarations are those of the transition's own net. On true the records hold, one per
  // arc in the order of the search, the colours of the chosen binding, and the map one entry
  // per accepted binding (for a transition without variables its name + "_constant"). A
  // clicked transition (flag cleared when it has variables) lets the user choose through the
  // binding dialogue by mode; otherwise the choice is drawn at random.
  bool EnableTest(std::vector<KR_CPN_ExpressionInfo>* p_pvInfos, bool& p_rbClicked,
                  KR_DS_Animator* p_pcAnimator, int p_nDialogueMode, KR_CPN_BindingMap& p_rmBindings);
  // A walk over the bindings EnableTest would list, in its order, each binding made when it is
  // asked for, so that a transition with a great many bindings costs only those reached. It
  // applies when every variable takes its colours on its own: from the tokens of an arc whose
  // inscription is that variable, or from its colour set. p_rbWalks false: it does not apply
  // (tuples bind several variables together) and EnableTest must list them. Otherwise false
  // when the transition cannot fire.
  bool StartWalk(std::vector<KR_CPN_ExpressionInfo>* p_pvInfos, KR_DS_Animator* p_pcAnimator, bool& p_rbWalks);
  // The walk's next binding: its text and the colours and counts on each arc; false at the end.
  bool NextBinding(wxString& p_rsText, KR_CPN_EdgeColors& p_rmEdges);
  // Lists every instance of the transition instead of choosing one: the map takes each
  // binding text to its instance name (the transition's name, "_" and the colours of the
  // variables joined by "_"; name + "_constant" keyed by the input colours without
  // variables), and each record holds the colours of its inscription per instance. The
  // declarations are not loaded: the registry is used as it stands. The flag and the
  // animator are not used.
  bool EnableTest(std::vector<KR_CPN_ExpressionInfo>* p_pvInfos, bool p_bUnused, KR_DS_Animator* p_pcUnused,
                  KR_DS_Node* p_pcTransition, std::map<wxString, wxString>& p_rmInstances);
  // Expands, parses, checks and classifies every record into m_ParseInputs; false at the
  // first that fails (or a record without a coloured place animator).
  bool BuildParserTree(const std::vector<KR_CPN_ExpressionInfo>& p_rvInfos);
  // Candidate rows over the variables, index by name to column. False when the transition
  // cannot be enabled: a pre-place without tokens, a join that leaves no row, a name or
  // colour set that is not declared.
  bool BindingInference(std::map<wxString, unsigned>& p_rmIndex, std::vector<KR_CPN_BindingRow>& p_rvRows);
  // Evaluates every inscription under the current bindings and tests the arcs.
  bool Parsing();
  void GetBinding(KR_CPN_EdgeColors& p_rmEdges) const;
  wxString RemoveRedundantTransInstances() const;
  bool writecolors(const std::vector<KR_CPN_ParseInput>& p_rvInputs,
                   std::vector<KR_CPN_ExpressionInfo>& p_rvInfos) const;
  // As writecolors, the colours kept under the transition's name + "_constant".
  bool writeConstantcolors(const std::vector<KR_CPN_ParseInput>& p_rvInputs,
                           std::vector<KR_CPN_ExpressionInfo>& p_rvInfos) const;
  // Source name + "->" + target name.
  static wxString GetEdgeName(KR_DS_Edge* p_pcEdge);

  // The declarations the search uses (after EnableTest, or loaded by a test).
  KR_CPN_ValueAssign& ValueAssign() { return m_cValueAssign; }
  KR_CPN_ColorSetClass& Registry() { return m_cColorSetClass; }
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }
  // The search of EnableTest reads these declarations, loaded already for the transition's
  // net by the checker, instead of loading its own, and orders its rows by the checker's
  // colour orders; the checker must outlive the search.
  void UseDeclarations(const KR_CPN_ColorSetClass& p_rRegistry, KR_CPN_SyntaxChecking* p_pcChecker) {
    m_cColorSetClass = p_rRegistry;
    m_pcChecker = p_pcChecker;
    m_bDeclarationsGiven = true;
  }

  std::vector<KR_CPN_ParseInput>& ParseInputs() { return m_ParseInputs; }
  const std::vector<wxString>& MultiSetTuples() const { return m_vsMultiSetTuples; }

 private:
  // The colour a name in a tuple pattern stands for: a declared constant's value, else the name.
  wxString ConstantText(const wxString& p_sName) const;
  // One variable of a walk: its colours in its set's order, from the set itself (filtered by
  // the tokens of a place when given) or from the tokens put in that order.
  struct WalkColumn {
    const KR_CPN_ColorSet* m_pcSet = nullptr;
    const std::map<wxString, int32_t>* m_pmTokens = nullptr;
    bool m_bSorted = false;
    std::vector<wxString> m_vSorted;
    size_t m_nAt = 0;
    wxString m_sColor;
    // The next colour after the current one; false past the last.
    bool Next();
  };
  // The declarations, the parsed inscriptions and their order: the first stage of a search.
  bool Prepare(const std::vector<KR_CPN_ExpressionInfo>& p_rvInfos, KR_DS_Animator* p_pcAnimator);
  // The walk's next row of colours; false past the last.
  bool NextRow();
  // The tokens of the input's place; null when its animator holds none.
  static KR_CPN_PlaceMultiSet* Tokens(const KR_CPN_ParseInput& p_rInput);
  // Whether the input's place gives its tokens to the binding: an input of a standard, read or
  // equal arc.
  static bool BindsFromTokens(const KR_CPN_ParseInput& p_rInput);
  // The rows of a tuple pattern against the tokens (kinds 1, 2 and 3); false when a name or
  // colour set is not declared.
  bool TupleRows(const wxString& p_sPattern, bool p_bConstants, KR_CPN_PlaceMultiSet& p_rTokens,
                 const std::map<wxString, unsigned>& p_rmIndex, const KR_CPN_BindingRow& p_rTemplate,
                 std::map<wxString, bool>& p_rmBound, std::vector<KR_CPN_BindingRow>& p_rvPartial);
  bool Stochastic() const;
  // Binds the row's colours; the binding text, and the colours joined by "_". False when a
  // colour is refused.
  bool BindRow(const std::map<wxString, unsigned>& p_rmIndex, const KR_CPN_BindingRow& p_rRow,
               wxString* p_psText, wxString* p_psValues);
  // The rows that fire, each evaluated once: a firing already seen (the same colours on the
  // same arcs) or one that takes no token is dropped; p_bDistinct drops a firing of the same
  // colours per inscription too. Each accepted binding enters the map, if one is given.
  // False when a colour is refused.
  bool Candidates(const std::map<wxString, unsigned>& p_rmIndex, const std::vector<KR_CPN_BindingRow>& p_rvRows,
                  bool p_bDistinct, KR_CPN_BindingMap* p_pmBindings, std::vector<std::vector<KR_CPN_ParseInput>>& p_rvCandidates,
                  std::vector<wxString>& p_rvTexts, std::vector<wxString>& p_rvValues);
  // Sorts the rows by their colours' places in the variables' sets, the variables taken in
  // the order the binding texts name them; colours outside their set go last.
  void OrderRows(const std::map<wxString, unsigned>& p_rmIndex, std::vector<KR_CPN_BindingRow>& p_rvRows);
  // The colour key of the current values; the total count and number of the input arcs that
  // hold tokens to bind (BindsFromTokens).
  wxString ColorKey(int64_t* p_pnInputTotal, size_t* p_pnInputs) const;

  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  KR_CPN_ValueAssign m_cValueAssign;
  KR_CPN_ColorSetClass m_cColorSetClass;
  bool m_bDeclarationsGiven = false;
  KR_CPN_SyntaxChecking* m_pcChecker = nullptr;
  std::vector<KR_CPN_ParseInput> m_ParseInputs;
  KR_DS_Graph* m_pcGraph = nullptr;
  std::vector<wxString> m_vsMultiSetTuples;
  wxString m_sTransitionName;
  std::vector<wxString> m_vsInstanceValues;
  std::map<wxString, bool> m_mTransInstances;
  std::vector<KR_CPN_ExpressionPatternInfo> m_vPatterns;
  std::vector<KR_CPN_ExpressionPatternInfo> m_vComplexPatterns;
  std::map<wxString, wxString> m_mVariable2ColorSet;
  std::map<wxString, wxString> m_mUnboundVariables;
  std::map<wxString, unsigned> m_mWalkIndex;
  std::vector<WalkColumn> m_vWalk;
  bool m_bWalkStarted = false;
  std::map<wxString, bool> m_mWalkKeys;
};
