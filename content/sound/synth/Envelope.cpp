/*
 * Steps a level through the stages of a note, one next() call per sample. noteOn() and noteOff()
 * only switch the stage; next() moves the level and makes the other transitions itself, ending
 * idle at zero.
 */
#include "content/sound/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// A multiplier that shrinks a distance to about 0.1 % within the given time.
double fallFactor(double seconds, double sampleRate) {
  // At least one sample, so a time of zero does not divide by zero.
  const double samples = std::max(1.0, seconds * sampleRate);
  return std::exp(std::log(0.001) / samples);
}

}  // namespace

Envelope::Envelope(double sampleRate, double attack, double decay, double sustain, double release)
    : attackStep_(1.0 / std::max(1.0, attack * sampleRate)),
      decayFactor_(fallFactor(decay, sampleRate)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      releaseFactor_(fallFactor(release, sampleRate)) {}

void Envelope::noteOn() {
  // The level is kept, so a note restarted during its release climbs from where it was.
  stage_ = Stage::Attack;
}

void Envelope::noteOff() {
  if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

float Envelope::next() {
  switch (stage_) {
    case Stage::Idle:
      level_ = 0.0;
      break;
    case Stage::Attack:
      level_ += attackStep_;
      if (level_ >= 1.0) {
        level_ = 1.0;
        stage_ = Stage::Decay;
      }
      break;
    case Stage::Decay:
      level_ = sustain_ + (level_ - sustain_) * decayFactor_;
      // An exponential fall only approaches its target, so a gap below 0.0001 counts as arrived.
      if (level_ - sustain_ < 1e-4) stage_ = Stage::Sustain;
      break;
    case Stage::Sustain:
      level_ = sustain_;
      break;
    case Stage::Release:
      level_ *= releaseFactor_;
      if (level_ < 1e-5) {
        level_ = 0.0;
        stage_ = Stage::Idle;
      }
      break;
  }
  return float(level_);
}

}  // namespace content
