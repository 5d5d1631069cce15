// Pieces of fast adaptive uniformisation shared by the library's run and the program's own
// simulator: the hash of a marking, and the birth process that turns the varying
// uniformisation rates of the steps of one span into one weight per step.
#pragma once
#include <cstdint>
#include <vector>

#include "krsim/engine/FoxGlynn.h"

namespace krsim::engine {

// Token counts of any whole-number type, element by element.
struct MarkingHash {
  template <class T>
  std::size_t operator()(const std::vector<T>& p_an) const {
    std::uint64_t l_n = 1469598103934665603ULL;
    for (T l_nValue : p_an) {
      l_n ^= static_cast<std::uint64_t>(l_nValue) + 0x9E3779B97F4A7C15ULL + (l_n << 6) + (l_n >> 2);
      l_n *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(l_n);
  }
};

// Entry k of the birth vector is the probability of being at step i after i + k jumps of the
// Poisson process of rate Lambda; only its significant window [low, high] is kept.
class FauBirth {
 public:
  // A new span whose Poisson weights reach up to p_nRight jumps.
  void Reset(std::int64_t p_nRight);
  // The weight of step p_nStep: the probability that exactly that many steps fall within the
  // span, given the probabilities to stay at the step and to move from the step before. Window
  // entries below p_dDeltaB are dropped, a weight below p_dDelta counts as 0.
  double Step(double p_dStay, double p_dMove, std::int64_t p_nStep, const PoissonWeights& p_cWeights, double p_dDeltaB,
              double p_dDelta);
  std::int64_t Low() const { return m_nLow; }
  std::int64_t High() const { return m_nHigh; }

 private:
  std::vector<double> m_ad;
  std::int64_t m_nLow = 0;
  std::int64_t m_nHigh = 0;
};

}  // namespace krsim::engine
