#include "game/world/Destroying.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/traffic/TrafficNames.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Destroying);

void Destroying::awake() {
  gameObject().setLayer(traffic::kCleanUpLayer);
  GameController = &RequireComponent<game::GameController>("GameController", "Destroying");
}

void Destroying::onTriggerEnter(Collider& other) {
  if (!GameController || GameController->MainGameState != traffic::kPlaying) return;
  toDestroy = &other.gameObject();
  startRoutine(Destroy(kDelay, toDestroy));
}

Routine Destroying::Destroy(int n, Ref<GameObject> obj) {
  co_await WaitSeconds{static_cast<float>(n)};
  if (GameObject* o = obj.get()) engine::Destroy(o);
  co_await NextFrame{};
}

}  // namespace game
