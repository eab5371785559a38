#pragma once
#include "content/sound/Pcm.h"

namespace content {

constexpr int kPoliceRadioCount = 4;

// Seamless loop: a wailing siren through a horn speaker.
Pcm makeSiren(int sampleRate);
// Police radio clip `index` (0..kPoliceRadioCount-1): a squelch, a burst of
// garbled voice-like chatter through a narrow radio band, a squelch tail.
Pcm makePoliceRadio(int index, int sampleRate);

// The siren's loop length and its sweep period, in seconds.
constexpr double kSirenLoopSeconds = 4.0;
constexpr double kSirenSweepSeconds = 2.0;

}  // namespace content
