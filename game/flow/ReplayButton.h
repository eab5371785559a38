#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The results panel's replay: the run that just ended plays again from its menu,
// then the game goes on from a fresh menu. Inside a replay it does nothing (a
// press there is the player taking over, which ends the replay anyway).
class ReplayButton : public engine::Behaviour {
  ENGINE_COMPONENT(ReplayButton)
 public:
  void start() override;
  void TaskOnClick();
};

}  // namespace game
