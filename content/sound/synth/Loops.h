#pragma once
#include "content/sound/Pcm.h"

namespace content {

// Turns a rendering that runs `crossfadeSeconds` past the loop's length into
// a seamless loop: the overhang is blended into the start (equal power), so
// the last sample flows into the first, then any DC offset is removed.
// The result is the loop length, i.e. the input minus the overhang.
Pcm makeSeamlessLoop(const Pcm& rendered, double crossfadeSeconds);

}  // namespace content
