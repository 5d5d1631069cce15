/*
 * Draws random numbers from the exponential, bounded integer, normal, Poisson, binomial and gamma
 * distributions, working from a stream of uniform draws. Gamma builds on Normal, and the Poisson
 * and binomial samplers switch method with the size of the mean. The samplers that reject and
 * retry use a varying number of draws, so a change to one of them shifts the values that later
 * calls on the same generator get. The exponential tables are built once and then only read.
 */
#include "krsim/engine/Random.h"

#include <cmath>

namespace krsim::engine {

namespace {

// Layers of equal area v under e^-x, the lowest (with the tail beyond r) of width v / f(r).
ExpZiggurat BuildExpZiggurat() {
  constexpr double kArea = 3.9496598225815571993e-3;
  // Points within a layer are integers scaled by 2^53. The widths are stored already divided by
  // it, so point times width gives x directly.
  constexpr double kScale = 0x1.0p53;
  ExpZiggurat l_c{};
  constexpr int kTop = ExpZiggurat::kLayers - 1;
  double l_dX = ExpZiggurat::kR;
  const double l_dBase = kArea / std::exp(-l_dX);
  // The share of the bottom layer's width that lies left of r; a point below this bound is under
  // the curve without a look at the density.
  l_c.m_anInside[0] = static_cast<std::uint64_t>(l_dX / l_dBase * kScale);
  // The topmost layer has nothing above it, so no part of it is sure to lie under the curve: a
  // bound of 0 leaves every point to the height test.
  l_c.m_anInside[1] = 0;
  l_c.m_adWidth[0] = l_dBase / kScale;
  l_c.m_adWidth[kTop] = l_dX / kScale;
  l_c.m_adHeight[0] = 1;
  l_c.m_adHeight[kTop] = std::exp(-l_dX);
  // The index runs against the height: kTop lies just above the bottom layer and 1 at the peak. A
  // layer of width x and area v is v / x high, so the next edge solves e^-x' = v / x + e^-x. Each
  // pass also sets the inside bound of the layer below, as the ratio of the two edges.
  for (int l_n = kTop - 1; l_n >= 1; --l_n) {
    const double l_dBelow = l_dX;
    l_dX = -std::log(kArea / l_dX + std::exp(-l_dX));
    l_c.m_anInside[l_n + 1] = static_cast<std::uint64_t>(l_dX / l_dBelow * kScale);
    l_c.m_adHeight[l_n] = std::exp(-l_dX);
    l_c.m_adWidth[l_n] = l_dX / kScale;
  }
  return l_c;
}

// The C library's lgamma writes the global signgam, which races between run threads.
double LogGamma(double p_d) {
  // The sign can be dropped: the callers here pass arguments of at least 1, where the gamma
  // function is positive.
  int l_nSign = 0;
  return ::lgamma_r(p_d, &l_nSign);
}
}  // namespace

// Filled during static initialization, so an initializer in another source file must not count on
// the tables being ready. Being constant afterwards, they need no lock.
const ExpZiggurat g_cExpZiggurat = BuildExpZiggurat();

double Random::UnitExponentialEdge(std::size_t p_nLayer, std::uint64_t p_nPoint) {
  const ExpZiggurat& l_c = g_cExpZiggurat;
  // Beyond r the exponential forgets: r plus a fresh unit exponential.
  if (p_nLayer == 0) return ExpZiggurat::kR - std::log(UniformOpen());
  // Near the edge: the point's height decides; a point above the density draws afresh.
  const double l_dX = static_cast<double>(static_cast<std::int64_t>(p_nPoint)) * l_c.m_adWidth[p_nLayer];
  // A layer reaches from its own height up to that of index - 1, which is why layer 0 must have
  // returned before this point.
  const double l_dLow = l_c.m_adHeight[p_nLayer];
  if (l_dLow + Uniform() * (l_c.m_adHeight[p_nLayer - 1] - l_dLow) < std::exp(-l_dX)) return l_dX;
  return UnitExponential();
}

// Gives a value from 0 to p_n - 1, the high half of a 128-bit product. For p_n == 0 it returns 0
// without using up a draw.
std::uint64_t Random::Below(std::uint64_t p_n) {
  if (p_n == 0) return 0;
  // Lemire's multiply-shift with rejection: unbiased.
  unsigned __int128 l_nM = static_cast<unsigned __int128>(Next()) * p_n;
  std::uint64_t l_nLow = static_cast<std::uint64_t>(l_nM);
  if (l_nLow < p_n) {
    // This is 2^64 mod p_n, the number of low halves to reject: for p_n = 10 it is 6. It is below
    // p_n, so the slow division is needed only when the low half is below p_n too.
    const std::uint64_t l_nThreshold = (0 - p_n) % p_n;
    while (l_nLow < l_nThreshold) {
      l_nM = static_cast<unsigned __int128>(Next()) * p_n;
      l_nLow = static_cast<std::uint64_t>(l_nM);
    }
  }
  return static_cast<std::uint64_t>(l_nM >> 64);
}

double Random::Normal() {
  // Marsaglia's polar method; the second value is dropped to keep the stream simple.
  for (;;) {
    const double l_dU = 2.0 * Uniform() - 1.0;
    const double l_dV = 2.0 * Uniform() - 1.0;
    const double l_dS = l_dU * l_dU + l_dV * l_dV;
    // Points outside the unit circle are drawn again, about one in five. A sum of exactly 0 is
    // refused as well, since its logarithm is not finite.
    if (l_dS > 0 && l_dS < 1) return l_dU * std::sqrt(-2.0 * std::log(l_dS) / l_dS);
  }
}

std::uint64_t Random::Poisson(double p_dMean) {
  // Written as a negated comparison so that NaN gives 0 too, not only zero and negative means.
  if (!(p_dMean > 0)) return 0;
  if (p_dMean < 10) {
    // Multiplication of uniforms (Knuth): cheap for small means.
    const double l_dLimit = std::exp(-p_dMean);
    // Counts the factors until the product falls to e^-mean. With mean 1 the limit is 0.368:
    // uniforms 0.8, 0.5, 0.7 give products 0.8, 0.4, 0.28, so the result is 2.
    std::uint64_t l_nK = 0;
    double l_dProd = UniformOpen();
    while (l_dProd > l_dLimit) {
      ++l_nK;
      l_dProd *= UniformOpen();
    }
    return l_nK;
  }
  // At this size the terms of the log test below are so large that rounding swamps it, so a
  // rounded normal value stands in for the Poisson number.
  if (p_dMean > 1e15) {
    const double l_d = std::floor(p_dMean + std::sqrt(p_dMean) * Normal() + 0.5);
    return l_d > 0 ? static_cast<std::uint64_t>(l_d) : 0;
  }
  // Transformed rejection with squeeze (Hoermann's PTRS).
  const double l_dSlam = std::sqrt(p_dMean);
  const double l_dLogLam = std::log(p_dMean);
  const double l_dB = 0.931 + 2.53 * l_dSlam;
  const double l_dA = -0.059 + 0.02483 * l_dB;
  const double l_dInvAlpha = 1.1239 + 1.1328 / (l_dB - 3.4);
  const double l_dVr = 0.9277 - 3.6224 / (l_dB - 2);
  for (;;) {
    const double l_dU = Uniform() - 0.5;
    const double l_dV = Uniform();
    const double l_dUs = 0.5 - std::fabs(l_dU);
    const double l_dK = std::floor((2 * l_dA / l_dUs + l_dB) * l_dU + p_dMean + 0.43);
    // The quick accept needs no logarithm. It may come before the test for negative k: even at
    // mean 10, the smallest that gets here, k is at least 4 when l_dUs >= 0.07.
    if (l_dUs >= 0.07 && l_dV <= l_dVr) return static_cast<std::uint64_t>(l_dK);
    // If l_dUs is 0, the division above gave minus infinity for k, and this test throws it out.
    if (l_dK < 0 || (l_dUs < 0.013 && l_dV > l_dUs)) continue;
    if (std::log(l_dV) + std::log(l_dInvAlpha) - std::log(l_dA / (l_dUs * l_dUs) + l_dB) <=
        -p_dMean + l_dK * l_dLogLam - LogGamma(l_dK + 1))
      return static_cast<std::uint64_t>(l_dK);
  }
}

std::uint64_t Random::Binomial(std::uint64_t p_n, double p_dP) {
  if (p_n == 0 || !(p_dP > 0)) return 0;
  if (p_dP >= 1) return p_n;
  // Draws the failures instead: 10 trials at 0.8 become 10 minus a draw at 0.2. The call goes only
  // one level deep, and the code below can rely on p <= 0.5.
  if (p_dP > 0.5) return p_n - Binomial(p_n, 1.0 - p_dP);
  const double l_dN = static_cast<double>(p_n);
  const double l_dQ = 1.0 - p_dP;
  if (l_dN * p_dP < 30) {
    // Inversion, restarted when it strays far into the tail.
    const double l_dQn = std::exp(l_dN * std::log(l_dQ));
    const double l_dNp = l_dN * p_dP;
    // Ten standard deviations above the mean, or n if smaller: n = 100 and p = 0.1 give about
    // 41.6. Without the bound, rounding in the subtractions could leave l_dU above what remains
    // and the loop would run on.
    const double l_dBound = std::fmin(l_dN, l_dNp + 10.0 * std::sqrt(l_dNp * l_dQ + 1));
    std::uint64_t l_nX = 0;
    double l_dPx = l_dQn;
    double l_dU = Uniform();
    while (l_dU > l_dPx) {
      ++l_nX;
      if (static_cast<double>(l_nX) > l_dBound) {
        l_nX = 0;
        l_dPx = l_dQn;
        l_dU = Uniform();
      } else {
        l_dU -= l_dPx;
        // Gets P(x) from P(x - 1). For n = 2 and p = 0.5 the chain is 0.25, 0.5, 0.25.
        l_dPx = ((l_dN - static_cast<double>(l_nX) + 1) * p_dP * l_dPx) / (static_cast<double>(l_nX) * l_dQ);
      }
    }
    return l_nX;
  }
  // Transformed rejection (Hoermann's BTRS).
  const double l_dSpq = std::sqrt(l_dN * p_dP * l_dQ);
  const double l_dB = 1.15 + 2.53 * l_dSpq;
  const double l_dA = -0.0873 + 0.0248 * l_dB + 0.01 * p_dP;
  const double l_dC = l_dN * p_dP + 0.5;
  const double l_dVr = 0.92 - 4.2 / l_dB;
  const double l_dAlpha = (2.83 + 5.1 / l_dB) * l_dSpq;
  const double l_dLpq = std::log(p_dP / l_dQ);
  // The most likely count; the log test below compares the density at k with the density here, so
  // this part is computed once.
  const double l_dM = std::floor((l_dN + 1) * p_dP);
  const double l_dH = LogGamma(l_dM + 1) + LogGamma(l_dN - l_dM + 1);
  for (;;) {
    const double l_dU = Uniform() - 0.5;
    double l_dV = Uniform();
    const double l_dUs = 0.5 - std::fabs(l_dU);
    const double l_dK = std::floor((2 * l_dA / l_dUs + l_dB) * l_dU + l_dC);
    // Must come before the log terms, which hold only for k from 0 to n.
    if (l_dK < 0 || l_dK > l_dN) continue;
    if (l_dUs >= 0.07 && l_dV <= l_dVr) return static_cast<std::uint64_t>(l_dK);
    l_dV = std::log(l_dV * l_dAlpha / (l_dA / (l_dUs * l_dUs) + l_dB));
    if (l_dV <= l_dH - LogGamma(l_dK + 1) - LogGamma(l_dN - l_dK + 1) + (l_dK - l_dM) * l_dLpq)
      return static_cast<std::uint64_t>(l_dK);
  }
}

double Random::Gamma(double p_dShape, double p_dRate) {
  // A shape or rate that is zero, negative or NaN gives an infinite value, which a caller using it
  // as a waiting time reads as never.
  if (!(p_dShape > 0) || !(p_dRate > 0)) return kInfinity;
  // A gamma of shape a is one of shape a + 1 times U^(1/a). The raised shape is at least 1, so
  // this calls itself only once.
  if (p_dShape < 1) return Gamma(p_dShape + 1, p_dRate) * std::pow(UniformOpen(), 1.0 / p_dShape);
  // Marsaglia and Tsang.
  const double l_dD = p_dShape - 1.0 / 3.0;
  const double l_dC = 1.0 / std::sqrt(9.0 * l_dD);
  for (;;) {
    double l_dX;
    double l_dV;
    do {
      l_dX = Normal();
      l_dV = 1.0 + l_dC * l_dX;
    } while (l_dV <= 0);
    l_dV = l_dV * l_dV * l_dV;
    const double l_dU = UniformOpen();
    // A cheap bound that settles most draws without logarithms; the exact test follows. The loop
    // above has made l_dV positive, as its logarithm requires.
    if (l_dU < 1 - 0.0331 * l_dX * l_dX * l_dX * l_dX) return l_dD * l_dV / p_dRate;
    if (std::log(l_dU) < 0.5 * l_dX * l_dX + l_dD * (1 - l_dV + std::log(l_dV))) return l_dD * l_dV / p_dRate;
  }
}

}  // namespace krsim::engine
