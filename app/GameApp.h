#pragma once
#include "app/CommandLine.h"

namespace app {

// Runs the game with parsed options; returns the process exit status
// (0 done, 1 an environment failure or a scene fault).
int runGame(const Options& options);

}  // namespace app
