#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box centred on `center`, aligned with its object's axes.
class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.f};  // metres, full edge lengths before the object's scale

  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v.field("size", size);
  }
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
  bool convexOutline(const Mat4& toTarget, const Vec3& scale, ConvexOutline& out) const override;
};

}  // namespace engine
