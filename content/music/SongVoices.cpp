/*
 * Turns one note at a time into samples: each voice sizes its buffer for the held time plus 1.3
 * times its release, sets up its own oscillators and envelope, and hands a per-frame function to a
 * common loop that supplies the envelope level. No state is kept between calls, so notes can be
 * rendered in whatever order suits the caller. Lengths must not be negative, since they are
 * converted to unsigned frame counts.
 */
#include "content/music/SongVoices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sound/synth/Envelope.h"
#include "content/sound/synth/StateVariableFilter.h"

namespace content {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Runs an envelope over a note: key held for `length`, then released.
template <typename Sample>
void renderWithEnvelope(Envelope& env, std::size_t held, std::size_t total, Sample sample) {
  env.noteOn();
  for (std::size_t i = 0; i < total; ++i) {
    // The key goes up before this frame's level is taken, so a note with held at 0 is released on
    // its very first frame.
    if (i == held) env.noteOff();
    sample(i, env.next());
  }
}

}  // namespace

// Equal temperament around 440 Hz at note 69: note 57 gives 2 to the power -1, so 220 Hz. Dividing
// by 12.0 keeps the fraction that integer division would drop.
double midiHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<float> bassNote(double hz, double length, float velocity, int rate) {
  const double release = 0.04;
  const std::size_t held = std::size_t(length * rate);
  const std::size_t total = held + std::size_t(release * 1.3 * rate);
  std::vector<float> out(total);
  Oscillator saw(rate, Waveform::Saw), square(rate, Waveform::Square);
  saw.setFrequency(hz);
  square.setFrequency(hz * 0.998);
  StateVariableFilter filter(rate);
  Envelope env(rate, 0.003, 0.2, 0.75, release);
  renderWithEnvelope(env, held, total, [&](std::size_t i, float level) {
    if (i % 8 == 0) {
      const double t = double(i) / rate;
      // At full velocity the cutoff falls from 1660 Hz to about 712 Hz after 0.07 s and on toward
      // 160 Hz; softer notes open the filter less.
      filter.set(160.0 + 1500.0 * velocity * std::exp(-t / 0.07), 0.45);
    }
    out[i] = filter.process(saw.next() * 0.6f + square.next() * 0.4f) * level * velocity;
  });
  return out;
}

StereoBuffer padNote(double hz, double length, float velocity, double detuneCents, int rate) {
  const double release = 0.9;
  const std::size_t held = std::size_t(length * rate);
  const std::size_t total = held + std::size_t(release * 1.3 * rate);
  StereoBuffer out(total);
  // Detuned a few cents apart: the slow beating makes the pad warm and wide.
  const double spread = std::pow(2.0, detuneCents / 2400.0);
  Oscillator left(rate, Waveform::Saw), right(rate, Waveform::Saw);
  // Each side takes half the detune: 12 cents puts left 6 below hz and right 6 above it.
  left.setFrequency(hz / spread);
  right.setFrequency(hz * spread);
  right.setPhase(0.37);
  Envelope env(rate, 0.35, 0.5, 0.85, release);
  renderWithEnvelope(env, held, total, [&](std::size_t i, float level) {
    const float gain = level * velocity;
    out.left[i] = left.next() * gain;
    out.right[i] = right.next() * gain;
  });
  return out;
}

std::vector<float> arpNote(double hz, double length, float velocity, int rate) {
  const double release = 0.08;
  const std::size_t held = std::size_t(length * rate);
  const std::size_t total = held + std::size_t(release * 1.3 * rate);
  std::vector<float> out(total);
  Oscillator pulse(rate, Waveform::Pulse);
  pulse.setFrequency(hz);
  pulse.setPulseWidth(0.3);
  Envelope env(rate, 0.001, 0.12, 0.25, release);
  renderWithEnvelope(env, held, total,
                     [&](std::size_t i, float level) { out[i] = pulse.next() * level * velocity; });
  return out;
}

std::vector<float> leadNote(double hz, double length, float velocity, Waveform waveform,
                            double cutoffHz, int rate) {
  const double release = 0.18;
  const std::size_t held = std::size_t(length * rate);
  const std::size_t total = held + std::size_t(release * 1.3 * rate);
  std::vector<float> out(total);
  Oscillator a(rate, waveform), b(rate, waveform);
  a.setPulseWidth(0.35);
  b.setPulseWidth(0.35);
  StateVariableFilter filter(rate);
  filter.set(cutoffHz, 0.25);
  Envelope env(rate, 0.012, 0.3, 0.7, release);
  renderWithEnvelope(env, held, total, [&](std::size_t i, float level) {
    const double t = double(i) / rate;
    // Vibrato fades in after a quarter of a second, as a player would.
    const double depth = 0.005 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
    const double wobble = 1.0 + depth * std::sin(kTwoPi * 5.5 * t);
    // Frame 0 passes this test, so both oscillators have their pitch before the first sample;
    // after that the vibrato moves in steps of 32 frames, 1 ms at a rate of 32000.
    if (i % 32 == 0) {
      a.setFrequency(hz * wobble * 0.997);
      b.setFrequency(hz * wobble * 1.003);
    }
    out[i] = filter.process(0.5f * (a.next() + b.next())) * level * velocity;
  });
  return out;
}

}  // namespace content
