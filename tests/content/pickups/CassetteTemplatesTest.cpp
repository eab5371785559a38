/*
 * Loads the real game scene and empties its object pools twice while counting memory allocations.
 * The first round may allocate, since it warms the pools and the physics world; the second repeats
 * the same hand-outs and must not. Between the rounds the copies are switched off, so the second
 * round meets them as used ones.
 */
#include "content/pickups/CassetteTemplates.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

class CassettePoolsTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    frames(2);
  }
  // A fault ends this helper but not the calling test, which carries on with its next statement.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      loop.frame(1.0 / 60.0);
      ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    }
  }
};

// The game scene's pools, each copy handed out once and put away (taken, or its time up):
// from then on a hand-out of any kind, with the physics world taking its trigger back,
// allocates nothing.
TEST_F(CassettePoolsTest, AWarmedPoolHandsOutEveryKindWithoutAllocating) {
  game::ObjectPooling* pool = game::ObjectPooling::Instance.get();
  ASSERT_NE(pool, nullptr);
  ASSERT_FALSE(pool->pools.empty());
  PhysicsWorld& physics = SceneManager::activeScene().extension<PhysicsWorld>();
  const Vec3 ahead(0.f, 1.f, -300.f);
  for (int round = 0; round < 2; ++round) {
    std::vector<GameObject*> handedOut;
    for (const game::ObjectPooling::Pool& p : pool->pools) {
      for (int i = 0; i < p.size; ++i) {
        GameObject* handed = nullptr;
        // The physics step is inside the counted block, so the cost of registering the trigger is
        // measured together with the hand-out.
        const long allocated = testing_support::allocationsDuring([&] {
          handed = pool->SpawnFromPool(p.tag, ahead, identityQuat());
          physics.resolve();
        });
        ASSERT_NE(handed, nullptr) << p.tag;
        if (round > 0) {
          EXPECT_EQ(allocated, 0) << p.tag << ", copy " << i;
        }
        handedOut.push_back(handed);
      }
    }
    // The copies live through two frames before they are put away, and one more frame passes
    // before the next round asks for them.
    frames(2);
    for (GameObject* o : handedOut) o->setActive(false);
    frames(1);
  }
}

}  // namespace
