#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

namespace game {

// Builds a wheel collider with this game's suspension and tyre values for a wheel
// model of a car; used when car templates are prepared, never during play.
class KVR_CreateWheelCollider {
 public:
  // The new wheel collider, under the car's "Wheel Colliders" child, or null (with an
  // error line) when the wheel model is missing.
  static engine::WheelCollider* CreateWheelCollider(engine::GameObject& car,
                                                    engine::GameObject* wheel);
};

}  // namespace game
