/*
 * Turns a capsule's dimensions into a Bullet shape or an outline of two end spheres; both go
 * through scaled(), so they agree on radius and span.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::scaled(const Vec3& scale, float& r, float& halfSpan) const {
  const Vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction, 0, 2);
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  r = radius * across;
  // The height includes the caps, so the radius comes off each half: height 2 and radius 0.5 at
  // unit scale leave 0.5. When the caps use up the height, the clamp leaves a sphere.
  halfSpan = std::max(0.f, height * along * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
  float r = 0.f, halfSpan = 0.f;
  scaled(scale, r, halfSpan);
  // Bullet's capsules take the distance between the cap centres, not the full height.
  switch (std::clamp(direction, 0, 2)) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, 2.f * halfSpan);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, 2.f * halfSpan);
    default:
      return std::make_unique<btCapsuleShape>(r, 2.f * halfSpan);
  }
}

bool CapsuleCollider::convexOutline(const Mat4& toTarget, const Vec3& scale,
                                    ConvexOutline& out) const {
  float r = 0.f, halfSpan = 0.f;
  scaled(scale, r, halfSpan);
  Vec3 axis(0.f);
  axis[std::clamp(direction, 0, 2)] = halfSpan;
  out.spheres.push_back(Vec4(Vec3(toTarget * Vec4(axis, 1.f)), r));
  out.spheres.push_back(Vec4(Vec3(toTarget * Vec4(-axis, 1.f)), r));
  return true;
}

}  // namespace engine
