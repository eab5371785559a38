#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A shape from a mesh: its convex hull, or (static only) the triangles themselves.
// A triangle mesh under a moving body falls back to its hull, with a warning.
class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider)
 public:
  std::vector<Vec3> vertices;     // metres, in the object's local frame
  std::vector<uint32_t> indices;  // three per triangle
  bool convex = false;

  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v.field("convex", convex);
  }
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
  bool convexOutline(const Mat4& toTarget, const Vec3& scale, ConvexOutline& out) const override;
  // Engine: the hull even when the collider is a triangle mesh (moving bodies).
  std::unique_ptr<btCollisionShape> createHullShape(const Vec3& scale) const;
  // Engine: the shape a collider with this mesh gets (its hull when `convex`, or
  // when no whole triangle is left).
  static std::unique_ptr<btCollisionShape> buildShape(const std::vector<Vec3>& vertices,
                                                      const std::vector<uint32_t>& indices,
                                                      bool convex, const Vec3& scale);
};

}  // namespace engine
