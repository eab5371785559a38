#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace game {

class GameController;

// Steps through the five paints of the selected car (entry 5 x car + paint).
class PaintButton : public engine::Behaviour {
  ENGINE_COMPONENT(PaintButton)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  void start() override;
  void TaskOnClick();
};

}  // namespace game
