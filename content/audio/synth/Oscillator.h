#pragma once

namespace content {

enum class Waveform { Sine, Saw, Square, Triangle, Pulse };

// A phase-accumulating oscillator; saw, square and pulse are band-limited
// with polynomial steps so high notes do not alias into whistles.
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

}  // namespace content
