/*
 * Checks that roadside props are laid out and dressed at run time. One test reads the static
 * layout of the segment types and the spawner on each instantiated point. The other two load the
 * sample scene, let some frames run so that spawners can act, and then look at the result: rolled
 * props on two copies of one segment, and pooled palms along the live road. Frames must run after
 * loading or instantiating, because the props are placed while the loop runs.
 */
#include "content/props/PropDressing.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/props/PropPoints.h"
#include "content/props/PropTemplates.h"
#include "content/props/SampleSceneFixture.h"
#include "content/road/HighwaySegments.h"
#include "content/road/SegmentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Template.h"
#include "game/flow/GameController.h"
#include "game/world/HighwayLayout.h"
#include "game/world/ObjectPooling.h"
#include "game/world/PropPoolSpawn.h"
#include "game/world/PropSpawn.h"
#include "game/world/RoadBuilding.h"

namespace {

using engine::GameObject;
using engine::Vec3;
namespace hw = game::highway;

class PropDressingTest : public testing_props::SampleSceneFixture {};

TEST_F(PropDressingTest, EverySegmentHasPropPointsOnBothSidesEachWithItsSpawner) {
  // The tags of the existing pools, gathered first so that a pooled point naming an unknown tag is
  // caught further down.
  std::set<std::string> poolTags;
  for (const auto& pool : content::props::propPools()) poolTags.insert(pool.tag);
  for (int type = 0; type < content::kRoadSegmentTypes; ++type) {
    SCOPED_TRACE("segment " + std::to_string(type));
    const content::SegmentLayout& layout = content::roadSegmentLayout(type);
    int left = 0, right = 0;
    for (const content::RoadMarker& p : layout.propPoints) {
      // A comparison adds 1 or 0, so a point between the two rails counts for neither side.
      left += p.offset < hw::kRailLeft;
      right += p.offset > hw::kRailRight;
      EXPECT_GE(p.offset, content::props::kCliffEdge) << p.name << ": over the cliff";
    }
    EXPECT_GE(left, 10);
    EXPECT_GE(right, 10);
    GameObject* piece = engine::Instantiate(content::highwaySegment(type, {}));
    ASSERT_NE(piece, nullptr);
    const engine::Transform* points = piece->transform().find("PropPoints");
    ASSERT_NE(points, nullptr);
    for (engine::Transform* t : points->children()) {
      auto* copied = t->gameObject().getComponent<game::PropSpawn>();
      auto* pooled = t->gameObject().getComponent<game::PropPoolSpawn>();
      // Both sides are bools, so != means exactly one: a point with two spawners fails, and so
      // does a point with none.
      EXPECT_TRUE((copied != nullptr) != (pooled != nullptr)) << t->gameObject().name();
      if (copied) {
        EXPECT_FALSE(copied->Props.empty()) << t->gameObject().name();
      }
      if (pooled) {
        for (const std::string& tag : pooled->Props) {
          EXPECT_TRUE(poolTags.count(tag)) << "no pool for " << tag;
        }
      }
    }
    engine::Destroy(piece);
  }
}

TEST_F(PropDressingTest, OnTheRealRoadTwoCopiesOfASegmentAreDressedDifferently) {
  loadSampleScene();
  frames(10);
  auto* road = engine::FindObjectOfType<game::RoadBuilding>();
  ASSERT_NE(road, nullptr);
  // Two copies of one segment type, laid side by side far off the road.
  std::vector<std::string> dressings;
  for (int copy = 0; copy < 2; ++copy) {
    // The copies land at x = 5000 and x = 10000. The seed is set once, in loadSampleScene;
    // reseeding between the copies could give both the same rolls.
    GameObject* piece =
        engine::Instantiate(content::highwaySegment(2, {}), Vec3(5000.f * (copy + 1), 0.f, 0.f),
                            engine::QuatMath::Euler(-90.f, 0.f, -90.f));
    ASSERT_NE(piece, nullptr);
    frames(3);  // the points start, roll and place their props
    std::string what;
    const engine::Transform* points = piece->transform().find("PropPoints");
    ASSERT_NE(points, nullptr);
    for (engine::Transform* t : points->children()) {
      auto* s = t->gameObject().getComponent<game::PropSpawn>();
      // Points with a pooled spawner, or with no prop placed, leave no trace in the string.
      if (!s || !s->ChildProp) continue;
      what += s->ChildProp->name() + "@" + std::to_string(s->RandomRoll) + ";";
    }
    EXPECT_FALSE(what.empty()) << "copy " << copy << " shows nothing";
    dressings.push_back(what);
  }
  EXPECT_NE(dressings[0], dressings[1]);
  EXPECT_FALSE(loop.faulted()) << loop.faultMessage();
}

TEST_F(PropDressingTest, ThePooledPropsStandAtTheirPointsAlongTheLiveRoad) {
  loadSampleScene();
  frames(30);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  auto* pool = game::ObjectPooling::Instance.get();
  ASSERT_NE(pool, nullptr);
  EXPECT_GT(pool->handOuts(), 20) << "the menu's road is dressed";
  // Every pooled palm handed out stands upright, tilted by a few degrees at most.
  auto* road = engine::FindObjectOfType<game::RoadBuilding>();
  int upright = 0, handedOut = 0;
  for (const auto& [tag, queue] : pool->poolDictionary) {
    // rfind with position 0 matches only at the start of the tag, so this is a prefix test.
    if (tag.rfind("Palm", 0) != 0) continue;
    for (const auto& o : queue.objects()) {
      if (!o || !o->activeSelf()) continue;
      ++handedOut;
      // A palm's height runs along its local z. The y of that axis in the world is the cosine of
      // the tilt, so 0.99 allows about 8 degrees.
      const Vec3 up = o->transform().rotation() * Vec3(0.f, 0.f, 1.f);
      upright += up.y > 0.99f;
    }
  }
  // Without this minimum the next check would pass with 0 equal to 0.
  EXPECT_GT(handedOut, 5);
  EXPECT_EQ(upright, handedOut) << "a palm lies on its side";
  EXPECT_TRUE(road != nullptr);
}

}  // namespace
