/*
 * Integrates an ODE system with linearly implicit steps whose size follows an error estimate.
 * Start sets time, values and first step size and must run before AdvanceTo, which carries on from
 * where the last call stopped. For each step AdvanceTo evaluates the Jacobian and right-hand side
 * once, then calls TryStep with shrinking sizes until one passes. TryStep factors one matrix per
 * attempt for all stages and leaves its result in a scratch vector, which AdvanceTo swaps in on
 * acceptance.
 */
#include <algorithm>
#include <cmath>

#include "krsim/engine/OdeIntegrator.h"

namespace krsim::engine {

namespace {

// A Rosenbrock method in the form (1/(h g1) I - J) K_i = f(y + sum a_ij K_j) + sum (c_ij / h) K_j
// + h g_i df/dt, y_new = y + sum m_i K_i, error = sum e_i K_i. Lower triangles row by row.
struct RosenbrockScheme {
  int m_nStages;
  double m_dOrder;  // of the error estimate, for the step-size update
  // The m_adA and m_adC rows lie end to end without a diagonal, so stage i, counted from 0, has
  // its i entries from index i(i-1)/2: stage 3 uses 3 to 5. m_adGamma[0] also sets the matrix
  // diagonal; the others only weigh the time derivative.
  std::vector<double> m_adA, m_adC, m_adM, m_adE, m_adAlpha, m_adGamma;
  // False lets a stage reuse the latest function value; its m_adA row and m_adAlpha entry are then
  // not read.
  std::vector<bool> m_abNewF;
};

RosenbrockScheme Scheme(int p_nVariant) {
  switch (p_nVariant) {
    case 2:  // ROS3: L-stable, order 3 with an order-2 estimate
      return {3,
              3,
              {1, 1, 0},
              {-1.0156171083877702091975600115545, 4.0759956452537699824805835358067, 9.2076794298330791242156818474003},
              {1, 6.1697947043828245592553615689730, -0.4277225654321857332623837380651},
              {0.5, -2.9079558716805469821718236208017, 0.2235406989781156962736090927619},
              {0, 0.43586652150845899941601945119356, 0.43586652150845899941601945119356},
              {0.43586652150845899941601945119356, 0.24291996454816804366592249683314, 2.1851380027664058511513169485832},
              {true, true, false}};
    // The last m_adA row, 2 0 1, equals the first three weights in m_adM. Counting stages from 0,
    // the new value is the last stage's argument plus K_3, and K_3 alone is the error.
    case 3:  // RODAS3: stiffly accurate, order 3
      return {4,
              3,
              {0, 2, 0, 2, 0, 1},
              {4, 1, -1, 1, -1, -8.0 / 3},
              {2, 0, 1, 1},
              {0, 0, 0, 1},
              {0, 0, 1, 1},
              {0.5, 1.5, 0, 0},
              {true, false, true, true}};
    case 4: {  // RODAS4: stiffly accurate, order 4
      const double l_adA[] = {0.1544e+01, 0.9466785280815826, 0.2557011698983284, 0.3314825187068521e+01,
                              0.2896124015972201e+01, 0.9986419139977817, 0.1221224509226641e+01, 0.6019134481288629e+01,
                              0.1253708332932087e+02, -0.6878860361058950, 0.1221224509226641e+01, 0.6019134481288629e+01,
                              0.1253708332932087e+02, -0.6878860361058950, 1};
      const double l_adC[] = {-0.5668800000000000e+01, -0.2430093356833875e+01, -0.2063599157091915,
                              -0.1073529058151375,     -0.9594562251023355e+01, -0.2047028614809616e+02,
                              0.7496443313967647e+01,  -0.1024680431464352e+02, -0.3399990352819905e+02,
                              0.1170890893206160e+02,  0.8083246795921522e+01,  -0.7981132988064893e+01,
                              -0.3152159432874371e+02, 0.1631930543123136e+02,  -0.6058818238834054e+01};
      return {6,
              4,
              std::vector<double>(std::begin(l_adA), std::end(l_adA)),
              std::vector<double>(std::begin(l_adC), std::end(l_adC)),
              {l_adA[6], l_adA[7], l_adA[8], l_adA[9], 1, 1},
              {0, 0, 0, 0, 0, 1},
              {0, 0.386, 0.21, 0.63, 1, 1},
              {0.25, -0.1043, 0.1035, -0.3620000000000023e-01, 0, 0},
              {true, true, true, true, true, true}};
    }
    default: {  // ROS2: L-stable, order 2 with an order-1 estimate
      const double l_dG = 1 + 1 / std::sqrt(2.0);
      return {2, 2, {1 / l_dG}, {-2 / l_dG}, {3 / (2 * l_dG), 1 / (2 * l_dG)}, {1 / (2 * l_dG), 1 / (2 * l_dG)}, {0, 1},
              {l_dG, -l_dG}, {true, true}};
    }
  }
}

// LU with partial pivoting of a column-major n x n matrix, in place. False when singular.
bool Factor(std::vector<double>& p_adA, std::vector<std::size_t>& p_anPivot, std::size_t p_nSize) {
  for (std::size_t l_nK = 0; l_nK < p_nSize; ++l_nK) {
    std::size_t l_nMax = l_nK;
    for (std::size_t l_nI = l_nK + 1; l_nI < p_nSize; ++l_nI)
      if (std::fabs(p_adA[l_nK * p_nSize + l_nI]) > std::fabs(p_adA[l_nK * p_nSize + l_nMax])) l_nMax = l_nI;
    p_anPivot[l_nK] = l_nMax;
    if (p_adA[l_nK * p_nSize + l_nMax] == 0) return false;
    if (l_nMax != l_nK)
      for (std::size_t l_nJ = 0; l_nJ < p_nSize; ++l_nJ) std::swap(p_adA[l_nJ * p_nSize + l_nK], p_adA[l_nJ * p_nSize + l_nMax]);
    const double l_dInv = 1 / p_adA[l_nK * p_nSize + l_nK];
    for (std::size_t l_nI = l_nK + 1; l_nI < p_nSize; ++l_nI) p_adA[l_nK * p_nSize + l_nI] *= l_dInv;
    for (std::size_t l_nJ = l_nK + 1; l_nJ < p_nSize; ++l_nJ) {
      const double l_dF = p_adA[l_nJ * p_nSize + l_nK];
      if (l_dF == 0) continue;
      for (std::size_t l_nI = l_nK + 1; l_nI < p_nSize; ++l_nI) p_adA[l_nJ * p_nSize + l_nI] -= l_dF * p_adA[l_nK * p_nSize + l_nI];
    }
  }
  return true;
}

void Solve(const std::vector<double>& p_adLU, const std::vector<std::size_t>& p_anPivot, std::size_t p_nSize, double* p_pdB) {
  for (std::size_t l_nK = 0; l_nK < p_nSize; ++l_nK) {
    std::swap(p_pdB[l_nK], p_pdB[p_anPivot[l_nK]]);
    for (std::size_t l_nI = l_nK + 1; l_nI < p_nSize; ++l_nI) p_pdB[l_nI] -= p_adLU[l_nK * p_nSize + l_nI] * p_pdB[l_nK];
  }
  for (std::size_t l_nK = p_nSize; l_nK-- > 0;) {
    p_pdB[l_nK] /= p_adLU[l_nK * p_nSize + l_nK];
    for (std::size_t l_nI = 0; l_nI < l_nK; ++l_nI) p_pdB[l_nI] -= p_adLU[l_nK * p_nSize + l_nI] * p_pdB[l_nK];
  }
}

class Rosenbrock : public OdeIntegrator {
 public:
  // Buffers are sized once from Size(), so the vector given to Start must have that many elements:
  // TryStep takes its loop bounds from m_adY.
  Rosenbrock(const OdeSystem& p_cSystem, int p_nVariant, const StepControl& p_cControl)
      : m_cSystem(p_cSystem), m_cScheme(Scheme(p_nVariant)), m_cControl(p_cControl) {
    const std::size_t l_n = p_cSystem.Size();
    m_adY.assign(l_n, 0);
    m_adNew.assign(l_n, 0);
    m_adErr.assign(l_n, 0);
    m_adF.assign(l_n, 0);
    m_adDfDt.assign(l_n, 0);
    m_adJ.assign(l_n * l_n, 0);
    m_adLU.assign(l_n * l_n, 0);
    m_anPivot.assign(l_n, 0);
    m_aadK.assign(static_cast<std::size_t>(m_cScheme.m_nStages), std::vector<double>(l_n, 0));
  }

  bool Start(double p_dT, const std::vector<double>& p_adY, std::string&) override {
    m_dT = p_dT;
    m_adY = p_adY;
    m_dH = m_cControl.m_dInitialStep > 0 ? m_cControl.m_dInitialStep : 1e-6;
    return true;
  }

  bool AdvanceTo(double p_dT, std::string& p_sError) override {
    std::uint64_t l_nSteps = 0;
    // The smallest step grows with the target time to stay above rounding: 1e-14 up to time 1,
    // 1e-11 for a target of 1000.
    const double l_dMinStep = 1e-14 * std::max(1.0, std::fabs(p_dT));
    while (m_dT < p_dT) {
      // A stop also returns true, with Time() still short of the target, so the result alone does
      // not show that the target was reached.
      if (Stopped()) return true;
      if (++l_nSteps > m_cControl.m_nMaxSteps) {
        p_sError = "more than " + std::to_string(m_cControl.m_nMaxSteps) + " steps before time " + std::to_string(p_dT) +
                   "; raise \"MaxSteps\" (the internal steps per output step) or shorten the output step";
        return false;
      }
      if (m_cControl.m_dMaxStep > 0) m_dH = std::min(m_dH, m_cControl.m_dMaxStep);
      // A remainder too small for a step of its own is joined to this one. At time 0.9 with m_dH
      // 0.2 and target 1, l_dH becomes 0.1, and m_dH stays 0.2 if that is accepted at once.
      const bool l_bLast = m_dT + m_dH >= p_dT * (1 - 1e-15) || p_dT - m_dT - m_dH < l_dMinStep;
      double l_dH = l_bLast ? p_dT - m_dT : m_dH;
      // These values belong to the current point, which a rejected attempt does not change, so
      // retries reuse them.
      m_cSystem.DenseJacobian(m_dT, m_adY.data(), m_adJ.data());
      m_cSystem.Rhs(m_dT, m_adY.data(), m_adF.data());
      if (m_cSystem.ReadsTime()) TimeDerivative();
      // Shrink until a step is accepted.
      for (;;) {
        double l_dErr = 0;
        const bool l_bDone = TryStep(l_dH, l_dErr);
        // An error of 1 gives 0.9; at order 3 an error of 8 gives 0.9 / 2 = 0.45. The floor of
        // 1e-10 avoids a division by 0, and an attempt that could not be computed shrinks to a
        // fifth.
        const double l_dFactor =
            !l_bDone ? 0.2 : std::min(6.0, std::max(0.2, 0.9 / std::pow(std::max(l_dErr, 1e-10), 1 / m_cScheme.m_dOrder)));
        if (l_bDone && l_dErr <= 1) {
          // Storing p_dT itself instead of a rounded sum ends the loop exactly at the target.
          // After a rejection l_dH is shorter than the remainder, and the time moves by l_dH only.
          m_dT = l_bLast && l_dH == p_dT - m_dT ? p_dT : m_dT + l_dH;
          m_adY.swap(m_adNew);
          ++m_nSteps;
          // A shortened last step says nothing about the next step size.
          if (!(l_bLast && l_dH < m_dH)) m_dH = l_dH * l_dFactor;
          break;
        }
        l_dH *= l_dFactor;
        if (l_dH < l_dMinStep) {
          p_sError = "the step size became too small at time " + std::to_string(m_dT);
          return false;
        }
        m_dH = l_dH;
      }
    }
    return true;
  }

  // Acceptance swaps m_adY with m_adNew, so a pointer taken before AdvanceTo may show scratch data
  // afterwards and has to be fetched again.
  const double* State() const override { return m_adY.data(); }
  double Time() const override { return m_dT; }
  std::uint64_t Steps() const override { return m_nSteps; }

 private:
  // Forward difference that needs m_adF at the current point, so Rhs must have run first. The
  // offset is 1e-8 of the time, such as 1e-6 at time 100, but at least 1e-13 near 0.
  void TimeDerivative() {
    const double l_dDelta = std::sqrt(1e-16) * std::max(1e-5, std::fabs(m_dT));
    m_cSystem.Rhs(m_dT + l_dDelta, m_adY.data(), m_adDfDt.data());
    for (std::size_t l_n = 0; l_n < m_adY.size(); ++l_n) m_adDfDt[l_n] = (m_adDfDt[l_n] - m_adF[l_n]) / l_dDelta;
  }

  // One step of size p_dH from (m_dT, m_adY) into m_adNew; false when it cannot be computed.
  bool TryStep(double p_dH, double& p_dErr) {
    const std::size_t l_nSize = m_adY.size();
    const RosenbrockScheme& l_cS = m_cScheme;
    const double l_dDiag = 1 / (p_dH * l_cS.m_adGamma[0]);
    // Rebuilt from m_adJ at each attempt, since Factor overwrites m_adLU and the diagonal depends
    // on p_dH.
    for (std::size_t l_n = 0; l_n < m_adJ.size(); ++l_n) m_adLU[l_n] = -m_adJ[l_n];
    for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) m_adLU[l_n * l_nSize + l_n] += l_dDiag;
    if (!Factor(m_adLU, m_anPivot, l_nSize)) return false;
    for (int l_nI = 0; l_nI < l_cS.m_nStages; ++l_nI) {
      const std::size_t l_nOffset = static_cast<std::size_t>(l_nI * (l_nI - 1) / 2);
      std::vector<double>& l_adK = m_aadK[static_cast<std::size_t>(l_nI)];
      if (l_nI == 0) {
        l_adK = m_adF;
      } else if (l_cS.m_abNewF[static_cast<std::size_t>(l_nI)]) {
        // The K vectors already carry the step size, so m_adA is applied without p_dH. m_adNew
        // holds the stage argument until the final sum overwrites it.
        for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) {
          double l_d = m_adY[l_n];
          for (int l_nJ = 0; l_nJ < l_nI; ++l_nJ) l_d += l_cS.m_adA[l_nOffset + static_cast<std::size_t>(l_nJ)] * m_aadK[static_cast<std::size_t>(l_nJ)][l_n];
          m_adNew[l_n] = l_d;
        }
        m_cSystem.Rhs(m_dT + l_cS.m_adAlpha[static_cast<std::size_t>(l_nI)] * p_dH, m_adNew.data(), l_adK.data());
      } else {
        l_adK = m_adFPrev;  // the stage reuses the last function value
      }
      // Saved before the m_adC terms and Solve overwrite l_adK, because a later stage may need the
      // bare function value.
      if (l_nI == 0 || l_cS.m_abNewF[static_cast<std::size_t>(l_nI)]) m_adFPrev = l_adK;
      for (int l_nJ = 0; l_nJ < l_nI; ++l_nJ) {
        const double l_dC = l_cS.m_adC[l_nOffset + static_cast<std::size_t>(l_nJ)] / p_dH;
        for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) l_adK[l_n] += l_dC * m_aadK[static_cast<std::size_t>(l_nJ)][l_n];
      }
      const double l_dGamma = l_cS.m_adGamma[static_cast<std::size_t>(l_nI)];
      if (m_cSystem.ReadsTime() && l_dGamma != 0)
        for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) l_adK[l_n] += p_dH * l_dGamma * m_adDfDt[l_n];
      Solve(m_adLU, m_anPivot, l_nSize, l_adK.data());
    }
    double l_dSum = 0;
    for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) {
      double l_dNew = m_adY[l_n];
      double l_dErr = 0;
      for (int l_nJ = 0; l_nJ < l_cS.m_nStages; ++l_nJ) {
        l_dNew += l_cS.m_adM[static_cast<std::size_t>(l_nJ)] * m_aadK[static_cast<std::size_t>(l_nJ)][l_n];
        l_dErr += l_cS.m_adE[static_cast<std::size_t>(l_nJ)] * m_aadK[static_cast<std::size_t>(l_nJ)][l_n];
      }
      if (!std::isfinite(l_dNew)) return false;
      m_adNew[l_n] = l_dNew;
      // With absolute tolerance 1e-6, relative 1e-3 and a larger magnitude of 2, the scale is
      // 0.002001. A scale of 0 makes the ratio infinite or NaN, and the final isfinite rejects the
      // attempt.
      const double l_dScale = m_cControl.m_dAbsTol + m_cControl.m_dRelTol * std::max(std::fabs(m_adY[l_n]), std::fabs(l_dNew));
      l_dSum += (l_dErr / l_dScale) * (l_dErr / l_dScale);
    }
    // Being a root mean square, it lets one component exceed its tolerance: scaled errors 1.2 and
    // 0.5 give about 0.92 and pass.
    p_dErr = l_nSize == 0 ? 0 : std::sqrt(l_dSum / static_cast<double>(l_nSize));
    return std::isfinite(p_dErr);
  }

  // Held by reference, so the system must outlive the integrator.
  const OdeSystem& m_cSystem;
  RosenbrockScheme m_cScheme;
  StepControl m_cControl;
  double m_dT = 0;
  double m_dH = 1e-6;
  std::uint64_t m_nSteps = 0;
  std::vector<double> m_adY, m_adNew, m_adErr, m_adF, m_adFPrev, m_adDfDt, m_adJ, m_adLU;
  std::vector<std::size_t> m_anPivot;
  std::vector<std::vector<double>> m_aadK;
};

}  // namespace

std::unique_ptr<OdeIntegrator> MakeRosenbrock(const OdeSystem& p_cSystem, int p_nVariant, const StepControl& p_cControl) {
  return std::make_unique<Rosenbrock>(p_cSystem, p_nVariant, p_cControl);
}

}  // namespace krsim::engine
