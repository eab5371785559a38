/*
 * Turns the player car's entry into this trigger into one step of the road. The builder and its
 * component are required at start, while the other lookups may come back empty. The new segment
 * appears only with the builder's next update.
 */
#include "game/world/RoadExtender.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/LayersAndTags.h"
#include "game/world/RoadBuilding.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(RoadExtender);

void RoadExtender::start() {
  RoadBuilder = &RequireObject("RoadBuilder", "RoadExtender");
  RoadBuilding = &RequireComponent<game::RoadBuilding>(*RoadBuilder, "RoadExtender");
  // Kept for nothing but parity with the scene's names; they may be absent.
  MainCar = Find("MainCar");
  playerCar = Find(names::kPlayerCarBody);
  GameController = Find("GameController");
}

void RoadExtender::onTriggerEnter(Collider& other) {
  if (other.gameObject().name() != names::kPlayerCarBody) return;
  if (RoadBuilding) RoadBuilding->ExtendRoad();
}

}  // namespace game
