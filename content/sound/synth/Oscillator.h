#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

enum class Waveform { Sine, Saw, Square, Triangle, Pulse };

// A phase-accumulating oscillator; saw, square and pulse are band-limited
// with polynomial steps so high notes do not alias into whistles. Every waveform
// is centred on zero and peaks at full scale.
class Oscillator {
 public:
  explicit Oscillator(double sampleRate, Waveform waveform = Waveform::Sine)
      : sampleRate_(sampleRate), waveform_(waveform) {}

  void setFrequency(double hz) { increment_ = hz / sampleRate_; }
  double frequency() const { return increment_ * sampleRate_; }
  void setWaveform(Waveform w) { waveform_ = w; }
  void setPulseWidth(double width) { pulseWidth_ = width; }  // 0..1 of a period
  void setPhase(double phase) { phase_ = phase - double(long(phase)); }
  double phase() const { return phase_; }  // 0..1

  float next();

 private:
  double sampleRate_;  // Hz
  Waveform waveform_;
  double phase_ = 0.0;
  double increment_ = 0.0;
  double pulseWidth_ = 0.5;
};

namespace oscillator_detail {

// Smooths the jump of a naive waveform at phase 0 over one sample either side.
inline double polyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace oscillator_detail

inline float Oscillator::next() {
  const double t = phase_;
  const double dt = increment_;
  double out = 0.0;
  switch (waveform_) {
    case Waveform::Sine:
      out = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Waveform::Saw:
      out = 2.0 * t - 1.0 - oscillator_detail::polyBlep(t, dt);
      break;
    case Waveform::Square:
    case Waveform::Pulse: {
      const double width = waveform_ == Waveform::Square ? 0.5 : pulseWidth_;
      out = t < width ? 1.0 : -1.0;
      out += oscillator_detail::polyBlep(t, dt);
      double t2 = t - width;
      if (t2 < 0.0) t2 += 1.0;
      out -= oscillator_detail::polyBlep(t2, dt);
      // A pulse other than a square averages 2w - 1, not 0: that offset would
      // ride on every note as a thump under its envelope. Take it out, and scale
      // the longer side back to full scale.
      out = (out - (2.0 * width - 1.0)) / (2.0 * std::max(width, 1.0 - width));
      break;
    }
    case Waveform::Triangle:
      out = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
      break;
  }
  phase_ += increment_;
  if (phase_ >= 1.0) phase_ -= double(long(phase_));
  return float(out);
}

}  // namespace content
