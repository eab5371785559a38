#pragma once
#include <string>

#include "app/CommandLine.h"
#include "engine/core/FrameLoop.h"

namespace app {
class ReplayPlayer;
class ReplayRecorder;
}  // namespace app

namespace app {

// Opens the window and plays until it closes or --seconds have passed (real
// time); returns the exit status: 1 when the window or the renderer cannot start,
// a scene fault stopped the game or a screenshot was not written.
struct WindowedSystems {
  engine::EngineSystem* scriptedInput = nullptr;  // replaces the input devices
  engine::EngineSystem* afterInput = nullptr;     // keys to pointer, after the input
  ReplayRecorder* recorder = nullptr;             // records every frame
  ReplayPlayer* player = nullptr;                 // plays a recording back instead
};
int runWindowed(const Options& options, engine::FrameLoop& loop, const std::string& scene,
                const WindowedSystems& systems);

}  // namespace app
