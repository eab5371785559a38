#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace game {

class GameController;

// Alternates between the first two cars (entry 5 x car + paint of the roster).
class CarButton : public engine::Behaviour {
  ENGINE_COMPONENT(CarButton)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  void start() override;
  void TaskOnClick();
};

}  // namespace game
