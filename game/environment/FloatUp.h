#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// Carries a pop-up text upward with a sideways drift; the rise speeds up each
// frame, and faster for every central message shown after this one.
class FloatUp : public engine::Behaviour {
  ENGINE_COMPONENT(FloatUp)
 public:
  float yPos = 0.f;        // the height set this frame
  float newYPos = 0.f;     // the rise per frame, growing
  float xPos = 0.f;        // the sideways place, drifting
  float randomness = 0.f;  // the sideways drift per frame, -0.15..0.15
  int upSpeed = 0;         // the controller's count of central messages at start
  engine::Ref<GameController> GameControllerScript;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
