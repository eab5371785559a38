/*
 * Instantiates prop templates the way the game turns them and checks the placed result in world
 * space. Large props go through place(), and the town block and petrol station then need a frame
 * before their merged meshes and final renderers can be read. The lighthouse runs for many frames
 * to measure its sweep, while pooled props are checked straight after being turned. World-space
 * checks matter here because the models are built with z up and stand upright only once rotated.
 */
#include "content/props/PropTemplates.h"

#include <gtest/gtest.h>

#include "content/props/PropMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/Lighthouse.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class PropTemplatesTest : public testing_support::EngineFixture {
 protected:
  // A prop placed as a spawn point of a segment places it: the segment's frame
  // has +z up.
  GameObject& place(const engine::Template& t) {
    GameObject* o =
        engine::Instantiate(t, Vec3(20.f, 0.f, 100.f), engine::QuatMath::Euler(-90.f, 30.f, -90.f));
    EXPECT_NE(o, nullptr);
    return *o;
  }
  // Counts renderers that have something to draw; one without a filter, without a mesh or with an
  // empty mesh is passed over. The tests use it to hold a prop to a small number of draws.
  static size_t drawnRenderers(const GameObject& root) {
    size_t n = 0;
    for (auto* r : root.getComponentsInChildren<engine::MeshRenderer>())
      if (r->filter() && r->filter()->sharedMesh && !r->filter()->sharedMesh->vertices.empty()) ++n;
    return n;
  }
};

TEST_F(PropTemplatesTest, ATownBlocksPiecesMergeIntoAFewMeshesThatStandWhereTheyStood) {
  GameObject& block = place(content::props::townBlock(content::props::Side::Right));
  engine::Transform* walls = block.transform().find("Walls");
  ASSERT_NE(walls, nullptr);
  // The count, the first piece's mesh and its corner are all taken before the frame below, since
  // the merge during that frame switches the pieces off.
  const int buildings = walls->childCount();
  EXPECT_GE(buildings, 3);
  // Where the first building's walls stand before the merge.
  engine::Transform* first = walls->child(0);
  const auto pieceMesh = first->gameObject().getComponent<engine::MeshFilter>()->sharedMesh;
  const Vec3 corner = first->transformPoint(pieceMesh->vertices[0]);
  frames(1);
  const auto merged = walls->gameObject().getComponent<engine::MeshFilter>()->sharedMesh;
  ASSERT_TRUE(merged);
  // Each building must bring at least 16 vertices, so three buildings need 48 or more; a merge
  // that dropped a piece would tend to fall short.
  EXPECT_GE(merged->vertices.size(), static_cast<size_t>(buildings) * 16u);
  // The merge keeps the order of the pieces, so its first vertex is the first building's first
  // vertex. Comparing both in world space shows that the merge moved nothing.
  EXPECT_LT(glm::distance(walls->transformPoint(merged->vertices[0]), corner), 1e-3f);
  // A piece left active would be drawn a second time on top of the merged mesh.
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(walls->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial,
            content::materials::envMat())
      << "the windows are the environment's lamps";
  EXPECT_LE(drawnRenderers(block), 3u) << "walls, roofs and shop signs";
}

TEST_F(PropTemplatesTest, ThePetrolStationsCanopyGlowsWithItsOwnLampMaterial) {
  GameObject& station = place(content::props::petrolStation());
  frames(1);
  engine::Transform* canopy = station.transform().find("CanopyLights");
  ASSERT_NE(canopy, nullptr);
  EXPECT_EQ(canopy->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial,
            content::materials::gasStatMat());
  // The lights face down, under a roof that stands above a driver's head.
  const auto mesh = canopy->gameObject().getComponent<engine::MeshFilter>()->sharedMesh;
  // The normal is stored in the canopy's own frame, so it is turned into the world before its y is
  // compared with straight down.
  const Vec3 down = canopy->transformDirection(mesh->normals[0]);
  EXPECT_LT(down.y, -0.99f);
  EXPECT_GT(canopy->transformPoint(mesh->vertices[0]).y, 4.f);
  EXPECT_LE(drawnRenderers(station), 6u);
}

TEST_F(PropTemplatesTest, TheLighthouseBeamSweepsAboutTheUprightTower) {
  GameObject& lighthouse = place(content::props::lighthouse());
  engine::Transform* beam = lighthouse.transform().find("Beam");
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(beam->gameObject().getComponent<game::Lighthouse>(), nullptr);
  EXPECT_GT(beam->up().y, 0.999f) << "the beam's own up is the world's";
  const Vec3 before = beam->right();
  EXPECT_LT(std::fabs(before.y), 1e-3f) << "the beam shines level";
  frames(61);
  const Vec3 after = beam->right();
  // The angle between two unit directions is the arc cosine of their dot product, and 57.2958
  // turns radians into degrees. It has no sign, so this measures how far the beam swept and not
  // which way.
  EXPECT_NEAR(std::acos(glm::dot(before, after)) * 57.2958f, 40.f, 1.f);
  EXPECT_GT(beam->position().y, 25.f) << "from the lamp room";
}

TEST_F(PropTemplatesTest, PooledPropsAreUprightWhenTheSpawnerTurnsThemAsItDoes) {
  for (const auto& pool : content::props::propPools()) {
    SCOPED_TRACE(pool.tag);
    EXPECT_GE(pool.size, 16);
    GameObject* o = engine::Instantiate(pool.prefab);
    ASSERT_NE(o, nullptr);
    o->transform().setEulerAngles(Vec3(-90.f, 0.f, 135.f));  // as a pooled point turns them
    const auto* f = o->getComponent<engine::MeshFilter>();
    ASSERT_TRUE(f && f->sharedMesh);
    const engine::Bounds b = o->getComponent<engine::MeshRenderer>()->bounds();
    // Heights are taken relative to the prop's position, which is its foot. The top must be more
    // than half a metre above it and the lowest point less than half a metre below it.
    EXPECT_GT(b.max().y - o->transform().position().y, 0.5f) << "it rises from its foot";
    EXPECT_GT(b.min().y - o->transform().position().y, -0.5f) << "not sunk into the ground";
  }
}

}  // namespace
