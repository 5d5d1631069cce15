/*
 * Simulates nets in which some places change continuously by differential equations and others by
 * single firings. Initialise builds the hybrid net on top of the base class's compiled model,
 * derives the equation texts and gathers the run settings; MakeEngines then hands net, grid,
 * settings and counters to the engines. The ODE solver object serves here as the holder of the
 * solver options, which Initialise copies into the settings. Options changed afterwards therefore
 * wait for the next Initialise.
 */
#include "krsim/HybridSimulator.h"

#include <cfloat>
#include <new>

#include "krsim/ARKContinuous.h"
#include "krsim/CVODEContinuous.h"
#include "SimulatorCore.h"
#include "krsim/engine/HybridRun.h"

namespace krsim {

namespace {
// Each engine owns its HybridRun, while the net and the counters are shared between engines.
class HybridEngine : public StochasticSimulator::RunEngine {
 public:
  HybridEngine(std::shared_ptr<const engine::HybridNet> p_pcNet, const engine::OutputGrid& p_cGrid,
               const engine::HybridSettings& p_cSettings, std::shared_ptr<engine::HybridCounters> p_pcCounters)
      : m_cRun(std::move(p_pcNet), p_cGrid, p_cSettings, std::move(p_pcCounters)) {}
  engine::RunOutcome Run(engine::Random& p_cRng, engine::RowWriter& p_cWriter,
                         const engine::RunControl& p_cControl) override {
    return m_cRun.Run(p_cRng, p_cWriter, p_cControl);
  }

 private:
  engine::HybridRun m_cRun;
};
}  // namespace

HybridSimulator::HybridSimulator()
    : m_pcSettings(std::make_unique<engine::HybridSettings>()), m_pcCounters(std::make_shared<engine::HybridCounters>()) {
  m_pcOwnedSolver = MakeSolver(m_nSolverType);
  // A plain pointer to the solver that m_pcOwnedSolver owns; the two must change together.
  m_pcODESolver = m_pcOwnedSolver.get();
}

HybridSimulator::~HybridSimulator() = default;

// Each type other than ARK and BDF ends up as Adams, so SetODESolverType checks the code before it
// calls this.
std::unique_ptr<ContinuousSimulator> HybridSimulator::MakeSolver(int p_nType) const {
  // CVODE's codes: BDF with Newton iteration, Adams with functional iteration.
  if (p_nType == ODE_ARK) return std::make_unique<ARKContinuous>();
  if (p_nType == ODE_BDF) return std::make_unique<CVODEContinuous>(2, 2);
  return std::make_unique<CVODEContinuous>(1, 1);
}

bool HybridSimulator::SetODESolverType(int p_nType) {
  if (RefuseWhileRunning("SetODESolverType")) return false;
  if (p_nType != ODE_ARK && p_nType != ODE_BDF && p_nType != ODE_ADAMS) {
    Log(LOG_ERROR, wxString::Format(wxT("there is no ODE solver type %d; ARK (%d), BDF (%d) and ADAMS (%d) are; the "
                                        "solver stays as it was"),
                                    p_nType, static_cast<int>(ODE_ARK), static_cast<int>(ODE_BDF), static_cast<int>(ODE_ADAMS)));
    return false;
  }
  // Asking for the current type keeps the solver object together with its options.
  if (p_nType == m_nSolverType) return true;
  std::unique_ptr<ContinuousSimulator> l_pcNew = MakeSolver(p_nType);
  // The options are copied before the move below destroys the old solver.
  l_pcNew->TakeOverSettings(m_pcOwnedSolver.get());
  m_pcOwnedSolver = std::move(l_pcNew);
  m_pcODESolver = m_pcOwnedSolver.get();
  m_nSolverType = p_nType;
  return true;
}

void HybridSimulator::TakeOverSettings(Simulator* p_pcPrevious) {
  StochasticSimulator::TakeOverSettings(p_pcPrevious);
  auto* l_pcHybrid = dynamic_cast<HybridSimulator*>(p_pcPrevious);
  // A simulator of another kind has no ODE solver to copy from; the base class's settings have
  // been taken over by then.
  if (!l_pcHybrid || l_pcHybrid == this) return;
  // The type comes first, because changing it replaces the solver object that receives the options
  // in the next step.
  SetODESolverType(l_pcHybrid->m_nSolverType);
  m_pcODESolver->TakeOverSettings(l_pcHybrid->m_pcODESolver);
}

void HybridSimulator::SetPlaceTypes(const std::vector<bool>& p_abContinuous) {
  if (RefuseWhileRunning("SetPlaceTypes")) return;
  // Takes effect at the next Initialise, which passes the types to the net.
  m_abPlaceTypes = p_abContinuous;
}

engine::BuildOptions HybridSimulator::ModelOptions() const {
  engine::BuildOptions l_c;
  l_c.m_bKeepContinuous = true;
  // The hybrid net reads the real markings and weights again and reports what it truncates.
  l_c.m_bCallerKeepsReals = true;
  return l_c;
}

// Reads a number from the ODE solver's options. A missing option gives the default silently; text
// that is no number, or a number out of range, gives it with a warning.
double HybridSimulator::SolverReal(const wxString& p_sName, double p_dDefault, double p_dMin, double p_dMax) const {
  const Option* l_pc = m_pcODESolver ? m_pcODESolver->GetSimulatorOptions()->GetOption(p_sName) : nullptr;
  double l_d = 0;
  if (!l_pc) return p_dDefault;
  // Written as a negated range test so that NaN is refused too: both comparisons with it are
  // false.
  if (!l_pc->GetValue().ToCDouble(&l_d) || !(l_d >= p_dMin && l_d <= p_dMax)) {
    Log(LOG_WARNING, wxString::Format(wxT("the ODE solver option %s has the unusable value '%s'; %g is used"), p_sName,
                                      l_pc->GetValue(), p_dDefault));
    return p_dDefault;
  }
  return l_d;
}

// On failure the net and the equation list stay empty, so GetPlaceODE reports an error instead of
// showing texts of an earlier net.
bool HybridSimulator::Initialise(const bool& p_bFlag) {
  if (RefuseWhileRunning("Initialise")) return false;
  m_pcNet.reset();
  m_asEquations.clear();
  if (!StochasticSimulator::Initialise(p_bFlag)) return false;
  if (Algorithm() == engine::HybridAlgorithm::Dynamic && !m_abPlaceTypes.empty())
    Log(LOG_MESSAGE, wxT("the dynamic hybrid simulation makes places continuous or discrete as the run goes; the loaded "
                         "place types are not used"));
  try {
    auto l_pcNet = std::make_shared<engine::HybridNet>();
    engine::Diagnostics l_acLog;
    bool l_bOk = l_pcNet->Build(m_pcCore->m_cRaw, m_abFixedPlaces, m_pcCore->m_pcModel, m_abPlaceTypes,
                                Algorithm() == engine::HybridAlgorithm::Dynamic, l_acLog);
    // The equations of the starting partition: checked here once, and kept for the equation texts.
    std::vector<std::int32_t> l_anFlowOf;
    engine::OdeSystem l_cSystem;
    if (l_bOk) {
      const engine::RawModel l_cOde = l_pcNet->OdeModel(l_pcNet->InitialFlows(), l_anFlowOf);
      // Without a flow in the starting partition there is nothing to integrate: the system is not
      // built, and each continuous place gets the equation 0.
      if (!l_anFlowOf.empty()) l_bOk = l_cSystem.Build(l_cOde, m_abFixedPlaces, l_acLog);
    }
    Log(l_acLog);
    if (!l_bOk) {
      // The base class has already compiled its model by now; left in place, it would outlast a
      // failed Initialise.
      m_pcCore->m_pcModel.reset();
      return false;
    }
    // The list holds one text per continuous place, in order of position, and then the summed
    // rate. If places 0, 2 and 5 are continuous, index 1 is place 2 and index 3 is the sum.
    const std::vector<bool> l_abContinuous = l_pcNet->ContinuousPlaces(l_pcNet->InitialFlows());
    for (std::size_t l_nP = 0; l_nP < l_abContinuous.size(); ++l_nP)
      if (l_abContinuous[l_nP])
        m_asEquations.push_back(l_anFlowOf.empty() ? wxString(wxT("0")) : wxString::FromUTF8(l_cSystem.PlaceEquation(l_nP).c_str()));
    wxString l_sTotal;
    for (std::size_t l_nT = 0; l_nT < l_pcNet->TransitionCount(); ++l_nT) {
      // Leaves out the transitions that start as flows, since the equations cover them. Two
      // remaining rates k1*A and k2*B give (k1*A)+(k2*B).
      if (!l_pcNet->Switchable(l_nT) || l_pcNet->InitialFlows()[l_nT]) continue;
      if (!l_sTotal.empty()) l_sTotal += wxT("+");
      l_sTotal += wxT("(") + wxString::FromUTF8(l_pcNet->RateText(l_nT).c_str()) + wxT(")");
    }
    m_asEquations.push_back(l_sTotal.empty() ? wxString(wxT("0")) : l_sTotal);
    // Set last, so that m_pcNet holds only a net whose texts are complete.
    m_pcNet = std::move(l_pcNet);
  } catch (const std::bad_alloc&) {
    Log(LOG_ERROR, wxT("the net needs more memory than there is"));
    m_pcCore->m_pcModel.reset();
    m_asEquations.clear();
    return false;
  }

  engine::HybridSettings& l_cS = *m_pcSettings;
  // Starts from the defaults, so that nothing read by an earlier Initialise is left over.
  l_cS = engine::HybridSettings();
  l_cS.m_eAlgorithm = Algorithm();
  engine::StepControl& l_cC = l_cS.m_cOde.m_cControl;
  l_cC.m_dAbsTol = SolverReal(wxT("AbsTol"), 1e-10, DBL_MIN, 1e10);
  l_cC.m_dRelTol = SolverReal(wxT("RelTol"), 1e-5, DBL_MIN, 1);
  l_cC.m_nMaxSteps = static_cast<std::uint64_t>(SolverReal(wxT("MaxSteps"), 100000, 1, 2e9));
  l_cC.m_dInitialStep = SolverReal(wxT("InitialStep"), 0, 0, DBL_MAX);
  l_cC.m_dMaxStep = SolverReal(wxT("MaxStep"), 0, 0, DBL_MAX);
  // The cast needs the ODE_ codes and the engine's Method values to be numbered alike; renumbering
  // one side alone would select another method.
  l_cS.m_cOde.m_eMethod = static_cast<engine::HybridOdeSettings::Method>(m_nSolverType);
  const bool l_bBdf = m_nSolverType == ODE_BDF;
  // ARKContinuous adds no MaxOrder option, so it gets 12 here without a warning.
  l_cS.m_cOde.m_nMaxOrder = static_cast<int>(SolverReal(wxT("MaxOrder"), l_bBdf ? 5 : 12, 1, 12));
  // Called after the common settings are filled in, so a method's own options can still change
  // them.
  ReadMethodOptions(l_cS);
  // A new object instead of zeroed counters: engines of an earlier run may still hold the old one,
  // and their counts must not mix with the new run's.
  m_pcCounters = std::make_shared<engine::HybridCounters>();
  return true;
}

StochasticSimulator::EngineFactory HybridSimulator::MakeEngines() const {
  // Copying the settings keeps engines independent of a later Initialise, which overwrites
  // *m_pcSettings in place.
  return [l_pcNet = m_pcNet, l_cGrid = m_pcCore->m_cGrid, l_cSettings = *m_pcSettings,
          l_pcCounters = m_pcCounters]() -> std::unique_ptr<RunEngine> {
    return std::make_unique<HybridEngine>(l_pcNet, l_cGrid, l_cSettings, l_pcCounters);
  };
}

wxString HybridSimulator::GetPlaceODE(unsigned long p_nIndex) const {
  if (!m_pcNet || p_nIndex >= m_asEquations.size()) {
    Log(LOG_ERROR, wxString::Format(wxT("there is no hybrid equation %lu; it needs a successful Initialise and an index "
                                        "up to the number of continuous places"),
                                    p_nIndex));
    return wxString();
  }
  return m_asEquations[p_nIndex];
}

// These are totals over the engines that share the counters. The constructor already makes a
// counter object, so the getters also work before Initialise.
std::uint64_t HybridSimulator::GetSolverRestartCount() const { return m_pcCounters->m_nRestarts.load(); }
std::uint64_t HybridSimulator::GetRhsEvaluationCount() const { return m_pcCounters->m_nRhs.load(); }
std::uint64_t HybridSimulator::GetRejectedCandidateCount() const { return m_pcCounters->m_nCandidates.load(); }
std::uint64_t HybridSimulator::GetBoundMissCount() const { return m_pcCounters->m_nBoundMisses.load(); }
std::uint64_t HybridSimulator::GetPartitionChangeCount() const { return m_pcCounters->m_nSwitches.load(); }

}  // namespace krsim
