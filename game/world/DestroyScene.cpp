/*
 * Start launches one routine that waits in real time, whatever the game's time scale, then
 * destroys two objects found by name, skipping any not found.
 */
#include "game/world/DestroyScene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(DestroyScene);

void DestroyScene::start() {
  startRoutine(Destroy(kDelay));
}

Routine DestroyScene::Destroy(int n) {
  co_await WaitRealSeconds{static_cast<float>(n)};
  for (const char* name : {"RoadBuilder", "MainCar"})
    if (GameObject* o = Find(name)) engine::Destroy(o);
  co_await NextFrame{};
}

}  // namespace game
