/*
 * Switches its own object off once the controller reports the end of the run; nothing here
 * switches it on again.
 */
#include "content/game/HideOnRunEnd.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"

namespace content {

ENGINE_REGISTER_COMPONENT(HideOnRunEnd);

void HideOnRunEnd::start() {
  controller_ = &engine::RequireComponent<game::GameController>("GameController", "HideOnRunEnd");
  // Checks at once, in case the run is already over.
  update();
}

void HideOnRunEnd::update() {
  const game::GameController* gc = controller_.get();
  if (gc && gc->MainGameState == "gameover") gameObject().setActive(false);
}

}  // namespace content
