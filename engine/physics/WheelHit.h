#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;

// Where a wheel touches the ground, from its last physics step. All zeros when it
// touches nothing.
struct WheelHit {
  Collider* collider = nullptr;
  Vec3 point{0.f};           // world, the contact on the ground
  Vec3 normal{0.f};          // world, the ground's normal
  Vec3 forwardDir{0.f};      // world, the tyre's rolling direction on the ground
  Vec3 sidewaysDir{0.f};     // world, to the tyre's right on the ground
  float force = 0.f;         // newtons, the load on the tyre
  float forwardSlip = 0.f;   // (ground speed − tyre speed) / ground speed: braking > 0
  float sidewaysSlip = 0.f;  // radians, the slip angle: sliding right > 0
};

}  // namespace engine
