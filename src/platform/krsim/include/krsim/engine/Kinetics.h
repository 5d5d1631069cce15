// The counting functions of the rate-function language, shared by every simulator that evaluates
// mass-action kinetics on token counts.
#pragma once
#include <cmath>

namespace krsim::engine {

// Binomial coefficient of two reals: 0 outside 0 <= k <= n; multiplies before it divides so that
// whole arguments give whole results. Very long products fall back to the gamma function.
inline double BinomialCoefficient(double p_dN, double p_dK) {
  if (p_dK > p_dN || p_dN < 0 || p_dK < 0) return 0;
  if (p_dK == 0 || p_dK == p_dN) return 1;
  if (p_dK == 1) return p_dN;
  const double l_dJ = (p_dN < 2 * p_dK) ? p_dN - p_dK : p_dK;
  if (l_dJ > 1000) {
    int l_nSign = 0;
    return std::exp(::lgamma_r(p_dN + 1, &l_nSign) - ::lgamma_r(p_dK + 1, &l_nSign) -
                    ::lgamma_r(p_dN - p_dK + 1, &l_nSign));
  }
  double l_dC = p_dN;
  for (double l_dE = 2; l_dE <= l_dJ; l_dE += 1) l_dC = (p_dN + 1 - l_dE) * l_dC / l_dE;
  return l_dC;
}

// Sum over i = 0 .. a of B(a, i) x^i; 0 for a negative a. Any a above 1000 uses (1 + x)^a, exact for a
// whole a; a large non-whole a would otherwise cost one term per unit of a and never end for 1e15.
inline double LigandBindingPotential(double p_dA, double p_dX) {
  if (p_dA < 0) return 0;
  if (p_dA > 1000) return std::pow(1 + p_dX, p_dA);
  double l_dSum = 0;
  for (double l_dI = 0; l_dI <= p_dA; l_dI += 1) l_dSum += BinomialCoefficient(p_dA, l_dI) * std::pow(p_dX, l_dI);
  return l_dSum;
}

// Michaelis-Menten rate of the maximal rate v and the constant km, where p is the product of the
// pre-places' markings raised to their arc weights (1 without pre-places).
inline double MichaelisMenten(double p_dV, double p_dKm, double p_dP) { return p_dV * p_dP / (p_dKm + p_dP); }

// Stochastic mass-action factor of one pre-place: B(m, w), with the usual small cases inline.
inline double MassActionFactor(double p_dM, double p_dW) {
  if (p_dW == 1) return p_dM >= 1 ? p_dM : 0;
  if (p_dW == 2) return p_dM >= 2 ? p_dM * (p_dM - 1) * 0.5 : 0;
  return BinomialCoefficient(p_dM, p_dW);
}

}  // namespace krsim::engine
