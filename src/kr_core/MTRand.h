// MT19937 Mersenne Twister with the published seeding, regeneration and tempering.
#pragma once
#include <cstdint>

class MTRand {
 public:
  static constexpr int N = 624;

  MTRand() { seed(); }
  explicit MTRand(uint32_t p_nSeed) { seed(p_nSeed); }
  MTRand(const uint32_t* p_pnKey, int p_nLength) { seed(p_pnKey, p_nLength); }

  // From 624 words of /dev/urandom, else from a hash of time, clock and a counter.
  void seed();
  // The published seeding from a single value.
  void seed(uint32_t p_nSeed);
  // The published seeding from a key array.
  void seed(const uint32_t* p_pnKey, int p_nLength);

  // Next tempered 32-bit output.
  uint32_t randInt();
  // Uniform integer in 0..n by mask and rejection; one output per attempt.
  uint32_t randInt(uint32_t p_nMax);
  double rand() { return double(randInt()) * (1.0 / 4294967295.0); }
  double randExc() { return double(randInt()) * (1.0 / 4294967296.0); }
  double randDblExc() { return (double(randInt()) + 0.5) * (1.0 / 4294967296.0); }

  // Hash of the bytes of a value (h = h * 257 + byte), used for the fallback seed.
  static uint32_t hash(const unsigned char* p_pcBytes, unsigned p_nLength);

 private:
  void initialize(uint32_t p_nSeed);
  void reload();

  uint32_t m_nState[N];
  int m_nLeft = 0;
  int m_nNext = 0;
};
