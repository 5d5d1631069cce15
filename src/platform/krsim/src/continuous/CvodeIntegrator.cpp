/*
 * Integrates an OdeSystem over time with SUNDIALS' CVODE, using Adams or BDF steps and either
 * Newton or functional iteration. Start builds the SUNDIALS objects for one run, AdvanceTo moves
 * the solution to the next output time, and State and Time read the result. During AdvanceTo,
 * CVODE calls back into the static On... functions, which get the Cvode object as user data and
 * forward to the OdeSystem. Adaptive systems are also watched for places crossing the empty
 * threshold, and the method restarts at each crossing. An abort is not an error here: AdvanceTo
 * then returns true with Time short of the target.
 */
#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunlinsol/sunlinsol_spgmr.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunmatrix/sunmatrix_sparse.h>
#include <sunnonlinsol/sunnonlinsol_fixedpoint.h>
#include <klu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "krsim/engine/OdeIntegrator.h"

namespace krsim::engine {

namespace {

// What to change in the solver's properties when it stops with the flag.
std::string Advice(int p_nFlag) {
  switch (p_nFlag) {
    case CV_TOO_MUCH_WORK:
      return "; raise \"MaxSteps\" (the internal steps per output step) or shorten the output step";
    case CV_TOO_MUCH_ACC: return "; loosen \"RelTol\" or raise \"AbsTol\"";
    case CV_ERR_FAILURE:
    case CV_CONV_FAILURE:
      return "; tighten \"RelTol\" and \"AbsTol\", or choose the BDF solver for a stiff net";
    // Other flags add nothing, so the message ends with the solver's own text.
    default: return std::string();
  }
}

// How many times more values the sparse LU of the Jacobian's pattern would hold than the pattern,
// as KLU's ordering estimates it.
double SparseLuFill(const OdeSystem& p_cSystem) {
  // KLU's long interface wants its own integer type and writable pointers, hence the copies.
  std::vector<SuiteSparse_long> l_anStarts(p_cSystem.JacobianColumnStarts().begin(), p_cSystem.JacobianColumnStarts().end());
  std::vector<SuiteSparse_long> l_anRows(p_cSystem.JacobianRows().begin(), p_cSystem.JacobianRows().end());
  klu_l_common l_cCommon;
  klu_l_defaults(&l_cCommon);
  klu_l_symbolic* l_pcSymbolic =
      klu_l_analyze(static_cast<SuiteSparse_long>(p_cSystem.Size()), l_anStarts.data(), l_anRows.data(), &l_cCommon);
  // A failed analysis counts as enormous fill, which steers the automatic choice away from the
  // sparse solver.
  if (!l_pcSymbolic) return 1e300;
  // For example, 1000 pattern entries whose factors L and U are estimated at 4000 values together
  // give 4.0. The lower bound of 1 avoids dividing by zero for an empty pattern.
  const double l_dFill = (l_pcSymbolic->lnz + l_pcSymbolic->unz) / static_cast<double>(std::max<std::size_t>(l_anRows.size(), 1));
  klu_l_free_symbolic(&l_pcSymbolic, &l_cCommon);
  return l_dFill;
}

// Owns its SUNDIALS objects through raw handles that Free releases. CVODE keeps the object's
// address for its callbacks, so it must not move between Start and Free.
class Cvode : public OdeIntegrator {
 public:
  Cvode(const OdeSystem& p_cSystem, const CvodeSettings& p_cSettings) : m_cSystem(p_cSystem), m_cSettings(p_cSettings) {}
  ~Cvode() override { Free(); }

  // Can be called again for a new run: everything from the previous one is freed first. Each
  // failure goes through Fail, which leaves no solver memory behind, so a later AdvanceTo reports
  // that the solver was not started.
  bool Start(double p_dT, const std::vector<double>& p_adY, std::string& p_sError) override {
    Free();
    m_dT = p_dT;
    const auto l_nSize = static_cast<sunindextype>(m_cSystem.Size());
    if (SUNContext_Create(nullptr, &m_pcContext) != 0) return Fail("the ODE solver's context cannot be made", p_sError);
    // CVODE cannot work on an empty vector; a net without places still gets its rows.
    m_pcY = N_VNew_Serial(std::max<sunindextype>(l_nSize, 1), m_pcContext);
    if (!m_pcY) return Fail("the ODE solver's state cannot be allocated", p_sError);
    double* l_pdY = N_VGetArrayPointer(m_pcY);
    // Gives the placeholder element of an empty system a defined value. The copy below relies on
    // p_adY holding no more values than the vector.
    std::fill(l_pdY, l_pdY + std::max<sunindextype>(l_nSize, 1), 0.0);
    std::copy(p_adY.begin(), p_adY.end(), l_pdY);
    m_pcMem = CVodeCreate(m_cSettings.m_bBdf ? CV_BDF : CV_ADAMS, m_pcContext);
    if (!m_pcMem) return Fail("the ODE solver cannot be made", p_sError);
    // Installed before the settings are applied, so that CVODE's reason for rejecting one is in
    // m_sLastError when the message is built.
    CVodeSetErrHandlerFn(m_pcMem, &Cvode::OnError, this);
    const StepControl& l_cC = m_cSettings.m_cControl;
    // CVodeInit must come first, as the tolerances can only be set on an initialised solver. The
    // step limit is capped to fit a 32-bit long: 5000000000 becomes 2000000000, whereas a plain
    // cast could turn negative, which CVODE takes as no limit at all.
    if (CVodeInit(m_pcMem, &Cvode::OnRhs, p_dT, m_pcY) != CV_SUCCESS ||
        CVodeSetUserData(m_pcMem, this) != CV_SUCCESS ||
        CVodeSStolerances(m_pcMem, l_cC.m_dRelTol, l_cC.m_dAbsTol) != CV_SUCCESS ||
        CVodeSetMaxNumSteps(m_pcMem, static_cast<long>(std::min<std::uint64_t>(l_cC.m_nMaxSteps, 2000000000UL))) != CV_SUCCESS ||
        CVodeSetMaxOrd(m_pcMem, m_cSettings.m_nMaxOrder) != CV_SUCCESS)
      return Fail("the ODE solver rejects its settings: " + m_sLastError, p_sError);
    // Zero or a negative value leaves the choice of the first step, and below of the largest step,
    // to CVODE.
    if (l_cC.m_dInitialStep > 0) CVodeSetInitStep(m_pcMem, l_cC.m_dInitialStep);
    if (l_cC.m_dMaxStep > 0) CVodeSetMaxStep(m_pcMem, l_cC.m_dMaxStep);
    // Adaptive semantics switches where a consumed place reaches the empty threshold; stopping
    // there and starting anew keeps the multistep history off the kink.
    m_anRootPlaces.clear();
    if (m_cSystem.IsAdaptive()) m_anRootPlaces = m_cSystem.ConsumedPlaces();
    if (!m_anRootPlaces.empty() &&
        CVodeRootInit(m_pcMem, static_cast<int>(m_anRootPlaces.size()), &Cvode::OnRoots) != CV_SUCCESS)
      return Fail("the ODE solver cannot watch the empty places", p_sError);
    if (m_cSettings.m_bNewton) {
      // Newton iteration is CVODE's default, so only the linear solver has to be attached.
      if (!MakeLinearSolver(l_nSize)) return Fail("the ODE solver's linear solver cannot be set up: " + m_sLastError, p_sError);
    } else {
      // Zero acceleration vectors make this plain functional iteration, which needs neither a
      // Jacobian nor a linear solver.
      m_pcNonlinear = SUNNonlinSol_FixedPoint(m_pcY, 0, m_pcContext);
      if (!m_pcNonlinear || CVodeSetNonlinearSolver(m_pcMem, m_pcNonlinear) != CV_SUCCESS)
        return Fail("the ODE solver's functional iteration cannot be set up", p_sError);
    }
    return true;
  }

  bool AdvanceTo(double p_dT, std::string& p_sError) override {
    if (!m_pcMem) {
      p_sError = "the ODE solver was not started";
      return false;
    }
    // Nothing to integrate: only the clock moves, and CVODE is not called.
    if (m_cSystem.Size() == 0) {
      m_dT = p_dT;
      return true;
    }
    // Preset to the current time, so that a call failing before it writes a time leaves the clock
    // where it was.
    realtype l_dReached = m_dT;
    // In CV_NORMAL mode CVODE may step past p_dT internally and interpolates the state back to it.
    int l_nFlag = CVode(m_pcMem, p_dT, m_pcY, &l_dReached, CV_NORMAL);
    // Each stop at a root restarts the method there; a place cannot empty more often than it
    // crosses, so the bound only catches a place that chatters on the threshold.
    for (int l_nRestarts = 0; l_nFlag == CV_ROOT_RETURN && l_nRestarts < 100000; ++l_nRestarts) {
      if (Stopped()) break;
      // Restarts from the state at the root, which CVODE has just left in m_pcY. Tolerances,
      // linear solver and root function stay in place; only the step history is dropped.
      if (CVodeReInit(m_pcMem, l_dReached, m_pcY) != CV_SUCCESS) break;
      l_nFlag = CVode(m_pcMem, p_dT, m_pcY, &l_dReached, CV_NORMAL);
    }
    // Taken over before the flag is judged, so Time also tells how far the solver came after an
    // abort or a failure.
    m_dT = l_dReached;
    if (l_nFlag == CV_SUCCESS || l_nFlag == CV_TSTOP_RETURN) return true;
    if (l_nFlag == CV_ROOT_RETURN && Stopped()) return true;
    if (l_nFlag == CV_ROOT_RETURN) {
      p_sError = "the ODE solver stops at time " + std::to_string(l_dReached) + ": a place keeps crossing the empty threshold";
      return false;
    }
    if (l_nFlag >= 0) return true;
    // An abort seen in OnRhs comes back as a negative flag, so this test has to precede the error
    // text.
    if (Stopped()) return true;
    // SUNDIALS allocates the flag's name for the caller.
    char* l_sFlag = CVodeGetReturnFlagName(l_nFlag);
    const std::string l_sName = l_sFlag ? l_sFlag : "failure";
    std::free(l_sFlag);
    p_sError = "the ODE solver stops at time " + std::to_string(l_dReached) + ": " +
               (m_sLastError.empty() ? l_sName : m_sLastError) + Advice(l_nFlag);
    return false;
  }

  // The pointer leads into the solver's own vector: the next AdvanceTo overwrites the values, and
  // a new Start or the destructor frees them.
  const double* State() const override { return N_VGetArrayPointer(m_pcY); }
  double Time() const override { return m_dT; }
  std::uint64_t Steps() const override {
    long l_n = 0;
    if (m_pcMem) CVodeGetNumSteps(m_pcMem, &l_n);
    return static_cast<std::uint64_t>(l_n);
  }

 private:
  // An explicit setting wins. Otherwise the size is tested first, so KLU's ordering is run only
  // for systems above the dense limit.
  CvodeSettings::Linear LinearKind(sunindextype p_nSize) const {
    if (m_cSettings.m_eLinear != CvodeSettings::Linear::Automatic) return m_cSettings.m_eLinear;
    if (static_cast<std::size_t>(p_nSize) <= CvodeSettings::kDenseLimit) return CvodeSettings::Linear::Dense;
    return SparseLuFill(m_cSystem) <= CvodeSettings::kMaxFill ? CvodeSettings::Linear::Sparse : CvodeSettings::Linear::Gmres;
  }

  bool MakeLinearSolver(sunindextype p_nSize) {
    const sunindextype l_nSize = std::max<sunindextype>(p_nSize, 1);
    const CvodeSettings::Linear l_eKind = LinearKind(p_nSize);
    if (l_eKind == CvodeSettings::Linear::Gmres) {
      // Ones make the preconditioner the identity until its first setup.
      m_adDiagonal.assign(static_cast<std::size_t>(l_nSize), 1.0);
      m_pcLinear = SUNLinSol_SPGMR(m_pcY, SUN_PREC_LEFT, 30, m_pcContext);
      if (!m_pcLinear) return false;
      // No matrix is passed, since GMRES needs only products with the Jacobian. The solver must be
      // attached before the product and preconditioner functions can be registered.
      if (CVodeSetLinearSolver(m_pcMem, m_pcLinear, nullptr) != CV_SUCCESS) return false;
      // Exact products: difference quotients make the Krylov iteration, and so the step count,
      // depend on the last bits of the right-hand side.
      if (CVodeSetJacTimes(m_pcMem, &Cvode::OnJacobianProductSetup, &Cvode::OnJacobianProduct) != CV_SUCCESS) return false;
      return CVodeSetPreconditioner(m_pcMem, &Cvode::OnPreconditionerSetup, &Cvode::OnPreconditionerSolve) == CV_SUCCESS;
    }
    if (l_eKind == CvodeSettings::Linear::Sparse) {
      // Room for at least one entry, which OnSparseJacobian fills when the system is empty.
      m_pcMatrix = SUNSparseMatrix(l_nSize, l_nSize, static_cast<sunindextype>(std::max<std::size_t>(m_cSystem.JacobianNonZeros(), 1)),
                                   CSC_MAT, m_pcContext);
      if (!m_pcMatrix) return false;
      m_pcLinear = SUNLinSol_KLU(m_pcY, m_pcMatrix, m_pcContext);
      if (!m_pcLinear) return false;
      if (CVodeSetLinearSolver(m_pcMem, m_pcLinear, m_pcMatrix) != CV_SUCCESS) return false;
      return CVodeSetJacFn(m_pcMem, &Cvode::OnSparseJacobian) == CV_SUCCESS;
    }
    m_pcMatrix = SUNDenseMatrix(l_nSize, l_nSize, m_pcContext);
    if (!m_pcMatrix) return false;
    m_pcLinear = SUNLinSol_Dense(m_pcY, m_pcMatrix, m_pcContext);
    if (!m_pcLinear) return false;
    if (CVodeSetLinearSolver(m_pcMem, m_pcLinear, m_pcMatrix) != CV_SUCCESS) return false;
    return CVodeSetJacFn(m_pcMem, &Cvode::OnDenseJacobian) == CV_SUCCESS;
  }

  static int OnRhs(realtype p_dT, N_Vector p_pcY, N_Vector p_pcDy, void* p_pData) {
    auto* l_pcSelf = static_cast<Cvode*>(p_pData);
    // A negative answer makes CVODE return at once: the way to end a long step on an abort.
    if (l_pcSelf->Stopped()) return -1;
    if (l_pcSelf->m_cSystem.Size() == 0) {
      N_VConst(0.0, p_pcDy);
      return 0;
    }
    l_pcSelf->m_cSystem.Rhs(p_dT, N_VGetArrayPointer(p_pcY), N_VGetArrayPointer(p_pcDy));
    return 0;
  }

  // SUNDIALS clears a sparse matrix's index arrays along with its values, so the pattern is
  // written again at each evaluation, not just the first.
  static int OnSparseJacobian(realtype p_dT, N_Vector p_pcY, N_Vector, SUNMatrix p_pcJ, void* p_pData, N_Vector,
                              N_Vector, N_Vector) {
    auto* l_pcSelf = static_cast<Cvode*>(p_pData);
    const OdeSystem& l_cSys = l_pcSelf->m_cSystem;
    const auto& l_anStarts = l_cSys.JacobianColumnStarts();
    const auto& l_anRows = l_cSys.JacobianRows();
    sunindextype* l_pnStarts = SUNSparseMatrix_IndexPointers(p_pcJ);
    sunindextype* l_pnRows = SUNSparseMatrix_IndexValues(p_pcJ);
    // One stored zero in a 1 by 1 matrix: I - gamma J is then 1 and can be factored.
    if (l_cSys.Size() == 0) {
      l_pnStarts[0] = 0;
      l_pnStarts[1] = 1;
      l_pnRows[0] = 0;
      SUNSparseMatrix_Data(p_pcJ)[0] = 0;
      return 0;
    }
    // Values go straight into the data array, so they must come in the same order as the rows
    // copied here.
    std::copy(l_anStarts.begin(), l_anStarts.end(), l_pnStarts);
    std::copy(l_anRows.begin(), l_anRows.end(), l_pnRows);
    l_cSys.Jacobian(p_dT, N_VGetArrayPointer(p_pcY), SUNSparseMatrix_Data(p_pcJ));
    return 0;
  }

  static int OnDenseJacobian(realtype p_dT, N_Vector p_pcY, N_Vector, SUNMatrix p_pcJ, void* p_pData, N_Vector, N_Vector,
                             N_Vector) {
    auto* l_pcSelf = static_cast<Cvode*>(p_pData);
    if (l_pcSelf->m_cSystem.Size() == 0) {
      SUNMatZero(p_pcJ);
      return 0;
    }
    // Dense storage is column-major, as DenseJacobian writes it.
    l_pcSelf->m_cSystem.DenseJacobian(p_dT, N_VGetArrayPointer(p_pcY), SUNDenseMatrix_Data(p_pcJ));
    return 0;
  }

  // CVODE looks for sign changes in these differences. With a threshold of 0.5, a place falling
  // from 0.7 to 0.4 goes from 0.2 to -0.1 and is reported. The number of outputs must equal the
  // count given to CVodeRootInit.
  static int OnRoots(realtype, N_Vector p_pcY, realtype* p_pdOut, void* p_pData) {
    auto* l_pcSelf = static_cast<Cvode*>(p_pData);
    const double* l_pdY = N_VGetArrayPointer(p_pcY);
    const double l_dEmpty = l_pcSelf->m_cSystem.EmptyThreshold();
    for (std::size_t l_n = 0; l_n < l_pcSelf->m_anRootPlaces.size(); ++l_n)
      p_pdOut[l_n] = l_pdY[l_pcSelf->m_anRootPlaces[l_n]] - l_dEmpty;
    return 0;
  }

  // Fixes the time and state at which the Jacobian is taken. The products that follow pass only
  // the vector, so they depend on this call.
  static int OnJacobianProductSetup(realtype p_dT, N_Vector p_pcY, N_Vector, void* p_pData) {
    auto* l_pcSelf = static_cast<Cvode*>(p_pData);
    if (l_pcSelf->m_cSystem.Size() > 0) l_pcSelf->m_cSystem.PrepareJacobianProduct(p_dT, N_VGetArrayPointer(p_pcY));
    return 0;
  }

  static int OnJacobianProduct(N_Vector p_pcV, N_Vector p_pcJv, realtype, N_Vector, N_Vector, void* p_pData, N_Vector) {
    auto* l_pcSelf = static_cast<Cvode*>(p_pData);
    if (l_pcSelf->m_cSystem.Size() == 0) {
      N_VConst(0.0, p_pcJv);
      return 0;
    }
    l_pcSelf->m_cSystem.JacobianProduct(N_VGetArrayPointer(p_pcV), N_VGetArrayPointer(p_pcJv));
    return 0;
  }

  // The preconditioner is the diagonal of I - gamma J.
  static int OnPreconditionerSetup(realtype p_dT, N_Vector p_pcY, N_Vector, booleantype, booleantype* p_pbCurrent,
                                   realtype p_dGamma, void* p_pData) {
    auto* l_pcSelf = static_cast<Cvode*>(p_pData);
    std::vector<double>& l_adD = l_pcSelf->m_adDiagonal;
    // The diagonal of J is computed afresh at each setup, even when CVODE would allow reuse, and
    // is then overwritten in place. SUNTRUE below reports that to CVODE.
    if (l_pcSelf->m_cSystem.Size() > 0) l_pcSelf->m_cSystem.JacobianDiagonal(p_dT, N_VGetArrayPointer(p_pcY), l_adD.data());
    for (double& l_d : l_adD) {
      // With gamma 0.1 and a diagonal entry of -50 this gives 6, and the solve then turns a
      // residual of 12 into 2.
      l_d = 1 - p_dGamma * l_d;
      // With gamma 0.25 and an entry of 4 the result is 0. Using 1 instead leaves that component
      // unscaled and avoids a division by zero.
      if (l_d == 0 || !std::isfinite(l_d)) l_d = 1;
    }
    *p_pbCurrent = SUNTRUE;
    return 0;
  }

  static int OnPreconditionerSolve(realtype, N_Vector, N_Vector, N_Vector p_pcR, N_Vector p_pcZ, realtype, realtype, int,
                                   void* p_pData) {
    const std::vector<double>& l_adD = static_cast<Cvode*>(p_pData)->m_adDiagonal;
    const double* l_pdR = N_VGetArrayPointer(p_pcR);
    double* l_pdZ = N_VGetArrayPointer(p_pcZ);
    for (std::size_t l_n = 0; l_n < l_adD.size(); ++l_n) l_pdZ[l_n] = l_pdR[l_n] / l_adD[l_n];
    return 0;
  }

  // Keeps just the latest message, for Start and AdvanceTo to put into their error texts.
  static void OnError(int, const char*, const char*, char* p_sMessage, void* p_pData) {
    static_cast<Cvode*>(p_pData)->m_sLastError = p_sMessage ? p_sMessage : "";
  }

  bool Fail(const std::string& p_sText, std::string& p_sError) {
    p_sError = p_sText;
    Free();
    return false;
  }

  // The integrator goes first because it refers to the solvers, matrix and vector, and the context
  // last because they were all created in it. Clearing the handles lets Start, Fail and the
  // destructor call this repeatedly without freeing anything twice.
  void Free() {
    if (m_pcMem) CVodeFree(&m_pcMem);
    if (m_pcLinear) SUNLinSolFree(m_pcLinear);
    if (m_pcNonlinear) SUNNonlinSolFree(m_pcNonlinear);
    if (m_pcMatrix) SUNMatDestroy(m_pcMatrix);
    if (m_pcY) N_VDestroy(m_pcY);
    if (m_pcContext) SUNContext_Free(&m_pcContext);
    m_pcMem = nullptr;
    m_pcLinear = nullptr;
    m_pcNonlinear = nullptr;
    m_pcMatrix = nullptr;
    m_pcY = nullptr;
    m_pcContext = nullptr;
  }

  // Held by reference, so the system must outlive the integrator; the settings are copied.
  const OdeSystem& m_cSystem;
  CvodeSettings m_cSettings;
  SUNContext m_pcContext = nullptr;
  N_Vector m_pcY = nullptr;
  void* m_pcMem = nullptr;
  SUNMatrix m_pcMatrix = nullptr;
  SUNLinearSolver m_pcLinear = nullptr;
  SUNNonlinearSolver m_pcNonlinear = nullptr;
  double m_dT = 0;
  // Diagonal of I - gamma J, shared by the preconditioner's setup and solve; used with GMRES only.
  std::vector<double> m_adDiagonal;
  // Place indices in the order of the root function's outputs; empty unless the system is
  // adaptive.
  std::vector<std::int32_t> m_anRootPlaces;
  std::string m_sLastError;
};

}  // namespace

// No SUNDIALS object exists until Start is called on the result.
std::unique_ptr<OdeIntegrator> MakeCvode(const OdeSystem& p_cSystem, const CvodeSettings& p_cSettings) {
  return std::make_unique<Cvode>(p_cSystem, p_cSettings);
}

}  // namespace krsim::engine
