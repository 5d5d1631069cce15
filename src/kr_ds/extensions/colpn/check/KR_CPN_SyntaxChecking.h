// The syntax check of a coloured net and the initial markings of its places. A checker loads
// the net's declarations into a registry of its own and hands every expression it checks to
// the coloured expression parser: the whole-net check (markings, arcs, guards, rate-function
// tables), the single checks of the attribute pages, the marking computation per colour and
// marking set, predicates solved by constraint search or enumeration, and the colours of subset
// colour sets. Every finding is logged through KR_CPN_ErrorSink. One caller and one thread at a
// time. The colours of the cells a computation reads are cached per colour set and cell; a
// check caches nothing (it leaves predicates unsolved), so a checker that checked a net can
// compute its markings after.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ExpressionPatternInfo.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

class KR_CPN_Parse_Context;
class KR_DS_ColPN_UnfoldThread;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_StParser;
namespace KR_CPN {
class KR_CPN_Driver;
}

// A token count of one colour in one marking set: the whole count for discrete places, the
// real one for continuous places ("Place, Continuous"); the place's node class says which.
struct KR_CPN_TokenNum {
  int64_t m_intMultiplicity = 0;
  double m_doubleMultiplicity = 0.0;
};

// Colour to its token counts, one per marking set in column order.
typedef std::map<wxString, std::vector<KR_CPN_TokenNum>> KR_CPN_ColorMarkings;

// A predicate being solved: its text, parse and variables.
struct KR_CPN_PredicateExpression {
  wxString m_sPredicate;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  std::vector<KR_CPN_Var_Color> m_vVariables;
};

class KR_CPN_SyntaxChecking {
 public:
  KR_CPN_SyntaxChecking();
  ~KR_CPN_SyntaxChecking();
  KR_CPN_SyntaxChecking(const KR_CPN_SyntaxChecking&) = delete;
  KR_CPN_SyntaxChecking& operator=(const KR_CPN_SyntaxChecking&) = delete;

  // The net to check; the current document's while none is set.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGivenGraph = p_pcGraph; }
  // Binds the checker to the net and loads its declarations. False without a net (nothing
  // logged) or at the first bad declaration (the loader reports it).
  bool Initialize();
  // Parses and type-checks one expression against the declarations, with the instance names
  // of the net's coloured places at hand. Logs the parser's error + " | " + position, or the
  // boolean requirement, and answers false.
  bool CheckExpression(const wxString& p_sExpression, const wxString& p_sErrorPosition,
                       const wxString& p_sColorSetName, const wxString& p_sPlaceType,
                       bool p_bFunctionFlag, bool p_bBoolean);

  // The whole check: Initialize, the markings of every place (continuous places first), then
  // the arcs, guard and, in simulating classes, the rate-function table of every transition.
  // Stops at the first failure; the reason is in the log.
  bool SyntaxChecking();
  // Whether the whole check also evaluates, under the bindings that make instances, the
  // output arcs whose values may leave their places' colour sets (on by default). The
  // unfolding's own engines refuse such arcs themselves.
  void SetCheckArcValues(bool p_bCheck) { m_bCheckArcValues = p_bCheck; }
  // False (logged) where an output arc of the transition gives its place a colour outside the
  // place's set under a binding that makes an instance.
  bool CheckArcValues(KR_DS_Node* p_pcTransition);
  bool CheckPlaceClass(const wxString& p_sNodeClass);
  bool CheckTransitionClass(const wxString& p_sNodeClass);
  // The first inscription of the arc between the place and a transition; the third node is
  // not used.
  bool CheckArcExpression(KR_DS_Node* p_pcPlace, KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcUnused = nullptr);
  // The first guard of the transition; a blank guard, or only the marker [unique], passes.
  bool CheckGuard(KR_DS_Node* p_pcTransition);
  // Source name, " -> ", target name.
  static wxString GetEdgeName(KR_DS_Edge* p_pcEdge);

  // Every predicate and function of the transition's rate, weight, delay or schedule table.
  bool CheckTransRateFunction(KR_DS_Node* p_pcTransition);
  // The place sums and bracketed colour references of one coloured rate function; the rate
  // function's own syntax is not parsed. The parser and the flag are not used.
  bool CheckFormula(KR_DS_Node* p_pcTransition, const wxString& p_sText, KR_DS_StParser* p_pcParser,
                    bool p_bFlag);
  bool CheckPredicateInRateFunction(const wxString& p_sPredicate, const wxString& p_sErrorPosition);
  // An immediate, deterministic or scheduled firing text through the rate-function parser.
  bool CheckIDSRateFunction(const wxString& p_sText, KR_DS_Node* p_pcTransition);
  // Pre-place name to its colour set; a source without "Colorset" is left out.
  void GetPlacetoColorSet(KR_DS_Node* p_pcTransition, std::map<wxString, wxString>& p_rmPlaces);
  // Whether the text calls a declared colour function: its name as a whole word before "(".
  bool IsDefFunction(const wxString& p_sText);

  // The place's "MarkingList" per colour and marking set (appended to the map). In check-only
  // mode the rows are only checked and nothing is added, but for an empty table, which gives
  // every colour one zero per column pair.
  bool ComputeInitialMarking(KR_DS_Node* p_pcPlace, KR_CPN_ColorMarkings& p_rmMarkings, bool p_bCheckOnly);
  // Where the last place's marking failed on a colour its set does not hold: the refusal in the
  // words every unfolding engine uses, naming the place and the colour; empty otherwise.
  wxString OutsideMarkingText() const;
  // Asked every few thousand colours of a marking while it is computed, and before each place
  // and each expression the whole check looks at; when it answers true the work ends at once
  // with false and without a message of its own.
  void SetStopCheck(std::function<bool()> p_fStop) { m_fStop = std::move(p_fStop); }
  // The same counts for the colours the table names only (a colour of the set that no cell
  // names has no entry), without a walk over the whole set.
  bool ComputeHeldMarking(KR_DS_Node* p_pcPlace, KR_CPN_ColorMarkings& p_rmMarkings);
  // The place's colour set in the registry; null (logged) for a blank or unknown set, silently
  // without "Colorset".
  KR_CPN_ColorSet* PlaceColorSet(KR_DS_Node* p_pcPlace);
  // A copy of the place's colour set; false (logged) for a blank or unknown set, silently
  // without "Colorset".
  bool GetPlaceColorSet(KR_DS_Node* p_pcPlace, KR_CPN_ColorSet& p_rcColorSet);
  // A count cell: a number (whole for "Place", real for "Place, Continuous"), blank (0) or an
  // int constant. Counts beyond 32 bits and reals that are not finite are refused.
  bool GetTokenNumber(const wxString& p_sText, KR_CPN_TokenNum& p_rcNumber, const wxString& p_sErrorPosition,
                      const wxString& p_sNodeClass);
  // Writes the sum of the first marking set into "Marking" of every place, continuous places
  // first; a class stops at its first place that fails.
  void UpdateNetMarking();
  // The sum of the place's first marking set as its "Marking" shows it (whole, or real for a
  // continuous place); false (logged) when the marking cannot be computed or overflows.
  bool PlaceTotal(KR_DS_Node* p_pcPlace, wxString* p_psTotal);
  void UpdateMarkingPlaceClass(const wxString& p_sNodeClass);
  // The rows of the random-marking dialog (colour and count cells in pairs) as whole counts.
  bool ComputeRandomMarking(const wxString& p_sColorSetName, const std::vector<std::vector<wxString>>& p_vvRows,
                            KR_CPN_ColorMarkings& p_rmMarkings);

  // The colours of the parent set that a subset's predicate or colour list selects; the
  // registry's tables become the checker's.
  bool GenerateSubSetColorSet(const wxString& p_sSubset, const wxString& p_sText, const wxString& p_sParent,
                              KR_CPN_ColorSetClass& p_rRegistry, std::vector<wxString>& p_rvColors);
  // Appends the colours of the set that satisfy the predicate (none in check-only mode).
  bool ComputeSinglePredicate(const wxString& p_sPredicate, KR_CPN_ColorSet& p_rcColorSet,
                              std::vector<wxString>& p_rvColors);
  // By constraint search; false when the predicate is not solved this way.
  bool CSPSolve(const std::shared_ptr<KR_CPN_Parse_Context>& p_pcContext, KR_CPN_ColorSet& p_rcColorSet,
                const std::vector<KR_CPN_Var_Color>& p_vVariables, std::vector<wxString>& p_rvColors);
  // By enumerating every combination of the variables' colours.
  bool OrdinarySolve(const std::shared_ptr<KR_CPN_Parse_Context>& p_pcContext, KR_CPN_ColorSet& p_rcColorSet,
                     const std::vector<KR_CPN_Var_Color>& p_vVariables, std::vector<wxString>& p_rvColors);
  // Every variable ranges over an int set of successive colours.
  bool IntCSSuccessiveTest(const std::vector<KR_CPN_Var_Color>& p_vVariables);
  // The combinations of the colours of the predicate's variables, the first in name order
  // changing slowest; index takes each name to its position.
  bool Binding(std::map<wxString, unsigned>& p_rmIndex, std::vector<std::vector<wxString>>& p_rvvBindings,
               KR_CPN_ColorSetClass& p_rRegistry);

  // The colours one colour cell denotes for the set (cached per set and cell).
  bool ComputeInitialMarkingStep2(const wxString& p_sText, KR_CPN_ColorSet& p_rcColorSet,
                                  std::vector<wxString>& p_rvColors);
  wxString SubstituteConstants(const wxString& p_sText);
  bool ComputeAllFunction(const wxString& p_sText, KR_CPN_ColorSet& p_rcColorSet, std::vector<wxString>& p_rvColors);
  bool ComputeOtherCase(const wxString& p_sText, const wxString& p_sDefinition, KR_CPN_ColorSet& p_rcColorSet,
                        std::vector<wxString>& p_rvColors);
  void SeperateColors(const wxString& p_sText, std::vector<wxString>& p_rvPieces);

  // Whether a colour cell is a multiset of its own ("(2`all())--(1`b)"): it holds "++", "--"
  // or a count before a colour.
  static bool IsMultisetCell(const wxString& p_sText);

  KR_CPN_ColorSetClass& Registry() { return m_cColorSetClass; }
  // The order of the colours of a declared set, made at the first request and kept until the
  // declarations are loaded again; null for a set that is not declared.
  const KR_CPN_ColorOrder* ColorOrder(const wxString& p_sColorSetName);
  const std::vector<std::vector<uint32_t>>& CSPSolutions() const { return m_vvCSPSolutions; }
  // How many colour cells were evaluated rather than taken from the cache.
  size_t CellEvaluations() const { return m_nCellEvaluations; }

 private:
  // Whether a marking cell is a call of all(...) (not a colour whose name holds "all").
  static bool IsAllCall(const wxString& p_sText);
  // The marking of ComputeInitialMarking; without the whole set, only the colours the cells
  // name are entered, and an empty table enters nothing.
  // The colours of a cell for the set, shared with the cache; null when the cell is refused.
  // Without p_bColors the caller only checks the cell: all() of a set then names no colour
  // (and writes none of a run's texts).
  std::shared_ptr<const std::vector<wxString>> CellColors(const wxString& p_sText, KR_CPN_ColorSet& p_rcColorSet,
                                                          bool p_bColors = true);
  // The colours and counts of such a cell in the place's colour set; false (logged) when the
  // cell does not read as one, names a variable or gives a colour outside the set. In check
  // mode the cell is only read and checked.
  bool CellMultiset(const wxString& p_sText, KR_CPN_ColorSet& p_rcColorSet, const wxString& p_sNodeClass,
                    std::vector<std::pair<wxString, KR_CPN_TokenNum>>& p_rvCounts);
  // Enters the instance names of the places the text names into m_mPlaceInstances.
  void NamePlaceInstances(const wxString& p_sExpression);
  bool ComputePlaceMarking(KR_DS_Node* p_pcPlace, KR_CPN_ColorMarkings& p_rmMarkings, bool p_bCheckOnly,
                           bool p_bWholeSet);

  std::vector<KR_CPN_PredicateExpression> m_PredicateExpressions;
  wxString m_sNetClassName;
  KR_CPN_ColorSetClass m_cColorSetClass;
  KR_CPN_ValueAssign m_cValueAssign;
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_DS_Graph* m_pcGivenGraph = nullptr;
  bool m_bCheckOnly = false;
  std::function<bool()> m_fStop;
  wxString m_sErrorPosition;
  // The last place's marking, its colour set, and the colour it gave outside the set (if any).
  wxString m_sOutsidePlace, m_sOutsideColorSet, m_sOutsideColor;
  std::map<wxString, std::shared_ptr<const std::vector<wxString>>> m_mMarkingColors;
  std::vector<std::vector<uint32_t>> m_vvCSPSolutions;
  size_t m_nCellEvaluations = 0;
  // Coloured place name to the names of its instances, for the places expressions named.
  std::map<wxString, std::vector<wxString>> m_mPlaceInstances;
  std::map<wxString, std::unique_ptr<KR_CPN_ColorOrder>> m_mOrders;
  bool m_bCheckArcValues = true;
  // The arcs' values are evaluated by a worker of the unfolding, made at the first need.
  std::unique_ptr<KR_DS_ColPN_UnfoldThread> m_pcValueWorker;
};
