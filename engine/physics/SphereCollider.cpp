/*
 * Gives the Bullet shape and the convex outline the same scaled radius, so both describe one size
 * of sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

float SphereCollider::scaledRadius(const Vec3& scale) const {
  // Mirrored axes count by their size: radius 0.5 at scale (1, -3, 2) gives 1.5.
  const Vec3 s = glm::abs(scale);
  return radius * std::max(s.x, std::max(s.y, s.z));
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(scaledRadius(scale));
}

bool SphereCollider::convexOutline(const Mat4& toTarget, const Vec3& scale,
                                   ConvexOutline& out) const {
  // Packed as the origin of toTarget in xyz and the radius in w.
  out.spheres.push_back(Vec4(Vec3(toTarget * Vec4(0.f, 0.f, 0.f, 1.f)), scaledRadius(scale)));
  return true;
}

}  // namespace engine
