#include "game/score/ScoreKeeping.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScoreKeeping);

void ScoreKeeping::TurboRecount() {
  newturbostring.clear();
  if (turboAmount != 0) newturbostring = "TURBO x" + std::to_string(turboAmount);
}

}  // namespace game
