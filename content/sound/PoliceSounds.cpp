#include "content/sound/PoliceSounds.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "content/sound/EffectTools.h"
#include "content/sound/synth/Limiter.h"
#include "content/sound/synth/Loops.h"
#include "content/sound/synth/StateVariableFilter.h"
#include "content/sound/synth/SynthRandom.h"

namespace content {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

Pcm makeSiren(int rate) {
  const double overhang = 0.1;
  const std::size_t n = std::size_t((kSirenLoopSeconds + overhang) * rate);
  std::vector<float> out(n);
  // The mean pitch makes a whole number of cycles per loop, and the sweep
  // returns to its start, so the waveform repeats exactly.
  const double centre = std::round(1050.0 * kSirenLoopSeconds) / kSirenLoopSeconds;
  const double depth = 420.0;  // Hz either side
  Oscillator tone(rate, Waveform::Square);
  StateVariableFilter horn(rate, StateVariableFilter::Mode::BandPass);
  horn.set(1400.0, 0.25);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const double hz = centre + depth * std::sin(kTwoPi * t / kSirenSweepSeconds);
    phase += hz / rate;
    const double p = kTwoPi * (phase - std::floor(phase));
    // A square wave from its first odd harmonics (free of aliasing whistles
    // while it sweeps), through the speaker's band.
    const double square =
        std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5 + std::sin(7 * p) / 7;
    out[i] = horn.process(float(square)) + float(std::sin(p)) * 0.3f;
  }
  Pcm loop = makeSeamlessLoop(Pcm{rate, 1, std::move(out)}, overhang);
  normalizePeak(loop, -1.0);
  return loop;
}

Pcm makePoliceRadio(int index, int rate) {
  assert(index >= 0 && index < kPoliceRadioCount);
  SynthRandom random(131 + index * 17);
  const double talk = 1.2 + 0.5 * (index % 3) + random.range(0.0f, 0.6f);
  const double squelch = 0.12;
  const std::size_t n = std::size_t((talk + 2 * squelch + 0.05) * rate);
  std::vector<float> out(n, 0.0f);

  // The voice: a buzzing pulse train whose pitch wanders like speech, through
  // two formants that jump from syllable to syllable.
  StateVariableFilter formant1(rate, StateVariableFilter::Mode::BandPass);
  StateVariableFilter formant2(rate, StateVariableFilter::Mode::BandPass);
  const double voiceHz = 105.0 + 20.0 * index;
  double phase = 0.0;
  double syllableLeft = 0.0;  // seconds
  float syllableLevel = 0.0f, level = 0.0f;
  double f1 = 500.0, f2 = 1500.0;
  const std::size_t talkStart = std::size_t(squelch * rate);
  const std::size_t talkEnd = talkStart + std::size_t(talk * rate);
  for (std::size_t i = talkStart; i < talkEnd; ++i) {
    const double t = double(i - talkStart) / rate;
    syllableLeft -= 1.0 / rate;
    if (syllableLeft <= 0.0) {
      syllableLeft = random.range(0.07f, 0.22f);
      syllableLevel = random.chance(0.15f) ? 0.0f : random.range(0.5f, 1.0f);  // pauses
      f1 = random.range(350.0f, 850.0f);
      f2 = random.range(1100.0f, 2300.0f);
      formant1.set(f1, 0.8);
      formant2.set(f2, 0.8);
    }
    level += 0.004f * (syllableLevel - level);
    phase += voiceHz * (1.0 + 0.12 * std::sin(kTwoPi * 1.3 * t) + 0.03 * random.noise()) / rate;
    const float buzz = float(phase - std::floor(phase)) * 2.0f - 1.0f + 0.3f * random.noise();
    out[i] = (formant1.process(buzz) + 0.6f * formant2.process(buzz)) * level * 2.0f;
  }
  // Squelch bursts open and close the transmission.
  for (std::size_t i = 0; i < std::size_t(squelch * rate); ++i) {
    const float env = 1.0f - float(i) / (squelch * rate);
    out[i] += random.noise() * 0.5f * env;
    out[talkEnd + i] += random.noise() * 0.6f * (1.0f - env);
  }
  // The radio: a narrow band, a steady hiss under the voice, hard clipping.
  // (band-limited again after the clipping, as the speaker would).
  StateVariableFilter low(rate), high(rate, StateVariableFilter::Mode::HighPass);
  StateVariableFilter speaker(rate), speakerLow(rate);
  low.set(3000.0, 0.2);
  high.set(350.0, 0.2);
  speaker.set(3400.0, 0.1);
  speakerLow.set(3400.0, 0.1);
  for (std::size_t i = 0; i < n; ++i) {
    const float hiss = i < talkEnd + talkStart ? random.noise() * 0.06f : 0.0f;
    const float s = high.process(low.process(out[i] + hiss));
    out[i] = speakerLow.process(speaker.process(std::clamp(s * 2.5f, -0.7f, 0.7f)));
  }
  return finish(std::move(out), rate);
}

}  // namespace content
