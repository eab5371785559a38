/*
 * Turns mesh data into Bullet shapes with the scale already multiplied into the points.
 * createShape goes through buildShape, which chooses between triangles and hull; createHullShape
 * skips that choice. convexOutline builds no shape, but hands the transformed points to the
 * caller.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

namespace {

// Bullet's triangle shape only borrows its mesh; this one keeps it, with the edge
// information that stops bodies sliding over the mesh from catching on the edges
// between its triangles.
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base class takes the raw pointer before mesh_ takes ownership; the move leaves the mesh at
  // the same address, so the pointer stays valid.
  explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {
    btGenerateInternalEdgeInfo(this, &edges_);
  }

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
  btTriangleInfoMap edges_;
};

std::unique_ptr<btCollisionShape> hullShape(const std::vector<Vec3>& vertices, const Vec3& scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vec3& v : vertices)
    hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
  // The points were added without updating the bounds, so they are computed once here.
  hull->recalcLocalAabb();
  hull->setMargin(0.01f);
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::createHullShape(const Vec3& scale) const {
  return hullShape(vertices, scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) const {
  return buildShape(vertices, indices, convex, scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const std::vector<Vec3>& vertices,
                                                           const std::vector<uint32_t>& indices,
                                                           bool convex, const Vec3& scale) {
  const bool hasTriangles = indices.size() >= 3;
  if (convex || !hasTriangles) return hullShape(vertices, scale);
  auto mesh = std::make_unique<btTriangleMesh>();
  // Leftover indices that fill no triangle are ignored: with 7 indices, i takes 0 and 3, and index
  // 6 is dropped.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    btVector3 p[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const uint32_t index = indices[i + k];
      // One index past the vertices drops its whole triangle; the others are kept.
      if (index >= vertices.size()) {
        ok = false;
        break;
      }
      const Vec3 v = vertices[index] * scale;
      p[k] = btVector3(v.x, v.y, v.z);
    }
    if (ok) mesh->addTriangle(p[0], p[1], p[2]);
  }
  // Every triangle may have been rejected above, so the hull stands in here too.
  if (mesh->getNumTriangles() == 0) return hullShape(vertices, scale);
  return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

bool MeshCollider::convexOutline(const Mat4& toTarget, const Vec3& scale,
                                 ConvexOutline& out) const {
  if (!convex || vertices.empty()) return false;
  // Scale applies first, along the mesh's own axes; w = 1 lets the translation in toTarget count.
  for (const Vec3& v : vertices) out.points.push_back(Vec3(toTarget * Vec4(v * scale, 1.f)));
  return true;
}

}  // namespace engine
