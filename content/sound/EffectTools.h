#pragma once
#include <cstdint>
#include <vector>

#include "content/sound/Pcm.h"
#include "content/sound/synth/Oscillator.h"

namespace content {

// Building blocks shared by the short effects. Sounds are mono float buffers
// at `rate` frames per second until they are finished into a Pcm.

// An oscillator gliding exponentially from startHz to endHz over `seconds`.
std::vector<float> sweep(Waveform waveform, double startHz, double endHz, double seconds, int rate);

// Multiplies by a linear attack then an exponential decay to about -60 dB
// after `decaySeconds` (both in seconds).
void shape(std::vector<float>& sound, double attackSeconds, double decaySeconds, int rate);

// White noise from a fixed seed.
std::vector<float> noise(double seconds, int rate, uint64_t seed);

// Converts a midi note number to Hz (69 = A4 = 440 Hz).
double noteHz(double midiNote);

// Mono, DC removed, short edge fades, peak at -1 dBFS.
Pcm finish(std::vector<float> sound, int rate);

}  // namespace content
