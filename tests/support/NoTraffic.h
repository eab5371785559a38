#pragma once
#include "game/flow/GameController.h"

namespace testing_support {

// For runs about something other than the traffic (the road, the rails, the mix):
// no post ever rolls low enough to place a car. The controller recomputes its
// chance every frame from the offset, so both are set; the score keeper draws a
// new offset every fifteen seconds of play, so a long run calls this every frame.
inline void keepTrafficOff(game::GameController& gc) {
  gc.trafficExtra = -1000;
  gc.TrafficChance = -1000;
}

}  // namespace testing_support
