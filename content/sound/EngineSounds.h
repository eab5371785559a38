#pragma once
#include "content/sound/Pcm.h"

namespace content {

// The car's engine loops. Each is seamless; the game varies their pitch
// roughly 0.5..2.5 with the revs and the speed.
Pcm makeEngineOn(int sampleRate);   // under load: bright, with intake roar
Pcm makeEngineOff(int sampleRate);  // coasting: darker, with overrun crackle
// Speed-band layers: low (deep burble), middle (growl), high (smooth, bright).
Pcm makeEngineLow(int sampleRate);
Pcm makeEngineMid(int sampleRate);
Pcm makeEngineHigh(int sampleRate);
// One-shot: the engine revving up as the car pulls away, with a tyre chirp.
Pcm makeDriveAway(int sampleRate);

// The firing rate of each engine loop at pitch 1, in Hz: the fundamental a
// listener hears (also what the loop's period is built from).
double engineOnFiringHz();
double engineLowFiringHz();
double engineMidFiringHz();
double engineHighFiringHz();

}  // namespace content
