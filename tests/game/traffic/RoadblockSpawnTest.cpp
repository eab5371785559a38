/*
 * Checks the life of a spawn point: on its first frame it works out a chance and rolls against it,
 * then it waits three real seconds, and then it places one roadblock as its child and announces
 * it. Draws are queued before that first frame, the roll first and the template pick second. The
 * controller's RoadBlocksCount ties the points together, since placing raises it, dodging lowers
 * it, and the warning's wording follows it.
 */
#include "game/traffic/RoadblockSpawn.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/NearMiss.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kRealSecond = 60;  // frames of the fixture's clock

class RoadblockSpawnTest : public testing_support::TrafficFixture {
 protected:
  void SetUp() override {
    TrafficFixture::SetUp();
    openTrace();
    animatorWith(scene().createObject("TextTimeLeft"), {"textflash"});
  }

  // A roadblock as the templates lay one out: a root with a dodge zone, tagged
  // "cop", off the traffic's layer.
  static Template roadblock(const std::string& name) {
    // The name is captured by value because the template is stored and run after this function has
    // returned.
    return Template{name, [name](Scene& s) -> GameObject& {
                      GameObject& root = s.createObject(name);
                      GameObject& zone = s.createObject("DodgeZone", &root.transform());
                      zone.setTag(game::tags::kCop);
                      zone.setLayer(game::layers::kRoadblockDodge);
                      zone.addComponent<BoxCollider>()->isTrigger = true;
                      zone.addComponent<NearMiss>()->misssound = clip("miss");
                      return root;
                    }};
  }
  // A point with `n` roadblocks "Block0".."Block(n-1)"; it starts in the next frame.
  RoadblockSpawn& makePoint(int n, const Vec3& at = Vec3(0.f), const Vec3& euler = Vec3(0.f)) {
    BuildScope build(scene());
    GameObject& o = scene().createObject("RoadblockSpawn");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    o.addComponent<MeshRenderer>();
    auto* point = o.addComponent<RoadblockSpawn>();
    // The list is filled inside the build scope, before the point's first frame reads it.
    for (int i = 0; i < n; ++i) point->Roadblocks.push_back(roadblock("Block" + std::to_string(i)));
    return *point;
  }
  // A point that certainly places its roadblock: a roll of 100, the first template.
  RoadblockSpawn& placeOne() {
    RoadblockSpawn& point = makePoint(1);
    Random::queue({100.0, 1.0});
    frames(1);
    // One frame more than three seconds, so the wait is over when the point is returned.
    frames(3 * kRealSecond + 1);
    return point;
  }
  Collider& playerCar() {
    return colliderOn(game::names::kPlayerCarBody, game::layers::kPlayerCar);
  }
};

TEST_F(RoadblockSpawnTest, TheChanceGrowsWithTheSecondsPlayed) {
  struct Case {
    int secondsPlayed;
    float roll;  // the float drawn from 0.1..100 before rounding
    const char* state;
    int chance;
    bool places;
  };
  // In the "playing" rows a roadblock is placed when the rounded roll plus the chance reaches 100:
  // 99.4 rounds to 99, which fails with chance 0 but passes with chance 1 after 60 seconds. The
  // chance stops at 40, as the row for 5000 seconds shows. In any other state even a roll of 100
  // places nothing.
  const Case cases[] = {
      {0, 100.f, "playing", 0, true},       {0, 99.4f, "playing", 0, false},
      {59, 100.f, "playing", 0, true},      {59, 99.4f, "playing", 0, false},
      {60, 99.4f, "playing", 1, true},      {60, 98.4f, "playing", 1, false},
      {449, 60.f, "playing", 39, false},    {450, 60.f, "playing", 40, true},
      {450, 59.f, "playing", 40, false},    {450, 59.5f, "playing", 40, true},  // rounds to 60
      {450, 60.5f, "playing", 40, true},    {5000, 59.f, "playing", 40, false},
      {450, 100.f, "introanim", 40, false}, {450, 100.f, "inmenu", 40, false},
      {450, 100.f, "gameover", 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.secondsPlayed << " s, roll " << c.roll << ", " << c.state);
    controller->MainGameState = c.state;
    // Must be set before the point's first frame, which is when the chance is fixed.
    score->elapsedSinceStart = c.secondsPlayed;
    RoadblockSpawn& point = makePoint(1);
    Random::queue({c.roll, 1.0});
    frames(1);
    EXPECT_EQ(point.spawnChance, c.chance);
    frames(3 * kRealSecond + 1);
    EXPECT_EQ(static_cast<bool>(point.ChildProp), c.places);
    // A point that places nothing may leave its pick queued, and the next point would take it for
    // its roll.
    Random::clearQueue();
    Destroy(&point.gameObject());
    frames(1);
    // Each placement raised the shared count, so it is cleared for the next case.
    controller->RoadBlocksCount = 0;
  }
}

TEST_F(RoadblockSpawnTest, TheRoadblockStandsThreeRealSecondsLaterAbovethePointTurnedUpright) {
  Time::setTimeScale(0.2f);  // slow motion does not stretch the wait
  const Vec3 at(3.f, 1.f, 40.f), euler(-90.f, 30.f, -90.f);
  RoadblockSpawn& point = makePoint(1, at, euler);
  Random::queue({100.0, 1.0});
  frames(1);
  EXPECT_FALSE(point.gameObject().getComponent<MeshRenderer>()->enabled());
  // Together with the first frame this makes 179, just short of three seconds. In slowed time only
  // about 0.6 seconds have passed, so a wait that followed the time scale would still be far from
  // over three frames later.
  frames(3 * kRealSecond - 2);
  EXPECT_FALSE(point.ChildProp);
  EXPECT_TRUE(popups("central").empty());
  frames(3);
  ASSERT_TRUE(point.ChildProp);
  const Transform& block = point.ChildProp->transform();
  EXPECT_EQ(block.parent(), &point.transform());
  // The offset is three metres along the world's up axis, to (3, 4, 40), even though the block is
  // the child of a tilted point.
  EXPECT_NEAR(glm::length(block.position() - (at + Vec3(0.f, 3.f, 0.f))), 0.f, 1e-4f);
  // Built from the angles read back from the transform, not from the ones passed in, since a pitch
  // of 90 degrees lets the same rotation be written with different yaw and roll.
  const Quat want = QuatMath::Euler(point.transform().eulerAngles() + Vec3(90.f, 0.f, 0.f));
  // The absolute value is taken because a quaternion and its negative are the same rotation.
  EXPECT_NEAR(std::fabs(glm::dot(block.rotation(), want)), 1.f, 1e-5f);
  ASSERT_EQ(traced("roadblock").size(), 1u);
  EXPECT_EQ(traced("roadblock")[0]["roadblock"], "Block0");
  // It goes with its segment.
  const Ref<GameObject> placed = point.ChildProp.get();
  Destroy(&point.gameObject());
  frames(1);
  EXPECT_FALSE(placed);
}

TEST_F(RoadblockSpawnTest, TheWarningsFollowTheRoadblocksNotYetDodged) {
  RoadblockSpawn& first = placeOne();
  placeOne();
  EXPECT_EQ(controller->RoadBlocksCount, 2);
  // The first one is dodged: the next placement brings the count back to two.
  auto* zone =
      first.ChildProp->transform().find("DodgeZone")->gameObject().getComponent<NearMiss>();
  // Calls the zone's exit directly; the dodge takes the count from 2 to 1.
  zone->onTriggerExit(playerCar());
  EXPECT_EQ(controller->RoadBlocksCount, 1);
  placeOne();
  placeOne();
  placeOne();
  EXPECT_EQ(controller->RoadBlocksCount, 4);
  // The wording follows the count after each placement: 1, 2, then 1 again after the dodge, then
  // 2, 3 and 4. One is "AHEAD", two is "ANOTHER", three or more is "MULTIPLE".
  const std::vector<std::string> want = {
      "ROAD BLOCK AHEAD!",         "ANOTHER ROAD BLOCK AHEAD!",   "ROAD BLOCK DODGED!",
      "ANOTHER ROAD BLOCK AHEAD!", "MULTIPLE ROAD BLOCKS AHEAD!", "MULTIPLE ROAD BLOCKS AHEAD!"};
  EXPECT_EQ(popups("central"), want);
  for (const auto& e : traced("popup")) {
    if (e["kind"] == "central" && e["text"] != "ROAD BLOCK DODGED!") {
      EXPECT_EQ(e["style"], 1) << e["text"];
    }
  }
  // A roadblock that leaves with its segment undodged keeps its count.
  Destroy(&first.gameObject());
  frames(1);
  EXPECT_EQ(controller->RoadBlocksCount, 4);
}

TEST_F(RoadblockSpawnTest, ARunThatEndsDuringTheWaitStillGetsTheRoadblockAndItsWarning) {
  RoadblockSpawn& point = makePoint(1);
  Random::queue({100.0, 1.0});
  frames(1);
  frames(kRealSecond);
  // One second into the wait. The state matters when the point rolls and is not looked at again
  // before placing.
  controller->MainGameState = "gameover";
  frames(2 * kRealSecond + 1);
  EXPECT_TRUE(point.ChildProp);
  EXPECT_EQ(controller->RoadBlocksCount, 1);
  EXPECT_EQ(popups("central"), std::vector<std::string>{"ROAD BLOCK AHEAD!"});
}

TEST_F(RoadblockSpawnTest, APointRemovedDuringTheWaitPlacesNothing) {
  RoadblockSpawn& point = makePoint(1);
  Random::queue({100.0, 1.0});
  frames(1);
  frames(2 * kRealSecond);
  Destroy(&point.gameObject());
  // Runs to four seconds in total, past the moment the roadblock would have stood.
  frames(2 * kRealSecond);
  EXPECT_EQ(countNamed("Block0"), 0);
  EXPECT_EQ(controller->RoadBlocksCount, 0);
  EXPECT_TRUE(popups("central").empty());
}

TEST_F(RoadblockSpawnTest, ThePickGivesEachRoadblockAnEqualShare) {
  struct Case {
    int templates;
    float roll;  // before rounding
    int picked;
  };
  // The share is 1000 divided by the number of templates in whole numbers. With three it is 333,
  // so 332 picks the first and 333 already the second. 999 still belongs to the third, while 1000
  // lies beyond 3 * 333 and falls back to the first.
  const Case cases[] = {{1, 1000.f, 0}, {2, 499.f, 0}, {2, 500.f, 1}, {2, 1000.f, 1},
                        {3, 332.f, 0},  {3, 333.f, 1}, {3, 999.f, 2}, {3, 1000.f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.templates << " roadblocks, roll " << c.roll);
    RoadblockSpawn& point = makePoint(c.templates);
    // Even with the highest chance of 40 a roll of 1 stays far below 100, so the point draws no
    // pick and the value queued next goes to DecideType.
    Random::queue({1.0});  // no roadblock of its own
    frames(1);
    Random::queue({c.roll});
    point.DecideType();
    EXPECT_EQ(point.RangePart, 1000 / c.templates);
    EXPECT_EQ(point.PropType, c.picked);
  }
}

TEST_F(RoadblockSpawnTest, APointWithoutRoadblocksStopsTheGameNamingIt) {
  makePoint(0);
  frames(2);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("RoadblockSpawn"), std::string::npos);
}

}  // namespace
