#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Random;

std::vector<float> draws(int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::range(0.f, 1000.f));
  return out;
}

// Songs change on the sound device's clock, at no fixed frame: their draws must not
// move the game's sequence, or the same input would play another run.
TEST(RandomTest, TheSoundtracksDrawsLeaveTheGamesSequenceAlone) {
  Random::reset();
  Random::seed(42);
  const std::vector<float> plain = draws(8);

  Random::reset();
  Random::seed(42);
  std::vector<float> mixed = draws(3);
  for (int i = 0; i < 5; ++i) Random::musicRange(0.6f, 1000.f);
  for (float v : draws(5)) mixed.push_back(v);
  EXPECT_EQ(mixed, plain);

  // Each has its own queue.
  Random::queueMusic({300.f});
  Random::queue({7.f});
  EXPECT_FLOAT_EQ(Random::range(0.f, 1000.f), 7.f);
  EXPECT_FLOAT_EQ(Random::musicRange(0.6f, 1000.f), 300.f);
  EXPECT_EQ(Random::musicQueued(), 0u);
  Random::reset();
}

}  // namespace
