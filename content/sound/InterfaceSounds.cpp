/*
 * Renders the menu and race interface effects, each from layered sweeps or filtered noise with
 * envelopes, passed through the shared finishing step. Layer gains therefore set only the balance
 * between layers, not the final loudness. Random seeds are fixed, so a sound comes out the same on
 * each call at a given rate.
 */
#include "content/sound/InterfaceSounds.h"

#include <cmath>

#include "content/sound/EffectTools.h"
#include "content/sound/synth/StateVariableFilter.h"
#include "content/sound/synth/SynthRandom.h"

namespace content {

Pcm makeCountdownBlip(int rate) {
  // A square an octave over a sine: bright enough to be heard over the
  // music, short enough to stay a blip.
  auto tone = sweep(Waveform::Square, 1320.0, 1320.0, 0.16, rate);
  auto body = sweep(Waveform::Sine, 660.0, 660.0, 0.16, rate);
  StateVariableFilter soften(rate);
  soften.set(5000.0, 0.1);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = soften.process(0.5f * tone[i]) + 0.6f * body[i];
  shape(tone, 0.002, 0.16, rate);
  return finish(std::move(tone), rate);
}

Pcm makeScoreBlip(int rate) {
  auto tone = sweep(Waveform::Triangle, 1760.0, 1700.0, 0.07, rate);
  shape(tone, 0.001, 0.07, rate);
  return finish(std::move(tone), rate);
}

Pcm makeCameraShutter(int rate) {
  std::vector<float> out(std::size_t(0.22 * rate), 0.0f);
  SynthRandom random(31);
  const double clicks[] = {0.0, 0.075};
  const double pitches[] = {3200.0, 2400.0};
  // A fresh filter per click, so no ringing from the first colours the second.
  for (int k = 0; k < 2; ++k) {
    StateVariableFilter clack(rate, StateVariableFilter::Mode::BandPass);
    clack.set(pitches[k], 0.7);
    const std::size_t start = std::size_t(clicks[k] * rate);
    const std::size_t length = std::size_t(0.05 * rate);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
      // A 6 ms time constant: by the 50 ms cut-off the level is about 0.0002, so the end makes no
      // click.
      const float env = std::exp(-float(i) / (0.006f * rate));
      out[start + i] += (clack.process(random.noise()) * 1.5f + random.noise() * 0.3f) * env;
    }
  }
  return finish(std::move(out), rate);
}

Pcm makeTurboStart(int rate) {
  const double seconds = 1.8;
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n, 0.0f);
  auto thump = sweep(Waveform::Sine, 110.0, 38.0, 0.5, rate);
  shape(thump, 0.002, 0.5, rate);
  SynthRandom random(41);
  StateVariableFilter whoosh(rate, StateVariableFilter::Mode::BandPass);
  auto whistle = sweep(Waveform::Sine, 900.0, 4200.0, seconds, rate);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    // The centre climbs exponentially from 250 Hz through about 1225 Hz at 0.6 s to 6000 Hz at 1.2
    // s, then holds there.
    if (i % 16 == 0) whoosh.set(250.0 * std::pow(24.0, std::min(1.0, t / 1.2)), 0.45);
    // Rises linearly for one second, then falls; at the end of the 1.8 s it is down to exp(-3.2),
    // about 0.04.
    const float swell = float(std::min(1.0, t / 1.0) * std::exp(-std::max(0.0, t - 1.0) * 4.0));
    out[i] = whoosh.process(random.noise()) * 1.3f * swell + whistle[i] * 0.08f * swell;
    if (i < thump.size()) out[i] += thump[i] * 0.9f;
  }
  return finish(std::move(out), rate);
}

Pcm makeGameOver(int rate) {
  const double seconds = 2.6;
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n, 0.0f);
  // A minor chord sagging an octave as if the power were cut.
  const double notes[] = {57.0, 60.0, 64.0, 69.0};
  for (double note : notes) {
    // Two saws 0.16 semitone apart beat slowly: around 440 Hz they differ by about 4 Hz, and by
    // half that once the pitch has dropped an octave.
    for (double detune : {-0.08, 0.08}) {
      const double hz = noteHz(note + detune);
      auto voice = sweep(Waveform::Saw, hz, hz * 0.5, seconds, rate);
      for (std::size_t i = 0; i < n; ++i) out[i] += voice[i] * 0.12f;
    }
  }
  StateVariableFilter close(rate);
  for (std::size_t i = 0; i < n; ++i) {
    // A fraction of the whole length, not seconds, so the cutoff falls from 4000 Hz through 800 Hz
    // at the midpoint to about 160 Hz at the end.
    const double t = double(i) / n;
    if (i % 16 == 0) close.set(4000.0 * std::pow(0.04, t), 0.3);
    out[i] = close.process(out[i]);
  }
  shape(out, 0.005, seconds, rate);
  // Added after the closing filter and the chord's envelope, so neither dulls it. At 1.2 s it is
  // shorter than the 2.6 s buffer, which the unchecked loop below relies on.
  auto boom = sweep(Waveform::Sine, 70.0, 30.0, 1.2, rate);
  shape(boom, 0.003, 1.2, rate);
  for (std::size_t i = 0; i < boom.size(); ++i) out[i] += boom[i] * 0.8f;
  return finish(std::move(out), rate);
}

}  // namespace content
