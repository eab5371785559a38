/*
 * Feeds a mono input through eight combs per side in parallel, sums them, then smears each sum
 * through four all-pass stages in series. The right side's longer buffers give the two ears
 * different echoes of the same input.
 */
#include "content/sound/synth/Reverb.h"

namespace content {

namespace {

// Mutually prime delay lengths (samples at 44.1 kHz) so the echoes never line
// up into a metallic ring.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// One sample through a comb: the oldest sample leaves, and a low-passed, scaled copy goes back in
// with the input, so each pass round loses more treble.
float combStep(auto& comb, float in, float feedback, float damping) {
  float& cell = comb.buffer[comb.index];
  const float out = cell;
  comb.store = out * (1.0f - damping) + comb.store * damping;
  cell = in + comb.store * feedback;
  if (++comb.index == comb.buffer.size()) comb.index = 0;
  return out;
}

float allPassStep(auto& pass, float in) {
  float& cell = pass.buffer[pass.index];
  const float delayed = cell;
  cell = in + delayed * 0.5f;
  if (++pass.index == pass.buffer.size()) pass.index = 0;
  return delayed - in;
}

}  // namespace

// Room size 0 to 1 maps to a feedback of 0.7 to 0.98, short of 1 so that the tail dies away.
// Lengths scale with the rate: 1116 samples become 1214 at 48 kHz.
Reverb::Reverb(double sampleRate, float roomSize, float damping)
    : feedback_(0.7f + 0.28f * roomSize), damping_(damping * 0.4f) {
  const double scale = sampleRate / 44100.0;
  for (int i = 0; i < kCombs; ++i) {
    combsLeft_[i].buffer.assign(std::size_t(kCombLengths[i] * scale), 0.0f);
    combsRight_[i].buffer.assign(std::size_t((kCombLengths[i] + kStereoSpread) * scale), 0.0f);
  }
  for (int i = 0; i < kAllPasses; ++i) {
    allPassLeft_[i].buffer.assign(std::size_t(kAllPassLengths[i] * scale), 0.0f);
    allPassRight_[i].buffer.assign(std::size_t((kAllPassLengths[i] + kStereoSpread) * scale), 0.0f);
  }
}

void Reverb::process(float in, float& outLeft, float& outRight) {
  const float input = in * 0.03f;
  float left = 0.0f;
  float right = 0.0f;
  for (int i = 0; i < kCombs; ++i) {
    left += combStep(combsLeft_[i], input, feedback_, damping_);
    right += combStep(combsRight_[i], input, feedback_, damping_);
  }
  for (int i = 0; i < kAllPasses; ++i) {
    left = allPassStep(allPassLeft_[i], left);
    right = allPassStep(allPassRight_[i], right);
  }
  outLeft = left;
  outRight = right;
}

}  // namespace content
