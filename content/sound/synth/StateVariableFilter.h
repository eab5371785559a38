#pragma once

namespace content {

// A resonant two-pole filter (trapezoidal state-variable form): stable under
// fast cutoff sweeps, which the pads and the engine rely on.
class StateVariableFilter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };

  StateVariableFilter(double sampleRate, Mode mode = Mode::LowPass)
      : sampleRate_(sampleRate), mode_(mode) {}

  // cutoff in Hz (clamped below Nyquist); resonance 0 (none) .. 1 (near self-oscillation)
  void set(double cutoffHz, double resonance);
  float process(float in);
  void reset() { ic1_ = ic2_ = 0.0; }

 private:
  double sampleRate_;  // Hz
  Mode mode_;
  double g_ = 0.0, k_ = 2.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace content
