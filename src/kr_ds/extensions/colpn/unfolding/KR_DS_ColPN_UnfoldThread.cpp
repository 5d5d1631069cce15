// The worker's run: its chunk transition by transition, the preparation of one transition
// (collecting, parsing, variables), the choice between constraint search and enumeration,
// and the binding listing of one transition.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"

#include <gecode/search.hh>

#include <algorithm>
#include <chrono>
#include <functional>
#include <exception>
#include <thread>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColCSPSovler.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "zelk/unfolding/UnfoldingBound.h"

namespace {

// The mutex is shared by the workers and is not recursive. InitializeDeclaration and
// InitializeParsedExprs take it themselves, so a caller must have let go of it first, while
// ReadNetClass and SetTransition rely on the caller holding it.
typedef std::lock_guard<std::mutex> GraphLock;

// A function-local static is built on first use, so there is no dependence on the start-up order
// of other globals. The probe is read without a lock, so exchange it only while no worker runs.
KR_DS_ColPN_UnfoldThread::TransitionProbe& Probe() {
  static KR_DS_ColPN_UnfoldThread::TransitionProbe s_fProbe;
  return s_fProbe;
}

}  // namespace

// Nothing starts here; the thread comes with Run. Without an engine the results stay in the
// worker's own maps, where Results reads them.
KR_DS_ColPN_UnfoldThread::KR_DS_ColPN_UnfoldThread(uint64_t p_nIndex, KR_DS_ColPN_Unfolding* p_pcOwner,
                                                   const std::vector<KR_DS_Node*>& p_vTransitions,
                                                   KR_DS_Graph* p_pcGraph, bool p_bUseCSP,
                                                   KR_DS_ColPN_UnfoldingEngine* p_pcEngine)
    : m_nThreadIndex(p_nIndex),
      m_pcUnfolding(p_pcOwner),
      m_pcEngine(p_pcEngine),
      m_vTransitions(p_vTransitions),
      m_pcGraph(p_pcGraph),
      m_bUseCSP(p_bUseCSP) {}

KR_DS_ColPN_UnfoldThread::KR_DS_ColPN_UnfoldThread() = default;

// Hands back the probe set before, so that a caller can put it in place again when done.
KR_DS_ColPN_UnfoldThread::TransitionProbe KR_DS_ColPN_UnfoldThread::SetTransitionProbe(
    TransitionProbe p_fProbe) {
  TransitionProbe l_fPrevious = Probe();
  Probe() = std::move(p_fProbe);
  return l_fPrevious;
}

// The thread works on this object, and destroying a std::thread that is still joinable ends the
// program, so the destructor joins first.
KR_DS_ColPN_UnfoldThread::~KR_DS_ColPN_UnfoldThread() { Wait(); }

// m_pcThread stays set after the join, so a second call does nothing: a worker runs its chunk
// through a thread once at most.
void KR_DS_ColPN_UnfoldThread::Run() {
  if (!m_pcThread) m_pcThread = std::make_unique<std::thread>([this] { Entry(); });
}

// After a join the thread is no longer joinable, so repeated calls return at once, as does a call
// without Run before it.
void KR_DS_ColPN_UnfoldThread::Wait() {
  if (m_pcThread && m_pcThread->joinable()) m_pcThread->join();
}

// An exception that left the thread's function would end the whole program, so both kinds are
// turned into a logged error. The return value is always 0; success or failure reaches the engine
// through WorkerFinished, which is called on each of these paths.
int KR_DS_ColPN_UnfoldThread::Entry() {
  bool l_bSuccess = false;
  try {
    if (InitializeDeclaration() && UnfoldTransitons()) {
      // Each hand-over runs even when an earlier one found a clash, so that nothing is lost.
      l_bSuccess = true;
      if (m_pcEngine) {
        // The maps are given away by move, so their content should not be relied on through
        // Results afterwards. The call stands left of && in the lines below, because the other
        // order would skip a hand-over after a failure.
        l_bSuccess = m_pcEngine->AddContResult(std::move(m_mContTrans));
        l_bSuccess = m_pcEngine->AddStochResult(std::move(m_mStochTrans)) && l_bSuccess;
        l_bSuccess = m_pcEngine->AddImmResult(std::move(m_mImmTrans)) && l_bSuccess;
        l_bSuccess = m_pcEngine->AddDetResult(std::move(m_mDetTrans)) && l_bSuccess;
        l_bSuccess = m_pcEngine->AddSchedResult(std::move(m_mSchedTrans)) && l_bSuccess;
      }
    }
  } catch (const std::exception& l_rcExc) {
    KR_CPN_LOGERROR(wxT("The unfolding of transition '") + m_sTransName + wxT("' failed: ") +
                    wxString::FromUTF8(l_rcExc.what()));
    l_bSuccess = false;
  } catch (...) {
    KR_CPN_LOGERROR(wxT("The unfolding of transition '") + m_sTransName + wxT("' failed."));
    l_bSuccess = false;
  }
  if (m_pcEngine) m_pcEngine->WorkerFinished(l_bSuccess);
  return 0;
}

// Loads the declarations into the worker's own m_cColorSetClass. Variable values are set there
// too, so workers can evaluate their bindings side by side; only the loading reads the graph and
// needs the lock.
bool KR_DS_ColPN_UnfoldThread::InitializeDeclaration() {
  // The sets the shared texts were judged against go with the declarations loaded before.
  for (SharedEntry& l_rcEntry : m_dqSharedTexts) l_rcEntry.m_pcSet = nullptr;
  GraphLock l_cLock(KR_DS_ColPN_UnfoldingEngine::GraphMutex());
  m_cValueAssign.SetGraph(m_pcGraph);
  return m_cValueAssign.InitializeColorset(m_cColorSetClass, true);
}

// A class name not listed here gets the stochastic map, whereas UnfoldOneTransition drops the
// instances of an unlisted class.
const KR_CPN_UnfoldedTransitions& KR_DS_ColPN_UnfoldThread::Results(const wxString& p_sClass) const {
  if (p_sClass == KR_DS_CONTINUOUS_TRANS) return m_mContTrans;
  if (p_sClass == KR_DS_IMMEDIATE_TRANS) return m_mImmTrans;
  if (p_sClass == KR_DS_DETERMINISTIC_TRANS) return m_mDetTrans;
  if (p_sClass == KR_DS_SCHEDULED_TRANS) return m_mSchedTrans;
  return m_mStochTrans;
}

// Reads the node, so the caller holds the graph lock. Name and class are kept in members, which
// lets later steps use them after the lock is released.
void KR_DS_ColPN_UnfoldThread::SetTransition(KR_DS_Node* p_pcTransition) {
  m_pcCurTrans = p_pcTransition;
  m_sTransNodeClass = p_pcTransition->GetClassName();
  const KR_CountedText* l_pcLasting = LastingClassText(m_sTransNodeClass);
  m_cTransNodeClass = l_pcLasting ? *l_pcLasting : KR_CountedText(m_sTransNodeClass);
  m_sTransName = kr_formula::NameOf(p_pcTransition);
}

bool KR_DS_ColPN_UnfoldThread::HasRateTables() const { return m_bRateTables; }

// To be called under the graph lock and before InitializeParsedExprs, which asks HasRateTables
// whether rate functions are to be collected.
void KR_DS_ColPN_UnfoldThread::ReadNetClass() {
  m_sNetClassName = m_pcGraph && m_pcGraph->GetNetclass() ? m_pcGraph->GetNetclass()->GetName() : wxString();
  // The coloured classes that are simulated carry rate, weight, delay and schedule tables.
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  m_bRateTables = l_cTraits.m_bColored && l_cTraits.Simulates();
}

// Stops at the first transition that fails. Entry hands results over only after a true here, so a
// failed chunk delivers nothing, not even the transitions already finished. The lock is taken anew
// for each transition, which gives other workers their turn.
bool KR_DS_ColPN_UnfoldThread::UnfoldTransitons() {
  {
    GraphLock l_cLock(KR_DS_ColPN_UnfoldingEngine::GraphMutex());
    ReadNetClass();
  }
  for (KR_DS_Node* l_pcTransition : m_vTransitions) {
    KR_DS_ColPN_Unfolding::CountWork(1);
    // The run can be paused and ended between two transitions.
    while (m_pcUnfolding && m_pcUnfolding->Paused() && !m_pcUnfolding->Aborted())
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Tested again after the waiting loop, since that loop also ends when a paused run is aborted.
    if (m_pcUnfolding && m_pcUnfolding->Aborted()) {
      KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
      return false;
    }
    {
      GraphLock l_cLock(KR_DS_ColPN_UnfoldingEngine::GraphMutex());
      SetTransition(l_pcTransition);
    }
    // Called after the lock's scope has closed, so a probe may take the graph mutex itself.
    if (Probe() && m_pcUnfolding) Probe()(*m_pcUnfolding, m_sTransName);
    if (!UnfoldOneTransition()) return false;
    // Counts only transitions unfolded with success. The counter publishes no other data, so
    // relaxed order is enough.
    m_nProcessed.fetch_add(1, std::memory_order_relaxed);
  }
  return true;
}

// Parses the transition, then picks the cheapest way that fits: tables of read-only places for
// very many combinations, a single instance without variables, solutions known for the same guard,
// a constraint search, and last the enumeration. The instances gather in m_mInstances and move to
// the map of the class only at the end.
bool KR_DS_ColPN_UnfoldThread::UnfoldOneTransition() {
  m_mInstances.clear();
  m_bCSPBinding = false;
  if (!InitializeParsedExprs() || !BuildParserTree()) return false;
  CollectVariables();
  bool l_bResult = false;
  // CollectGuard runs before the other collectors, so the front expression is taken as the guard.
  // Its text is the key of the solution cache.
  const wxString l_sGuard = m_vExpressions.front().m_sExpression;
  // Read-only places are tried only above the bound. When they cannot bind the transition,
  // BindingsWithinBound sees the same count and refuses it with an error.
  if (Combinations() > kMaxBindings && BindFromReadOnlyPlaces(l_bResult)) {
    // Bound from its tables.
  } else if (!BindingsWithinBound()) {
    return false;
  } else if (m_vVariables.empty()) {
    l_bResult = ProcessConstantTransition();
  } else if (m_mCSPSolutionCache.count(l_sGuard)) {
    // The cache belongs to one worker with one set of declarations, so an equal guard text has the
    // same variables in the same order and the stored values fit their positions. Only the search
    // below fills it, so a hit needs no look at m_bUseCSP.
    m_vCSPSolutions = m_mCSPSolutionCache[l_sGuard];
    m_bCSPBinding = true;
    l_bResult = ProcessTransitionByCSP();
  } else if (!m_vGuardVariables.empty() && IntCSSuccessiveTest() && m_bUseCSP && CSPSolve()) {
    m_bCSPBinding = true;
    l_bResult = ProcessTransitionByCSP();
    // An empty list is stored as well, so a guard that no values satisfy is searched only once.
    m_mCSPSolutionCache[l_sGuard] = m_vCSPSolutions;
  } else {
    // Also reached when CSPSolve gave up halfway. Solutions it may have left in m_vCSPSolutions
    // are not read on this way.
    m_bCSPBinding = false;
    l_bResult = ProcessVariableTransition();
  }
  m_vExpressions.clear();
  if (!l_bResult) return false;
  if (m_bUnique) {
    ProcessUnique();
    m_bUnique = false;
  }
  KR_CPN_UnfoldedTransitions* l_pmResults = nullptr;
  if (m_sTransNodeClass == KR_DS_CONTINUOUS_TRANS)
    l_pmResults = &m_mContTrans;
  else if (m_sTransNodeClass == KR_DS_STOCHASTIC_TRANS)
    l_pmResults = &m_mStochTrans;
  else if (m_sTransNodeClass == KR_DS_IMMEDIATE_TRANS)
    l_pmResults = &m_mImmTrans;
  else if (m_sTransNodeClass == KR_DS_DETERMINISTIC_TRANS)
    l_pmResults = &m_mDetTrans;
  else if (m_sTransNodeClass == KR_DS_SCHEDULED_TRANS)
    l_pmResults = &m_mSchedTrans;
  // A transition of any other class is no error; its instances are dropped and the run goes on.
  if (!l_pmResults) return true;
  // Two transitions of one class and one name would lose the first one's instances.
  if (l_pmResults->count(m_sTransName)) {
    // Only the transitions of this worker are compared here. A name used again in another worker's
    // chunk can show only when the engine receives the results.
    KR_CPN_LOGERROR(wxT("The transition name '") + m_sTransName +
                    wxT("' is used more than once; every transition needs a unique name for unfolding."));
    return false;
  }
  (*l_pmResults)[m_sTransName] = std::move(m_mInstances);
  // A moved-from map is valid but its content is unspecified; clearing it makes sure that it is
  // empty.
  m_mInstances.clear();
  return true;
}

// The guard has to be collected first, because CollectVariables, CSPSolve and UnfoldOneTransition
// take the front expression for it. The graph is locked for the collecting only; the parsing
// afterwards works on the collected texts.
bool KR_DS_ColPN_UnfoldThread::InitializeParsedExprs() {
  m_vExpressions.clear();
  GraphLock l_cLock(KR_DS_ColPN_UnfoldingEngine::GraphMutex());
  if (!CollectGuard() || !CollectPreArcExprs() || !CollectPostArcExprs()) return false;
  if (HasRateTables() && !CollectRateFunction()) return false;
  return true;
}

// Gives each expression a context and a driver of its own and stores both in it, so the parse
// trees live as long as m_vExpressions does. The first expression that fails to parse or to pass
// its check ends the whole transition.
bool KR_DS_ColPN_UnfoldThread::BuildParserTree() {
  for (KR_CPN_Expression& l_rcExpr : m_vExpressions) {
    std::shared_ptr<KR_CPN_Parse_Context> l_pcContext = make_CPN_Parse_Context();
    std::shared_ptr<KR_CPN::KR_CPN_Driver> l_pcDriver = make_CPN_Driver(*l_pcContext);
    l_pcContext->SetColorSetClass(&m_cColorSetClass);
    l_pcContext->SetFunctionFlag(false);
    l_pcContext->SetNetClassName(m_sNetClassName);
    l_pcContext->SetErrorPosition(l_rcExpr.m_sExpression + wxT("|") + l_rcExpr.m_sPosition);
    switch (l_rcExpr.m_eExprType) {
      case KR_CPN_EXPR_INPUT_ARC:
      case KR_CPN_EXPR_OUTPUT_ARC:
        l_pcContext->SetColorSetName(l_rcExpr.m_sColorSetName);
        l_pcContext->SetPlaceType(l_rcExpr.m_sPlaceNodeClass);
        // The owner's place instances come first; a worker used without an owner falls back on
        // m_pmPlaceNames, and with neither the context gets no names.
        if (m_pcUnfolding)
          l_pcContext->SetPlaceNames(&m_pcUnfolding->GetUnfolded().m_mPlaceInstances);
        else if (m_pmPlaceNames)
          l_pcContext->SetPlaceNames(m_pmPlaceNames);
        break;
      case KR_CPN_EXPR_PLACE_REF:
        l_pcContext->SetColorSetName(l_rcExpr.m_sColorSetName);
        l_pcContext->SetPlaceType(KR_DS_DISCRETE_PLACE);
        break;
      default:
        // The remaining expressions belong to no place, so no colour set is expected of their
        // result.
        l_pcContext->SetColorSetName(wxString());
        l_pcContext->SetPlaceType(KR_DS_DISCRETE_PLACE);
    }
    if (!l_pcDriver->parse_string(l_rcExpr.m_sExpression)) {
      KR_CPN_LOGERROR(l_pcDriver->m_sErrorMessage + wxT(" in the expression: ") + l_rcExpr.m_sExpression + wxT("|") +
                      l_rcExpr.m_sPosition);
      return false;
    }
    if (!l_pcContext->CheckExpression()) return false;
    // The worker's declarations stay as loaded while its trees are evaluated.
    if (l_pcContext->First()) l_pcContext->First()->PrepareForBindings();
    l_rcExpr.m_vVariables = l_pcContext->GetVariables();
    l_rcExpr.m_pcParseContext = l_pcContext;
    l_rcExpr.m_pcDriver = l_pcDriver;
  }
  return true;
}

// Lists each variable once, with m_mBinding serving as the record of those seen. Say the guard
// uses x, one arc x and y, and a later arc y and z: the later arc leads, as two is the most and
// the last of equals wins, so the order becomes y, z, x.
void KR_DS_ColPN_UnfoldThread::CollectVariables() {
  m_mBinding.clear();
  m_vVariables.clear();
  m_vGuardVariables.clear();
  m_vpKeyValues.clear();
  if (m_vExpressions.empty()) return;
  // The order kept here is also the order of the solver's variables and of the values in each
  // solution.
  m_vGuardVariables = m_vExpressions.front().m_vVariables;
  // The arc or guard expression with the most variables leads; the last of equals wins.
  size_t l_nLead = 0;
  size_t l_nMost = m_vExpressions.front().m_vVariables.size();
  for (size_t l_n = 0; l_n < m_vExpressions.size(); ++l_n) {
    const KR_CPN_Expression& l_rcExpr = m_vExpressions[l_n];
    // Expression types behind the guard in the enumeration cannot lead, but their variables are
    // still added below.
    if (l_rcExpr.m_eExprType > KR_CPN_EXPR_GUARD) continue;
    if (l_rcExpr.m_vVariables.size() >= l_nMost) {
      l_nMost = l_rcExpr.m_vVariables.size();
      l_nLead = l_n;
    }
  }
  auto l_fAdd = [this](const std::vector<KR_CPN_Var_Color>& p_vVariables) {
    for (const KR_CPN_Var_Color& l_rVariable : p_vVariables) {
      if (m_mBinding.count(l_rVariable.m_sVariable)) continue;
      m_vVariables.push_back(l_rVariable);
      m_mBinding[l_rVariable.m_sVariable] = wxString();
    }
  };
  l_fAdd(m_vExpressions[l_nLead].m_vVariables);
  for (const KR_CPN_Expression& l_rcExpr : m_vExpressions) l_fAdd(l_rcExpr.m_vVariables);
  m_vpKeyValues.clear();
  // The pointers lead into m_mBinding in the order of m_vVariables. They hold until that map is
  // cleared, which is why both are reset together at the top.
  for (const KR_CPN_Var_Color& l_rVariable : m_vVariables) m_vpKeyValues.push_back(&m_mBinding[l_rVariable.m_sVariable]);
}

bool KR_DS_ColPN_UnfoldThread::BindingsWithinBound() {
  // Every combination of the variables' colours is tried against the guard: a transition with
  // more of them than memory can hold as instances is refused with its count, before any is made.
  const double l_nBindings = Combinations();
  if (l_nBindings <= kMaxBindings) return true;
  KR_CPN_LOGERROR(KR_DS_ColPN_Unfolding::TooLarge(zelkmc::unfolding::tooLargeText(
      "try", l_nBindings, "bindings", KR_DS_ColPN_Unfolding::kBindingsPerInstance, KR_DS_ColPN_Unfolding::InstanceBound(),
      zelkmc::unfolding::transitionNode(m_sTransName.utf8_string(), l_nBindings, false))));
  return false;
}

// Needs CollectVariables first. The product is a double because it can pass any integer type: ten
// variables of 1000 colours each give 1e30. An empty set counts as 1, so sets of 100, 50 and 0
// colours give 5000 rather than 0.
double KR_DS_ColPN_UnfoldThread::Combinations() {
  double l_nBindings = 1;
  for (const KR_CPN_Var_Color& l_rVariable : m_vVariables) {
    const KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
    if (l_pcSet) l_nBindings *= std::max<size_t>(l_pcSet->m_vColors.size(), 1);
  }
  return l_nBindings;
}

bool KR_DS_ColPN_UnfoldThread::ProcessConstantTransition() {
  m_sInstanceKey = wxT("constant");
  m_sBindingText = wxT("constant");
  if (!Parsing()) return false;
  // A guard that does not hold is no failure: the transition simply has no instances.
  if (!MakesInstance()) return true;
  return ProcessTransition();
}

// CSPSolve gives the solver only the first and last colour of a set, so a set with gaps such as 1,
// 2, 5 would let in 3 and 4. The result is also true for an empty list, hence the callers'
// separate test for guard variables.
bool KR_DS_ColPN_UnfoldThread::IntCSSuccessiveTest() {
  for (const KR_CPN_Var_Color& l_rVariable : m_vGuardVariables) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
    if (!l_pcSet || l_pcSet->m_DataType != CPN_INTEGER || !l_pcSet->m_bSuccessive) return false;
  }
  return true;
}

// Fills m_vCSPSolutions with the values that satisfy the guard. False means that this way does not
// serve, not that the guard has no solution; that case is true with an empty list.
bool KR_DS_ColPN_UnfoldThread::CSPSolve() {
  const std::shared_ptr<KR_CPN_Parse_Context>& l_pcGuard = m_vExpressions.front().m_pcParseContext;
  if (!l_pcGuard) return false;
  ++m_nCSPSearches;
  auto l_pcSolver = std::make_unique<KR_DS_ColCSPSovler>();
  l_pcSolver->InitializeVarArrary(static_cast<unsigned>(m_vGuardVariables.size()));
  for (size_t l_n = 0; l_n < m_vGuardVariables.size(); ++l_n) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(m_vGuardVariables[l_n].m_sColorSet);
    long l_nFirst = 0, l_nLast = 0;
    // Colours are kept as texts, so both ends of the range must read as integers and stand in
    // rising order.
    if (!l_pcSet || l_pcSet->m_vColors.empty() || !l_pcSet->m_vColors.front().ToLong(&l_nFirst) ||
        !l_pcSet->m_vColors.back().ToLong(&l_nLast) || l_nFirst > l_nLast)
      return false;
    // The index in the solver equals the index in m_vGuardVariables, which is how a solution's
    // values find their variables again.
    l_pcSolver->InitializeVariable(m_vGuardVariables[l_n].m_sVariable, static_cast<unsigned>(l_n),
                                   static_cast<unsigned>(l_nFirst), static_cast<unsigned>(l_nLast));
  }
  if (!l_pcGuard->GetConstraints(*l_pcSolver)) return false;
  // Gecode assigns only variables covered by a branching, and val() below needs assigned ones.
  l_pcSolver->SetBranch();
  m_vCSPSolutions.clear();
  // The engine searches on a clone of the space, so the original can be released before the first
  // solution is asked for.
  Gecode::DFS<KR_DS_ColCSPSovler> l_cSearch(l_pcSolver.get());
  l_pcSolver.reset();
  // next() passes ownership of each solution to the caller and gives null at the end, so the
  // unique_ptr frees one solution per round.
  while (KR_DS_ColCSPSovler* l_pcSolution = l_cSearch.next()) {
    std::unique_ptr<KR_DS_ColCSPSovler> l_pcOwned(l_pcSolution);
    // Returning false keeps a caller from taking the partial list for the complete one.
    if (!GoOn()) return false;
    const Gecode::IntVarArray& l_aVars = l_pcOwned->GetArrayVariables();
    std::vector<int32_t> l_vValues;
    for (int l_n = 0; l_n < l_aVars.size(); ++l_n) l_vValues.push_back(static_cast<int32_t>(l_aVars[l_n].val()));
    m_vCSPSolutions.push_back(std::move(l_vValues));
  }
  return true;
}

// Combines each solution of the guard with each row of the variables the guard does not use.
// Solutions x=1 and x=3 with a free y over a and b make four bindings: 1 a, 1 b, 3 a, 3 b.
bool KR_DS_ColPN_UnfoldThread::ProcessTransitionByCSP() {
  std::vector<KR_CPN_Var_Color> l_vFree;
  std::vector<std::vector<wxString>> l_vTable;
  if (!Binding(l_vFree, l_vTable)) return false;
  // A free variable over a set without colours leaves no binding at all.
  if (!l_vFree.empty() && l_vTable.empty()) return true;
  // One map serves all bindings, because each round writes the same variables again and leaves no
  // old value behind.
  std::map<wxString, wxString> l_mBinding;
  for (const std::vector<int32_t>& l_rvSolution : m_vCSPSolutions) {
    for (size_t l_n = 0; l_n < m_vGuardVariables.size() && l_n < l_rvSolution.size(); ++l_n) {
      const wxString l_sValue = wxString::Format(wxT("%d"), l_rvSolution[l_n]);
      // The value goes to two places: the declarations, from which the parse trees are evaluated,
      // and the map handed to ProcessOneBinding.
      if (!m_cColorSetClass.SetVariableValue(m_vGuardVariables[l_n].m_sVariable, l_sValue)) return false;
      l_mBinding[m_vGuardVariables[l_n].m_sVariable] = l_sValue;
    }
    // Without free variables the table may have no rows, and the loop below would then lose the
    // solution.
    if (l_vFree.empty()) {
      if (!ProcessOneBinding(l_mBinding)) return false;
      continue;
    }
    for (const std::vector<wxString>& l_rvRow : l_vTable) {
      for (size_t l_n = 0; l_n < l_vFree.size(); ++l_n) {
        if (!m_cColorSetClass.SetVariableValue(l_vFree[l_n].m_sVariable, l_rvRow[l_n])) return false;
        l_mBinding[l_vFree[l_n].m_sVariable] = l_rvRow[l_n];
      }
      if (!ProcessOneBinding(l_mBinding)) return false;
    }
  }
  return true;
}

// Lists the legal bindings of one transition as texts such as "x=1;y=a;" without building
// instances. The entries are appended to p_rvBindings, which is not cleared here. The search is
// tried whatever m_bUseCSP says, and p_rbUsedCSP tells whether it succeeded.
bool KR_DS_ColPN_UnfoldThread::ComputeBindings(KR_DS_Node* p_pcTransition, bool& p_rbUsedCSP,
                                                          std::vector<wxString>& p_rvBindings) {
  p_rbUsedCSP = false;
  if (!p_pcTransition || !InitializeDeclaration()) return false;
  {
    GraphLock l_cLock(KR_DS_ColPN_UnfoldingEngine::GraphMutex());
    ReadNetClass();
    SetTransition(p_pcTransition);
  }
  if (!InitializeParsedExprs() || !BuildParserTree()) return false;
  CollectVariables();
  // A transition without variables gives true and no entry, even though unfolding it can make an
  // instance.
  if (m_vVariables.empty()) return true;
  if (!m_vGuardVariables.empty() && IntCSSuccessiveTest()) p_rbUsedCSP = CSPSolve();
  std::vector<std::vector<wxString>> l_vTable;
  if (p_rbUsedCSP) {
    std::vector<KR_CPN_Var_Color> l_vFree;
    if (!Binding(l_vFree, l_vTable)) return false;
    if (!l_vFree.empty() && l_vTable.empty()) return true;
    // The guard holds for every solution; a binding whose tokens no instance can hold is no
    // legal binding all the same.
    m_bCSPBinding = true;
    for (const std::vector<int32_t>& l_rvSolution : m_vCSPSolutions) {
      wxString l_sPrefix;
      for (size_t l_n = 0; l_n < m_vGuardVariables.size() && l_n < l_rvSolution.size(); ++l_n) {
        const wxString l_sValue = wxString::Format(wxT("%d"), l_rvSolution[l_n]);
        if (!m_cColorSetClass.SetVariableValue(m_vGuardVariables[l_n].m_sVariable, l_sValue)) return false;
        l_sPrefix << m_vGuardVariables[l_n].m_sVariable << wxT("=") << l_sValue << wxT(";");
      }
      // At least one round runs, so a solution without free variables still gets its entry. The
      // table is not indexed then, since the loop over l_vFree is empty.
      for (size_t l_nRow = 0; l_nRow < std::max<size_t>(l_vTable.size(), 1); ++l_nRow) {
        wxString l_sEntry = l_sPrefix;
        for (size_t l_n = 0; l_n < l_vFree.size(); ++l_n) {
          if (!m_cColorSetClass.SetVariableValue(l_vFree[l_n].m_sVariable, l_vTable[l_nRow][l_n])) return false;
          l_sEntry << l_vFree[l_n].m_sVariable << wxT("=") << l_vTable[l_nRow][l_n] << wxT(";");
        }
        if (!Parsing()) return false;
        if (MakesInstance()) p_rvBindings.push_back(l_sEntry);
      }
    }
    m_bCSPBinding = false;
    return true;
  }
  // This overload gives each variable its column in the table. The map sorts by name, so entries
  // list their variables alphabetically here, but in guard order followed by the free ones after a
  // search.
  std::map<wxString, unsigned> l_mColumns;
  if (!Binding(l_mColumns, l_vTable)) return false;
  m_bCSPBinding = false;
  for (const std::vector<wxString>& l_rvRow : l_vTable) {
    wxString l_sEntry;
    for (const auto& l_rColumn : l_mColumns) {
      if (!m_cColorSetClass.SetVariableValue(l_rColumn.first, l_rvRow[l_rColumn.second])) return false;
      l_sEntry << l_rColumn.first << wxT("=") << l_rvRow[l_rColumn.second] << wxT(";");
    }
    if (!Parsing()) return false;
    if (MakesInstance()) p_rvBindings.push_back(l_sEntry);
  }
  return true;
}

namespace {

// Whether every colour the expression can give is a colour of the set, as its parse shows:
// variables of sets inside it, its own colours, all(), and tuples of such on a product.
bool StaysInSet(const KR_CPN_ParseNode* p_pcNode, const KR_CPN_ColorSet* p_pcSet, KR_CPN_ColorSetClass& p_rcSets) {
  // The answer errs on the side of false, which means only that the parse does not prove it;
  // CheckArcValues then evaluates the bindings instead.
  if (!p_pcNode || !p_pcSet) return false;
  const KR_CPN_ParseNode_Info& l_rInfo = p_pcNode->Info();
  switch (l_rInfo.m_NodeType) {
    case CPN_SEPERATOR_NODE:
    case CPN_PREDICATE_NODE:
      // The colours come from the right side, so the left one is not looked at.
      return StaysInSet(p_pcNode->Right(), p_pcSet, p_rcSets);
    case CPN_CNN_NODE:
      return StaysInSet(p_pcNode->Left(), p_pcSet, p_rcSets) && StaysInSet(p_pcNode->Right(), p_pcSet, p_rcSets);
    case CPN_DIFFERENCE_NODE:
      // A difference gives no colour its left side does not.
      return StaysInSet(p_pcNode->Left(), p_pcSet, p_rcSets);
    case CPN_ALLFUNC_NODE:
      return true;
    case CPN_INTEGER_NODE:
      // Colours are compared as texts, so the number is first written in the form the sets use.
      return p_pcSet->IsColor(KR_CPN_IntegerText(l_rInfo.m_IntegerValue));
    case CPN_COLOR_NODE:
      return p_pcSet->IsColor(l_rInfo.m_DataType == CPN_INTEGER ? KR_CPN_IntegerText(l_rInfo.m_IntegerValue)
                                                                : l_rInfo.m_StringValue);
    case CPN_VARIABLE_NODE: {
      const KR_CPN_ColorSet* l_pcOwn = p_rcSets.LookupColorSet(l_rInfo.m_ColorSet);
      if (!l_pcOwn) return false;
      if (l_pcOwn == p_pcSet) return true;
      const KR_CPN_ColorList& l_rcOwn = l_pcOwn->m_vColors;
      // Two runs are compared by their ends without walking the colours. A run of 3 colours from 3
      // lies in one of 10 from 1, as 3 >= 1 and 6 <= 11; with 10 colours from 3 the end is 13 and
      // the test fails.
      if (l_rcOwn.IsRun() && p_pcSet->m_vColors.IsRun())
        return l_rcOwn.RunFirst() >= p_pcSet->m_vColors.RunFirst() &&
               l_rcOwn.RunFirst() + l_rcOwn.size() <= p_pcSet->m_vColors.RunFirst() + p_pcSet->m_vColors.size();
      for (const wxString& l_rsColor : l_rcOwn)
        if (!p_pcSet->IsColor(l_rsColor)) return false;
      return true;
    }
    case CPN_BRACKET_NODE: {
      if (p_pcSet->m_DataType != CPN_PRODUCT) return false;
      std::vector<const KR_CPN_ParseNode*> l_vParts;
      // Flattens nested commas from left to right, so a tree of (a, b) and c gives a, b, c. A
      // bracket inside is no comma node and stays one part, to be checked against a component that
      // is a product itself. It is a std::function because the lambda calls itself.
      std::function<void(const KR_CPN_ParseNode*)> l_fSplit = [&l_vParts, &l_fSplit](const KR_CPN_ParseNode* p_pcPart) {
        if (p_pcPart && p_pcPart->Info().m_NodeType == CPN_COMMA_NODE) {
          l_fSplit(p_pcPart->Left());
          l_fSplit(p_pcPart->Right());
        } else {
          l_vParts.push_back(p_pcPart);
        }
      };
      l_fSplit(p_pcNode->Left());
      if (l_vParts.size() != p_pcSet->m_vComponentNames.size()) return false;
      for (size_t l_n = 0; l_n < l_vParts.size(); ++l_n) {
        // Parts and components are matched by position, each part against the colour set of its
        // own component.
        const auto l_it = p_pcSet->m_mComponents.find(p_pcSet->m_vComponentNames[l_n]);
        if (l_it == p_pcSet->m_mComponents.end() || !StaysInSet(l_vParts[l_n], l_it->second, p_rcSets)) return false;
      }
      return true;
    }
    default:
      // Other kinds of node count as unproven, since their result may leave the set even when
      // their operands lie in it.
      return false;
  }
}

}  // namespace

// Looks first for a proof in the parse of the output arcs, which costs no evaluation, and tries
// the bindings one by one only where that fails. True means that no error was found; it does not
// promise that all bindings were tried.
bool KR_DS_ColPN_UnfoldThread::CheckArcValues(KR_DS_Node* p_pcTransition) {
  if (!p_pcTransition) return false;
  // The declarations are loaded once and kept for later calls. After a failed load the flag stays
  // false, so the next call tries again.
  if (!m_bDeclared && !(m_bDeclared = InitializeDeclaration())) return false;
  {
    // The guard and the arcs; the rate tables are checked for themselves.
    GraphLock l_cLock(KR_DS_ColPN_UnfoldingEngine::GraphMutex());
    ReadNetClass();
    SetTransition(p_pcTransition);
    m_vExpressions.clear();
    if (!CollectGuard() || !CollectPreArcExprs() || !CollectPostArcExprs()) return false;
  }
  if (!BuildParserTree()) return false;
  bool l_bPlain = true;
  for (const KR_CPN_Expression& l_rcExpr : m_vExpressions)
    if (l_rcExpr.m_eExprType == KR_CPN_EXPR_OUTPUT_ARC && l_rcExpr.m_pcParseContext)
      l_bPlain = l_bPlain && StaysInSet(l_rcExpr.m_pcParseContext->First(),
                                        m_cColorSetClass.LookupColorSet(l_rcExpr.m_sColorSetName), m_cColorSetClass);
  if (l_bPlain) return true;
  CollectVariables();
  // With more combinations than this the check is given up without an error, so that it stays
  // cheap.
  if (Combinations() > kCheckedBindings) return true;
  m_bCSPBinding = false;
  if (m_vVariables.empty()) return Parsing();
  std::map<wxString, unsigned> l_mColumns;
  std::vector<std::vector<wxString>> l_vTable;
  if (!Binding(l_mColumns, l_vTable)) return false;
  for (const std::vector<wxString>& l_rvRow : l_vTable) {
    for (const auto& l_rColumn : l_mColumns)
      if (!m_cColorSetClass.SetVariableValue(l_rColumn.first, l_rvRow[l_rColumn.second])) return false;
    // Only a failing evaluation counts here; whether the binding would make an instance is not
    // asked.
    if (!Parsing()) return false;
  }
  return true;
}
