/*
 * Checks that a group's active pieces are merged at start-up into one mesh on the group itself,
 * and that they are then switched off. makeGroup() only builds the scene; the merge happens in the
 * first frame, so positions to compare are taken before it. If the pieces cannot be merged they
 * stay active and the group gets no mesh, so nothing disappears from view.
 */
#include "game/world/MeshCombine.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

// The three corners are distinct, so a corner can be followed through the merge by its index.
MeshPtr unitTriangle(const std::string& name) {
  MeshPtr m = Mesh::create(name);
  m->vertices = {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}};
  m->triangles = {0, 1, 2};
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

class MeshCombineGroupTest : public testing_support::EngineFixture {
 protected:
  // A group away from the origin, turned, with three pieces, one of them nested
  // and one switched off.
  void makeGroup(const MeshPtr& pieceMesh) {
    // The scope keeps start-up back until the whole group stands; the merge would otherwise run on
    // a group without pieces.
    BuildScope build(scene());
    group = &scene().createObject("Kiosk");
    group->transform().setPosition({30.f, 0.f, -12.f});
    // Turned and moved away from the origin, the group's space differs from the world's, so a
    // merge that mixed up the two would put the corners in the wrong place.
    group->transform().setEulerAngles({0.f, 90.f, 0.f});
    group->addComponent<MeshFilter>();
    group->addComponent<MeshRenderer>();
    group->addComponent<MeshCombine>();
    auto piece = [&](const char* name, Transform& parent, const Vec3& at) -> GameObject& {
      GameObject& o = scene().createObject(name, &parent);
      o.transform().setLocalPosition(at);
      o.addComponent<MeshFilter>()->sharedMesh = pieceMesh;
      o.addComponent<MeshRenderer>();
      return o;
    };
    a = &piece("Wall", group->transform(), {1.f, 0.f, 0.f});
    // A child of the wall, not of the group, so its place depends on both transforms: (1, 3, 0) in
    // the group's space.
    b = &piece("Roof", a->transform(), {0.f, 3.f, 0.f});
    off = &piece("Sign", group->transform(), {0.f, 5.f, 0.f});
    off->setActive(false);
  }
  GameObject* group = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* off = nullptr;
};

TEST_F(MeshCombineGroupTest, ThePiecesBecomeOneMeshThatStandsWhereTheyStood) {
  const MeshPtr tri = unitTriangle("piece");
  makeGroup(tri);
  const Vec3 wallCorner = a->transform().transformPoint(tri->vertices[2]);
  const Vec3 roofCorner = b->transform().transformPoint(tri->vertices[2]);
  frames(1);
  const MeshPtr merged = group->getComponent<MeshFilter>()->sharedMesh;
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->triangleCount(), 2u) << "the switched-off piece stays out";
  EXPECT_TRUE(group->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Drawn through the group's transform, the merged corners are the pieces' corners.
  const Transform& g = group->transform();
  EXPECT_NEAR(glm::distance(g.transformPoint(merged->vertices[2]), wallCorner), 0.f, 1e-4f);
  // Each piece brings three vertices and the wall comes first, so the roof's corner 2 is at 3 + 2
  // = 5.
  EXPECT_NEAR(glm::distance(g.transformPoint(merged->vertices[5]), roofCorner), 0.f, 1e-4f);
  EXPECT_EQ(tri->vertices.size(), 3u) << "the shared piece mesh is left alone";
}

TEST_F(MeshCombineGroupTest, PiecesThatCannotBeMergedAreDrawnAsBefore) {
  MeshPtr broken = unitTriangle("broken");
  // The mesh has vertices 0 to 2 only.
  broken->triangles = {0, 1, 7};  // an index past the vertices
  makeGroup(broken);
  frames(1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(group->activeSelf());
  EXPECT_FALSE(group->getComponent<MeshFilter>()->sharedMesh);
}

TEST_F(MeshCombineGroupTest, AGroupWithoutItsOwnMeshHolderIsASceneFault) {
  {
    BuildScope build(scene());
    scene().createObject("Fence").addComponent<MeshCombine>();
  }
  frames(1);
  // The group has neither a filter nor a renderer to take the result, which stops the loop with a
  // message naming the object.
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("Fence"), std::string::npos);
}

}  // namespace
