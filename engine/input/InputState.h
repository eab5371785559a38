#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/MathTypes.h"

namespace engine {

// Everything Input holds for one frame, to be kept and put back whole (a recorded
// run played back frame for frame). Ordered containers: the same state always
// reads out the same way.
struct InputState {
  bool pressed = false;
  bool released = false;
  bool held = false;
  Vec2 position{0.f};
  std::set<std::string> keysHeld;
  std::set<std::string> keysPressed;
  std::set<std::string> keysReleased;
  bool gamepadConnected = false;
  std::map<std::string, float> axes;
  std::set<std::string> buttonsHeld;
  std::set<std::string> buttonsPressed;

  bool operator==(const InputState&) const = default;
};

}  // namespace engine
