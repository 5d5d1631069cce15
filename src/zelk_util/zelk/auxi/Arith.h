// Arithmetic helpers of the rate-function and colour-expression evaluators. The divisor of
// modulus is never 0: the callers test it and raise their own division errors.
#pragma once
#include <algorithm>
#include <cmath>

namespace zelk {
namespace aux {

// The C remainder: its sign follows the dividend (modulus(-7, 3) == -1).
inline unsigned int modulus(unsigned int p_a, unsigned int p_b) { return p_a % p_b; }
// A divisor of -1 gives 0 directly: the most negative value % -1 traps on common processors.
inline int modulus(int p_a, int p_b) { return p_b == -1 ? 0 : p_a % p_b; }
inline unsigned long modulus(unsigned long p_a, unsigned long p_b) { return p_a % p_b; }
inline long modulus(long p_a, long p_b) { return p_b == -1 ? 0 : p_a % p_b; }
inline float modulus(float p_a, float p_b) { return std::fmod(p_a, p_b); }
inline double modulus(double p_a, double p_b) { return std::fmod(p_a, p_b); }

// Absolute value in wrapping arithmetic: the most negative value comes back unchanged.
inline int absolute(int p_a) { return p_a > 0 ? p_a : int(0u - unsigned(p_a)); }
inline long absolute(long p_a) { return p_a > 0 ? p_a : long(0ul - static_cast<unsigned long>(p_a)); }
inline double absolute(double p_a) { return std::fabs(p_a); }

// n over k by the product formula; non-integral arguments run through the same steps.
inline double binomialCoefficient(double p_n, double p_k) {
  if (p_k > p_n || p_n < 0 || p_k < 0) return 0;
  if (p_k == 0 || p_k == p_n) return 1;
  if (p_k == 1) return p_n;
  double l_m = std::min(p_n - p_k, p_k);
  if (l_m < 2) return p_n;
  // The result is at least the central coefficient of 2m over m, beyond every double for m
  // above about 520; answering at once also keeps the loop below finite for huge arguments,
  // where e += 1 would stop changing e.
  if (l_m > 1100) return HUGE_VAL;
  double l_r = p_n;
  for (double e = 2; e <= l_m; e += 1) {
    l_r = ((p_n + 1 - e) * l_r) / e;
    // Once infinite the product stays infinite; stopping keeps huge arguments from looping long.
    if (std::isinf(l_r)) break;
  }
  return l_r;
}

}  // namespace aux
}  // namespace zelk
