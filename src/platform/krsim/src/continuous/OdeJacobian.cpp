/*
 * Computes the partial derivatives of a net's right-hand side as a sparse matrix stored by
 * columns. BuildJacobianPattern fixes the pattern and the update lists, once the flows, terms and
 * derivative slots exist. An evaluation then fills m_adDeriv with the derivatives of the flows and
 * spreads them over the matrix through those lists, weighted by m_adCoef. PrepareJacobianProduct
 * must run before JacobianProduct, which reads the values it left behind. The const methods write
 * to shared work arrays, so two threads must not evaluate one object at the same time.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "krsim/engine/OdeSystem.h"

namespace krsim::engine {

void OdeSystem::BuildJacobianPattern() {
  const std::size_t l_nPlaces = Size();
  std::vector<std::set<std::int64_t>> l_asnRows(l_nPlaces);  // by column
  // The diagonal entry is present even where no flow links a place to itself, so the search for
  // the diagonal slots further down lands on the place's own entry and not on a neighbour's.
  for (std::size_t l_n = 0; l_n < l_nPlaces; ++l_n) l_asnRows[l_n].insert(static_cast<std::int64_t>(l_n));
  for (const Term& l_cTerm : m_acTerms)
    for (std::int32_t l_nQ : m_acFlows[l_cTerm.m_nFlow].m_anReads) l_asnRows[l_nQ].insert(l_cTerm.m_nPlace);
  // With two places and one flow that reads place 0 and has terms on both, m_anRows becomes 0, 1,
  // 1 and m_anColStart 0, 2, 3.
  m_anColStart.assign(l_nPlaces + 1, 0);
  m_anRows.clear();
  for (std::size_t l_nQ = 0; l_nQ < l_nPlaces; ++l_nQ) {
    m_anRows.insert(m_anRows.end(), l_asnRows[l_nQ].begin(), l_asnRows[l_nQ].end());
    m_anColStart[l_nQ + 1] = static_cast<std::int64_t>(m_anRows.size());
  }
  // The bisection does not test for equality, so it may be asked only for entries that are in the
  // pattern.
  auto l_fIndex = [&](std::int64_t p_nRow, std::int64_t p_nCol) {
    auto l_itBegin = m_anRows.begin() + m_anColStart[p_nCol];
    auto l_itEnd = m_anRows.begin() + m_anColStart[p_nCol + 1];
    return static_cast<std::uint32_t>(std::lower_bound(l_itBegin, l_itEnd, p_nRow) - m_anRows.begin());
  };
  m_acJac.clear();
  for (std::size_t l_nTerm = 0; l_nTerm < m_acTerms.size(); ++l_nTerm) {
    const Term& l_cTerm = m_acTerms[l_nTerm];
    const Flow& l_cFlow = m_acFlows[l_cTerm.m_nFlow];
    for (std::size_t l_nK = 0; l_nK < l_cFlow.m_anReads.size(); ++l_nK)
      m_acJac.push_back(JacUpdate{l_fIndex(l_cTerm.m_nPlace, l_cFlow.m_anReads[l_nK]), static_cast<std::uint32_t>(l_nTerm),
                                  static_cast<std::uint32_t>(l_cFlow.m_nDeriv + l_nK)});
  }
  // Writing the values column by column keeps the stores in order; each value sums its terms
  // in the order of the flows (a flow's consuming term before its producing one), as the
  // right-hand side does, so that both are fixed by the net alone.
  std::sort(m_acJac.begin(), m_acJac.end(), [&](const JacUpdate& p_a, const JacUpdate& p_b) {
    if (p_a.m_nValue != p_b.m_nValue) return p_a.m_nValue < p_b.m_nValue;
    const std::int32_t l_nFlowA = m_acTerms[p_a.m_nTerm].m_nFlow, l_nFlowB = m_acTerms[p_b.m_nTerm].m_nFlow;
    if (l_nFlowA != l_nFlowB) return l_nFlowA < l_nFlowB;
    return p_a.m_nTerm < p_b.m_nTerm;
  });
  // Maps a factor to its derivative slot ahead of time, which spares EvalPlainDerivatives the
  // search. It needs m_anReads in ascending order; two factors on the same place get the same
  // slot.
  m_anFactorDeriv.assign(m_acFactors.size(), 0);
  for (const Flow& l_cFlow : m_acFlows)
    for (std::uint32_t l_n = l_cFlow.m_nFactors; l_n < l_cFlow.m_nFactorsEnd; ++l_n) {
      const auto l_it = std::lower_bound(l_cFlow.m_anReads.begin(), l_cFlow.m_anReads.end(), m_acFactors[l_n].m_nPlace);
      m_anFactorDeriv[l_n] = l_cFlow.m_nDeriv + static_cast<std::uint32_t>(l_it - l_cFlow.m_anReads.begin());
    }
  m_adProductValues.assign(m_anRows.size(), 0.0);
  m_acJacDiagonal.clear();
  for (std::size_t l_nQ = 0; l_nQ < l_nPlaces; ++l_nQ) {
    const std::uint32_t l_nSlot = l_fIndex(static_cast<std::int64_t>(l_nQ), static_cast<std::int64_t>(l_nQ));
    // Bisection works here because m_acJac has just been sorted by value slot. In m_acJacDiagonal,
    // m_nValue holds the place instead, so its sums go to an array with one entry per place.
    auto l_it = std::lower_bound(m_acJac.begin(), m_acJac.end(), l_nSlot,
                                 [](const JacUpdate& p_c, std::uint32_t p_n) { return p_c.m_nValue < p_n; });
    for (; l_it != m_acJac.end() && l_it->m_nValue == l_nSlot; ++l_it)
      m_acJacDiagonal.push_back(JacUpdate{static_cast<std::uint32_t>(l_nQ), l_it->m_nTerm, l_it->m_nDeriv});
  }
}

void OdeSystem::EvalPlainDerivatives(const double* p_pdX) const {
  for (const Flow& l_cFlow : m_acFlows) {
    // Taken as it is, the rate moves with its factors at 0 too.
    for (std::uint32_t l_n = l_cFlow.m_nFactors; l_n < l_cFlow.m_nFactorsEnd; ++l_n) m_adDeriv[m_anFactorDeriv[l_n]] = 0;
    // With k = 2, x = (3, 5) and weights 2 and 1, the first derivative is 2 * 2 * 3 * 5 = 60 and
    // the second 2 * 1 * 9 = 18.
    for (std::uint32_t l_nI = l_cFlow.m_nFactors; l_nI < l_cFlow.m_nFactorsEnd; ++l_nI) {
      const double l_dW = m_acFactors[l_nI].m_dWeight;
      double l_d = l_cFlow.m_dK * l_dW * (l_dW == 1 ? 1.0 : std::pow(p_pdX[m_acFactors[l_nI].m_nPlace], l_dW - 1));
      for (std::uint32_t l_nJ = l_cFlow.m_nFactors; l_nJ < l_cFlow.m_nFactorsEnd; ++l_nJ)
        if (l_nJ != l_nI) l_d *= Power(p_pdX[m_acFactors[l_nJ].m_nPlace], m_acFactors[l_nJ].m_dWeight);
      // A weight below 1 at x = 0 makes the power infinite; such a derivative counts as 0 so that
      // it does not spread through the matrix. The sum covers factors that share a slot.
      m_adDeriv[m_anFactorDeriv[l_nI]] += std::isfinite(l_d) ? l_d : 0.0;
    }
  }
}

void OdeSystem::EvalDerivatives(double p_dT, const double* p_pdX) const {
  if (m_bPlain && !m_bAdaptive) {
    EvalPlainDerivatives(p_pdX);
    return;
  }
  const EvalContext l_cCtx{p_pdX, p_dT, m_dStart, m_dEnd};
  std::copy(p_pdX, p_pdX + Size(), m_adScratch.begin());
  for (std::size_t l_nF = 0; l_nF < m_acFlows.size(); ++l_nF) {
    const Flow& l_cFlow = m_acFlows[l_nF];
    double* l_pdD = m_adDeriv.data() + l_cFlow.m_nDeriv;
    const double l_dGate = l_cFlow.m_acGates.empty() ? 1.0 : GateOf(l_cFlow, l_cCtx);
    const double l_dScale = m_bAdaptive ? m_adScale[l_nF] : 1.0;
    if (l_cFlow.m_bMassAction) {
      // d/dx_q of k * prod m_i^w_i; the gates are constant where they do not jump.
      std::fill(l_pdD, l_pdD + l_cFlow.m_anReads.size(), 0.0);
      // A closed or held flow keeps the zeros just written. The negated comparison also catches a
      // rate that is not a number.
      if (l_dGate == 0 || (l_cFlow.m_bHeld && !(RateOf(l_cFlow, l_cCtx) > 0))) continue;
      for (std::uint32_t l_nI = l_cFlow.m_nFactors; l_nI < l_cFlow.m_nFactorsEnd; ++l_nI) {
        const KineticFactor& l_cFI = m_acFactors[l_nI];
        const double l_dW = l_cFI.m_dWeight;
        double l_d = l_cFlow.m_dK * l_dGate * l_dScale * l_dW * (l_dW == 1 ? 1.0 : std::pow(p_pdX[l_cFI.m_nPlace], l_dW - 1));
        for (std::uint32_t l_nJ = l_cFlow.m_nFactors; l_nJ < l_cFlow.m_nFactorsEnd; ++l_nJ)
          if (l_nJ != l_nI) l_d *= Power(p_pdX[m_acFactors[l_nJ].m_nPlace], m_acFactors[l_nJ].m_dWeight);
        const auto l_it = std::lower_bound(l_cFlow.m_anReads.begin(), l_cFlow.m_anReads.end(), l_cFI.m_nPlace);
        l_pdD[l_it - l_cFlow.m_anReads.begin()] += std::isfinite(l_d) ? l_d : 0.0;
      }
      continue;
    }
    const EvalContext l_cScratch{m_adScratch.data(), p_dT, m_dStart, m_dEnd};
    const double l_dBase = l_cFlow.m_pcRate->Eval(l_cCtx);
    for (std::size_t l_nK = 0; l_nK < l_cFlow.m_anReads.size(); ++l_nK) {
      const std::int32_t l_nQ = l_cFlow.m_anReads[l_nK];
      // The step is relative with a floor: x = 2 moves by 3e-8, and x = 0 by 1.5e-14 instead of by
      // nothing, which would make the quotient divide by zero.
      const double l_dH = 1.5e-8 * std::max(std::fabs(p_pdX[l_nQ]), 1e-6);
      m_adScratch[l_nQ] = p_pdX[l_nQ] + l_dH;
      const double l_dShifted = l_cFlow.m_pcRate->Eval(l_cScratch);
      // Restored before the next place is shifted, so a quotient varies one place at a time.
      m_adScratch[l_nQ] = p_pdX[l_nQ];
      const double l_d = (Signed(l_cFlow, l_dShifted) - Signed(l_cFlow, l_dBase)) / l_dH * l_dGate * l_dScale;
      l_pdD[l_nK] = std::isfinite(l_d) ? l_d : 0.0;
    }
  }
}

void OdeSystem::Jacobian(double p_dT, const double* p_pdX, double* p_pdValues) const {
  ++m_nJac;
  // EvalFlows goes first because it refreshes the varying coefficients in m_adCoef and the
  // limiter's m_adScale, which the two calls below read.
  if (!m_bPlain || m_bAdaptive) EvalFlows(p_dT, p_pdX);
  EvalDerivatives(p_dT, p_pdX);
  AssembleJacobian(p_pdValues);
}

void OdeSystem::AssembleJacobian(double* p_pdValues) const {
  std::fill(p_pdValues, p_pdValues + m_anRows.size(), 0.0);
  for (const JacUpdate& l_cU : m_acJac) p_pdValues[l_cU.m_nValue] += m_adCoef[l_cU.m_nTerm] * m_adDeriv[l_cU.m_nDeriv];
}

void OdeSystem::PrepareJacobianProduct(double p_dT, const double* p_pdX) const {
  ++m_nJac;
  if (!m_bPlain || m_bAdaptive) EvalFlows(p_dT, p_pdX);
  EvalDerivatives(p_dT, p_pdX);
  AssembleJacobian(m_adProductValues.data());
}

void OdeSystem::JacobianProduct(const double* p_pdV, double* p_pdOut) const {
  const std::size_t l_nSize = Size();
  std::fill(p_pdOut, p_pdOut + l_nSize, 0.0);
  const std::int64_t* l_pnStart = m_anColStart.data();
  const std::int64_t* l_pnRow = m_anRows.data();
  const double* l_pdValue = m_adProductValues.data();
  for (std::size_t l_nQ = 0; l_nQ < l_nSize; ++l_nQ) {
    const double l_dV = p_pdV[l_nQ];
    if (l_dV == 0) continue;
    for (std::int64_t l_n = l_pnStart[l_nQ]; l_n < l_pnStart[l_nQ + 1]; ++l_n) p_pdOut[l_pnRow[l_n]] += l_pdValue[l_n] * l_dV;
  }
}

// Sums just the terms that fall on the diagonal. It leaves m_adProductValues alone, so a product
// prepared earlier stays usable.
void OdeSystem::JacobianDiagonal(double p_dT, const double* p_pdX, double* p_pdDiagonal) const {
  ++m_nJac;
  if (!m_bPlain || m_bAdaptive) EvalFlows(p_dT, p_pdX);
  EvalDerivatives(p_dT, p_pdX);
  std::fill(p_pdDiagonal, p_pdDiagonal + Size(), 0.0);
  for (const JacUpdate& l_cU : m_acJacDiagonal) p_pdDiagonal[l_cU.m_nValue] += m_adCoef[l_cU.m_nTerm] * m_adDeriv[l_cU.m_nDeriv];
}

void OdeSystem::DenseJacobian(double p_dT, const double* p_pdX, double* p_pdValues) const {
  std::vector<double> l_adSparse(m_anRows.size());
  Jacobian(p_dT, p_pdX, l_adSparse.data());
  const std::size_t l_nSize = Size();
  std::fill(p_pdValues, p_pdValues + l_nSize * l_nSize, 0.0);
  // The dense matrix is stored column by column too: with 3 places, row 2 of column 1 goes to
  // index 1 * 3 + 2 = 5.
  for (std::size_t l_nQ = 0; l_nQ < l_nSize; ++l_nQ)
    for (std::int64_t l_n = m_anColStart[l_nQ]; l_n < m_anColStart[l_nQ + 1]; ++l_n)
      p_pdValues[l_nQ * l_nSize + static_cast<std::size_t>(m_anRows[l_n])] = l_adSparse[static_cast<std::size_t>(l_n)];
}

}  // namespace krsim::engine
