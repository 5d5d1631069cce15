#include "krsim/engine/HybridOde.h"

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunnonlinsol/sunnonlinsol_fixedpoint.h>

#include <algorithm>

namespace krsim::engine {

struct HybridOde::Sundials {
  SUNContext m_pcContext = nullptr;
  N_Vector m_pcY = nullptr;
  void* m_pcMem = nullptr;
  SUNMatrix m_pcMatrix = nullptr;
  SUNLinearSolver m_pcLinear = nullptr;
  SUNNonlinearSolver m_pcNonlinear = nullptr;
};

namespace {
int RhsTrampoline(realtype p_dT, N_Vector p_pcY, N_Vector p_pcDy, void* p_pData);
int RootTrampoline(realtype p_dT, N_Vector p_pcY, realtype* p_pdG, void* p_pData);
void ErrorHandler(int, const char*, const char*, char* p_sMessage, void* p_pData) {
  *static_cast<std::string*>(p_pData) = p_sMessage ? p_sMessage : "";
}
}  // namespace

HybridOde::HybridOde(HybridOdeClient& p_cClient, const HybridOdeSettings& p_cSettings)
    : m_cClient(p_cClient), m_cSettings(p_cSettings) {}

HybridOde::~HybridOde() { Free(); }

void HybridOde::Free() {
  if (!m_pcS) return;
  if (m_pcS->m_pcMem) CVodeFree(&m_pcS->m_pcMem);
  if (m_pcS->m_pcLinear) SUNLinSolFree(m_pcS->m_pcLinear);
  if (m_pcS->m_pcNonlinear) SUNNonlinSolFree(m_pcS->m_pcNonlinear);
  if (m_pcS->m_pcMatrix) SUNMatDestroy(m_pcS->m_pcMatrix);
  if (m_pcS->m_pcY) N_VDestroy(m_pcS->m_pcY);
  if (m_pcS->m_pcContext) SUNContext_Free(&m_pcS->m_pcContext);
  delete m_pcS;
  m_pcS = nullptr;
  m_nRoots = -1;
}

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
  m_pcS->m_pcMem = CVodeCreate(m_cSettings.m_bBdf ? CV_BDF : CV_ADAMS, m_pcS->m_pcContext);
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
      CVodeSetMaxOrd(m_pcS->m_pcMem, std::min(m_cSettings.m_nMaxOrder, m_cSettings.m_bBdf ? 5 : 12)) != CV_SUCCESS) {
    p_sError = "the ODE solver rejects its settings: " + m_sLastError;
    return false;
  }
  if (l_cC.m_dInitialStep > 0) CVodeSetInitStep(m_pcS->m_pcMem, l_cC.m_dInitialStep);
  if (l_cC.m_dMaxStep > 0) CVodeSetMaxStep(m_pcS->m_pcMem, l_cC.m_dMaxStep);
  if (m_cSettings.m_bBdf) {
    // Newton with a dense Jacobian that CVODE forms by differences: the event part has no other.
    m_pcS->m_pcMatrix = SUNDenseMatrix(l_nSize, l_nSize, m_pcS->m_pcContext);
    if (m_pcS->m_pcMatrix) m_pcS->m_pcLinear = SUNLinSol_Dense(m_pcS->m_pcY, m_pcS->m_pcMatrix, m_pcS->m_pcContext);
    if (!m_pcS->m_pcLinear || CVodeSetLinearSolver(m_pcS->m_pcMem, m_pcS->m_pcLinear, m_pcS->m_pcMatrix) != CV_SUCCESS) {
      p_sError = "the ODE solver's linear solver cannot be set up: " + m_sLastError;
      return false;
    }
  } else {
    m_pcS->m_pcNonlinear = SUNNonlinSol_FixedPoint(m_pcS->m_pcY, 0, m_pcS->m_pcContext);
    if (!m_pcS->m_pcNonlinear || CVodeSetNonlinearSolver(m_pcS->m_pcMem, m_pcS->m_pcNonlinear) != CV_SUCCESS) {
      p_sError = "the ODE solver's functional iteration cannot be set up";
      return false;
    }
  }
  return true;
}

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
  std::copy(p_adY.begin(), p_adY.end(), N_VGetArrayPointer(m_pcS->m_pcY));
  if (CVodeReInit(m_pcS->m_pcMem, p_dT, m_pcS->m_pcY) != CV_SUCCESS) {
    p_sError = "the ODE solver cannot start again: " + m_sLastError;
    return false;
  }
  if (p_nRoots != m_nRoots) {
    if (CVodeRootInit(m_pcS->m_pcMem, p_nRoots, p_nRoots > 0 ? &RootTrampoline : nullptr) != CV_SUCCESS) {
      p_sError = "the ODE solver cannot watch the events: " + m_sLastError;
      return false;
    }
    m_nRoots = p_nRoots;
  }
  m_dT = p_dT;
  ++m_nRestarts;
  return true;
}

HybridOde::Stop HybridOde::Advance(double p_dT, std::string& p_sError) {
  if (!m_pcS) {
    p_sError = "the ODE solver was not started";
    return Stop::Failed;
  }
  realtype l_dReached = m_dT;
  const int l_nFlag = CVode(m_pcS->m_pcMem, p_dT, m_pcS->m_pcY, &l_dReached, CV_NORMAL);
  m_dT = l_dReached;
  if (l_nFlag == CV_ROOT_RETURN) return Stop::Root;
  if (l_nFlag >= 0) return Stop::Reached;
  if (Stopped()) return Stop::Reached;
  p_sError = "the ODE solver stops at time " + std::to_string(l_dReached) + ": " +
             (m_sLastError.empty() ? std::string(CVodeGetReturnFlagName(l_nFlag)) : m_sLastError);
  return Stop::Failed;
}

const double* HybridOde::State() const { return m_pcS ? N_VGetArrayPointer(m_pcS->m_pcY) : nullptr; }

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

int HybridOde::OnRootsFor(double p_dT, const double* p_pdY, double* p_pdG, void* p_pData) {
  static_cast<HybridOde*>(p_pData)->m_cClient.OdeRoots(p_dT, p_pdY, p_pdG);
  return 0;
}

}  // namespace krsim::engine
