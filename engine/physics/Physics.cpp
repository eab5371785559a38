/*
 * Forwards static calls to the PhysicsWorld of the active scene and keeps no state itself. Without
 * a scene, raycast reports a miss, gravity returns the default and setGravity is dropped.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit, bool hitTriggers) {
  // Cleared before the scene check, so a miss leaves no earlier hit behind.
  hit = RaycastHit{};
  if (!SceneManager::hasActiveScene()) return false;
  return SceneManager::activeScene().extension<PhysicsWorld>().raycast(
      origin, direction, maxDistance, layerMask, hit, hitTriggers, nullptr);
}

Vec3 Physics::gravity() {
  if (!SceneManager::hasActiveScene()) return Vec3(0.f, PhysicsWorld::kDefaultGravity, 0.f);
  return SceneManager::activeScene().extension<PhysicsWorld>().gravity();
}

void Physics::setGravity(const Vec3& g) {
  if (SceneManager::hasActiveScene())
    SceneManager::activeScene().extension<PhysicsWorld>().setGravity(g);
}

}  // namespace engine
