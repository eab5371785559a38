#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// The results panel's restart: stores the preferences and loads the game scene
// afresh.
class RestartButton : public engine::Behaviour {
  ENGINE_COMPONENT(RestartButton)
 public:
  engine::Ref<game::GameController> GameControllerScript;

  void start() override;
  void TaskOnClick();
};

}  // namespace game
