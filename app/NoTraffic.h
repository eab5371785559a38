#pragma once
#include "engine/core/FrameLoop.h"

namespace game {
class GameController;
}

namespace app {

// No post ever rolls low enough to place a car. The controller recomputes its
// chance every frame from the offset, so both are set; the score keeper draws a
// new offset every fifteen seconds of play, so a long run calls this every frame.
void keepTrafficOff(game::GameController& gc);

// For --no-traffic: keeps the traffic off before every frame.
class NoTraffic : public engine::EngineSystem {
 public:
  void input() override;
};

}  // namespace app
