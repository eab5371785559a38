/*
 * Builds a box's Bullet shape and its eight-corner outline from the same scaled half extents, so
 * the two agree in size.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
  const Vec3 half = glm::abs(size * scale) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

bool BoxCollider::convexOutline(const Mat4& toTarget, const Vec3& scale, ConvexOutline& out) const {
  const Vec3 half = glm::abs(size * scale) * 0.5f;
  // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 gives (+x, -y, +z).
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                      (i & 4) ? half.z : -half.z);
    out.points.push_back(Vec3(toTarget * Vec4(corner, 1.f)));
  }
  return true;
}

}  // namespace engine
