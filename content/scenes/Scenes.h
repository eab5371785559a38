#pragma once
#include <string>

namespace content {

// Registers every scene builder the game ships with the scene manager.
void registerScenes();
// The scene a plain start opens.
std::string defaultSceneName();

}  // namespace content
