/*
 * Tests the limiter in two ways: by its audible promises on a tone with a loud hit, and by exact
 * comparison with a slow reference on random bursts. The reference searches the whole look-ahead
 * window for each frame, which makes it easy to trust as a definition. Peak normalisation is
 * checked on the same tone and on silence.
 */
#include "content/sound/synth/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sound/synth/SynthRandom.h"

namespace {

// The hit has opposite signs in the two channels, so either one can be the louder, depending on
// the tone's sign, and the gain has to heed both.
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
  // The gain creeps back towards 1 exponentially, so about 0.7 s after the hit the match is close
  // but not exact.
  for (std::size_t f = 36000; f < 48000; ++f)
    ASSERT_NEAR(pcm.samples[2 * f], original.samples[2 * f], 0.002f) << f;
}

TEST(Limiter, NormaliseSetsThePeakAndKeepsSilence) {
  content::Pcm pcm = quietToneWithLoudHits();
  content::normalizePeak(pcm, -1.0);
  EXPECT_NEAR(pcm.peak(), std::pow(10.0, -1.0 / 20.0), 1e-6);
  content::Pcm silence{48000, 1, std::vector<float>(100, 0.0f)};
  // Silence has a peak of zero, so there is no finite gain that would lift it; it must come back
  // unchanged.
  content::normalizePeak(silence, -1.0);
  for (float s : silence.samples) EXPECT_EQ(s, 0.0f);
}

// The limiter as plainly as it can be said: each frame's gain from the lowest
// need anywhere in its look-ahead, searched afresh every frame.
content::Pcm limitedByHand(content::Pcm pcm, float ceiling, double lookahead, double release) {
  const std::size_t frames = pcm.frames();
  const int channels = pcm.channels;
  // At least one frame, since the ramp below divides by it: 0.0001 s at 8 kHz is 0.8 frames, which
  // truncates to 0.
  const std::size_t ahead = std::max<std::size_t>(1, std::size_t(lookahead * pcm.sampleRate));
  // With this factor the gap to the target shrinks to about 37 percent after one release time.
  const double recovery = 1.0 - std::exp(-1.0 / (release * pcm.sampleRate));
  std::vector<float> needed(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float p = 0.0f;
    for (int c = 0; c < channels; ++c) p = std::max(p, std::fabs(pcm.samples[f * channels + c]));
    // One gain serves all channels of a frame, which keeps the stereo balance. A peak of 4 under a
    // ceiling of 0.8 needs 0.2.
    needed[f] = p > ceiling ? ceiling / p : 1.0f;
  }
  double gain = 1.0;
  for (std::size_t f = 0; f < frames; ++f) {
    float target = needed[f];
    for (std::size_t i = f; i <= f + ahead && i < frames; ++i) target = std::min(target, needed[i]);
    // Falling is linear, at most 1/ahead per frame, so even a drop from 1 to 0 fits in the
    // look-ahead. Rising is exponential.
    if (target < gain)
      gain = std::max(double(target), gain - 1.0 / double(ahead));
    else
      gain += (target - gain) * recovery;
    // A burst in the first frames arrives before the ramp can finish, so the frame's own need
    // still caps the gain.
    const double applied = std::min(gain, double(needed[f]));
    for (int c = 0; c < channels; ++c) pcm.samples[f * channels + c] *= float(applied);
  }
  return pcm;
}

// Loud bursts at random places and spacings, some closer than the look-ahead.
content::Pcm burstyNoise(int channels, std::size_t frames, uint64_t seed) {
  content::SynthRandom random(seed);
  content::Pcm pcm{8000, channels, std::vector<float>(frames * std::size_t(channels))};
  float level = 0.3f;
  for (std::size_t f = 0; f < frames; ++f) {
    if (random.chance(0.02f)) level = random.chance(0.5f) ? random.range(1.0f, 4.0f) : 0.3f;
    for (int c = 0; c < channels; ++c) pcm.samples[f * channels + c] = level * random.noise();
  }
  return pcm;
}

TEST(Limiter, GivesEveryFrameTheGainItsWholeLookAheadCallsFor) {
  struct Case {
    int channels;
    std::size_t frames;
    double lookahead;  // seconds (8 kHz: 0.003 s is 24 frames)
  } cases[] = {{2, 6000, 0.003}, {1, 6000, 0.003}, {2, 3000, 0.0001},
               {2, 20, 0.003},   {1, 1, 0.003},    {2, 4000, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.channels << " channels, " << c.frames << " frames, " << c.lookahead << " s");
    content::Pcm pcm = burstyNoise(c.channels, c.frames, 11);
    const content::Pcm expected = limitedByHand(pcm, 0.8f, c.lookahead, 0.05);
    content::Limiter(0.8f, c.lookahead, 0.05).process(pcm);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
      differing += pcm.samples[i] != expected.samples[i];
    // Exact equality, so a change in the order or precision of the limiter's arithmetic can fail
    // this even if it sounds the same.
    EXPECT_EQ(differing, 0u);
    EXPECT_LE(pcm.peak(), 0.8f + 1e-6f);
  }
}

}  // namespace
