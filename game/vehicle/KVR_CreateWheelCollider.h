#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

namespace game {

// Builds a wheel collider with this game's suspension and tyre values for a wheel
// model of a car; used when car templates are prepared, never during play.
class KVR_CreateWheelCollider {
 public:
  // The new wheel collider, under the car's "Wheel Colliders" child, or null (with an
  // error line) when the wheel model is missing. Its radius is the drawn wheel's: half
  // the height of the model's part that reaches furthest along the car, 0 when the
  // model draws nothing.
  static engine::WheelCollider* CreateWheelCollider(engine::GameObject& car,
                                                    engine::GameObject* wheel);
};

}  // namespace game
