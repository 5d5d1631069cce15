/*
 * Holds the generator's state as one block of N words, renews the whole block at once and hands
 * out one scrambled word per draw. Both keyed and single-value seeding go through initialize and
 * end in reload, which also resets the read position and the count of words left. The
 * parameterless seed only gathers key material and passes it to one of these two.
 */
#include "kr_core/MTRand.h"

#include <cstdio>
#include <ctime>

namespace {
constexpr int M = 397;
inline uint32_t hiBit(uint32_t u) { return u & 0x80000000UL; }
inline uint32_t loBits(uint32_t u) { return u & 0x7fffffffUL; }
inline uint32_t mixBits(uint32_t u, uint32_t v) { return hiBit(u) | loBits(v); }
inline uint32_t twist(uint32_t m, uint32_t s0, uint32_t s1) {
  return m ^ (mixBits(s0, s1) >> 1) ^ ((s1 & 1U) ? 0x9908b0dfUL : 0UL);
}
}  // namespace

void MTRand::initialize(uint32_t p_nSeed) {
  m_nState[0] = p_nSeed;
  for (int i = 1; i < N; ++i)
    m_nState[i] = 1812433253UL * (m_nState[i - 1] ^ (m_nState[i - 1] >> 30)) + uint32_t(i);
}

// Works in place, so the order matters. The first loop (i up to 226) reads M words ahead, still
// from the old block. The second reads i - 227, words this pass has already renewed. The last word
// pairs with word 0, also renewed by then.
void MTRand::reload() {
  int i = 0;
  for (; i < N - M; ++i) m_nState[i] = twist(m_nState[i + M], m_nState[i], m_nState[i + 1]);
  for (; i < N - 1; ++i) m_nState[i] = twist(m_nState[i + M - N], m_nState[i], m_nState[i + 1]);
  m_nState[N - 1] = twist(m_nState[M - 1], m_nState[N - 1], m_nState[0]);
  m_nLeft = N;
  m_nNext = 0;
}

void MTRand::seed(uint32_t p_nSeed) {
  initialize(p_nSeed);
  reload();
}

void MTRand::seed(const uint32_t* p_pnKey, int p_nLength) {
  initialize(19650218UL);
  int i = 1, j = 0;
  // Taking the larger count mixes in every key word and touches the whole state. A shorter key
  // starts over through j.
  int k = (N > p_nLength ? N : p_nLength);
  for (; k; --k) {
    m_nState[i] = (m_nState[i] ^ ((m_nState[i - 1] ^ (m_nState[i - 1] >> 30)) * 1664525UL)) +
                  p_pnKey[j] + uint32_t(j);
    ++i;
    ++j;
    if (i >= N) {
      m_nState[0] = m_nState[N - 1];
      i = 1;
    }
    if (j >= p_nLength) j = 0;
  }
  for (k = N - 1; k; --k) {
    m_nState[i] = (m_nState[i] ^ ((m_nState[i - 1] ^ (m_nState[i - 1] >> 30)) * 1566083941UL)) -
                  uint32_t(i);
    ++i;
    if (i >= N) {
      m_nState[0] = m_nState[N - 1];
      i = 1;
    }
  }
  m_nState[0] = 0x80000000UL;  // non-zero initial state
  reload();
}

uint32_t MTRand::hash(const unsigned char* p_pcBytes, unsigned p_nLength) {
  uint32_t l_nH = 0;
  for (unsigned i = 0; i < p_nLength; ++i) {
    l_nH *= 257U;
    l_nH += p_pcBytes[i];
  }
  return l_nH;
}

void MTRand::seed() {
  if (FILE* l_pf = std::fopen("/dev/urandom", "rb")) {
    uint32_t l_key[N];
    bool l_bOk = true;
    for (int i = 0; i < N && l_bOk; ++i) {
      unsigned long l_nWord = 0;
      l_bOk = std::fread(&l_nWord, sizeof(l_nWord), 1, l_pf) == 1;
      l_key[i] = uint32_t(l_nWord);
    }
    std::fclose(l_pf);
    if (l_bOk) {
      seed(l_key, N);
      return;
    }
  }
  // Separates two fallback seeds taken within the same clock tick.
  static uint32_t s_nDiffer = 0;
  std::time_t l_t = std::time(nullptr);
  std::clock_t l_c = std::clock();
  uint32_t l_h1 = hash(reinterpret_cast<const unsigned char*>(&l_t), sizeof(l_t));
  uint32_t l_h2 = hash(reinterpret_cast<const unsigned char*>(&l_c), sizeof(l_c));
  seed((l_h1 + s_nDiffer++) ^ l_h2);
}

uint32_t MTRand::randInt() {
  if (m_nLeft == 0) reload();
  --m_nLeft;
  uint32_t s1 = m_nState[m_nNext++];
  s1 ^= (s1 >> 11);
  s1 ^= (s1 << 7) & 0x9d2c5680UL;
  s1 ^= (s1 << 15) & 0xefc60000UL;
  return s1 ^ (s1 >> 18);
}

// Smears the highest set bit downwards into a mask: a maximum of 5 gives 7, and a draw of 6 or 7
// is thrown away and repeated, so no value is favoured. A maximum of 0 returns 0 but still uses up
// one output.
uint32_t MTRand::randInt(uint32_t p_nMax) {
  uint32_t l_nUsed = p_nMax;
  l_nUsed |= l_nUsed >> 1;
  l_nUsed |= l_nUsed >> 2;
  l_nUsed |= l_nUsed >> 4;
  l_nUsed |= l_nUsed >> 8;
  l_nUsed |= l_nUsed >> 16;
  uint32_t l_n;
  do {
    l_n = randInt() & l_nUsed;
  } while (l_n > p_nMax);
  return l_n;
}
