/*
 * Takes the car's pose once at start, then leaves all following to the parent link.
 */
#include "game/environment/AttachToCar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(AttachToCar);

void AttachToCar::start() {
  Car = &RequireObject("MainCar", "AttachToCar");
  Transform& car = Car->transform();
  // Copied first, since keepWorld preserves the pose held when parenting.
  transform().setPositionAndRotation(car.position(), car.rotation());
  transform().setParent(&car, /*keepWorld=*/true);
}

}  // namespace game
