#include "bench_continuous_direct.h"

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunlinsol/sunlinsol_spgmr.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include <algorithm>
#include <map>
#include <utility>

namespace krsim_bench {

namespace {

// The net flattened for the callbacks: inputs and outputs of every reaction in flat arrays, and
// per Jacobian contribution the value slot it adds to.
struct Problem {
  int m_nSize = 0;
  std::vector<double> m_adK;
  std::vector<int> m_anInStart, m_anIn, m_anOutStart, m_anOut;
  std::vector<sunindextype> m_anColStart, m_anRows;
  // For reaction r, input slot i (column q = m_anIn[i]) and affected row p: value slot and sign.
  std::vector<int> m_anJacReaction, m_anJacInput, m_anJacSlot;
  std::vector<double> m_adJacSign;
  std::vector<double> m_adRate, m_adDiag;
  // The Jacobian's values at the last product set-up, in the pattern's column order.
  std::vector<double> m_adProduct;
};

Problem Flatten(const StiffNet& p_cNet) {
  Problem l_c;
  l_c.m_nSize = p_cNet.m_nSpecies;
  std::map<std::pair<int, int>, int> l_mPattern;  // (column, row)
  for (int l_n = 0; l_n < l_c.m_nSize; ++l_n) l_mPattern[{l_n, l_n}] = 0;
  for (const MassActionReaction& l_cR : p_cNet.m_acReactions) {
    l_c.m_adK.push_back(l_cR.m_dK);
    l_c.m_anInStart.push_back(static_cast<int>(l_c.m_anIn.size()));
    l_c.m_anOutStart.push_back(static_cast<int>(l_c.m_anOut.size()));
    l_c.m_anIn.insert(l_c.m_anIn.end(), l_cR.m_anIn.begin(), l_cR.m_anIn.end());
    l_c.m_anOut.insert(l_c.m_anOut.end(), l_cR.m_anOut.begin(), l_cR.m_anOut.end());
    for (int l_nQ : l_cR.m_anIn) {
      for (int l_nP : l_cR.m_anIn) l_mPattern[{l_nQ, l_nP}] = 0;
      for (int l_nP : l_cR.m_anOut) l_mPattern[{l_nQ, l_nP}] = 0;
    }
  }
  l_c.m_anInStart.push_back(static_cast<int>(l_c.m_anIn.size()));
  l_c.m_anOutStart.push_back(static_cast<int>(l_c.m_anOut.size()));
  l_c.m_anColStart.assign(l_c.m_nSize + 1, 0);
  int l_nSlot = 0;
  for (auto& [l_cKey, l_nValue] : l_mPattern) {
    l_nValue = l_nSlot++;
    l_c.m_anRows.push_back(l_cKey.second);
    l_c.m_anColStart[l_cKey.first + 1] = l_nSlot;
  }
  for (int l_n = 1; l_n <= l_c.m_nSize; ++l_n) l_c.m_anColStart[l_n] = std::max(l_c.m_anColStart[l_n], l_c.m_anColStart[l_n - 1]);
  for (std::size_t l_nR = 0; l_nR < p_cNet.m_acReactions.size(); ++l_nR) {
    const MassActionReaction& l_cR = p_cNet.m_acReactions[l_nR];
    for (int l_nI = l_c.m_anInStart[l_nR]; l_nI < l_c.m_anInStart[l_nR + 1]; ++l_nI) {
      const int l_nQ = l_c.m_anIn[l_nI];
      auto l_fAdd = [&](int p_nP, double p_dSign) {
        l_c.m_anJacReaction.push_back(static_cast<int>(l_nR));
        l_c.m_anJacInput.push_back(l_nI);
        l_c.m_anJacSlot.push_back(l_mPattern[{l_nQ, p_nP}]);
        l_c.m_adJacSign.push_back(p_dSign);
      };
      for (int l_nP : l_cR.m_anIn) l_fAdd(l_nP, -1);
      for (int l_nP : l_cR.m_anOut) l_fAdd(l_nP, 1);
    }
  }
  l_c.m_adRate.assign(l_c.m_adK.size(), 0);
  l_c.m_adDiag.assign(l_c.m_nSize, 1);
  return l_c;
}

int Rhs(realtype, N_Vector p_pcY, N_Vector p_pcDy, void* p_pData) {
  Problem& l_c = *static_cast<Problem*>(p_pData);
  const double* l_pdX = N_VGetArrayPointer(p_pcY);
  double* l_pdDx = N_VGetArrayPointer(p_pcDy);
  std::fill(l_pdDx, l_pdDx + l_c.m_nSize, 0.0);
  const std::size_t l_nReactions = l_c.m_adK.size();
  for (std::size_t l_nR = 0; l_nR < l_nReactions; ++l_nR) {
    double l_dRate = l_c.m_adK[l_nR];
    for (int l_n = l_c.m_anInStart[l_nR]; l_n < l_c.m_anInStart[l_nR + 1]; ++l_n) l_dRate *= l_pdX[l_c.m_anIn[l_n]];
    // A flow never runs backwards: a state pushed below zero by the solver moves nothing.
    if (!(l_dRate > 0)) continue;
    for (int l_n = l_c.m_anInStart[l_nR]; l_n < l_c.m_anInStart[l_nR + 1]; ++l_n) l_pdDx[l_c.m_anIn[l_n]] -= l_dRate;
    for (int l_n = l_c.m_anOutStart[l_nR]; l_n < l_c.m_anOutStart[l_nR + 1]; ++l_n) l_pdDx[l_c.m_anOut[l_n]] += l_dRate;
  }
  return 0;
}

// d rate_r / d x_q for input slot i: k times the other inputs; 0 where the flow is held at 0.
double Partial(const Problem& p_c, int p_nR, int p_nI, const double* p_pdX) {
  double l_dRate = p_c.m_adK[p_nR];
  for (int l_n = p_c.m_anInStart[p_nR]; l_n < p_c.m_anInStart[p_nR + 1]; ++l_n) l_dRate *= p_pdX[p_c.m_anIn[l_n]];
  if (!(l_dRate > 0)) return 0;
  double l_d = p_c.m_adK[p_nR];
  for (int l_n = p_c.m_anInStart[p_nR]; l_n < p_c.m_anInStart[p_nR + 1]; ++l_n)
    if (l_n != p_nI) l_d *= p_pdX[p_c.m_anIn[l_n]];
  return l_d;
}

// The Jacobian's values in the pattern's slots.
void JacobianValues(const Problem& p_c, const double* p_pdX, double* p_pdValues) {
  std::fill(p_pdValues, p_pdValues + p_c.m_anRows.size(), 0.0);
  for (std::size_t l_n = 0; l_n < p_c.m_anJacSlot.size(); ++l_n)
    p_pdValues[p_c.m_anJacSlot[l_n]] += p_c.m_adJacSign[l_n] * Partial(p_c, p_c.m_anJacReaction[l_n], p_c.m_anJacInput[l_n], p_pdX);
}

int Jacobian(realtype, N_Vector p_pcY, N_Vector, SUNMatrix p_pcJ, void* p_pData, N_Vector, N_Vector, N_Vector) {
  Problem& l_c = *static_cast<Problem*>(p_pData);
  std::copy(l_c.m_anColStart.begin(), l_c.m_anColStart.end(), SUNSparseMatrix_IndexPointers(p_pcJ));
  std::copy(l_c.m_anRows.begin(), l_c.m_anRows.end(), SUNSparseMatrix_IndexValues(p_pcJ));
  JacobianValues(l_c, N_VGetArrayPointer(p_pcY), SUNSparseMatrix_Data(p_pcJ));
  return 0;
}

// Exact Jacobian-vector products: the Jacobian at the set-up's state, times v column by column.
int JacTimesSetup(realtype, N_Vector p_pcY, N_Vector, void* p_pData) {
  Problem& l_c = *static_cast<Problem*>(p_pData);
  l_c.m_adProduct.resize(l_c.m_anRows.size());
  JacobianValues(l_c, N_VGetArrayPointer(p_pcY), l_c.m_adProduct.data());
  return 0;
}

int JacTimes(N_Vector p_pcV, N_Vector p_pcJv, realtype, N_Vector, N_Vector, void* p_pData, N_Vector) {
  const Problem& l_c = *static_cast<Problem*>(p_pData);
  const double* l_pdV = N_VGetArrayPointer(p_pcV);
  double* l_pdOut = N_VGetArrayPointer(p_pcJv);
  std::fill(l_pdOut, l_pdOut + l_c.m_nSize, 0.0);
  for (int l_nQ = 0; l_nQ < l_c.m_nSize; ++l_nQ) {
    const double l_dV = l_pdV[l_nQ];
    if (l_dV == 0) continue;
    for (sunindextype l_n = l_c.m_anColStart[l_nQ]; l_n < l_c.m_anColStart[l_nQ + 1]; ++l_n)
      l_pdOut[l_c.m_anRows[l_n]] += l_c.m_adProduct[l_n] * l_dV;
  }
  return 0;
}

// Jacobi preconditioner: the diagonal of I - gamma J.
int PrecSetup(realtype, N_Vector p_pcY, N_Vector, booleantype, booleantype* p_pbJcur, realtype p_dGamma, void* p_pData) {
  Problem& l_c = *static_cast<Problem*>(p_pData);
  const double* l_pdX = N_VGetArrayPointer(p_pcY);
  std::fill(l_c.m_adDiag.begin(), l_c.m_adDiag.end(), 1.0);
  for (std::size_t l_n = 0; l_n < l_c.m_anJacSlot.size(); ++l_n) {
    const int l_nSlot = l_c.m_anJacSlot[l_n];
    const int l_nQ = l_c.m_anIn[l_c.m_anJacInput[l_n]];
    if (l_c.m_anRows[l_nSlot] != l_nQ) continue;
    l_c.m_adDiag[l_nQ] -= p_dGamma * l_c.m_adJacSign[l_n] * Partial(l_c, l_c.m_anJacReaction[l_n], l_c.m_anJacInput[l_n], l_pdX);
  }
  *p_pbJcur = SUNTRUE;
  return 0;
}

int PrecSolve(realtype, N_Vector, N_Vector, N_Vector p_pcR, N_Vector p_pcZ, realtype, realtype, int, void* p_pData) {
  Problem& l_c = *static_cast<Problem*>(p_pData);
  const double* l_pdR = N_VGetArrayPointer(p_pcR);
  double* l_pdZ = N_VGetArrayPointer(p_pcZ);
  for (int l_n = 0; l_n < l_c.m_nSize; ++l_n) l_pdZ[l_n] = l_pdR[l_n] / l_c.m_adDiag[l_n];
  return 0;
}

}  // namespace

DirectResult RunDirectCvode(const StiffNet& p_cNet, DirectLinear p_eLinear, double p_dTol, int p_nOutputs) {
  DirectResult l_cOut;
  Problem l_c = Flatten(p_cNet);
  SUNContext l_pcCtx = nullptr;
  SUNContext_Create(nullptr, &l_pcCtx);
  N_Vector l_pcY = N_VNew_Serial(l_c.m_nSize, l_pcCtx);
  std::copy(p_cNet.m_adInitial.begin(), p_cNet.m_adInitial.end(), N_VGetArrayPointer(l_pcY));
  void* l_pcMem = CVodeCreate(CV_BDF, l_pcCtx);
  CVodeInit(l_pcMem, Rhs, 0.0, l_pcY);
  CVodeSetUserData(l_pcMem, &l_c);
  CVodeSStolerances(l_pcMem, p_dTol, p_dTol);
  CVodeSetMaxNumSteps(l_pcMem, 100000);
  SUNMatrix l_pcA = nullptr;
  SUNLinearSolver l_pcLS = nullptr;
  if (p_eLinear == DirectLinear::Klu) {
    l_pcA = SUNSparseMatrix(l_c.m_nSize, l_c.m_nSize, static_cast<sunindextype>(l_c.m_anRows.size()), CSC_MAT, l_pcCtx);
    l_pcLS = SUNLinSol_KLU(l_pcY, l_pcA, l_pcCtx);
    CVodeSetLinearSolver(l_pcMem, l_pcLS, l_pcA);
    CVodeSetJacFn(l_pcMem, Jacobian);
  } else {
    l_pcLS = SUNLinSol_SPGMR(l_pcY, SUN_PREC_LEFT, 30, l_pcCtx);
    CVodeSetLinearSolver(l_pcMem, l_pcLS, nullptr);
    CVodeSetJacTimes(l_pcMem, JacTimesSetup, JacTimes);
    CVodeSetPreconditioner(l_pcMem, PrecSetup, PrecSolve);
  }
  l_cOut.m_bOk = true;
  realtype l_dT = 0;
  for (int l_n = 1; l_n <= p_nOutputs && l_cOut.m_bOk; ++l_n) l_cOut.m_bOk = CVode(l_pcMem, l_n, l_pcY, &l_dT, CV_NORMAL) >= 0;
  const double* l_pdY = N_VGetArrayPointer(l_pcY);
  l_cOut.m_adFinal.assign(l_pdY, l_pdY + l_c.m_nSize);
  CVodeGetNumSteps(l_pcMem, &l_cOut.m_nSteps);
  CVodeGetNumRhsEvals(l_pcMem, &l_cOut.m_nRhs);
  long l_nLinearRhs = 0;
  CVodeGetNumLinRhsEvals(l_pcMem, &l_nLinearRhs);
  l_cOut.m_nRhs += l_nLinearRhs;  // all evaluations, as the simulator counts them
  if (p_eLinear == DirectLinear::Klu) {
    CVodeGetNumJacEvals(l_pcMem, &l_cOut.m_nJac);
  } else {
    // Set-ups of the preconditioner and of the products, as the simulator counts them.
    long l_nProductSetups = 0;
    CVodeGetNumPrecEvals(l_pcMem, &l_cOut.m_nJac);
    CVodeGetNumJTSetupEvals(l_pcMem, &l_nProductSetups);
    l_cOut.m_nJac += l_nProductSetups;
  }
  CVodeFree(&l_pcMem);
  SUNLinSolFree(l_pcLS);
  if (l_pcA) SUNMatDestroy(l_pcA);
  N_VDestroy(l_pcY);
  SUNContext_Free(&l_pcCtx);
  return l_cOut;
}

}  // namespace krsim_bench
