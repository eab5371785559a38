#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere centred on `center`; the largest axis of the object's scale sizes it.
class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;  // metres, before the object's scale

  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v.field("radius", radius);
  }
  float scaledRadius(const Vec3& scale) const;
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
  bool convexOutline(const Mat4& toTarget, const Vec3& scale, ConvexOutline& out) const override;
};

}  // namespace engine
