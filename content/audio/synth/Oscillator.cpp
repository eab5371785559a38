/*
 * Makes one sample per call from a phase that runs from 0 to 1, rounding off the jumps of saw and
 * pulse waves to reduce aliasing.
 */
#include "content/audio/synth/Oscillator.h"

#include <cmath>
#include <numbers>

namespace content {

namespace {

// Smooths the jump of a naive waveform at phase 0 over one sample either side.
double polyBlep(double t, double dt) {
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

}  // namespace

float Oscillator::next() {
  const double t = phase_;
  const double dt = increment_;
  double out = 0.0;
  switch (waveform_) {
    case Waveform::Sine:
      out = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Waveform::Saw:
      // At t = 0 the raw value and the correction are both -1, giving 0, the middle of the jump.
      out = 2.0 * t - 1.0 - polyBlep(t, dt);
      break;
    case Waveform::Square:
    case Waveform::Pulse: {
      const double width = waveform_ == Waveform::Square ? 0.5 : pulseWidth_;
      out = t < width ? 1.0 : -1.0;
      out += polyBlep(t, dt);
      // Phase counted from the falling edge, wrapped: width 0.5 and t 0.2 give 0.7.
      double t2 = t - width;
      if (t2 < 0.0) t2 += 1.0;
      out -= polyBlep(t2, dt);
      break;
    }
    case Waveform::Triangle:
      out = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
      break;
  }
  phase_ += increment_;
  // Drops whole cycles, so 2.3 becomes 0.3.
  if (phase_ >= 1.0) phase_ -= double(long(phase_));
  return float(out);
}

}  // namespace content
