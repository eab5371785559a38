#include "engine/render/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NoiseTest, PerlinIsRepeatableSmoothAndWithinZeroToOne) {
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 4000; ++i) {
    const float x = i * 0.173f - 300.f, y = i * 0.0917f + 12.f;
    const float n = engine::Noise::perlin(x, y);
    EXPECT_EQ(n, engine::Noise::perlin(x, y));
    ASSERT_GE(n, 0.f);
    ASSERT_LE(n, 1.f);
    // A tiny step changes the value only a little: waves without tears.
    EXPECT_LT(std::abs(engine::Noise::perlin(x + 0.001f, y) - n), 0.01f);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  // It is noise: it spreads over most of the range, around 0.5 on whole coordinates.
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
  EXPECT_FLOAT_EQ(engine::Noise::perlin(3.f, -7.f), 0.5f);
}

}  // namespace
