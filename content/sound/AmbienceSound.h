#pragma once
#include "content/sound/Pcm.h"

namespace content {

// Seamless stereo loop for the menu: a coastal highway at night. Surf rolling
// in, a far-off traffic rumble, crickets, and now and then a distant car.
Pcm makeAmbience(int sampleRate);

constexpr double kAmbienceLoopSeconds = 24.0;

}  // namespace content
