#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;

// What a ray cast found: the nearest collider along the ray.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body of that collider, if it moves
  Vec3 point{0.f};                 // world
  Vec3 normal{0.f};                // world, unit, facing the ray
  float distance = 0.f;            // metres from the ray's origin
};

}  // namespace engine
