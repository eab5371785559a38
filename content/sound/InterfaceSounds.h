#pragma once
#include "content/sound/Pcm.h"

namespace content {

Pcm makeCountdownBlip(int sampleRate);  // bright square beep that cuts through the music
Pcm makeScoreBlip(int sampleRate);      // short tick for the score count-up
Pcm makeCameraShutter(int sampleRate);  // two mechanical clicks of the car selection
Pcm makeTurboStart(int sampleRate);     // thump, rising whoosh and spool whistle
Pcm makeGameOver(int sampleRate);       // a synth chord powering down over a low boom

}  // namespace content
