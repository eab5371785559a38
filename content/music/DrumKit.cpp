/*
 * Synthesises five drum sounds as mono sample buffers from sines, seeded noise and exponential
 * decays. DrumKit::make fills the kit from three generators; the two hats and the crash share one
 * and differ only in length and decay. Each generator creates its own noise source and filters, so
 * no state passes from one sound to the next.
 */
#include "content/music/DrumKit.h"

#include <cmath>
#include <numbers>

#include "content/sound/synth/StateVariableFilter.h"
#include "content/sound/synth/SynthRandom.h"

namespace content {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> makeKick(int rate, double bodyHz) {
  std::vector<float> out(std::size_t(0.5 * rate));
  SynthRandom random(7);
  // Counted in cycles and accumulated sample by sample, because the frequency moves: with bodyHz
  // at 48 it starts at 168 Hz and sinks towards 48. The sine of frequency times time would bend
  // the pitch wrongly.
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // The pitch drops fast from a punch to the body.
    phase += (bodyHz + 120.0 * std::exp(-t / 0.03)) / rate;
    const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.22);
    const double click = random.noise() * std::exp(-t / 0.002) * 0.4;
    out[i] = float(std::tanh(1.6 * (body + click)));
  }
  return out;
}

std::vector<float> makeSnare(int rate, double toneHz) {
  std::vector<float> out(std::size_t(0.4 * rate));
  SynthRandom random(8);
  StateVariableFilter crack(rate, StateVariableFilter::Mode::HighPass);
  crack.set(900.0, 0.2);
  StateVariableFilter air(rate);
  air.set(9000.0, 0.1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // The second partial at 1.78 times the tone is no whole multiple, which keeps the sound
    // drum-like rather than a clear note.
    const double tone =
        (std::sin(kTwoPi * toneHz * t) + 0.5 * std::sin(kTwoPi * toneHz * 1.78 * t)) *
        std::exp(-t / 0.05);
    const double rattle = air.process(crack.process(random.noise())) * std::exp(-t / 0.11);
    out[i] = float(0.55 * tone + 0.9 * rattle);
  }
  return out;
}

std::vector<float> makeHat(int rate, double seconds, double decay) {
  std::vector<float> out(std::size_t(seconds * rate));
  SynthRandom random(9);
  StateVariableFilter sizzle(rate, StateVariableFilter::Mode::HighPass);
  sizzle.set(7000.0, 0.3);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    out[i] = float(sizzle.process(random.noise()) * std::exp(-t / decay));
  }
  return out;
}

}  // namespace

DrumKit DrumKit::make(int rate, double kickHz, double snareHz) {
  DrumKit kit;
  kit.kick = makeKick(rate, kickHz);
  kit.snare = makeSnare(rate, snareHz);
  kit.closedHat = makeHat(rate, 0.08, 0.015);
  kit.openHat = makeHat(rate, 0.35, 0.09);
  kit.crash = makeHat(rate, 2.0, 0.55);
  return kit;
}

}  // namespace content
