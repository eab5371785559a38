/*
 * Retires an intro waypoint once the player's car body enters its trigger; other colliders, or a
 * missing controller, leave it in place.
 */
#include "game/flow/IntroWaypointDestruct.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(IntroWaypointDestruct);

void IntroWaypointDestruct::start() {
  GameControllerScript =
      &RequireComponent<GameController>("GameController", "IntroWaypointDestruct");
}

void IntroWaypointDestruct::onTriggerEnter(Collider& other) {
  if (other.gameObject().name() != names::kPlayerCarBody || !GameControllerScript) return;
  GameObject* me = &gameObject();
  // The erase comes before CalculateIntroWaypoint(), which then works on a list without this
  // waypoint; comparing by object removes this entry and keeps the others.
  std::erase_if(GameControllerScript->introWaypoints,
                [me](const Ref<GameObject>& w) { return w.get() == me; });
  GameControllerScript->CalculateIntroWaypoint();
  Destroy(me);
}

}  // namespace game
