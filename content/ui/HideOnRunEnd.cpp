/*
 * Polls the game controller's state and deactivates its own object at game over.
 */
#include "content/ui/HideOnRunEnd.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

namespace content {

ENGINE_REGISTER_COMPONENT(HideOnRunEnd);

void HideOnRunEnd::start() {
  controller_ = &engine::RequireComponent<game::GameController>("GameController", "HideOnRunEnd");
  // Checks at once, so an object first started after game over hides straight away.
  update();
}

void HideOnRunEnd::update() {
  const game::GameController* gc = controller_.get();
  if (gc && gc->MainGameState == game::states::kGameOver) gameObject().setActive(false);
}

}  // namespace content
