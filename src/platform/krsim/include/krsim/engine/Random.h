// Random numbers for the simulators: one xoshiro256** stream per run, seeded through SplitMix64,
// and the variates the stochastic simulators draw (exponential, Poisson, binomial, gamma).
// Exponential waiting times come from a ziggurat of 256 layers (Marsaglia and Tsang): one draw,
// two table reads and a product in 98.9 % of the cases, no logarithm. The layers' tables are
// worked out once, at start-up.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace krsim::engine {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The ziggurat of the unit exponential. Layer i > 0 is the box [0, x_i] under the density from
// f(x_(i-1)) to f(x_i); layer 0 is the base box [0, r] with the tail beyond r, drawn as if it were
// a box of the same area. A draw j of 53 bits in layer i stands for x = j * m_adWidth[i]; when
// j < m_anInside[i] the point is under the density whatever its height.
struct ExpZiggurat {
  static constexpr int kLayers = 256;
  static constexpr double kR = 7.69711747013104972;
  std::uint64_t m_anInside[kLayers];
  double m_adWidth[kLayers];
  double m_adHeight[kLayers];  // f(x_i)
};
extern const ExpZiggurat g_cExpZiggurat;

// One step of SplitMix64; advances p_nState.
inline std::uint64_t SplitMix64(std::uint64_t& p_nState) {
  std::uint64_t l_nZ = (p_nState += 0x9E3779B97F4A7C15ULL);
  l_nZ = (l_nZ ^ (l_nZ >> 30)) * 0xBF58476D1CE4E5B9ULL;
  l_nZ = (l_nZ ^ (l_nZ >> 27)) * 0x94D049BB133111EBULL;
  return l_nZ ^ (l_nZ >> 31);
}

// xoshiro256**: small, fast and good enough for Monte Carlo. Not thread-safe; one per thread.
class Random {
 public:
  explicit Random(std::uint64_t p_nSeed = 0) { Seed(p_nSeed); }

  // The stream of run p_nRun under the seed p_nSeed: independent of which thread runs it.
  static Random ForRun(std::uint64_t p_nSeed, std::uint64_t p_nRun) {
    return Random(p_nSeed ^ (0xD1B54A32D192ED03ULL * (p_nRun + 1)));
  }

  void Seed(std::uint64_t p_nSeed) {
    std::uint64_t l_nState = p_nSeed;
    for (auto& l_n : m_anState) l_n = SplitMix64(l_nState);
  }

  std::uint64_t Next() {
    const std::uint64_t l_nResult = Rotl(m_anState[1] * 5, 7) * 9;
    const std::uint64_t l_nT = m_anState[1] << 17;
    m_anState[2] ^= m_anState[0];
    m_anState[3] ^= m_anState[1];
    m_anState[1] ^= m_anState[2];
    m_anState[0] ^= m_anState[3];
    m_anState[2] ^= l_nT;
    m_anState[3] = Rotl(m_anState[3], 45);
    return l_nResult;
  }

  // Uniform on [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Uniform on (0, 1]: safe under a logarithm.
  double UniformOpen() { return static_cast<double>((Next() >> 11) + 1) * 0x1.0p-53; }
  // Uniform integer in [0, p_n); 0 when p_n is 0.
  std::uint64_t Below(std::uint64_t p_n);
  // Exponential waiting time; infinity when the rate is not positive.
  double Exponential(double p_dRate) {
    if (!(p_dRate > 0)) return kInfinity;
    return UnitExponential() / p_dRate;
  }
  // Exponential of mean 1: the layer from the low 8 bits of one draw, the point from its top 53.
  double UnitExponential() {
    const std::uint64_t l_nDraw = Next();
    const std::size_t l_nLayer = l_nDraw & (ExpZiggurat::kLayers - 1);
    const std::uint64_t l_nPoint = l_nDraw >> 11;
    if (l_nPoint < g_cExpZiggurat.m_anInside[l_nLayer])
      return static_cast<double>(static_cast<std::int64_t>(l_nPoint)) * g_cExpZiggurat.m_adWidth[l_nLayer];
    // The rest goes through a copy, so that no address of this generator is taken: a loop's
    // generator then stays in registers.
    Random l_cRest = *this;
    const double l_dX = l_cRest.UnitExponentialEdge(l_nLayer, l_nPoint);
    *this = l_cRest;
    return l_dX;
  }
  double Normal();
  std::uint64_t Poisson(double p_dMean);
  std::uint64_t Binomial(std::uint64_t p_n, double p_dP);
  // Gamma with integer or real shape and the given rate (mean shape/rate).
  double Gamma(double p_dShape, double p_dRate);

 private:
  // The rare rest of UnitExponential: the tail, or a point near the density's edge.
  double UnitExponentialEdge(std::size_t p_nLayer, std::uint64_t p_nPoint);
  static std::uint64_t Rotl(std::uint64_t p_n, int p_nK) { return (p_n << p_nK) | (p_n >> (64 - p_nK)); }
  std::uint64_t m_anState[4];
};

}  // namespace krsim::engine
