#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule centred on `center` along one of its object's axes.
class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;  // metres, before the object's scale
  float height = 2.f;   // metres, end to end including the caps
  int direction = 1;    // the long axis: 0 = x, 1 = y, 2 = z

  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v.field("radius", radius);
    v.field("height", height);
    v.field("direction", direction);
  }
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
  bool convexOutline(const Mat4& toTarget, const Vec3& scale, ConvexOutline& out) const override;

 private:
  // Scaled radius and half the distance between the two cap centres.
  void scaled(const Vec3& scale, float& r, float& halfSpan) const;
};

}  // namespace engine
