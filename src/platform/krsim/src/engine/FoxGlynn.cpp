/*
 * Computes Poisson probabilities for a mean p_dLambda over a finite window of counts, so that the
 * tails cut off stay within a chosen error. FoxGlynnLeft and FoxGlynnRight set the ends of the
 * window from the mode and a multiple of the square root of the mean. FoxGlynn then fills the
 * window by recurrence outwards from the mode and scales the result to sum to 1.
 */
#include "krsim/engine/FoxGlynn.h"

#include <cmath>

namespace krsim::engine {

namespace {
const double kSqrt2Pi = 2.5066282746310002;
}

// Each side gets half of epsilon. For lambda 100 and epsilon 0.001 the tail bound at k = 4 is
// about 0.00003, below 0.0005, so k stays 4 and the left end is floor(100 - 40 - 1.5) = 58.
std::int32_t FoxGlynnLeft(double p_dLambda, double p_dEpsilon) {
  if (p_dLambda < 25) return 0;
  const double l_dHalf = p_dEpsilon / 2;
  const double l_dB = (1 + 1 / p_dLambda) * std::exp(1 / (8 * p_dLambda));
  double l_dK = 4;
  while (l_dB * std::exp(-l_dK * l_dK / 2) / (l_dK * kSqrt2Pi) > l_dHalf) l_dK += 1;
  const double l_dMode = std::trunc(p_dLambda);
  return static_cast<std::int32_t>(std::floor(l_dMode - l_dK * std::sqrt(p_dLambda) - 1.5));
}

std::int32_t FoxGlynnRight(double p_dLambda, double p_dEpsilon) {
  // Written as a negated comparison so that NaN is caught together with 0 and negative values.
  if (!(p_dLambda > 0)) return 0;
  const double l_dHalf = p_dEpsilon / 2;
  const double l_dA = (1 + 1 / p_dLambda) * 1.0644944589178593 * 1.4142135623730951;
  const double l_dS = std::sqrt(2 * p_dLambda);
  double l_dK = 4;
  while (l_dA / (1 - std::exp(-0.2222222222222222 * (l_dK * l_dS + 1.5))) * std::exp(-l_dK * l_dK / 2) /
             (l_dK * kSqrt2Pi) > l_dHalf)
    l_dK += 1;
  const double l_dMode = std::trunc(p_dLambda);
  return static_cast<std::int32_t>(std::ceil(l_dMode + l_dK * l_dS + 1));
}

PoissonWeights FoxGlynn(double p_dLambda, double p_dEpsilon) {
  PoissonWeights l_c;
  if (!(p_dLambda > 0)) {
    l_c.m_adWeights = {1.0};
    return l_c;
  }
  l_c.m_nLeft = FoxGlynnLeft(p_dLambda, p_dEpsilon);
  l_c.m_nRight = FoxGlynnRight(p_dLambda, p_dEpsilon);
  const std::int64_t l_nLeft = l_c.m_nLeft;
  const std::int64_t l_nRight = l_c.m_nRight;
  const std::int64_t l_nMode = static_cast<std::int64_t>(std::trunc(p_dLambda));
  std::vector<double>& l_ad = l_c.m_adWeights;
  // The right end is at least mode + 1 and the left end at most the mode, so the mode has a slot
  // and the width used as divisor below is not 0.
  l_ad.assign(static_cast<std::size_t>(l_nRight - l_nLeft + 1), 0.0);
  // Start far from under- and overflow at the mode, then recur both ways.
  l_ad[static_cast<std::size_t>(l_nMode - l_nLeft)] = 1.7e298 / static_cast<double>(l_nRight - l_nLeft);
  // The left end can be negative for a small epsilon. The factor at l_j = 0 is 0, so counts below
  // 0 get no weight.
  for (std::int64_t l_j = l_nMode; l_j > l_nLeft; --l_j)
    l_ad[static_cast<std::size_t>(l_j - 1 - l_nLeft)] =
        (static_cast<double>(l_j) / p_dLambda) * l_ad[static_cast<std::size_t>(l_j - l_nLeft)];
  for (std::int64_t l_j = l_nMode; l_j < l_nRight; ++l_j)
    l_ad[static_cast<std::size_t>(l_j + 1 - l_nLeft)] =
        (p_dLambda / static_cast<double>(l_j + 1)) * l_ad[static_cast<std::size_t>(l_j - l_nLeft)];
  // Sum from both ends inwards, smaller terms first.
  std::int64_t l_s = l_nLeft;
  std::int64_t l_t = l_nRight;
  double l_dTotal = 0;
  while (l_s < l_t) {
    const double l_dS = l_ad[static_cast<std::size_t>(l_s - l_nLeft)];
    const double l_dT = l_ad[static_cast<std::size_t>(l_t - l_nLeft)];
    if (l_dS <= l_dT) {
      l_dTotal += l_dS;
      ++l_s;
    } else {
      l_dTotal += l_dT;
      --l_t;
    }
  }
  // The loop stops when both ends meet, with that last weight not yet added.
  l_dTotal += l_ad[static_cast<std::size_t>(l_s - l_nLeft)];
  for (double& l_d : l_ad) l_d /= l_dTotal;
  return l_c;
}

}  // namespace krsim::engine
