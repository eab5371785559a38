#include "content/sound/synth/Loops.h"

#include <gtest/gtest.h>

#include "content/sound/synth/SynthRandom.h"

namespace {

TEST(Loops, AnyRenderingBecomesASeamlessLoopOfTheRequestedLength) {
  // Noise with an offset: nothing about it repeats on its own.
  content::SynthRandom random(5);
  content::Pcm noise{1000, 1, std::vector<float>(1200)};
  for (float& s : noise.samples) s = 0.3f + 0.5f * random.noise();
  const content::Pcm loop = content::makeSeamlessLoop(noise, 0.2);
  ASSERT_EQ(loop.frames(), 1000u);
  double mean = 0.0;
  for (float s : loop.samples) mean += s;
  EXPECT_NEAR(mean / 1000.0, 0.0, 1e-6);
  // The start continues the rendering from where the loop's end left off.
  const float offset = loop.samples[500] - noise.samples[500];  // past the cross-fade
  EXPECT_NEAR(loop.samples[0] - offset, noise.samples[1000], 0.01f);
  EXPECT_NEAR(loop.samples[999] - offset, noise.samples[999], 1e-6f);
}

}  // namespace
