// One worker of the built-in unfolding: it unfolds a chunk of coloured transitions into their
// instances, one per legal binding, with the arcs and rate functions of each binding. Every
// worker holds its own copy of the declarations, so that binding a variable in one worker
// never touches another's values; it reads the shared graph only under the process-wide graph
// mutex, and hands its results to its engine (KR_DS_ColPN_UnfoldingEngine.h) under the
// engine's mutex. The same class, never started, lists the bindings of one transition for the
// guard page.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <deque>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kr_core/KR_OpenTable.h"
#include "kr_ds/KR_CountedText.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ExpressionPatternInfo.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/check/KR_ColPN_ProcessRateFunction.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingEngine.h"

class KR_DS_Edge;
class KR_DS_Node;
class KR_CPN_Parse_Context;
class KR_CPN_ParseNode;
namespace KR_CPN {
class KR_CPN_Driver;
}

// What one collected expression of a transition is. Kinds below the guard are arcs, kinds
// above it belong to rate functions; the guard and a rate-table row are conditions.
enum KR_CPN_ExpressionKind : int32_t {
  KR_CPN_EXPR_INPUT_ARC = 0,
  KR_CPN_EXPR_OUTPUT_ARC = 1,
  KR_CPN_EXPR_GUARD = 2,
  KR_CPN_EXPR_RATE_ROW = 3,
  KR_CPN_EXPR_PLACE_REF = 4
};

// One inscription of the transition being unfolded: parsed once, evaluated once per binding.
// Copies share the parse tree.
struct KR_CPN_Expression {
  KR_CPN_ExpressionKind m_eExprType = KR_CPN_EXPR_GUARD;
  wxString m_sExpression;
  wxString m_sColorSetName;  // the set the text must produce (arcs, place references)
  KR_DS_Node* m_pcPlaceNode = nullptr;
  KR_DS_Node* m_pcTransNode = nullptr;
  KR_DS_Edge* m_pcEdge = nullptr;
  std::vector<wxString> m_vsFunctions;                      // rate row: one per function set
  std::vector<KR_ColPN_RateFunctionMap> m_vmPlaceholders;  // rate row: one per function set
  std::vector<KR_CPN_Var_Color> m_vVariables;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  std::vector<KR_CPN_EvaluatedSingleValue> m_vEvalValues;
  // Arcs: the worker's shared text of each value's colour in m_vEvalValues (see SharedText).
  std::vector<const KR_CountedText*> m_vpColors;
  wxString m_sPredicate;  // place reference: the predicate of its row
  uint32_t m_nSetIndex = 0;  // place reference: its function set
  wxString m_sPosition;   // where an error message points
  wxString m_sPlaceName;
  wxString m_sPlaceNodeClass;
  wxString m_sEdgeClass;
  // Arcs: the three texts above as every unfolded arc of the expression shares them, each the
  // worker's one text of its characters (see SharedText).
  const KR_CountedText* m_pcPlaceName = nullptr;
  const KR_CountedText* m_pcPlaceNodeClass = nullptr;
  const KR_CountedText* m_pcEdgeClass = nullptr;
  // The colour set the values of an arc or a place reference must belong to, looked up on
  // the first binding.
  KR_CPN_ColorSet* m_pcValueSet = nullptr;
};

class KR_DS_ColPN_UnfoldThread {
 public:
  // A worker of a run, unfolding a copy of the chunk for the holder; its results go to the
  // engine (without one they stay with the worker, see Results).
  KR_DS_ColPN_UnfoldThread(uint64_t p_nIndex, KR_DS_ColPN_Unfolding* p_pcOwner,
                           const std::vector<KR_DS_Node*>& p_vTransitions, KR_DS_Graph* p_pcGraph, bool p_bUseCSP,
                           KR_DS_ColPN_UnfoldingEngine* p_pcEngine = nullptr);
  // A scratch worker that is never run, for the single operations of the holder.
  KR_DS_ColPN_UnfoldThread();
  ~KR_DS_ColPN_UnfoldThread();
  KR_DS_ColPN_UnfoldThread(const KR_DS_ColPN_UnfoldThread&) = delete;
  KR_DS_ColPN_UnfoldThread& operator=(const KR_DS_ColPN_UnfoldThread&) = delete;

  // Starts the thread that runs Entry; Wait joins it.
  void Run();
  void Wait();
  // The thread body: loads the declarations, unfolds the chunk, hands the results over to the
  // engine (or marks the run failed) and counts itself finished there. Every exception is
  // caught and makes a failure. 0.
  int Entry();
  // The transitions of the chunk unfolded so far; read by the waiting thread.
  uint64_t Processed() const { return m_nProcessed.load(std::memory_order_relaxed); }

  // Under the graph mutex: the declarations of the graph into the worker's own registry.
  bool InitializeDeclaration();
  // The whole chunk, transition by transition; false at the first that fails, or when the
  // holder's run is aborted.
  bool UnfoldTransitons();
  bool UnfoldOneTransition();
  bool InitializeParsedExprs();
  bool BuildParserTree();
  void CollectVariables();
  // The most combinations of colours a transition's variables may have; false, with a message
  // giving the count, for a transition with more.
  const double kMaxBindings = KR_DS_ColPN_Unfolding::BindingBound();
  bool BindingsWithinBound();
  // The product of the sizes of the variables' colour sets.
  double Combinations();
  // A transition whose combinations exceed the bound, bound from the tokens of its read-only
  // input places before the other variables are enumerated. False when it has no such place
  // (nothing is done then); otherwise true, with the run's result in p_rbResult.
  bool BindFromReadOnlyPlaces(bool& p_rbResult);
  bool ProcessConstantTransition();
  bool ProcessTransitionByCSP();
  bool IntCSSuccessiveTest();
  bool CSPSolve();
  // The legal bindings of one transition of the graph, each "name=colour;..." (scratch worker).
  bool ComputeBindings(KR_DS_Node* p_pcTransition, bool& p_rbUsedCSP, std::vector<wxString>& p_rvBindings);
  // For the whole-net check (scratch worker, declarations loaded once): false, with the reason
  // logged, where an output arc of the transition gives its place a colour outside the place's
  // set under a binding that makes an instance. Arcs whose inscriptions plainly stay within
  // their sets are not evaluated; nor is a transition of more than kCheckedBindings
  // combinations, which its unfolding judges.
  bool CheckArcValues(KR_DS_Node* p_pcTransition);
  static constexpr double kCheckedBindings = 100000;
  // The instance names that marking-dependent weights read, where the worker has no holder.
  void SetPlaceNames(const KR_CPN_PlaceNames* p_pmNames) { m_pmPlaceNames = p_pmNames; }

  // Bindings and guards.
  bool CollectGuard();
  bool ProcessVariableTransition();
  bool DynamicBinding(int p_nIndex);
  bool DynamicParse();
  bool ProcessOneBinding(const std::map<wxString, wxString>& p_mBinding);
  bool Binding(std::vector<KR_CPN_Var_Color>& p_rvFreeVariables, std::vector<std::vector<wxString>>& p_rvTable);
  bool Binding(std::map<wxString, unsigned>& p_rmColumns, std::vector<std::vector<wxString>>& p_rvTable);
  // Evaluates every expression under the current binding. False (reported) where an output
  // arc would give a colour its place's set does not hold.
  bool Parsing();
  bool EvaluateGuard() const;
  // Whether the evaluated binding makes an instance: its guard holds and every token it takes
  // or needs is of a colour its place can hold.
  bool MakesInstance() const { return !m_bUnheld && EvaluateGuard(); }
  // Why a net is refused whose arc gives a value outside its place's colour set, in the words
  // every engine refuses it with.
  static wxString OutsideText(const wxString& p_sTransition, const wxString& p_sPlace, const wxString& p_sInscription,
                              const wxString& p_sValue, const wxString& p_sColorSet);

  // Arcs and instances.
  bool CollectPreArcExprs();
  bool CollectPostArcExprs();
  // The arcs of the binding's instance; false where its equal arcs ask one colour for two
  // counts, so that it can never fire.
  bool ProcessArcs();
  // Adds the arc to the instance's arcs of its direction, or its weight to the one held there.
  // Arcs of one instance are told apart by the worker's texts of their place, colour and class:
  // equal texts are one text in a worker.
  struct ArcKey {
    const KR_CountedText* m_pcPlace;
    const KR_CountedText* m_pcColor;
    const KR_CountedText* m_pcClass;
    bool operator==(const ArcKey& p_rcOther) const {
      return m_pcPlace == p_rcOther.m_pcPlace && m_pcColor == p_rcOther.m_pcColor && m_pcClass == p_rcOther.m_pcClass;
    }
  };
  // Where an arc's weight comes from: the expression that gave to it last with what it gave,
  // and for a test (read, inhibitor, equal arcs) what the expressions before it asked.
  struct ArcSource {
    uint32_t m_nSource = 0;
    double m_dCurrent = 0;
    bool m_bNumbers = true;  // every weight given was a number
    bool m_bEarlier = false;
    double m_dEarlier = 0;
    bool m_bClash = false;  // two equal arcs asked for two counts
  };
  // p_rvKeys holds the key of each arc in p_rvArcs, p_rvSources where its weight comes from;
  // p_rcArc holds the weight, and a new arc gets the texts of the key and the place's class.
  static bool AddArc(std::vector<KR_CPN_UnfoldedArcInfo>& p_rvArcs, std::vector<ArcKey>& p_rvKeys,
                     std::vector<ArcSource>& p_rvSources, const ArcKey& p_rcKey, uint32_t p_nSource,
                     const KR_CountedText& p_rcPlaceClass, KR_CPN_UnfoldedArcInfo&& p_rcArc, bool p_bDiscrete);
  // The tests of two coloured arcs at once: the larger read weight, the smaller inhibitor
  // weight (p_nTest 1, 2; an equal weight, 3, is one of two alike).
  static double CombinedTest(int p_nTest, double p_dFirst, double p_dSecond);
  // False (reported) when the instance key is taken by another binding.
  bool ProcessTransition();
  void ProcessUnique();

  // Rate functions.
  bool CollectRateFunction();
  bool CollectStochContRateFunction();
  bool CollectImmRateFunction();
  bool CollectDetRateFunction();
  bool CollectScheduleRateFunction();
  bool ProcessRateFunction(KR_CPN_Expression* p_pcRow, std::vector<wxString>& p_rvFunctions, bool p_bFlag);
  void CollectPlace2ColorMapforATransition(std::map<wxString, std::vector<wxString>>& p_rmPlaces);
  static void GenerateUnfoledRateFunction(const std::map<wxString, std::vector<wxString>>& p_mPlaces,
                                          const std::vector<wxString>& p_vFunctions,
                                          std::vector<wxString>& p_rvResult);
  static void ModifyPlaceName(wxString& p_sText);

  // The current transition's instances, until they join the worker's results.
  const KR_CPN_TransInstanceMap& Instances() const { return m_mInstances; }
  const std::vector<KR_CPN_Var_Color>& Variables() const { return m_vVariables; }
  const KR_CPN_UnfoldedTransitions& Results(const wxString& p_sClass) const;
  // How often the constraint search ran in this worker.
  unsigned CSPSearchCount() const { return m_nCSPSearches; }
  // For tests: called in the worker's thread before each transition of a chunk, with the
  // transition's name; it may throw. Set only while no worker runs.
  typedef std::function<void(KR_DS_ColPN_Unfolding&, const wxString&)> TransitionProbe;
  static TransitionProbe SetTransitionProbe(TransitionProbe p_fProbe);

 private:
  // Sets the current transition, its class and its name (the caller holds the graph mutex).
  void SetTransition(KR_DS_Node* p_pcTransition);
  // The net class's name, and whether its transitions carry rate tables (the caller holds the
  // graph mutex).
  void ReadNetClass();
  // The net class lets transitions carry rate tables.
  bool HasRateTables() const;
  bool CollectArcExprs(bool p_bInput);
  // One term of an input arc over a read-only place (a part of its sum, in the arc's parse
  // tree): its variables, the place's colour set and the colours that the place ever holds.
  struct TableTerm {
    KR_CPN_ParseNode* m_pcNode = nullptr;
    std::vector<wxString> m_vsVariables;
    KR_CPN_ColorSet* m_pcSet = nullptr;
    const std::unordered_set<std::wstring>* m_psMarked = nullptr;
  };
  // Whether the place's marking never changes: every arc at it is a read arc or a standard arc
  // that the same transition's arc the other way undoes with the same inscription (the caller
  // holds the graph mutex). Kept per place for the worker's run.
  bool IsReadOnlyPlace(KR_DS_Node* p_pcPlace);
  // The terms of the sums on the read-only input arcs; false when there are none.
  bool CollectTableTerms(std::vector<TableTerm>& p_rvTerms);
  // The search over the variables in p_rvOrder from p_nIndex on: p_rvChecks[i] are the terms
  // whose variables are all bound once the i-th is. Each complete binding is processed.
  bool SearchBindings(size_t p_nIndex, const std::vector<KR_CPN_Var_Color>& p_rvOrder,
                      std::vector<std::vector<TableTerm*>>& p_rvChecks, double& p_rnSteps);
  // Whether every colour the term gives under the variables' present values is held, into
  // p_rbHeld; false when the term cannot be evaluated (reported).
  bool TermHeld(TableTerm& p_rcTerm, bool& p_rbHeld);
  // The colours in the order of the variables' names, joined by "_", into p_rsText.
  static void BindingText(const std::map<wxString, wxString>& p_mBinding, wxString& p_rsText);
  // The colours in the order of m_vVariables, joined by "_", into p_rsKey.
  void InstanceKey(const std::map<wxString, wxString>& p_mBinding, wxString& p_rsKey) const;
  // Whether the colour belongs to the set.
  static bool IsColorOf(const KR_CPN_ColorSet& p_rcSet, const wxString& p_sColor) { return p_rcSet.IsColor(p_sColor); }
  // Evaluates and assembles the binding held in the registry and the map.
  bool ProcessBinding(const std::map<wxString, wxString>& p_mBinding);
  // The node and edge class names that every record of a large unfolding repeats, as texts
  // that are never freed and whose copies count nothing; null for another name.
  static const KR_CountedText* LastingClassText(const wxString& p_sClass);
  // A class name's lasting text, or else its shared text.
  const KR_CountedText& ClassText(const wxString& p_sClass);
  // The text of a constant arc weight; small weights share one text.
  static KR_CountedText CountText(int64_t p_nCount);
  // A text as the worker's arcs share it, with whether it is a colour of the set last asked
  // about (the arcs of one place ask about one set again and again).
  struct SharedEntry {
    explicit SharedEntry(const wxString& p_sText) : m_cText(p_sText) {}
    KR_CountedText m_cText;
    const KR_CPN_ColorSet* m_pcSet = nullptr;
    bool m_bColorOfSet = false;
  };
  // The text as the worker's arcs share it: one per sequence of characters, kept for the
  // worker's life (colours, place names and classes).
  const KR_CountedText& SharedText(const wxString& p_sText) { return Shared(p_sText).m_cText; }
  SharedEntry& Shared(const wxString& p_sText);
  // The shared text of the colour when it belongs to the set, else null.
  const KR_CountedText* SharedColorOf(const KR_CPN_ColorSet& p_rcSet, const wxString& p_sColor);

  // Counts units of the worker's work; false once a look due finds the run aborted (logged).
  bool GoOn(uint64_t p_nUnits = 1);
  uint64_t m_nThreadIndex = 0;
  KR_DS_ColPN_Unfolding* m_pcUnfolding = nullptr;
  KR_DS_ColPN_UnfoldingEngine* m_pcEngine = nullptr;
  std::vector<KR_DS_Node*> m_vTransitions;
  wxString m_sNetClassName;
  wxString m_sTransNodeClass;
  KR_CountedText m_cTransNodeClass;  // shared by the current transition's instances
  // The shared texts, and their positions by their own characters.
  std::deque<SharedEntry> m_dqSharedTexts;
  KR_OpenTable<std::wstring_view, SharedEntry*, KR_CPN_TextHash> m_cSharedTexts;
  KR_CPN_ColorSetClass m_cColorSetClass;
  KR_CPN_ValueAssign m_cValueAssign;
  KR_DS_Node* m_pcCurTrans = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
  std::atomic<uint64_t> m_nProcessed{0};
  bool m_bUseCSP = false;
  std::vector<KR_CPN_Expression> m_vExpressions;
  std::map<wxString, wxString> m_mPrePlace2ColorSet;
  uint32_t m_nFunctionSetCount = 0;
  std::map<wxString, wxString> m_mPlace2ColorSet;
  std::map<wxString, wxString> m_mBinding;
  // The values of m_mBinding in the order of m_vVariables.
  std::vector<const wxString*> m_vpKeyValues;
  // The keys of the current instance's arcs, input and output.
  std::vector<ArcKey> m_vInputKeys;
  std::vector<ArcKey> m_vOutputKeys;
  std::vector<ArcSource> m_vInputSources, m_vOutputSources;
  std::vector<KR_CPN_Var_Color> m_vVariables;
  std::vector<KR_CPN_Var_Color> m_vGuardVariables;
  wxString m_sBindingText;
  wxString m_sInstanceKey;
  wxString m_sTransName;
  KR_CPN_UnfoldedTransInfo m_cInstance;
  KR_CPN_TransInstanceMap m_mInstances;
  std::vector<std::vector<int32_t>> m_vCSPSolutions;
  std::map<wxString, std::vector<std::vector<int32_t>>> m_mCSPSolutionCache;
  bool m_bCSPBinding = false;
  // The last binding evaluated needs tokens of a colour that its place cannot hold.
  bool m_bUnheld = false;
  bool m_bDeclared = false;  // CheckArcValues: the declarations are loaded
  const KR_CPN_PlaceNames* m_pmPlaceNames = nullptr;
  KR_CPN_UnfoldedTransitions m_mStochTrans;
  KR_CPN_UnfoldedTransitions m_mContTrans;
  KR_CPN_UnfoldedTransitions m_mImmTrans;
  KR_CPN_UnfoldedTransitions m_mDetTrans;
  KR_CPN_UnfoldedTransitions m_mSchedTrans;
  bool m_bUnique = false;
  bool m_bRateTables = false;
  unsigned m_nCSPSearches = 0;
  std::map<KR_DS_Node*, bool> m_mReadOnlyPlaces;
  std::map<wxString, std::unordered_set<std::wstring>> m_mMarkedColors;  // by read-only place
  std::unique_ptr<std::thread> m_pcThread;
};
