/*
 * Checks when MeshShapeCache hands out an existing Bullet shape and when it builds a new one.
 * Shapes are found by the content of the mesh, the scale and the convex flag, so separate but
 * equal meshes share one. Callers hold shapes through shared_ptr, and the cache keeps a limited
 * number that nobody holds any more.
 */
#include "engine/physics/MeshShapeCache.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::MeshShapeCache;
using engine::Vec3;

// A flat strip of two quads: four triangles.
struct Mesh {
  std::vector<Vec3> vertices{{0.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, {4.f, 0.f, 0.f},
                             {4.f, 0.f, 4.f}, {8.f, 0.f, 0.f}, {8.f, 0.f, 4.f}};
  std::vector<uint32_t> indices{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
};

TEST(MeshShapeCacheTest, OneShapePerMeshAndScale) {
  struct Case {
    const char* name;
    void (*change)(Mesh&, Vec3& scale, bool& convex);
    bool shared;
  };
  // 0.99999994 is the float just below 1 and must still match, while 1.001 must not: the scale is
  // compared with a small tolerance.
  const Case cases[] = {
      {"the same mesh", [](Mesh&, Vec3&, bool&) {}, true},
      {"a scale with rounding noise", [](Mesh&, Vec3& s, bool&) { s.x = 0.99999994f; }, true},
      {"a vertex moved", [](Mesh& m, Vec3&, bool&) { m.vertices[3].y = 0.01f; }, false},
      {"a triangle turned", [](Mesh& m, Vec3&, bool&) { std::swap(m.indices[0], m.indices[1]); },
       false},
      {"a triangle fewer", [](Mesh& m, Vec3&, bool&) { m.indices.resize(9); }, false},
      {"a larger scale", [](Mesh&, Vec3& s, bool&) { s.y = 1.001f; }, false},
      {"as a hull", [](Mesh&, Vec3&, bool& convex) { convex = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh cache for each case, so its size is 1 if the shape was shared and 2 if not.
    MeshShapeCache cache;
    const Mesh first;
    const std::shared_ptr<btCollisionShape> a =
        cache.shape(first.vertices, first.indices, false, Vec3(1.f));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    Mesh second;
    Vec3 scale(1.f);
    bool convex = false;
    c.change(second, scale, convex);
    const std::shared_ptr<btCollisionShape> b =
        cache.shape(second.vertices, second.indices, convex, scale);
    EXPECT_EQ(a == b, c.shared);
    EXPECT_EQ(cache.size(), c.shared ? 1u : 2u);
  }
}

TEST(MeshShapeCacheTest, TheScaleIsBuiltIntoTheShape) {
  MeshShapeCache cache;
  const Mesh m;
  const auto shape = cache.shape(m.vertices, m.indices, false, Vec3(2.f, 1.f, 0.5f));
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  // The strip is 8 by 4 m, so the scale gives 8 * 2 = 16 and 4 * 0.5 = 2. The tolerance leaves
  // room for Bullet's collision margin.
  EXPECT_NEAR(hi.x() - lo.x(), 16.f, 0.2f);
  EXPECT_NEAR(hi.z() - lo.z(), 2.f, 0.2f);
}

TEST(MeshShapeCacheTest, KeepsShapesInUseAndOnlySoManyUnusedOnes) {
  MeshShapeCache cache;
  Mesh m;
  std::shared_ptr<btCollisionShape> held = cache.shape(m.vertices, m.indices, false, Vec3(1.f));
  // Many other meshes come and go, none of them held.
  const size_t others = MeshShapeCache::kUnusedKept + 10;
  std::vector<std::weak_ptr<btCollisionShape>> made;
  for (size_t i = 0; i < others; ++i) {
    Mesh other;
    // Starting at i + 1 makes each mesh differ from the others and from the held one, whose height
    // here is 0.
    other.vertices[5].y = 0.01f * static_cast<float>(i + 1);
    // Only a weak_ptr is stored, so the shape is unused as soon as this line ends, and expired()
    // later tells whether the cache dropped it.
    made.push_back(cache.shape(other.vertices, other.indices, false, Vec3(1.f)));
  }
  EXPECT_EQ(cache.size(), MeshShapeCache::kUnusedKept + 1);
  // The held shape is the oldest of all, yet it does not count as unused and is found again.
  EXPECT_EQ(cache.shape(m.vertices, m.indices, false, Vec3(1.f)), held);
  // The oldest unused ones went first.
  for (size_t i = 0; i < others; ++i)
    EXPECT_EQ(made[i].expired(), i < others - MeshShapeCache::kUnusedKept) << "mesh " << i;
}

}  // namespace
