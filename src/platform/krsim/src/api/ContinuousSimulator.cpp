/*
 * Integrates the net's differential equations from one output row to the next. Initialise builds
 * the equation system, lets the derived class adjust it and choose the integrator, and starts the
 * solver. Each RunNextStep then advances to the next grid time and stores one row of markings and
 * flows. The calls share the solver, the system, the grid and the row counter, so Initialise must
 * succeed before the first step.
 */
#include "krsim/ContinuousSimulator.h"

#include <cfloat>
#include <new>

#include "SimulatorCore.h"
#include "krsim/engine/OdeIntegrator.h"
#include "krsim/engine/OdeSystem.h"

namespace krsim {

ContinuousSimulator::ContinuousSimulator() = default;
ContinuousSimulator::~ContinuousSimulator() = default;

void ContinuousSimulator::AddStepControlOptions(const wxString& p_sInitialStep, const wxString& p_sRelTol,
                                                const wxString& p_sAbsTol) {
  // DBL_MIN as lower bound keeps both tolerances above 0, while 0 is a valid step size with a
  // meaning of its own.
  m_cOptions.AddOption(OPTION_REAL, wxT("AbsTol"), p_sAbsTol, wxT("Absolute tolerance"), DISPLAY_NUMBER, DBL_MIN, 1e10);
  m_cOptions.AddOption(OPTION_REAL, wxT("RelTol"), p_sRelTol, wxT("Relative tolerance"), DISPLAY_NUMBER, DBL_MIN, 1);
  m_cOptions.AddOption(OPTION_INTEGER, wxT("MaxSteps"), wxT("100000"), wxT("Maximal internal steps per output step"),
                       DISPLAY_NUMBER, 1, 2e9);
  m_cOptions.AddOption(OPTION_REAL, wxT("InitialStep"), p_sInitialStep, wxT("Initial step size (0: automatic)"),
                       DISPLAY_NUMBER, 0, DBL_MAX);
  m_cOptions.AddOption(OPTION_REAL, wxT("MaxStep"), wxT("0"), wxT("Maximal step size (0: no limit)"), DISPLAY_NUMBER, 0,
                       DBL_MAX);
}

engine::StepControl ContinuousSimulator::ReadStepControl() const {
  engine::StepControl l_c;
  // An option that is no number in range falls back on the solver's own default.
  const auto l_fDefault = [this](const wxChar* p_pchName, double p_dFallback) {
    double l_d = p_dFallback;
    if (const Option* l_pc = m_cOptions.GetOption(p_pchName)) l_pc->GetDefault().ToCDouble(&l_d);
    return l_d;
  };
  // CVODEContinuous registers 1e-12 as its AbsTol default, so an unusable value there gives 1e-12;
  // the 1e-10 here is for a missing option.
  l_c.m_dAbsTol = ReadReal(wxT("AbsTol"), l_fDefault(wxT("AbsTol"), 1e-10), DBL_MIN, 1e10);
  l_c.m_dRelTol = ReadReal(wxT("RelTol"), l_fDefault(wxT("RelTol"), 1e-5), DBL_MIN, 1);
  l_c.m_nMaxSteps = static_cast<std::uint64_t>(ReadCount(wxT("MaxSteps"), 100000, 1, 2000000000L));
  l_c.m_dInitialStep = ReadReal(wxT("InitialStep"), l_fDefault(wxT("InitialStep"), 0), 0, DBL_MAX);
  l_c.m_dMaxStep = ReadReal(wxT("MaxStep"), 0, 0, DBL_MAX);
  return l_c;
}

// Builds everything in locals and moves it into the members only once the solver has started, so
// after a failed build RunNextStep finds no solver and refuses to run.
bool ContinuousSimulator::Initialise(const bool&) {
  if (RefuseWhileRunning("Initialise")) return false;
  // The solver goes before the system it was made on.
  m_pcSolver.reset();
  m_pcSystem.reset();
  m_pcCore->m_pcModel.reset();
  try {
    auto l_pcSystem = std::make_unique<engine::OdeSystem>();
    engine::Diagnostics l_acLog;
    const bool l_bBuilt = l_pcSystem->Build(m_pcCore->m_cRaw, m_abFixedPlaces, l_acLog);
    Log(l_acLog);
    if (!l_bBuilt || !PrepareGrid()) return false;
    // The limits come from the grid, so PrepareGrid has to succeed first.
    l_pcSystem->SetInterval(m_pcCore->m_cGrid.m_dStart, m_pcCore->m_cGrid.m_dEnd);
    PrepareSystem(*l_pcSystem);
    std::unique_ptr<engine::OdeIntegrator> l_pcSolver = MakeIntegrator(*l_pcSystem);
    if (!l_pcSolver) return false;
    // Lets a cleared running flag end AdvanceTo early; RunNextStep notices this by a solver time
    // short of its target.
    l_pcSolver->SetRunFlag(&m_bRunning);
    std::string l_sError;
    // Integration starts at time 0 even when the output starts later: with a grid start of 50, the
    // first step integrates from 0 to 50 before it stores row 0.
    if (!l_pcSolver->Start(0.0, l_pcSystem->Initial(), l_sError)) {
      Log(LOG_ERROR, wxString::FromUTF8(l_sError.c_str()));
      return false;
    }
    // Flows writes through a raw pointer into this buffer, so it needs its full size before the
    // first step.
    m_adFlows.assign(l_pcSystem->FlowCount(), 0.0);
    m_pcCore->m_cResults.Reset(m_pcCore->m_cGrid.Rows(), l_pcSystem->Size(), l_pcSystem->FlowCount());
    // Moving the pointer leaves the system at its address, so a reference to it in the solver
    // stays valid.
    m_pcSystem = std::move(l_pcSystem);
    m_pcSolver = std::move(l_pcSolver);
  } catch (const std::bad_alloc&) {
    Log(LOG_ERROR, wxT("the net needs more memory than there is"));
    m_pcSolver.reset();
    m_pcSystem.reset();
    return false;
  }
  m_nNextRow = 0;
  m_nFiringEventCount = 0;
  m_dCurrentTime = 0;
  SetSimulationRunning(true);
  return true;
}

// Clears the running flag and returns a time one step past the end: end 100 and step 0.5 give
// 100.5. A step that is not positive counts as 1, so the result still lies beyond the end.
double ContinuousSimulator::Finish() {
  SetSimulationRunning(false);
  double l_dEnd = m_pcCore->m_cGrid.m_dEnd;
  if (m_dOutputEnd > l_dEnd) l_dEnd = m_dOutputEnd;  // not initialised: the caller's end counts
  return l_dEnd + (m_pcCore->m_cGrid.m_dStep > 0 ? m_pcCore->m_cGrid.m_dStep : 1.0);
}

// Stores at most one row and returns its time, except that the call storing the last row returns
// Finish's time instead. A solver error and a stop return through Finish too, so the time alone
// does not tell them apart.
double ContinuousSimulator::RunNextStep() {
  if (!m_pcSolver) {
    Log(LOG_ERROR, wxT("a continuous run needs a successful Initialise first"));
    return Finish();
  }
  if (!IsSimulationRunning() || m_nNextRow >= m_pcCore->m_cGrid.Rows()) return Finish();
  const double l_dT = m_pcCore->m_cGrid.TimeOf(m_nNextRow);
  // With a grid starting at 0 the solver already stands there, and row 0 takes the initial state
  // without integrating.
  if (l_dT > m_pcSolver->Time()) {
    std::string l_sError;
    if (!m_pcSolver->AdvanceTo(l_dT, l_sError)) {
      Log(LOG_ERROR, wxString::FromUTF8(l_sError.c_str()));
      return Finish();
    }
    if (m_pcSolver->Time() < l_dT) return Finish();  // aborted on the way
  }
  const double* l_pdState = m_pcSolver->State();
  m_pcSystem->Flows(l_dT, l_pdState, m_adFlows.data());
  m_pcCore->m_cResults.AddRow(m_nNextRow, l_pdState, m_adFlows.data());
  m_dCurrentTime = l_dT;
  if (++m_nNextRow < m_pcCore->m_cGrid.Rows()) return l_dT;
  // Reached only after the last row, so a stopped or failed run does not count as finished. No
  // single-run matrices are kept, hence the empty ones.
  m_pcCore->m_cResults.FinishRun(true, false, {}, {});
  return Finish();
}

wxString ContinuousSimulator::GetPlaceODE(unsigned long p_nPlace) const {
  if (!m_pcSystem || p_nPlace >= m_pcSystem->Size()) {
    Log(LOG_ERROR, wxString::Format(wxT("there is no equation of place position %lu; it needs a successful Initialise "
                                        "and a place position below the place count"), p_nPlace));
    return wxString();
  }
  return wxString::FromUTF8(m_pcSystem->PlaceEquation(p_nPlace).c_str());
}

double ContinuousSimulator::GetSimulationProgress() const {
  const std::size_t l_nRows = m_pcCore->m_cGrid.Rows();
  return l_nRows ? 100.0 * static_cast<double>(GetGeneratedResultPointsCount()) / static_cast<double>(l_nRows) : 0.0;
}

// The counts live in the system and the solver: they are 0 before a successful Initialise and
// start anew with the next one, which rebuilds both.
std::uint64_t ContinuousSimulator::GetRhsEvaluationCount() const { return m_pcSystem ? m_pcSystem->RhsCount() : 0; }
std::uint64_t ContinuousSimulator::GetJacobianEvaluationCount() const { return m_pcSystem ? m_pcSystem->JacobianCount() : 0; }
std::uint64_t ContinuousSimulator::GetSolverStepCount() const { return m_pcSolver ? m_pcSolver->Steps() : 0; }

}  // namespace krsim
