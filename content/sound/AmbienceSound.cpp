#include "content/sound/AmbienceSound.h"

#include <cmath>
#include <numbers>

#include "content/sound/synth/Limiter.h"
#include "content/sound/synth/Loops.h"
#include "content/sound/synth/Mixing.h"
#include "content/sound/synth/OnePole.h"
#include "content/sound/synth/StateVariableFilter.h"
#include "content/sound/synth/SynthRandom.h"

namespace content {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kOverhang = 1.5;  // seconds of cross-fade at the loop point
}  // namespace

Pcm makeAmbience(int rate) {
  const double seconds = kAmbienceLoopSeconds + kOverhang;
  const std::size_t n = std::size_t(seconds * rate);
  StereoBuffer mix(n);
  SynthRandom random(141);

  // Surf: dark noise in slow swells, each side on its own wave.
  StateVariableFilter surfLeft(rate), surfRight(rate);
  // Rumble: brown noise, a whole city's traffic far away.
  OnePole rumbleLeft(rate, 120.0), rumbleRight(rate, 120.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    // Waves of 8 s: three fit the loop exactly.
    const double wl = std::pow(0.5 + 0.5 * std::sin(kTwoPi * t / 8.0), 3.0);
    const double wr = std::pow(0.5 + 0.5 * std::sin(kTwoPi * t / 8.0 + 2.2), 3.0);
    if (i % 32 == 0) {
      surfLeft.set(300.0 + 1500.0 * wl, 0.1);
      surfRight.set(300.0 + 1500.0 * wr, 0.1);
    }
    mix.left[i] += surfLeft.process(random.noise()) * float(0.1 + 0.5 * wl);
    mix.right[i] += surfRight.process(random.noise()) * float(0.1 + 0.5 * wr);
    mix.left[i] += rumbleLeft.lowPass(random.noise()) * 1.6f;
    mix.right[i] += rumbleRight.lowPass(random.noise()) * 1.6f;
  }

  // Crickets: trains of short high chirps, three insects at places of their own.
  for (int cricket = 0; cricket < 3; ++cricket) {
    const double hz = 4300.0 + 350.0 * cricket;
    const float pan = -0.7f + 0.7f * cricket;
    double at = random.range(0.0f, 1.0f);
    std::vector<float> chirps(n, 0.0f);
    while (at < seconds - 0.5) {
      const int pulses = random.below(3, 6);
      for (int p = 0; p < pulses; ++p) {
        const std::size_t start = std::size_t((at + p * 0.045) * rate);
        for (std::size_t k = 0; k < std::size_t(0.025 * rate) && start + k < n; ++k) {
          const double env = std::sin(std::numbers::pi * double(k) / (0.025 * rate));
          chirps[start + k] += float(std::sin(kTwoPi * hz * double(k) / rate) * env * 0.05);
        }
      }
      at += random.range(0.6f, 1.6f);
    }
    mixMono(mix, chirps, 0, 1.0f, pan);
  }

  // Two distant cars passing from one side to the other.
  for (int car = 0; car < 2; ++car) {
    const double start = 3.0 + 11.0 * car, length = 5.0;
    StateVariableFilter engine(rate, StateVariableFilter::Mode::BandPass);
    const std::size_t from = std::size_t(start * rate), count = std::size_t(length * rate);
    for (std::size_t k = 0; k < count && from + k < n; ++k) {
      const double x = double(k) / count;
      if (k % 32 == 0) engine.set(220.0 + 260.0 * (1.0 - x), 0.4);  // the pitch falls past us
      const float level = float(std::pow(std::sin(std::numbers::pi * x), 2.0) * 0.7);
      const float s = engine.process(random.noise()) * level;
      float gl, gr;
      panGains(float(car == 0 ? -1.0 + 2.0 * x : 1.0 - 2.0 * x), gl, gr);
      mix.left[from + k] += s * gl;
      mix.right[from + k] += s * gr;
    }
  }

  // Distance takes the top off everything.
  StateVariableFilter airLeft(rate), airRight(rate);
  airLeft.set(9000.0, 0.1);
  airRight.set(9000.0, 0.1);
  Pcm stereo{rate, 2, std::vector<float>(2 * n)};
  for (std::size_t i = 0; i < n; ++i) {
    stereo.samples[2 * i] = airLeft.process(mix.left[i]);
    stereo.samples[2 * i + 1] = airRight.process(mix.right[i]);
  }
  Pcm loop = makeSeamlessLoop(stereo, kOverhang);
  normalizePeak(loop, -1.0);
  return loop;
}

}  // namespace content
