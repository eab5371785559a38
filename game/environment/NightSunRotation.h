#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// On the night light: it swings round one degree a frame during play, so the
// moonlit sides of the cars and the roadside slowly change.
class NightSunRotation : public engine::Behaviour {
  ENGINE_COMPONENT(NightSunRotation)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  float rotSpd = 0.f;  // degrees turned this frame

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("rotSpd", rotSpd); }
};

}  // namespace game
