#include "game/flow/GameController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameController);

void GameController::CentralTextAPop(const std::string& TextInput, int whichOne) {
  engine::Log::debug("pop-up " + std::to_string(whichOne) + ": " + TextInput);
  engine::Trace::write({{"type", "popup"}, {"style", whichOne}, {"text", TextInput}});
}

void GameController::TurboAnims() {
  engine::Log::debug("turbo effects");
  engine::Trace::write({{"type", "turbo"}});
}

}  // namespace game
