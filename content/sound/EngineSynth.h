#pragma once
#include <cstdint>

#include "content/sound/Pcm.h"

namespace content {

// One combustion engine's voice. The sound is a train of exhaust pulses at
// the firing rate, each cylinder a little different in strength (the burble
// that tells an engine from a tone), through a body resonance, with
// combustion noise locked to the firing.
struct EngineVoice {
  double firingHz = 90.0;    // exhaust pulses per second at the start
  double endFiringHz = 0.0;  // at the end, for a rev; 0 keeps firingHz
  int cylinders = 8;         // length of the per-cylinder strength pattern
  float rumble = 0.35f;      // 0..1: how uneven the cylinders are
  float load = 0.6f;         // 0 coasting .. 1 full throttle: brightness and roar
  double bodyHz = 260.0;     // Hz: the low resonance of the exhaust
  double throatHz = 900.0;   // Hz: the upper resonance that gives it bite
  float crackle = 0.0f;      // 0..1: overrun pops when coasting
  double seconds = 3.0;      // length
  uint64_t seed = 1;
};

// Renders the voice as mono at the given rate, normalised to -1 dBFS peak.
Pcm renderEngine(const EngineVoice& voice, int sampleRate);

// A seamless loop of the voice (constant firing rate), at the given rate.
// The firing rate is adjusted slightly so whole crank cycles fit the loop.
Pcm renderEngineLoop(EngineVoice voice, int sampleRate);

}  // namespace content
