/*
 * Synthesises the pickup, bonus, explosion and shield sounds by summing bells, sweeps and filtered
 * noise into one buffer. Each layer gets its own envelope or gain before it is added at its time
 * offset. The one-shots end in the shared finishing step, which fades the edges and sets the peak,
 * so gains here matter only relative to each other. The shield hum is a loop and takes its own
 * path through a cross-fade. Noise comes from fixed seeds, which keeps the results repeatable.
 */
#include "content/sound/PickupSounds.h"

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

// A struck bell-like tone from two-operator frequency modulation.
std::vector<float> bell(double hz, double seconds, double brightness, int rate) {
  std::vector<float> out(std::size_t(seconds * rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // The modulation dies faster than the tone, so the strike is bright and the tail nearly a pure
    // sine: after 0.25 s about a tenth is left. The 3.5 ratio below puts overtones between the
    // harmonics, which makes the tone metallic.
    const double index = brightness * std::exp(-t * 9.0);
    const double mod = std::sin(kTwoPi * hz * 3.5 * t) * index;
    out[i] = float(std::sin(kTwoPi * hz * t + mod));
  }
  shape(out, 0.002, seconds, rate);
  return out;
}

// Four notes fill the array and need no closing 0; shorter motifs stop at the first 0.
struct Motif {
  double notes[4];    // midi notes; 0 ends the motif
  double step;        // seconds between notes
  Waveform waveform;  // of the pluck under the bell
};

constexpr Motif kMotifs[kPickupCount] = {
    {{76, 83, 88, 0}, 0.06, Waveform::Square},  {{79, 84, 91, 0}, 0.055, Waveform::Pulse},
    {{72, 79, 84, 88}, 0.05, Waveform::Square}, {{81, 88, 93, 0}, 0.065, Waveform::Triangle},
    {{74, 81, 86, 90}, 0.045, Waveform::Pulse}, {{77, 84, 89, 0}, 0.07, Waveform::Square},
};

// Mixes a sound in at a time offset, given in seconds and not negative. Whatever runs past the end
// of the target is dropped, so the target never grows and must be sized for the last tail.
void addAt(std::vector<float>& into, const std::vector<float>& sound, double at, float gain,
           int rate) {
  const std::size_t start = std::size_t(at * rate);
  for (std::size_t i = 0; i < sound.size() && start + i < into.size(); ++i)
    into[start + i] += sound[i] * gain;
}

}  // namespace

Pcm makePickup(int index, int rate) {
  assert(index >= 0 && index < kPickupCount);
  const Motif& m = kMotifs[index];
  // Long enough for the slowest case: the last note of a motif starts by 0.15 s, rings 0.45 s and
  // echoes 0.09 s later, 0.69 s in all.
  std::vector<float> out(std::size_t(0.75 * rate), 0.0f);
  double at = 0.0;
  for (double note : m.notes) {
    if (note <= 0.0) break;
    const double hz = noteHz(note);
    addAt(out, bell(hz, 0.45, 1.2, rate), at, 0.5f, rate);
    auto pluck = sweep(m.waveform, hz, hz, 0.2, rate);
    shape(pluck, 0.001, 0.18, rate);
    addAt(out, pluck, at, 0.18f, rate);
    at += m.step;
  }
  // A small slap echo makes it sparkle.
  const std::size_t echo = std::size_t(0.09 * rate);
  // Runs backwards so that each sample adds one still without echo. Going forwards would feed
  // echoes into later ones and turn the single slap into a repeating train.
  for (std::size_t i = out.size(); i-- > echo;) out[i] += out[i - echo] * 0.3f;
  return finish(std::move(out), rate);
}

Pcm makeExtraGold(int rate) {
  std::vector<float> out(std::size_t(1.4 * rate), 0.0f);
  const double chord[] = {81, 85, 88, 93, 97};
  // The notes enter 30 ms apart, a quick strum: the fifth starts at 0.12 s and ends at 1.32 s,
  // inside the 1.4 s buffer.
  for (int i = 0; i < 5; ++i)
    addAt(out, bell(noteHz(chord[i]), 1.2, 2.0, rate), i * 0.03, 0.3f, rate);
  // Sparkle: tiny random high pings.
  SynthRandom random(81);
  for (int i = 0; i < 14; ++i)
    addAt(out, bell(random.range(3000.0f, 6000.0f), 0.12, 0.5, rate), random.range(0.0f, 1.0f),
          0.08f, rate);
  return finish(std::move(out), rate);
}

Pcm makeExtraNeon(int rate) {
  const double seconds = 0.9;
  std::vector<float> out(std::size_t(seconds * rate), 0.0f);
  // The offsets are fractions of the frequency. The outer saws lie unequally far from the middle
  // one, so near 220 Hz they beat against it at about 2.6 and 2.9 Hz and the pattern keeps
  // shifting.
  for (double detune : {-0.012, 0.0, 0.013}) {
    auto saw = sweep(Waveform::Saw, 220.0 * (1 + detune), 1760.0 * (1 + detune), seconds, rate);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += saw[i] * 0.3f;
  }
  StateVariableFilter filter(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Opens linearly from 600 to nearly 6600 Hz as the saws climb three octaves, in steps of 16
    // samples.
    if (i % 16 == 0) filter.set(600.0 + 6000.0 * double(i) / out.size(), 0.6);
    out[i] = filter.process(out[i]);
  }
  shape(out, 0.01, seconds, rate);
  return finish(std::move(out), rate);
}

Pcm makeExtraElectro(int rate) {
  const double seconds = 1.0;
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n, 0.0f);
  SynthRandom random(91);
  Oscillator buzz(rate, Waveform::Saw);
  StateVariableFilter arc(rate, StateVariableFilter::Mode::BandPass);
  float spark = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    buzz.setFrequency(120.0 + 60.0 * std::sin(kTwoPi * 7.0 * t));
    // The chance is taken per sample, so the spark rate follows the sample rate: about 120 a
    // second at 48 kHz. A new spark resets the level to 1 instead of adding to it, and the decay
    // halves it in about 138 samples.
    if (random.chance(0.0025f)) spark = 1.0f;
    spark *= 0.995f;
    if (i % 16 == 0) arc.set(2500.0 + 2000.0 * std::sin(kTwoPi * 3.0 * t), 0.5);
    out[i] = buzz.next() * 0.35f + arc.process(random.noise()) * (0.3f + 1.2f * spark);
  }
  shape(out, 0.005, seconds, rate);
  return finish(std::move(out), rate);
}

// Kind 0 is the plain explosion; kinds 1 to 3 add one layer each on top of the common thump and
// pop. The kind also picks the noise seed and raises the pop's centre in 700 Hz steps, from 1200
// to 3300 Hz.
Pcm makeExplosion(int kind, int rate) {
  assert(kind >= 0 && kind < 4);
  const double seconds = 0.7;
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n, 0.0f);
  SynthRandom random(101 + kind);
  auto thump = sweep(Waveform::Sine, 180.0, 45.0, 0.35, rate);
  shape(thump, 0.001, 0.35, rate);
  addAt(out, thump, 0.0, 0.5f, rate);
  StateVariableFilter pop(rate, StateVariableFilter::Mode::BandPass);
  pop.set(1200.0 + 700.0 * kind, 0.3);
  // No bounds check is needed as long as these 0.3 s stay within the 0.7 s buffer.
  for (std::size_t i = 0; i < std::size_t(0.3 * rate); ++i)
    out[i] += pop.process(random.noise()) * std::exp(-float(i) / (0.04f * rate)) * 4.0f;
  // The kinds' colour: gold rings, neon zaps, electro crackles.
  if (kind == 1) addAt(out, bell(noteHz(93), 0.6, 1.5, rate), 0.01, 0.35f, rate);
  if (kind == 2) {
    auto zap = sweep(Waveform::Square, 1800.0, 300.0, 0.25, rate);
    shape(zap, 0.001, 0.25, rate);
    addAt(out, zap, 0.0, 0.15f, rate);
  }
  if (kind == 3)
    for (int k = 0; k < 12; ++k) {
      // Starts fall within the first half second, and crackles that land on each other simply add
      // up.
      const std::size_t start = std::size_t(random.range(0.0f, 0.5f) * rate);
      for (std::size_t i = 0; i < std::size_t(0.008 * rate) && start + i < n; ++i)
        out[start + i] += random.noise() * 0.5f;
    }
  return finish(std::move(out), rate);
}

Pcm makeExplosionElectroDestroy(int rate) {
  const double seconds = 1.8;
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n, 0.0f);
  SynthRandom random(111);
  auto boom = sweep(Waveform::Sine, 120.0, 28.0, 1.2, rate);
  shape(boom, 0.001, 1.2, rate);
  addAt(out, boom, 0.0, 1.0f, rate);
  StateVariableFilter body(rate);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    // The cutoff sinks towards a floor of 200 Hz, from 5200 Hz at the start to about 450 Hz after
    // one second, so the blast darkens while it also gets quieter.
    if (i % 16 == 0) body.set(5000.0 * std::exp(-t * 3.0) + 200.0, 0.2);
    out[i] += body.process(random.noise()) * float(std::exp(-t * 2.5)) * 1.2f;
  }
  auto zap = sweep(Waveform::Saw, 2400.0, 90.0, 0.6, rate);
  shape(zap, 0.001, 0.6, rate);
  addAt(out, zap, 0.0, 0.25f, rate);
  return finish(std::move(out), rate);
}

Pcm makeShieldHum(int rate) {
  // Whole cycles of every partial fit the loop, so the hum is seamless even
  // before the cross-fade; the crackle is noise and relies on it.
  const double seconds = 2.0, overhang = 0.2;
  const std::size_t n = std::size_t((seconds + overhang) * rate);
  std::vector<float> out(n);
  SynthRandom random(121);
  StateVariableFilter fizz(rate, StateVariableFilter::Mode::BandPass);
  fizz.set(3200.0, 0.3);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const double wobble = 1.0 + 0.3 * std::sin(kTwoPi * 2.0 * t);  // 2 Hz throb
    // In 2 s these partials make 200, 400, 602 and 100 cycles and the throb makes 4. A new
    // frequency has to be a multiple of 0.5 Hz to keep that.
    double s = std::sin(kTwoPi * 100.0 * t) * 0.5 + std::sin(kTwoPi * 200.0 * t) * 0.3 * wobble +
               std::sin(kTwoPi * 301.0 * t) * 0.15 + std::sin(kTwoPi * 50.0 * t) * 0.3;
    s += fizz.process(random.noise()) * 0.25 * wobble;
    out[i] = float(s);
  }
  // The usual finishing step would fade both edges and leave a dip at each repeat, so the loop is
  // only cross-faded and normalised.
  Pcm loop = makeSeamlessLoop(Pcm{rate, 1, std::move(out)}, overhang);
  normalizePeak(loop, -1.0);
  return loop;
}

}  // namespace content
