// Poisson weights with Fox and Glynn's truncation points: the probabilities of n jumps of a Poisson
// process with mean lambda for L <= n <= R, normalised, leaving out at most epsilon of the mass.
#pragma once
#include <cstdint>
#include <vector>

namespace krsim::engine {

struct PoissonWeights {
  std::int32_t m_nLeft = 0;
  std::int32_t m_nRight = 0;
  std::vector<double> m_adWeights;  // weight of n jumps at n - m_nLeft
  double Weight(std::int64_t p_n) const {
    return p_n < m_nLeft || p_n > m_nRight ? 0.0 : m_adWeights[static_cast<std::size_t>(p_n - m_nLeft)];
  }
};

// The left truncation point (0 below lambda = 25; may be negative just above it).
std::int32_t FoxGlynnLeft(double p_dLambda, double p_dEpsilon);
std::int32_t FoxGlynnRight(double p_dLambda, double p_dEpsilon);
// Both points and the weights. A lambda of 0 or less gives the single weight 1 at 0.
PoissonWeights FoxGlynn(double p_dLambda, double p_dEpsilon);

}  // namespace krsim::engine
