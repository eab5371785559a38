#include "game/traffic/RoadBlock.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(RoadBlock);

void RoadBlock::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "RoadBlock");
}

void RoadBlock::onTriggerEnter(Collider& other) {
  // Who came in does not matter; the run ends once.
  if (GameController* gc = GameControllerScript.get())
    gc->EndRun("BUSTED!", "a roadblock caught " + other.gameObject().name());
}

}  // namespace game
