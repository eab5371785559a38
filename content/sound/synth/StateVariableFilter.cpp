/*
 * Derives the filter's coefficients in set and runs the two integrators in process; set must come
 * first, since the a coefficients start at zero.
 */
#include "content/sound/synth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

void StateVariableFilter::set(double cutoffHz, double resonance) {
  const double cutoff = std::clamp(cutoffHz, 10.0, sampleRate_ * 0.45);
  g_ = std::tan(std::numbers::pi * cutoff / sampleRate_);
  // Damping falls from 2 to 0.04 as resonance rises, never reaching zero, so ringing still decays.
  k_ = 2.0 - 1.96 * std::clamp(resonance, 0.0, 1.0);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

float StateVariableFilter::process(float in) {
  const double v3 = in - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode_) {
    case Mode::LowPass:
      return float(v2);
    case Mode::BandPass:
      return float(v1);
    case Mode::HighPass:
      return float(in - k_ * v1 - v2);
  }
  return float(v2);
}

}  // namespace content
