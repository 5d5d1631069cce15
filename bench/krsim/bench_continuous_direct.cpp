#include "bench_continuous_direct.h"

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunlinsol/sunlinsol_spgmr.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace krsim_bench {

namespace {

// The net flattened for the callbacks. The sums are those of the simulator for the same net, so
// that both take the same steps (the step count of the Krylov path moves with the last bits of
// every sum): a reaction's factors in the order of its places' names (X10 before X2), each
// species' rate of change summed over its reactions in their order with one coefficient per
// reaction, each Jacobian value summed over its reactions in their order (a reaction's
// consuming term before its producing one).
struct Problem {
  int m_nSize = 0;
  std::vector<double> m_adK;
  // Per reaction: its factors (species, whole exponent), and the same repeated by exponent.
  std::vector<int> m_anFactorStart, m_anFactor, m_anFactorWeight, m_anUnitStart, m_anUnit;
  // Per species: (reaction, coefficient), nonzero.
  std::vector<int> m_anRowStart, m_anRowReaction;
  std::vector<double> m_adRowCoef;
  std::vector<sunindextype> m_anColStart, m_anRows;
  // Contributions to Jacobian values: value slot, factor (its derivative) and coefficient, in
  // summing order within each slot; those on the diagonal again, by species.
  std::vector<int> m_anJacSlot, m_anJacFactor;
  std::vector<double> m_adJacCoef;
  std::vector<int> m_anDiagSpecies, m_anDiagFactor;
  std::vector<double> m_adDiagCoef;
  std::vector<double> m_adRate, m_adDeriv, m_adDiag;
  // The Jacobian's values at the last product set-up, in the pattern's column order.
  std::vector<double> m_adProduct;
};

double Power(double p_dX, int p_nW) { return p_nW == 1 ? p_dX : p_nW == 2 ? p_dX * p_dX : std::pow(p_dX, p_nW); }

Problem Flatten(const StiffNet& p_cNet) {
  Problem l_c;
  l_c.m_nSize = p_cNet.m_nSpecies;
  const std::size_t l_nReactions = p_cNet.m_acReactions.size();
  // Per reaction its consumed and produced species with their weights, by species.
  std::vector<std::map<int, int>> l_amIn(l_nReactions), l_amOut(l_nReactions);
  std::map<std::pair<int, int>, int> l_mPattern;  // (column, row)
  for (int l_n = 0; l_n < l_c.m_nSize; ++l_n) l_mPattern[{l_n, l_n}] = 0;
  std::vector<std::map<int, double>> l_amRows(static_cast<std::size_t>(l_c.m_nSize));
  for (std::size_t l_nR = 0; l_nR < l_nReactions; ++l_nR) {
    const MassActionReaction& l_cR = p_cNet.m_acReactions[l_nR];
    for (int l_n : l_cR.m_anIn) ++l_amIn[l_nR][l_n];
    for (int l_n : l_cR.m_anOut) ++l_amOut[l_nR][l_n];
    l_c.m_adK.push_back(l_cR.m_dK);
    std::vector<std::pair<int, int>> l_acFactors(l_amIn[l_nR].begin(), l_amIn[l_nR].end());
    std::sort(l_acFactors.begin(), l_acFactors.end(), [](const auto& p_a, const auto& p_b) {
      return "X" + std::to_string(p_a.first) < "X" + std::to_string(p_b.first);
    });
    l_c.m_anFactorStart.push_back(static_cast<int>(l_c.m_anFactor.size()));
    l_c.m_anUnitStart.push_back(static_cast<int>(l_c.m_anUnit.size()));
    for (auto [l_nS, l_nW] : l_acFactors) {
      l_c.m_anFactor.push_back(l_nS);
      l_c.m_anFactorWeight.push_back(l_nW);
      for (int l_n = 0; l_n < l_nW; ++l_n) l_c.m_anUnit.push_back(l_nS);
      for (const auto* l_pm : {&l_amIn[l_nR], &l_amOut[l_nR]})
        for (auto [l_nP, l_nUnused] : *l_pm) l_mPattern[{l_nS, l_nP}] = 0;
    }
    for (auto [l_nS, l_nW] : l_amIn[l_nR]) l_amRows[static_cast<std::size_t>(l_nS)][static_cast<int>(l_nR)] -= l_nW;
    for (auto [l_nS, l_nW] : l_amOut[l_nR]) l_amRows[static_cast<std::size_t>(l_nS)][static_cast<int>(l_nR)] += l_nW;
  }
  l_c.m_anFactorStart.push_back(static_cast<int>(l_c.m_anFactor.size()));
  l_c.m_anUnitStart.push_back(static_cast<int>(l_c.m_anUnit.size()));
  l_c.m_anRowStart.push_back(0);
  for (const auto& l_mRow : l_amRows) {
    for (auto [l_nR, l_dC] : l_mRow)
      if (l_dC != 0) {
        l_c.m_anRowReaction.push_back(l_nR);
        l_c.m_adRowCoef.push_back(l_dC);
      }
    l_c.m_anRowStart.push_back(static_cast<int>(l_c.m_anRowReaction.size()));
  }
  l_c.m_anColStart.assign(l_c.m_nSize + 1, 0);
  int l_nSlot = 0;
  for (auto& [l_cKey, l_nValue] : l_mPattern) {
    l_nValue = l_nSlot++;
    l_c.m_anRows.push_back(l_cKey.second);
    l_c.m_anColStart[l_cKey.first + 1] = l_nSlot;
  }
  for (int l_n = 1; l_n <= l_c.m_nSize; ++l_n) l_c.m_anColStart[l_n] = std::max(l_c.m_anColStart[l_n], l_c.m_anColStart[l_n - 1]);
  // (slot, reaction, consuming first, factor, coefficient), sorted into summing order.
  std::vector<std::tuple<int, int, int, int, double>> l_acJac;
  for (std::size_t l_nR = 0; l_nR < l_nReactions; ++l_nR)
    for (int l_nF = l_c.m_anFactorStart[l_nR]; l_nF < l_c.m_anFactorStart[l_nR + 1]; ++l_nF) {
      const int l_nQ = l_c.m_anFactor[static_cast<std::size_t>(l_nF)];
      for (auto [l_nP, l_nW] : l_amIn[l_nR]) l_acJac.emplace_back(l_mPattern[{l_nQ, l_nP}], static_cast<int>(l_nR), 0, l_nF, -l_nW);
      for (auto [l_nP, l_nW] : l_amOut[l_nR]) l_acJac.emplace_back(l_mPattern[{l_nQ, l_nP}], static_cast<int>(l_nR), 1, l_nF, l_nW);
    }
  std::sort(l_acJac.begin(), l_acJac.end());
  for (const auto& [l_nS, l_nR, l_nSide, l_nF, l_dC] : l_acJac) {
    l_c.m_anJacSlot.push_back(l_nS);
    l_c.m_anJacFactor.push_back(l_nF);
    l_c.m_adJacCoef.push_back(l_dC);
    const int l_nQ = l_c.m_anFactor[static_cast<std::size_t>(l_nF)];
    if (l_c.m_anRows[static_cast<std::size_t>(l_nS)] != l_nQ) continue;
    l_c.m_anDiagSpecies.push_back(l_nQ);
    l_c.m_anDiagFactor.push_back(l_nF);
    l_c.m_adDiagCoef.push_back(l_dC);
  }
  l_c.m_adRate.assign(l_c.m_adK.size(), 0);
  l_c.m_adDeriv.assign(l_c.m_anFactor.size(), 0);
  l_c.m_adDiag.assign(l_c.m_nSize, 1);
  return l_c;
}

int Rhs(realtype, N_Vector p_pcY, N_Vector p_pcDy, void* p_pData) {
  Problem& l_c = *static_cast<Problem*>(p_pData);
  const double* l_pdX = N_VGetArrayPointer(p_pcY);
  double* l_pdDx = N_VGetArrayPointer(p_pcDy);
  const std::size_t l_nReactions = l_c.m_adK.size();
  for (std::size_t l_nR = 0; l_nR < l_nReactions; ++l_nR) {
    double l_dRate = l_c.m_adK[l_nR];
    for (int l_n = l_c.m_anUnitStart[l_nR]; l_n < l_c.m_anUnitStart[l_nR + 1]; ++l_n) l_dRate *= l_pdX[l_c.m_anUnit[l_n]];
    // A flow never runs backwards: a state pushed below zero by the solver moves nothing.
    l_c.m_adRate[l_nR] = l_dRate > 0 ? l_dRate : 0.0;
  }
  for (int l_nS = 0; l_nS < l_c.m_nSize; ++l_nS) {
    double l_dV = 0;
    for (int l_n = l_c.m_anRowStart[l_nS]; l_n < l_c.m_anRowStart[l_nS + 1]; ++l_n)
      l_dV += l_c.m_adRowCoef[l_n] * l_c.m_adRate[l_c.m_anRowReaction[l_n]];
    l_pdDx[l_nS] = l_dV;
  }
  return 0;
}

// d rate_r / d x_q per factor: k w x_q^(w-1) times the other factors; 0 where the flow is held at 0.
void Derivatives(Problem& p_c, const double* p_pdX) {
  for (std::size_t l_nR = 0; l_nR < p_c.m_adK.size(); ++l_nR) {
    const int l_nBegin = p_c.m_anFactorStart[l_nR], l_nEnd = p_c.m_anFactorStart[l_nR + 1];
    double l_dRate = p_c.m_adK[l_nR];
    for (int l_n = l_nBegin; l_n < l_nEnd; ++l_n) l_dRate *= Power(p_pdX[p_c.m_anFactor[l_n]], p_c.m_anFactorWeight[l_n]);
    for (int l_nI = l_nBegin; l_nI < l_nEnd; ++l_nI) {
      if (!(l_dRate > 0)) {
        p_c.m_adDeriv[l_nI] = 0;
        continue;
      }
      const int l_nW = p_c.m_anFactorWeight[l_nI];
      double l_d = p_c.m_adK[l_nR] * l_nW * (l_nW == 1 ? 1.0 : std::pow(p_pdX[p_c.m_anFactor[l_nI]], l_nW - 1));
      for (int l_nJ = l_nBegin; l_nJ < l_nEnd; ++l_nJ)
        if (l_nJ != l_nI) l_d *= Power(p_pdX[p_c.m_anFactor[l_nJ]], p_c.m_anFactorWeight[l_nJ]);
      p_c.m_adDeriv[l_nI] = std::isfinite(l_d) ? l_d : 0.0;
    }
  }
}

// The Jacobian's values in the pattern's slots.
void JacobianValues(Problem& p_c, const double* p_pdX, double* p_pdValues) {
  Derivatives(p_c, p_pdX);
  std::fill(p_pdValues, p_pdValues + p_c.m_anRows.size(), 0.0);
  for (std::size_t l_n = 0; l_n < p_c.m_anJacSlot.size(); ++l_n)
    p_pdValues[p_c.m_anJacSlot[l_n]] += p_c.m_adJacCoef[l_n] * p_c.m_adDeriv[p_c.m_anJacFactor[l_n]];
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
  Derivatives(l_c, N_VGetArrayPointer(p_pcY));
  std::fill(l_c.m_adDiag.begin(), l_c.m_adDiag.end(), 0.0);
  for (std::size_t l_n = 0; l_n < l_c.m_anDiagSpecies.size(); ++l_n)
    l_c.m_adDiag[l_c.m_anDiagSpecies[l_n]] += l_c.m_adDiagCoef[l_n] * l_c.m_adDeriv[l_c.m_anDiagFactor[l_n]];
  for (double& l_d : l_c.m_adDiag) {
    l_d = 1 - p_dGamma * l_d;
    if (l_d == 0 || !std::isfinite(l_d)) l_d = 1;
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
