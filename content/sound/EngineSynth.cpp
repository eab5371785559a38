/*
 * Synthesises an engine sample by sample: a phase counter marks the firings, each firing shapes a
 * pulse and a noise burst, and parallel filters colour them before saturation and a final
 * darkening filter. Phase and filters carry state from one sample to the next, so a sound has to
 * be rendered in order from its start. The one-shot path fades its edges, while the loop path
 * renders a little extra and cross-fades it.
 */
#include "content/sound/EngineSynth.h"

#include <cmath>
#include <vector>

#include "content/sound/synth/Limiter.h"
#include "content/sound/synth/Loops.h"
#include "content/sound/synth/OnePole.h"
#include "content/sound/synth/StateVariableFilter.h"
#include "content/sound/synth/SynthRandom.h"

namespace content {

namespace {

constexpr double kLoopCrossfade = 0.25;  // seconds

Pcm render(const EngineVoice& v, double seconds, int rate) {
  SynthRandom random(v.seed);
  // Drawn once per render, so the unevenness repeats with the pattern: 8 cylinders at 92 Hz give a
  // burble at 92 / 8 = 11.5 Hz.
  std::vector<float> pattern(std::max(1, v.cylinders));
  for (float& p : pattern) p = 1.0f + v.rumble * random.noise();

  StateVariableFilter body(rate), throat(rate, StateVariableFilter::Mode::BandPass);
  StateVariableFilter roar(rate, StateVariableFilter::Mode::BandPass);
  body.set(v.bodyHz, 0.35);
  throat.set(v.throatHz, 0.55);
  roar.set(1400.0 + 1200.0 * v.load, 0.2);
  // The pulses are one-sided, so the 18 Hz high-pass centres the signal before tanh; an offset
  // would saturate one half of the wave more than the other.
  OnePole dcBlock(rate, 18.0), hiss(rate, 5000.0);
  StateVariableFilter muffler(rate);  // what gets out of the exhaust is dark
  muffler.set(6500.0, 0.1);

  const std::size_t frames = std::size_t(seconds * rate);
  Pcm out{rate, 1, std::vector<float>(frames)};
  const double endHz = v.endFiringHz > 0.0 ? v.endFiringHz : v.firingHz;
  double phase = 0.0;  // of the current firing, 0..1
  int cylinder = 0;
  float strength = pattern[0];
  float popLevel = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = double(i) / double(frames);
    const double hz = v.firingHz + (endHz - v.firingHz) * t;
    phase += hz / rate;
    if (phase >= 1.0) {
      // Subtracting 1 rather than resetting to 0 keeps the fraction, so the firing rate does not
      // drift.
      phase -= 1.0;
      cylinder = (cylinder + 1) % int(pattern.size());
      strength = pattern[cylinder] * (1.0f + 0.04f * random.noise());
      if (v.crackle > 0.0f && random.chance(v.crackle * 0.05f)) popLevel = 1.0f;
    }
    // A smooth pulse per firing (rises fast, decays over the period): strong
    // in the low harmonics, free of aliasing.
    const double x = phase * 14.0;
    // Peaks at exactly 1 when x = 1, a fourteenth of the way into the period, and is almost 0
    // again at x = 14, so the wrap makes no click.
    const float pulse = float(x * std::exp(1.0 - x)) * strength;
    const float noise = random.noise();
    const float combustion = noise * float(std::exp(-phase * 6.0)) * strength;

    float s = body.process(pulse) * 1.4f;
    s += throat.process(pulse + 0.4f * combustion) * (1.2f + 2.4f * v.load);
    s += roar.process(combustion) * (0.3f + 1.0f * v.load);
    s += hiss.lowPass(noise) * 0.02f * v.load;
    if (popLevel > 0.001f) {
      s += popLevel * noise * 1.5f;
      // A pop dies away in about 860 samples, some 18 ms at 48 kHz.
      popLevel *= 0.992f;
    }
    // Soft saturation: the pulses fatten like a real exhaust's.
    s = muffler.process(std::tanh(1.8f * dcBlock.highPass(s)));
    out.samples[i] = s;
  }
  return out;
}

}  // namespace

Pcm renderEngine(const EngineVoice& voice, int sampleRate) {
  Pcm pcm = render(voice, voice.seconds, sampleRate);
  removeDc(pcm);
  fadeEdges(pcm, 0.005, 0.05);
  normalizePeak(pcm, -1.0);
  return pcm;
}

Pcm renderEngineLoop(EngineVoice voice, int sampleRate) {
  // Rounds the length to whole passes through the cylinder pattern and leaves the firing rate
  // alone. At 170 Hz and 8 cylinders, 3 s is 63.75 passes, so 64 are rendered, about 3.012 s.
  const double cycle = std::max(1, voice.cylinders) / voice.firingHz;
  const double cycles = std::max(1.0, std::round(voice.seconds / cycle));
  voice.seconds = cycles * cycle;
  // A rev would end at another pitch than it began and could not join up.
  voice.endFiringHz = 0.0;
  Pcm loop =
      makeSeamlessLoop(render(voice, voice.seconds + kLoopCrossfade, sampleRate), kLoopCrossfade);
  normalizePeak(loop, -1.0);
  return loop;
}

}  // namespace content
