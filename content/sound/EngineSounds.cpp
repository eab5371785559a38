#include "content/sound/EngineSounds.h"

#include <cmath>

#include "content/sound/EngineSynth.h"
#include "content/sound/synth/Limiter.h"
#include "content/sound/synth/StateVariableFilter.h"
#include "content/sound/synth/SynthRandom.h"

namespace content {

namespace {

// The three layers overlap in speed; their bases are spaced so that where two
// cross-fade the pitches the game gives them meet, and the note keeps rising
// with speed. The low layer's pitch follows the revs, which sit near the top
// from about 60 km/h (76 Hz x 1.35 = 103 Hz); the middle one takes over around
// 150 km/h at 0.85 (124 Hz x 0.85 = 105 Hz), the high one around 275 km/h at 0.8
// against the middle one's 1.1 (170 x 0.8 = 136 = 124 x 1.1).
constexpr double kOnHz = 92.0;
constexpr double kLowHz = 76.0;
constexpr double kMidHz = 124.0;
constexpr double kHighHz = 170.0;

EngineVoice onVoice() {
  EngineVoice v;
  v.firingHz = kOnHz;
  v.load = 1.0f;
  v.rumble = 0.3f;
  v.bodyHz = 300.0;
  v.throatHz = 1100.0;
  v.seconds = 3.0;
  v.seed = 11;
  return v;
}

}  // namespace

double engineOnFiringHz() {
  return kOnHz;
}
double engineLowFiringHz() {
  return kLowHz;
}
double engineMidFiringHz() {
  return kMidHz;
}
double engineHighFiringHz() {
  return kHighHz;
}

Pcm makeEngineOn(int sampleRate) {
  return renderEngineLoop(onVoice(), sampleRate);
}

Pcm makeEngineOff(int sampleRate) {
  EngineVoice v = onVoice();
  v.load = 0.15f;
  v.rumble = 0.4f;
  v.bodyHz = 220.0;
  v.throatHz = 700.0;
  v.crackle = 0.5f;
  v.seed = 12;
  return renderEngineLoop(v, sampleRate);
}

Pcm makeEngineLow(int sampleRate) {
  EngineVoice v;
  v.firingHz = kLowHz;
  v.load = 0.5f;
  v.rumble = 0.45f;
  v.bodyHz = 200.0;
  v.throatHz = 650.0;
  v.seconds = 3.0;
  v.seed = 21;
  return renderEngineLoop(v, sampleRate);
}

Pcm makeEngineMid(int sampleRate) {
  EngineVoice v;
  v.firingHz = kMidHz;
  v.load = 0.75f;
  v.rumble = 0.3f;
  v.bodyHz = 280.0;
  v.throatHz = 950.0;
  v.seconds = 3.0;
  v.seed = 22;
  return renderEngineLoop(v, sampleRate);
}

Pcm makeEngineHigh(int sampleRate) {
  EngineVoice v;
  v.firingHz = kHighHz;
  v.load = 0.95f;
  v.rumble = 0.18f;
  v.bodyHz = 380.0;
  v.throatHz = 1500.0;
  v.seconds = 3.0;
  v.seed = 23;
  return renderEngineLoop(v, sampleRate);
}

Pcm makeDriveAway(int sampleRate) {
  EngineVoice v = onVoice();
  v.firingHz = 70.0;
  v.endFiringHz = 190.0;
  v.seconds = 1.6;
  v.seed = 13;
  Pcm pcm = renderEngine(v, sampleRate);
  // The rear tyres chirp as the clutch bites.
  SynthRandom random(14);
  StateVariableFilter squeal(sampleRate, StateVariableFilter::Mode::BandPass);
  squeal.set(1700.0, 0.85);
  const std::size_t start = std::size_t(0.08 * sampleRate);
  const std::size_t length = std::size_t(0.35 * sampleRate);
  for (std::size_t i = 0; i < length && start + i < pcm.frames(); ++i) {
    const float t = float(i) / float(length);
    const float env = std::sin(3.14159f * t) * (1.0f - t);
    pcm.samples[start + i] += squeal.process(random.noise()) * env * 2.0f;
  }
  normalizePeak(pcm, -1.0);
  return pcm;
}

}  // namespace content
