#pragma once

namespace content {

// Attack-decay-sustain-release amplitude envelope, stepped once per sample.
// Attack is linear; decay and release fall exponentially, which sounds natural.
class Envelope {
 public:
  Envelope(double sampleRate, double attack, double decay, double sustain, double release);

  void noteOn();
  void noteOff();
  float next();
  bool finished() const { return stage_ == Stage::Idle; }
  float level() const { return float(level_); }

 private:
  enum class Stage { Idle, Attack, Decay, Sustain, Release };
  double attackStep_;     // level per sample
  double decayFactor_;    // per-sample multiplier toward sustain
  double sustain_;        // 0..1
  double releaseFactor_;  // per-sample multiplier toward 0
  double level_ = 0.0;
  Stage stage_ = Stage::Idle;
};

}  // namespace content
