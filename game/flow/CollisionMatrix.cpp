#include "game/flow/CollisionMatrix.h"

#include <initializer_list>

#include "engine/physics/PhysicsLayers.h"
#include "game/flow/LayersAndTags.h"

namespace game {

using engine::PhysicsLayers;

namespace {

// Gives `layer` exactly the partners in `partners`.
void onlyMeets(int layer, std::initializer_list<int> partners) {
  for (int other = 0; other < PhysicsLayers::kLayerCount; ++other)
    PhysicsLayers::setCollision(layer, other, false);
  for (int other : partners) PhysicsLayers::setCollision(layer, other, true);
}

}  // namespace

void CollisionMatrix::apply() {
  PhysicsLayers::reset();
  onlyMeets(layers::kTapTarget, {});
  onlyMeets(layers::kShield, {layers::kCrash, layers::kTrafficNearMiss});
  // Posts are seen by the traffic's sensors alone; a sensor sees posts, traffic and
  // police (the crash layer), and never the road under it.
  onlyMeets(layers::kTrafficWaypoints, {layers::kTrafficSensor});
  onlyMeets(layers::kTrafficSensor,
            {layers::kTrafficWaypoints, layers::kTrafficNearMiss, layers::kCrash});
  onlyMeets(layers::kPoliceBrake, {layers::kCrash});
  // A roadblock catches the player's car and traffic alike; its dodge zone
  // counts the player's car alone.
  onlyMeets(layers::kRoadBlock,
            {layers::kPlayerCar, layers::kNearMissSecond, layers::kTrafficNearMiss});
  onlyMeets(layers::kRoadblockDodge, {layers::kPlayerCar, layers::kNearMissSecond});
  // The clean-up takes traffic and nothing else.
  onlyMeets(layers::kCleanUp, {layers::kTrafficNearMiss});
}

}  // namespace game
