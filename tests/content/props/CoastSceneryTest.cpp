#include "content/props/CoastScenery.h"

#include <gtest/gtest.h>

#include "content/props/SampleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/render/MeshFilter.h"
#include "game/environment/OceanWaves.h"

namespace {

using engine::Vec3;

class CoastSceneryTest : public testing_props::SampleSceneFixture {};

TEST_F(CoastSceneryTest, TheSeaRollsUnderTheCameraAndTheHillsRideWithIt) {
  loadSampleScene();
  frames(20);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  engine::GameObject* look = engine::Find("MidLook");
  engine::GameObject* sea = engine::Find("Sea");
  engine::GameObject* hills = engine::Find("Silhouettes");
  ASSERT_TRUE(look && sea && hills);
  EXPECT_NEAR(sea->transform().position().y, look->transform().position().y - 30.f, 1e-3f);
  // The sheet's own up (its local z) is the world's: seen from above, not from below.
  EXPECT_GT((sea->transform().rotation() * Vec3(0.f, 0.f, 1.f)).y, 0.999f);
  auto* waves = sea->getComponent<game::OceanWaves>();
  ASSERT_TRUE(waves && waves->mesh);
  float low = 1e9f, high = -1e9f;
  for (const Vec3& v : waves->mesh->vertices) {
    low = std::min(low, v.z);
    high = std::max(high, v.z);
  }
  EXPECT_GT(high - low, 1.f) << "the swell shows";
  EXPECT_LE(high - low, waves->waveHeight);
  // The ring of hills stays centred on the camera: its nearest and farthest
  // points are about as far away.
  const auto& ring = hills->getComponent<engine::MeshFilter>()->sharedMesh->vertices;
  float nearest = 1e9f, farthest = 0.f;
  for (const Vec3& v : ring) {
    Vec3 d = hills->transform().transformPoint(v) - look->transform().position();
    d.y = 0.f;
    nearest = std::min(nearest, glm::length(d));
    farthest = std::max(farthest, glm::length(d));
  }
  EXPECT_GT(nearest, 400.f);
  EXPECT_LT(farthest, 700.f);
}

}  // namespace
