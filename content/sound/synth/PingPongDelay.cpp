/*
 * Runs two equally long ring buffers that feed each other through one-pole low-passes, with a
 * shared index for reading and then overwriting.
 */
#include "content/sound/synth/PingPongDelay.h"

#include <algorithm>

namespace content {

PingPongDelay::PingPongDelay(double sampleRate, double delaySeconds, float feedback)
    : left_(std::max<std::size_t>(1, std::size_t(delaySeconds * sampleRate)), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(std::clamp(feedback, 0.0f, 0.95f)) {}

void PingPongDelay::process(float in, float& outLeft, float& outRight) {
  const float delayedLeft = left_[index_];
  const float delayedRight = right_[index_];
  toneLeft_ += 0.35f * (delayedLeft - toneLeft_);
  toneRight_ += 0.35f * (delayedRight - toneRight_);
  // Input enters on the left alone; the crossed feedback makes the first echo left, the second
  // right.
  left_[index_] = in + toneRight_ * feedback_;
  right_[index_] = toneLeft_ * feedback_;
  if (++index_ == left_.size()) index_ = 0;
  outLeft = delayedLeft;
  outRight = delayedRight;
}

}  // namespace content
