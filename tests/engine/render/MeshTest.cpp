/*
 * Checks how meshes are combined, bounded and shared. Small triangles go through combineMeshes
 * with a matrix per part, and the results are compared with positions and normals worked out
 * separately from the transforms. Facing is judged twice, by the stored normals and by the index
 * order, because a part can have one right and the other wrong. The last test follows a mesh
 * through MeshFilter and MeshRenderer, up to the point where a filter gets a mesh of its own.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"

namespace {

using engine::Mesh;
using engine::MeshPtr;
using engine::Vec3;

MeshPtr triangleMesh(Vec3 a, Vec3 b, Vec3 c) {
  MeshPtr m = Mesh::create("tri");
  m->vertices = {a, b, c};
  m->triangles = {0, 1, 2};
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

// Takes the normal from the index order, not from the stored normals, so swapping two indices
// flips it. For (0,0,0), (0,0,1), (1,0,0) the cross product is (0,1,0), facing up. The triangle
// must have an area, or normalize divides by zero.
Vec3 faceNormal(const Mesh& m, size_t tri) {
  const Vec3 a = m.vertices[m.triangles[tri * 3]], b = m.vertices[m.triangles[tri * 3 + 1]],
             c = m.vertices[m.triangles[tri * 3 + 2]];
  return glm::normalize(glm::cross(b - a, c - a));
}

class MeshCombineTest : public testing_render::RenderFixture {};

TEST_F(MeshCombineTest, CombiningChildrenKeepsTheirWorldPositionsAndNormals) {
  // A group as a prop spawner builds it: a turned, scaled parent with children.
  engine::GameObject& group = scene().createObject("group");
  group.transform().setPosition({10.f, 0.f, 40.f});
  group.transform().setEulerAngles({0.f, 90.f, 0.f});
  // The uneven scale above turned children shears them, so normals need the inverse transpose used
  // below; rotating them with the plain matrix would tilt them off the surface.
  group.transform().setLocalScale({2.f, 1.f, 1.f});
  const MeshPtr floorTri = triangleMesh({0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // faces +y
  const Vec3 childPositions[] = {{1.f, 0.f, 0.f}, {0.f, 3.f, -2.f}, {-4.f, 1.f, 5.f}};
  std::vector<engine::MeshFilter*> filters;
  for (const Vec3& p : childPositions) {
    engine::GameObject& child = scene().createObject("part", &group.transform());
    child.transform().setLocalPosition(p);
    child.transform().setLocalEulerAngles({30.f, 0.f, 10.f});
    auto* f = child.addComponent<engine::MeshFilter>();
    f->sharedMesh = floorTri;
    filters.push_back(f);
  }
  std::vector<engine::CombineInstance> parts;
  // The full world matrix bakes in the parent's turn and scale as well as the child's own
  // placement.
  for (auto* f : filters) parts.push_back({f->sharedMesh, f->transform().localToWorldMatrix()});
  MeshPtr combined = Mesh::create("combined");
  ASSERT_TRUE(combined->combineMeshes(parts));

  // Three parts of three vertices, laid out in the order of the parts, which is what lets i * 3 +
  // k find vertex k of part i.
  ASSERT_EQ(combined->vertices.size(), 9u);
  ASSERT_EQ(combined->triangles.size(), 9u);
  ASSERT_EQ(combined->normals.size(), 9u);
  for (size_t i = 0; i < filters.size(); ++i) {
    const engine::Transform& t = filters[i]->transform();
    for (size_t k = 0; k < 3; ++k) {
      const Vec3 expected = t.transformPoint(floorTri->vertices[k]);
      const Vec3 got = combined->vertices[i * 3 + k];
      EXPECT_NEAR(glm::distance(expected, got), 0.f, 1e-4f) << "part " << i << " vertex " << k;
    }
    // The baked normal is the surface's world normal, and the winding still faces it.
    const Vec3 worldUp = glm::normalize(
        glm::transpose(glm::inverse(engine::Mat3(t.localToWorldMatrix()))) * Vec3(0, 1, 0));
    // The dot product is 1 when both are unit vectors pointing the same way, so this also catches
    // a normal left unnormalised by the scale.
    EXPECT_NEAR(glm::dot(combined->normals[i * 3], worldUp), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(faceNormal(*combined, i), worldUp), 1.f, 1e-4f);
  }
  // Bounds follow the baked vertices.
  const engine::Bounds grown{combined->bounds().center, combined->bounds().extents + Vec3(1e-4f)};
  for (const Vec3& v : combined->vertices) EXPECT_TRUE(grown.contains(v));
  // The children sit at heights 0 to 3 and a corner lies at most 1 from its part's origin, so the
  // combined height spans at most -1 to 4, an extent of 2.5.
  EXPECT_LT(combined->bounds().extents.y, 5.f);  // tight, not a box around everything
}

TEST(MeshTest, MirroringPartsKeepTheirFrontFaceAndMissingArraysGetDefaults) {
  MeshPtr bare = Mesh::create("bare");
  bare->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  bare->triangles = {0, 1, 2};
  MeshPtr coloured = triangleMesh({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  coloured->colors.assign(3, engine::Color(1.f, 0.f, 0.f, 1.f));
  // Mirroring x turns the corners into (0,0,0), (0,0,1), (-1,0,0), whose cross product is
  // (0,-1,0): the triangle would face down unless two of its indices are swapped.
  const engine::Mat4 mirror = glm::scale(engine::Mat4(1.f), Vec3(-1.f, 1.f, 1.f));
  MeshPtr out = Mesh::create("out");
  ASSERT_TRUE(out->combineMeshes({{bare, engine::Mat4(1.f)}, {coloured, mirror}}));
  EXPECT_TRUE(out->valid());
  ASSERT_EQ(out->colors.size(), 6u);
  EXPECT_EQ(out->colors[0], engine::Color(1.f));  // the bare part turns white
  EXPECT_EQ(out->colors[3], engine::Color(1.f, 0.f, 0.f, 1.f));
  // The bare part brought no normals, yet the arrays must stay as long as the vertices, so its
  // three are filled in.
  ASSERT_EQ(out->normals.size(), 6u);
  // Both triangles still face up: the mirrored one had its winding turned back.
  EXPECT_GT(faceNormal(*out, 0).y, 0.99f);
  EXPECT_GT(faceNormal(*out, 1).y, 0.99f);
}

TEST(MeshTest, CombiningRefusesBrokenPartsAndLeavesTheMeshEmpty) {
  engine::Log::setQuiet(true);
  MeshPtr broken = Mesh::create("broken");
  broken->vertices = {{0, 0, 0}, {1, 0, 0}};
  broken->triangles = {0, 1, 5};  // index out of range
  // Starts out holding a valid triangle, so finding it empty afterwards proves that a refused
  // combine clears the old contents.
  MeshPtr out = triangleMesh({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  // Compared as a difference, since the count may already hold errors from earlier. Quiet mode
  // must not stop the counting.
  const int errors = engine::Log::errorCount();
  EXPECT_FALSE(out->combineMeshes({{broken, engine::Mat4(1.f)}}));
  EXPECT_TRUE(out->vertices.empty());
  EXPECT_TRUE(out->triangles.empty());
  EXPECT_EQ(engine::Log::errorCount(), errors + 1);
  // Without the fixture nothing else turns logging back on for the tests that follow.
  engine::Log::setQuiet(false);
}

TEST_F(MeshCombineTest, RendererBoundsAreInWorldSpaceAndOwnMeshesDoNotLeakIntoShared) {
  MeshPtr shared = triangleMesh({0, 0, 0}, {0, 0, 2}, {2, 0, 0});
  engine::GameObject& a = scene().createObject("a");
  a.transform().setPosition({5.f, 1.f, 0.f});
  a.addComponent<engine::MeshFilter>()->sharedMesh = shared;
  auto* renderer = a.addComponent<engine::MeshRenderer>();
  const engine::Bounds b = renderer->bounds();
  // The triangle spans x from 0 to 2, and the object stands at x = 5, giving 5 to 7.
  EXPECT_NEAR(b.min().x, 5.f, 1e-5f);
  EXPECT_NEAR(b.max().x, 7.f, 1e-5f);
  EXPECT_NEAR(b.center.y, 1.f, 1e-5f);

  engine::GameObject& waves = scene().createObject("waves");
  auto* filter = waves.addComponent<engine::MeshFilter>();
  filter->sharedMesh = shared;
  // mesh() swaps the filter's pointer to a private copy before the write lands, so the shared
  // vertex stays at 0.
  filter->mesh().vertices[0].y = 3.f;  // editing its own mesh
  EXPECT_FLOAT_EQ(shared->vertices[0].y, 0.f);
  EXPECT_NE(filter->sharedMesh, shared);
}

}  // namespace
