/*
 * Moves its object to the clean-up layer and, while the game is being played, gives each collider
 * that enters its own delayed removal routine.
 */
#include "game/world/Destroying.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Destroying);

void Destroying::awake() {
  gameObject().setLayer(layers::kCleanUp);
  GameController = &RequireComponent<game::GameController>("GameController", "Destroying");
}

void Destroying::onTriggerEnter(Collider& other) {
  if (!GameController || GameController->MainGameState != states::kPlaying) return;
  toDestroy = &other.gameObject();
  // The object travels as the routine's own argument because toDestroy is overwritten by the next
  // entry: two objects entering a second apart are both removed.
  startRoutine(Destroy(kDelay, toDestroy));
}

Routine Destroying::Destroy(int n, Ref<GameObject> obj) {
  co_await WaitSeconds{static_cast<float>(n)};
  if (GameObject* o = obj.get()) engine::Destroy(o);
  co_await NextFrame{};
}

}  // namespace game
