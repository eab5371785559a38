#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class GameController;

// An on-screen turbo widget: held down, it asks for a turbo.
class Button3 : public engine::Behaviour, public engine::PointerHandler {
  ENGINE_COMPONENT(Button3)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  void start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
};

}  // namespace game
