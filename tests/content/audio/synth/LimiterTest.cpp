#include "content/audio/synth/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

content::Pcm quietToneWithLoudHits() {
  content::Pcm pcm{48000, 2, std::vector<float>(2 * 48000)};
  for (std::size_t f = 0; f < 48000; ++f) {
    const float tone = 0.2f * std::sin(float(f) * 0.05f);
    const float hit = (f >= 1000 && f < 1200) ? 3.0f : 0.0f;  // a hit far over full scale
    pcm.samples[2 * f] = tone + hit;
    pcm.samples[2 * f + 1] = tone - hit;
  }
  return pcm;
}

TEST(Limiter, HoldsPeaksUnderTheCeilingAndLeavesTheRestAlone) {
  content::Pcm pcm = quietToneWithLoudHits();
  const content::Pcm original = pcm;
  content::Limiter(0.8f).process(pcm);
  EXPECT_LE(pcm.peak(), 0.8f + 1e-6f);
  // Before the look-ahead sees the hit, and once the release is over, the
  // quiet tone passes as it was.
  for (std::size_t f = 0; f < 800; ++f)
    ASSERT_FLOAT_EQ(pcm.samples[2 * f], original.samples[2 * f]) << f;
  for (std::size_t f = 36000; f < 48000; ++f)
    ASSERT_NEAR(pcm.samples[2 * f], original.samples[2 * f], 0.002f) << f;
}

TEST(Limiter, NormaliseSetsThePeakAndKeepsSilence) {
  content::Pcm pcm = quietToneWithLoudHits();
  content::normalizePeak(pcm, -1.0);
  EXPECT_NEAR(pcm.peak(), std::pow(10.0, -1.0 / 20.0), 1e-6);
  content::Pcm silence{48000, 1, std::vector<float>(100, 0.0f)};
  content::normalizePeak(silence, -1.0);
  for (float s : silence.samples) EXPECT_EQ(s, 0.0f);
}

}  // namespace
