#pragma once
#include <string>

#include "app/CommandLine.h"
#include "engine/core/FrameLoop.h"

namespace app {

// Opens the window and plays until it closes or --seconds have passed (real
// time); returns the exit status: 1 when the window or the renderer cannot start,
// a scene fault stopped the game or a screenshot was not written. A non-null
// `scriptedInput` replaces the input devices; `afterInput` (keys to pointer) runs
// after whichever feeds the input.
int runWindowed(const Options& options, engine::FrameLoop& loop, const std::string& scene,
                engine::EngineSystem* scriptedInput, engine::EngineSystem* afterInput);

}  // namespace app
