#pragma once
#include "engine/core/Routine.h"

namespace game {

// Waits frame by frame until `time` real (unscaled) seconds have passed since it
// began; 0 or less does not wait at all, a tiny time lasts one frame. The start
// is kept on the engine's exact clock: a float would stop telling a start from
// start + 0.00001 s after a few minutes of play.
engine::Routine WaitForRealSeconds(float time);

}  // namespace game
