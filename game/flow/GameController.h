#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// The game controller on "GameController": for now the game state and the two calls
// the drivetrain makes. Until the HUD exists, pop-ups and turbo effects are written
// to the run's trace (type "popup" and "turbo") so runs and tests can see them.
class GameController : public engine::Behaviour {
  ENGINE_COMPONENT(GameController)
 public:
  std::string MainGameState = "inmenu";  // "inmenu", "introanim", "playing" or "gameover"

  // Central pop-up: whichOne 0, 1 or 2 picks the style.
  void CentralTextAPop(const std::string& TextInput, int whichOne);
  // The effects of a turbo start.
  void TurboAnims();

  void fields(engine::FieldVisitor& v) override { v.field("MainGameState", MainGameState); }
};

}  // namespace game
