#pragma once
#include <cmath>
#include <numbers>

namespace content {

// First-order low-pass with its high-pass complement; cheap tone shaping and
// DC blocking.
class OnePole {
 public:
  OnePole(double sampleRate, double cutoffHz) { set(sampleRate, cutoffHz); }
  void set(double sampleRate, double cutoffHz) {
    coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate);
  }
  float lowPass(float in) {
    state_ += coefficient_ * (in - state_);
    return float(state_);
  }
  float highPass(float in) { return in - lowPass(in); }

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

}  // namespace content
