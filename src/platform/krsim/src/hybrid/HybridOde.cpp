/*
 * Wraps the CVODE and ARKODE integrators behind one small interface and adapts it for a purely
 * continuous simulation. Start loads a time and a state, and builds the SUNDIALS objects only when
 * none exist or the state size has changed. Advance then integrates until the target time, a root
 * or a failure. During Advance the library calls back through the trampolines into the static
 * On...For functions, which recover the HybridOde from the user data pointer and pass the work to
 * its client. HybridOdeIntegrator at the end is such a client, with an OdeSystem as right-hand
 * side and no roots.
 */
#include "krsim/engine/HybridOde.h"

#include <arkode/arkode_arkstep.h>
#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunnonlinsol/sunnonlinsol_fixedpoint.h>

#include <algorithm>
#include <cstdlib>

#include "krsim/engine/OdeSystem.h"

namespace krsim::engine {

// Owns the raw SUNDIALS handles. Create fills them step by step, so after a failure some are still
// null, and Free tests each one before releasing it.
struct HybridOde::Sundials {
  SUNContext m_pcContext = nullptr;
  N_Vector m_pcY = nullptr;
  void* m_pcMem = nullptr;
  SUNMatrix m_pcMatrix = nullptr;
  SUNLinearSolver m_pcLinear = nullptr;
  SUNNonlinearSolver m_pcNonlinear = nullptr;
};

namespace {
// Declared ahead because CreateArk, CreateCvode and Start pass their addresses to the library.
// Their p_pData is the HybridOde given as user data.
int RhsTrampoline(realtype p_dT, N_Vector p_pcY, N_Vector p_pcDy, void* p_pData);
int RootTrampoline(realtype p_dT, N_Vector p_pcY, realtype* p_pdG, void* p_pData);
// Here p_pData is the address of m_sLastError, not the HybridOde. Keeping the text lets Start and
// Advance add the library's own reason to their errors.
void ErrorHandler(int, const char*, const char*, char* p_sMessage, void* p_pData) {
  *static_cast<std::string*>(p_pData) = p_sMessage ? p_sMessage : "";
}
}  // namespace

HybridOde::HybridOde(HybridOdeClient& p_cClient, const HybridOdeSettings& p_cSettings)
    : m_cClient(p_cClient), m_cSettings(p_cSettings) {}

HybridOde::~HybridOde() { Free(); }

// Can be called at any stage of construction, and a second time, because m_pcS is null afterwards.
// The integrator memory goes first since it refers to the solvers and the matrix, and the context
// goes last since the other objects were made with it.
void HybridOde::Free() {
  if (!m_pcS) return;
  if (m_pcS->m_pcMem && m_cSettings.m_eMethod == HybridOdeSettings::Ark) ARKStepFree(&m_pcS->m_pcMem);
  // ARKStepFree nulls the handle, so this line is skipped after an ARKODE solver has been released
  // and acts only on CVODE memory.
  if (m_pcS->m_pcMem) CVodeFree(&m_pcS->m_pcMem);
  if (m_pcS->m_pcLinear) SUNLinSolFree(m_pcS->m_pcLinear);
  if (m_pcS->m_pcNonlinear) SUNNonlinSolFree(m_pcS->m_pcNonlinear);
  if (m_pcS->m_pcMatrix) SUNMatDestroy(m_pcS->m_pcMatrix);
  if (m_pcS->m_pcY) N_VDestroy(m_pcS->m_pcY);
  if (m_pcS->m_pcContext) SUNContext_Free(&m_pcS->m_pcContext);
  delete m_pcS;
  m_pcS = nullptr;
  // A count of -1 matches no request, so the next Start registers the root function on the new
  // solver memory, even for 0 roots.
  m_nRoots = -1;
}

// Builds everything for p_nSize unknowns, with a zero state at time 0 as placeholder, since Start
// loads the real values and time. On failure the partly built set stays in m_pcS, and Start calls
// Free to drop it.
bool HybridOde::Create(std::size_t p_nSize, std::string& p_sError) {
  Free();
  m_pcS = new Sundials();
  m_nSize = p_nSize;
  const auto l_nSize = static_cast<sunindextype>(p_nSize);
  if (SUNContext_Create(nullptr, &m_pcS->m_pcContext) != 0) {
    p_sError = "the ODE solver's context cannot be made";
    return false;
  }
  m_pcS->m_pcY = N_VNew_Serial(l_nSize, m_pcS->m_pcContext);
  if (!m_pcS->m_pcY) {
    p_sError = "the ODE solver's state cannot be allocated";
    return false;
  }
  N_VConst(0.0, m_pcS->m_pcY);
  return m_cSettings.m_eMethod == HybridOdeSettings::Ark ? CreateArk(p_sError) : CreateCvode(p_sError);
}

bool HybridOde::CreateArk(std::string& p_sError) {
  // The right-hand side goes in the explicit slot and the implicit one is null, so the method is
  // purely explicit and needs no linear or nonlinear solver.
  m_pcS->m_pcMem = ARKStepCreate(&RhsTrampoline, nullptr, 0.0, m_pcS->m_pcY, m_pcS->m_pcContext);
  if (!m_pcS->m_pcMem) {
    p_sError = "the ODE solver cannot be made";
    return false;
  }
  // Set before the other options, so that a rejected setting already leaves its message in
  // m_sLastError for the error text below.
  ARKStepSetErrHandlerFn(m_pcS->m_pcMem, &ErrorHandler, &m_sLastError);
  const StepControl& l_cC = m_cSettings.m_cControl;
  if (ARKStepSetUserData(m_pcS->m_pcMem, this) != ARK_SUCCESS ||
      ARKStepSStolerances(m_pcS->m_pcMem, l_cC.m_dRelTol, l_cC.m_dAbsTol) != ARK_SUCCESS ||
      ARKStepSetMaxNumSteps(m_pcS->m_pcMem, static_cast<long>(std::min<std::uint64_t>(l_cC.m_nMaxSteps, 2000000000UL))) !=
          ARK_SUCCESS) {
    p_sError = "the ODE solver rejects its settings: " + m_sLastError;
    return false;
  }
  // Zero or a negative value leaves the choice to the library, which then estimates the first step
  // itself and sets no upper bound.
  if (l_cC.m_dInitialStep > 0) ARKStepSetInitStep(m_pcS->m_pcMem, l_cC.m_dInitialStep);
  if (l_cC.m_dMaxStep > 0) ARKStepSetMaxStep(m_pcS->m_pcMem, l_cC.m_dMaxStep);
  return true;
}

bool HybridOde::CreateCvode(std::string& p_sError) {
  const auto l_nSize = static_cast<sunindextype>(m_nSize);
  const bool l_bBdf = m_cSettings.m_eMethod == HybridOdeSettings::Bdf;
  m_pcS->m_pcMem = CVodeCreate(l_bBdf ? CV_BDF : CV_ADAMS, m_pcS->m_pcContext);
  if (!m_pcS->m_pcMem) {
    p_sError = "the ODE solver cannot be made";
    return false;
  }
  CVodeSetErrHandlerFn(m_pcS->m_pcMem, &ErrorHandler, &m_sLastError);
  const StepControl& l_cC = m_cSettings.m_cControl;
  if (CVodeInit(m_pcS->m_pcMem, &RhsTrampoline, 0.0, m_pcS->m_pcY) != CV_SUCCESS ||
      CVodeSetUserData(m_pcS->m_pcMem, this) != CV_SUCCESS ||
      CVodeSStolerances(m_pcS->m_pcMem, l_cC.m_dRelTol, l_cC.m_dAbsTol) != CV_SUCCESS ||
      CVodeSetMaxNumSteps(m_pcS->m_pcMem, static_cast<long>(std::min<std::uint64_t>(l_cC.m_nMaxSteps, 2000000000UL))) !=
          CV_SUCCESS ||
      CVodeSetMaxOrd(m_pcS->m_pcMem, std::min(m_cSettings.m_nMaxOrder, l_bBdf ? 5 : 12)) != CV_SUCCESS) {
    p_sError = "the ODE solver rejects its settings: " + m_sLastError;
    return false;
  }
  if (l_cC.m_dInitialStep > 0) CVodeSetInitStep(m_pcS->m_pcMem, l_cC.m_dInitialStep);
  if (l_cC.m_dMaxStep > 0) CVodeSetMaxStep(m_pcS->m_pcMem, l_cC.m_dMaxStep);
  if (l_bBdf) {
    // Newton with a dense Jacobian that CVODE forms by differences: the event part has no other.
    m_pcS->m_pcMatrix = SUNDenseMatrix(l_nSize, l_nSize, m_pcS->m_pcContext);
    // If the matrix could not be allocated, m_pcLinear stays null and the next test reports it, so
    // one error branch covers all three calls.
    if (m_pcS->m_pcMatrix) m_pcS->m_pcLinear = SUNLinSol_Dense(m_pcS->m_pcY, m_pcS->m_pcMatrix, m_pcS->m_pcContext);
    if (!m_pcS->m_pcLinear || CVodeSetLinearSolver(m_pcS->m_pcMem, m_pcS->m_pcLinear, m_pcS->m_pcMatrix) != CV_SUCCESS) {
      p_sError = "the ODE solver's linear solver cannot be set up: " + m_sLastError;
      return false;
    }
  } else {
    // Adams uses plain functional iteration, with 0 acceleration vectors. It needs neither a
    // matrix nor a Jacobian, which suits problems that are not stiff.
    m_pcS->m_pcNonlinear = SUNNonlinSol_FixedPoint(m_pcS->m_pcY, 0, m_pcS->m_pcContext);
    if (!m_pcS->m_pcNonlinear || CVodeSetNonlinearSolver(m_pcS->m_pcMem, m_pcS->m_pcNonlinear) != CV_SUCCESS) {
      p_sError = "the ODE solver's functional iteration cannot be set up";
      return false;
    }
  }
  return true;
}

// Begins a new integration at p_dT and drops the solver's step history. It has to be called after
// any change to the state or the equations from outside, because the multistep methods extrapolate
// from earlier steps.
bool HybridOde::Start(double p_dT, const std::vector<double>& p_adY, int p_nRoots, std::string& p_sError) {
  if (p_adY.empty()) {
    p_sError = "the ODE solver needs a state";
    return false;
  }
  if (!m_pcS || m_nSize != p_adY.size()) {
    if (!Create(p_adY.size(), p_sError)) {
      Free();
      return false;
    }
  }
  // The values must be in the vector before the ReInit call, which takes its initial state from
  // there.
  std::copy(p_adY.begin(), p_adY.end(), N_VGetArrayPointer(m_pcS->m_pcY));
  const bool l_bArk = m_cSettings.m_eMethod == HybridOdeSettings::Ark;
  if ((l_bArk ? ARKStepReInit(m_pcS->m_pcMem, &RhsTrampoline, nullptr, p_dT, m_pcS->m_pcY)
              : CVodeReInit(m_pcS->m_pcMem, p_dT, m_pcS->m_pcY)) != 0) {
    p_sError = "the ODE solver cannot start again: " + m_sLastError;
    return false;
  }
  // Registration is repeated only when the count changes. What a root means may change freely
  // between starts, since the client evaluates it at call time.
  if (p_nRoots != m_nRoots) {
    ARKRootFn l_fRoots = p_nRoots > 0 ? &RootTrampoline : nullptr;
    if ((l_bArk ? ARKStepRootInit(m_pcS->m_pcMem, p_nRoots, l_fRoots) : CVodeRootInit(m_pcS->m_pcMem, p_nRoots, l_fRoots)) != 0) {
      p_sError = "the ODE solver cannot watch the events: " + m_sLastError;
      return false;
    }
    m_nRoots = p_nRoots;
  }
  m_dT = p_dT;
  ++m_nRestarts;
  return true;
}

// Integrates from the current time to p_dT. In normal mode the library may step beyond the target
// internally and interpolate back, so State() belongs to the time reached, not to the end of the
// last internal step.
HybridOde::Stop HybridOde::Advance(double p_dT, std::string& p_sError) {
  if (!m_pcS) {
    p_sError = "the ODE solver was not started";
    return Stop::Failed;
  }
  // Preset with the present time, so that m_dT keeps its value if the library returns before
  // setting it.
  realtype l_dReached = m_dT;
  const bool l_bArk = m_cSettings.m_eMethod == HybridOdeSettings::Ark;
  const int l_nFlag = l_bArk ? ARKStepEvolve(m_pcS->m_pcMem, p_dT, m_pcS->m_pcY, &l_dReached, ARK_NORMAL)
                             : CVode(m_pcS->m_pcMem, p_dT, m_pcS->m_pcY, &l_dReached, CV_NORMAL);
  m_dT = l_dReached;
  if (l_nFlag == (l_bArk ? ARK_ROOT_RETURN : CV_ROOT_RETURN)) return Stop::Root;
  if (l_nFlag >= 0) return Stop::Reached;
  // An abort makes the right-hand side fail, which arrives here as an error flag. It is reported
  // as Reached with Time() possibly short of p_dT, so callers who care must compare the two.
  if (Stopped()) return Stop::Reached;
  // SUNDIALS allocates the flag's name for the caller.
  char* l_sFlag = l_bArk ? ARKStepGetReturnFlagName(l_nFlag) : CVodeGetReturnFlagName(l_nFlag);
  const std::string l_sName = l_sFlag ? l_sFlag : "failure";
  std::free(l_sFlag);
  p_sError = "the ODE solver stops at time " + std::to_string(l_dReached) + ": " + (m_sLastError.empty() ? l_sName : m_sLastError);
  return Stop::Failed;
}

const double* HybridOde::State() const { return m_pcS ? N_VGetArrayPointer(m_pcS->m_pcY) : nullptr; }

// Meaningful right after Advance has returned Root. Several roots can be flagged at the same stop,
// and the library marks a crossing with 1 or -1 by direction, hence the test against 0.
bool HybridOde::RootCrossed(int p_nIndex) const {
  if (!m_pcS || p_nIndex < 0 || p_nIndex >= m_nRoots) return false;
  std::vector<int> l_anFound(static_cast<std::size_t>(m_nRoots), 0);
  const bool l_bArk = m_cSettings.m_eMethod == HybridOdeSettings::Ark;
  if ((l_bArk ? ARKStepGetRootInfo(m_pcS->m_pcMem, l_anFound.data()) : CVodeGetRootInfo(m_pcS->m_pcMem, l_anFound.data())) != 0)
    return false;
  return l_anFound[static_cast<std::size_t>(p_nIndex)] != 0;
}

namespace {
int RhsTrampoline(realtype p_dT, N_Vector p_pcY, N_Vector p_pcDy, void* p_pData) {
  return HybridOde::OnRhsFor(p_dT, N_VGetArrayPointer(p_pcY), N_VGetArrayPointer(p_pcDy), p_pData);
}
int RootTrampoline(realtype p_dT, N_Vector p_pcY, realtype* p_pdG, void* p_pData) {
  return HybridOde::OnRootsFor(p_dT, N_VGetArrayPointer(p_pcY), p_pdG, p_pData);
}
}  // namespace

int HybridOde::OnRhsFor(double p_dT, const double* p_pdY, double* p_pdDy, void* p_pData) {
  auto* l_pcSelf = static_cast<HybridOde*>(p_pData);
  // A negative answer makes CVODE return at once: the way to end a long step on an abort.
  if (l_pcSelf->Stopped()) return -1;
  l_pcSelf->m_cClient.OdeRhs(p_dT, p_pdY, p_pdDy);
  return 0;
}

// Has no abort test of its own; the right-hand side sees the run flag soon enough.
int HybridOde::OnRootsFor(double p_dT, const double* p_pdY, double* p_pdG, void* p_pData) {
  static_cast<HybridOde*>(p_pData)->m_cClient.OdeRoots(p_dT, p_pdY, p_pdG);
  return 0;
}

namespace {
// A continuous simulation's integrator: the system alone, no event functions.
class HybridOdeIntegrator : public OdeIntegrator, private HybridOdeClient {
 public:
  // The system is held by reference and must outlive the integrator. The cast to the private base
  // works because it is made inside the class.
  HybridOdeIntegrator(const OdeSystem& p_cSystem, const HybridOdeSettings& p_cSettings)
      : m_cSystem(p_cSystem), m_cOde(static_cast<HybridOdeClient&>(*this), p_cSettings) {}
  bool Start(double p_dT, const std::vector<double>& p_adY, std::string& p_sError) override {
    m_cOde.SetRunFlag(m_pbRun);
    // The solvers cannot work on an empty vector; a net without places still gets its rows.
    std::vector<double> l_adY = p_adY;
    if (l_adY.empty()) l_adY.push_back(0.0);
    return m_cOde.Start(p_dT, l_adY, 0, p_sError);
  }
  bool AdvanceTo(double p_dT, std::string& p_sError) override {
    return m_cOde.Advance(p_dT, p_sError) != HybridOde::Stop::Failed;
  }
  const double* State() const override { return m_cOde.State(); }
  double Time() const override { return m_cOde.Time(); }
  std::uint64_t Steps() const override { return m_cOde.Steps(); }

 private:
  void OdeRhs(double p_dT, const double* p_pdY, double* p_pdDy) override {
    // Matches the one dummy unknown that Start adds for an empty system: its derivative is 0, so
    // it stays at 0.0.
    if (m_cSystem.Size() == 0) p_pdDy[0] = 0;
    else m_cSystem.Rhs(p_dT, p_pdY, p_pdDy);
  }
  void OdeRoots(double, const double*, double*) override {}

  const OdeSystem& m_cSystem;
  HybridOde m_cOde;
};
}  // namespace

// Counts the internal steps since the last Start, because reinitialising the solver clears its
// counter. Without a solver the answer is 0.
std::uint64_t HybridOde::Steps() const {
  long l_n = 0;
  if (m_pcS && m_pcS->m_pcMem) {
    if (m_cSettings.m_eMethod == HybridOdeSettings::Ark) ARKStepGetNumSteps(m_pcS->m_pcMem, &l_n);
    else CVodeGetNumSteps(m_pcS->m_pcMem, &l_n);
  }
  return static_cast<std::uint64_t>(l_n);
}

std::unique_ptr<OdeIntegrator> MakeHybridOdeIntegrator(const OdeSystem& p_cSystem, const HybridOdeSettings& p_cSettings) {
  return std::make_unique<HybridOdeIntegrator>(p_cSystem, p_cSettings);
}

}  // namespace krsim::engine
