#pragma once
#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Queries against the physics world of the active scene.
class Physics {
 public:
  // The nearest collider on a layer in `layerMask` along the ray, triggers skipped
  // unless asked for. `direction` need not be unit length.
  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit, bool hitTriggers = false);
  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      RaycastHit& hit) {
    return raycast(origin, direction, maxDistance, PhysicsLayers::kAllLayers, hit);
  }
  static Vec3 gravity();  // m/s² of the active scene's world
  static void setGravity(const Vec3& g);
};

}  // namespace engine
