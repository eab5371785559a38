#pragma once
#include <string>

#include "app/CommandLine.h"
#include "engine/core/FrameLoop.h"

namespace app {

// Opens the window and plays until it closes; returns the exit status.
int runWindowed(const Options& options, engine::FrameLoop& loop, const std::string& scene);

}  // namespace app
