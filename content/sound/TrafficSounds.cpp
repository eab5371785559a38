/*
 * Synthesises the traffic sounds from sweeps, seeded noise and filters. The one-shots (horn, near
 * miss, crash) build up a buffer and pass it through finish(). The tyre and rail loops render a
 * little more than the loop needs, give the surplus to makeSeamlessLoop and then bring the peak to
 * -1 dBFS. The traffic engine only chooses settings and leaves the rendering to renderEngineLoop.
 */
#include "content/sound/TrafficSounds.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "content/sound/EffectTools.h"
#include "content/sound/synth/Limiter.h"
#include "content/sound/synth/Loops.h"
#include "content/sound/synth/StateVariableFilter.h"
#include "content/sound/synth/SynthRandom.h"
#include "content/sound/EngineSynth.h"

namespace content {

namespace {

struct HornDesign {
  double lowHz, highHz;  // the two horn tones
  double beeps[3];       // beep lengths in seconds; 0 ends the list
  double gap;            // seconds between beeps
};

// Horns sound as two tones a rough third apart, through a brassy band-pass.
constexpr HornDesign kHorns[kHornCount] = {
    {415.0, 523.0, {0.32, 0.0, 0.0}, 0.0},
    {440.0, 554.0, {0.12, 0.18, 0.0}, 0.07},
    {262.0, 330.0, {0.85, 0.0, 0.0}, 0.0},
    {554.0, 698.0, {0.1, 0.1, 0.1}, 0.05},
};

}  // namespace

Pcm makeHorn(int index, int rate) {
  assert(index >= 0 && index < kHornCount);
  const HornDesign& h = kHorns[index];
  // A gap is counted after the last beep as well, which leaves a short tail. The second horn needs
  // 0.12 + 0.07 + 0.18 + 0.07 = 0.44 s, and the buffer adds 0.05 s more.
  double total = 0.0;
  for (double b : h.beeps)
    if (b > 0.0) total += b + h.gap;
  std::vector<float> out(std::size_t((total + 0.05) * rate), 0.0f);
  double at = 0.0;
  for (double beep : h.beeps) {
    if (beep <= 0.0) break;
    auto low = sweep(Waveform::Square, h.lowHz, h.lowHz * 0.99, beep, rate);
    auto high = sweep(Waveform::Saw, h.highHz, h.highHz * 0.99, beep, rate);
    StateVariableFilter brass(rate, StateVariableFilter::Mode::BandPass);
    // The band sits above both tones and so favours their overtones: for the first horn it is
    // centred at 523 * 2.2, about 1151 Hz.
    brass.set(h.highHz * 2.2, 0.4);
    std::vector<float> tone(low.size());
    for (std::size_t i = 0; i < tone.size(); ++i)
      tone[i] = std::tanh(2.0f * brass.process(low[i] + high[i]));
    shape(tone, 0.01, beep * 6.0, rate);
    const std::size_t start = std::size_t(at * rate);
    // The last 20 ms ramp down to zero so that a beep does not end in a click. The loop below
    // counts back from the final sample, which is multiplied by 0.
    const std::size_t release = std::min<std::size_t>(tone.size(), std::size_t(0.02 * rate));
    for (std::size_t i = 0; i < release; ++i) tone[tone.size() - 1 - i] *= float(i) / release;
    for (std::size_t i = 0; i < tone.size() && start + i < out.size(); ++i)
      out[start + i] += tone[i];
    at += beep + h.gap;
  }
  return finish(std::move(out), rate);
}

Pcm makeNearMiss(int rate) {
  const double seconds = 0.8;
  auto whoosh = noise(seconds, rate, 51);
  StateVariableFilter band(rate, StateVariableFilter::Mode::BandPass);
  StateVariableFilter low(rate);
  low.set(180.0, 0.2);
  const std::size_t n = whoosh.size();
  for (std::size_t i = 0; i < n; ++i) {
    // `t` is the fraction of the sound played, not seconds. The band climbs from 600 to 5000 Hz
    // over the first 40 % and falls to 800 Hz by the end; it is retuned every 16 samples rather
    // than at each one.
    const double t = double(i) / n;
    // Pitch climbs as the car approaches, drops past it.
    if (i % 16 == 0)
      band.set(t < 0.4 ? 600.0 + 4400.0 * t / 0.4 : 5000.0 - 4200.0 * (t - 0.4) / 0.6, 0.35);
    // The power of 0.7 moves the loudest point forward: t^0.7 reaches 0.5 at t of about 0.37, just
    // before the pitch peaks at 0.4. The sine starts at zero and ends close to it, so neither edge
    // clicks.
    const float swell = float(std::pow(std::sin(3.14159 * std::pow(t, 0.7)), 2.0));
    whoosh[i] = (band.process(whoosh[i]) * 1.2f + low.process(whoosh[i]) * 2.0f) * swell;
  }
  return finish(std::move(whoosh), rate);
}

Pcm makeCrash(int rate) {
  const double seconds = 2.2;
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n, 0.0f);
  // The noise burst, the metal and the glass all draw from this one generator in turn, so adding,
  // removing or reordering a draw changes everything drawn after it.
  SynthRandom random(61);
  // The impact: a low thump and a burst of broadband noise.
  auto boom = sweep(Waveform::Sine, 90.0, 32.0, 0.9, rate);
  shape(boom, 0.001, 0.9, rate);
  for (std::size_t i = 0; i < boom.size(); ++i) out[i] += boom[i] * 1.2f;
  // The burst has a time constant of 0.05 s, so at the 0.25 s cut it is down to e^-5, under 1 % of
  // its start.
  for (std::size_t i = 0; i < std::size_t(0.25 * rate); ++i)
    out[i] += random.noise() * std::exp(-float(i) / (0.05f * rate)) * 0.9f;
  // Metal: bursts of noise through inharmonic resonances, crunching on.
  for (int hit = 0; hit < 9; ++hit) {
    const std::size_t start = std::size_t(random.range(0.0f, 0.7f) * rate);
    const double decay = random.range(0.08f, 0.5f);
    StateVariableFilter ring(rate, StateVariableFilter::Mode::BandPass);
    ring.set(random.range(320.0f, 2600.0f), 0.9);
    const float gain = random.range(0.4f, 1.0f);
    // Four time constants bring a hit down to about 2 %. A late, long one could run to 0.7 + 4 *
    // 0.5 = 2.7 s, past the 2.2 s buffer, hence the first test.
    for (std::size_t i = 0; start + i < n && i < std::size_t(decay * 4 * rate); ++i) {
      const float env = std::exp(-float(i) / float(decay * rate));
      out[start + i] += ring.process(random.noise()) * env * gain * 2.5f;
    }
  }
  // Glass: short high pings scattered over the first second.
  for (int shard = 0; shard < 26; ++shard) {
    const std::size_t start = std::size_t(random.range(0.02f, 1.1f) * rate);
    const double hz = random.range(3000.0f, 7500.0f);
    const std::size_t len = std::size_t(0.06 * rate);
    const float gain = random.range(0.05f, 0.18f);
    for (std::size_t i = 0; i < len && start + i < n; ++i)
      out[start + i] += float(std::sin(2.0 * 3.14159265 * hz * double(i) / rate)) * gain *
                        std::exp(-float(i) / (0.012f * rate));
  }
  return finish(std::move(out), rate);
}

Pcm makeTyreSqueal(int rate) {
  const double seconds = 2.0, overhang = 0.2;
  const std::size_t n = std::size_t((seconds + overhang) * rate);
  std::vector<float> out(n);
  SynthRandom random(71);
  StateVariableFilter first(rate, StateVariableFilter::Mode::BandPass);
  StateVariableFilter second(rate, StateVariableFilter::Mode::BandPass);
  Oscillator tone(rate, Waveform::Triangle);
  float wobble = 0.0f, flutter = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // Stick-slip: the pitch wanders a few percent and the level flutters.
    wobble += 0.0008f * (random.noise() - wobble * 0.02f);
    flutter += 0.02f * (random.noise() - flutter);
    // 3 Hz over the 2 s loop is six whole cycles, so the sway is at the same point at both ends of
    // the loop.
    const double sway = 0.03 * std::sin(2.0 * 3.14159265 * 3.0 * double(i) / rate);
    // The random walk is held to 4 % and the sway adds up to 3 %, so the pitch stays between about
    // 911 and 1049 Hz.
    const double hz = 980.0 * (1.0 + sway + std::clamp(wobble, -0.04f, 0.04f));
    if (i % 16 == 0) {
      first.set(hz, 0.97);
      second.set(hz * 2.01, 0.95);
    }
    tone.setFrequency(hz);
    const float n0 = random.noise();
    // The clamp keeps the level between 0.5 and 1, so the squeal flutters but never drops out.
    const float level = 0.75f + 0.25f * std::clamp(flutter * 6.0f, -1.0f, 1.0f);
    out[i] = (first.process(n0) * 1.4f + second.process(n0) * 0.6f + tone.next() * 0.12f) * level;
  }
  Pcm loop = makeSeamlessLoop(Pcm{rate, 1, std::move(out)}, overhang);
  normalizePeak(loop, -1.0);
  return loop;
}

Pcm makeRailScrape(int rate) {
  const double seconds = 1.5, overhang = 0.2;
  const std::size_t n = std::size_t((seconds + overhang) * rate);
  std::vector<float> out(n);
  SynthRandom random(113);
  // Steel on steel: a few bright resonances rung by rough noise, with the crackle
  // of the paint and the bolts going by.
  StateVariableFilter low(rate, StateVariableFilter::Mode::BandPass);
  StateVariableFilter mid(rate, StateVariableFilter::Mode::BandPass);
  StateVariableFilter high(rate, StateVariableFilter::Mode::BandPass);
  low.set(620.0, 0.9);
  mid.set(2300.0, 0.96);
  high.set(5100.0, 0.9);
  float rough = 0.0f, crackle = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    rough += 0.05f * (random.noise() - rough);
    // The chance and the fade are per sample, so both depend on the rate. At 48000 Hz there are
    // about 192 crackles a second, each fading with a time constant of some 3 ms. A new one resets
    // the level to 1 instead of adding to it.
    if (random.chance(0.004f)) crackle = 1.0f;
    crackle *= 0.993f;
    const float grit = random.noise() * (0.6f + 0.8f * std::fabs(rough) * 4.0f);
    out[i] = low.process(grit) * 0.5f + mid.process(grit) * 1.1f + high.process(grit) * 0.5f +
             random.noise() * crackle * 0.6f;
  }
  Pcm loop = makeSeamlessLoop(Pcm{rate, 1, std::move(out)}, overhang);
  normalizePeak(loop, -1.0);
  return loop;
}

Pcm makeTrafficEngine(int voice, int rate) {
  EngineVoice v;
  v.seconds = 2.0;
  v.seed = 40 + static_cast<uint64_t>(voice);
  // Any number other than 1, 2 or 3 ends up as the heavy diesel.
  switch (voice) {
    case 1:  // a small four revving freely
      v.firingHz = 105.0;
      v.cylinders = 4;
      v.rumble = 0.2f;
      v.load = 0.45f;
      v.bodyHz = 330.0;
      v.throatHz = 1300.0;
      break;
    case 2:  // a smooth six
      v.firingHz = 120.0;
      v.cylinders = 6;
      v.rumble = 0.15f;
      v.load = 0.4f;
      v.bodyHz = 260.0;
      v.throatHz = 900.0;
      break;
    case 3:  // a van's diesel, slow and clattering
      v.firingHz = 62.0;
      v.cylinders = 4;
      v.rumble = 0.5f;
      v.load = 0.6f;
      v.bodyHz = 180.0;
      v.throatHz = 1500.0;
      break;
    default:  // a heavy diesel that you feel more than hear
      v.firingHz = 38.0;
      v.cylinders = 6;
      v.rumble = 0.55f;
      v.load = 0.7f;
      v.bodyHz = 95.0;
      v.throatHz = 520.0;
      break;
  }
  return renderEngineLoop(v, rate);
}

}  // namespace content
