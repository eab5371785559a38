/*
 * Makes a traffic car brake when a collider tagged as police enters this trigger, by writing the
 * throttle and brake inputs of the drivetrain that start found among the parents.
 */
#include "game/traffic/Breaking.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/LayersAndTags.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Breaking);

void Breaking::start() {
  drivetrain = gameObject().getComponentInParent<KVR_Drivetrain>();
  if (!drivetrain)
    throw SceneFault("Breaking: '" + gameObject().name() + "' is on no car with a KVR_Drivetrain");
}

void Breaking::onTriggerEnter(Collider& other) {
  KVR_Drivetrain* drive = drivetrain.get();
  if (!drive || !other.gameObject().compareTag(tags::kCop)) return;
  drive->inputGas = 0.f;
  // A speed of 60 gives a brake of about 0.1, 300 gives 200.1, and 500 or more gives 400.1.
  drive->inputBrake = std::clamp(drive->speed, 100.f, 500.f) - 99.9f;
}

}  // namespace game
