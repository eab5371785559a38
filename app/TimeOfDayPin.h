#pragma once
#include "engine/core/FrameLoop.h"

namespace game {
class TimeOfDay;
}

namespace app {

// Puts the light cycle at `timeLerp` (0 darkest night .. 1 brightest dusk): sets
// its clock to the first moment of the cycle with that position and recomputes
// the sun and the light from it.
void pinTimeOfDay(game::TimeOfDay& cycle, float timeLerp);

// For --time-of-day: holds every light cycle of the scene at one position as each
// frame is drawn (after the frame's updates), in the menu and in play alike.
class TimeOfDayPin : public engine::EngineSystem {
 public:
  explicit TimeOfDayPin(float timeLerp) : timeLerp_(timeLerp) {}
  void render() override;

 private:
  float timeLerp_;
};

}  // namespace app
