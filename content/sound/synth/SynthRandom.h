#pragma once
#include <cstdint>

namespace content {

// A small seeded generator of our own, so every sound comes out the same on
// every machine and every run (the standard distributions differ between
// library versions).
class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed = 1)
      : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  uint32_t nextU32() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const uint32_t xorshifted = uint32_t(((state_ >> 18u) ^ state_) >> 27u);
    const uint32_t rot = uint32_t(state_ >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // Uniform in [0, 1).
  float unit() { return float(nextU32() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [a, b).
  float range(float a, float b) { return a + (b - a) * unit(); }
  // Whole number from a up to but excluding b.
  int below(int a, int b) { return b <= a ? a : a + int(nextU32() % uint32_t(b - a)); }
  // White noise sample in [-1, 1).
  float noise() { return unit() * 2.0f - 1.0f; }
  bool chance(float p) { return unit() < p; }

 private:
  uint64_t state_;
};

}  // namespace content
