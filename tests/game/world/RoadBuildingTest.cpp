/*
 * Checks that the road builder keeps an unbroken chain of segments while it is extended, and that
 * two animations bring an object to the right pose. The road tests build from small templates with
 * an attach point, which the following segment must match in position and rotation. BuildStart has
 * to place slot 0 before the first frame, because that frame fills the slots after it. From then
 * on ExtendRoad leaves the last slot empty until the next frame. Random draws are queued just
 * before the call that uses them.
 */
#include <gtest/gtest.h>

#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"
#include "game/world/RoadBuilding.h"
#include "game/world/RoadSpawnElevator.h"
#include "game/world/RoadSpawnRotation.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A segment whose attach point lies `length` ahead along the segment's own x
// axis (the road's direction in segment space), turned by `turn` degrees.
Template segment(const std::string& name, float length, float turn) {
  return Template{name, [=](Scene& s) -> GameObject& {
                    GameObject& root = s.createObject(name);
                    // Created before Spot so that it is child 0, which is where expectJoined looks
                    // for it.
                    GameObject& attach = s.createObject("Attach", &root.transform());
                    // A turning segment also ends off to the side, by half a unit per degree:
                    // length 40 with turn -15 puts the attach point at (40, -7.5, 0). A join that
                    // ignored the segment's rotation would then miss it.
                    attach.transform().setLocalPosition({length, turn * 0.5f, 0.f});
                    attach.transform().setLocalEulerAngles({0.f, 0.f, turn});
                    s.createObject("Spot", &root.transform());
                    return root;
                  }};
}

class RoadBuildingTest : public testing_support::EngineFixture {
 protected:
  RoadBuilding& makeBuilder() {
    scene().createObject("GameController");
    BuildScope build(scene());
    RoadBuilding* road = scene().createObject("RoadBuilder").addComponent<RoadBuilding>();
    // Each type gets its own length and turn, so a join made with the wrong segment's attach point
    // shows up: type 0 is 40 long and turns -15 degrees, type 5 is 45 long and straight.
    for (int t = 0; t < RoadBuilding::kSegmentTypes; ++t)
      road->roadParts.push_back(segment("Segment" + std::to_string(t), 40.f + t, t * 3.f - 15.f));
    road->roadStart.push_back(segment("Start", 60.f, 0.f));
    return *road;
  }
  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
  // the calling test runs on.
  static void expectJoined(RoadBuilding& road) {
    for (int k = 0; k + 1 < RoadBuilding::kSlots; ++k) {
      ASSERT_TRUE(road.roadBuilt[k]) << "slot " << k;
      ASSERT_TRUE(road.roadBuilt[k + 1]) << "slot " << k + 1;
      const Transform& attach = *road.roadBuilt[k]->transform().child(0);
      const Transform& next = road.roadBuilt[k + 1]->transform();
      EXPECT_LT(glm::distance(attach.position(), next.position()), 1e-2f) << "slot " << k;
      EXPECT_LT(QuatMath::Angle(attach.rotation(), next.rotation()), 0.05f) << "slot " << k;
      EXPECT_EQ(next.parent(), &road.transform());
    }
  }
};

TEST_F(RoadBuildingTest, RollsMapToSegmentTypesByHundreds) {
  RoadBuilding& road = makeBuilder();
  // The draw is rounded first, halves to the even number, and 1 to 100 give type 0. So 100.5
  // becomes 100 and stays type 0, while 101 is the first roll of type 1.
  const std::pair<double, int> cases[] = {{0.6, 0},    {100.0, 0},  {100.5, 0},  {101.0, 1},
                                          {550.0, 5},  {1000.0, 9}, {1000.5, 9}, {1001.0, 10},
                                          {1100.0, 10}};
  for (auto [roll, type] : cases) {
    Random::queueValue(roll);
    road.DecideType();
    EXPECT_EQ(road.RoadType, type) << "roll " << roll;
  }
}

TEST_F(RoadBuildingTest, StartPieceFacesAWholeDegreeHeading) {
  RoadBuilding& road = makeBuilder();
  // Halves round to even here too: 10.5 gives 10, but 11.5 gives 12.
  const std::pair<double, float> cases[] = {{-10.0, -10.f}, {290.0, 290.f}, {10.5, 10.f},
                                            {11.5, 12.f},   {123.4, 123.f}};
  for (auto [draw, heading] : cases) {
    Random::queueValue(draw);
    road.BuildStart(0);
    const Quat expected = QuatMath::Euler({-90.f, heading, -90.f});
    EXPECT_LT(QuatMath::Angle(road.roadBuilt[0]->transform().rotation(), expected), 0.01f)
        << "draw " << draw;
    EXPECT_EQ(road.roadBuilt[0]->transform().parent(), &road.transform());
    Destroy(road.roadBuilt[0].get());
  }
}

TEST_F(RoadBuildingTest, WindowHoldsFourJoinedSegmentsAfterManyExtensions) {
  RoadBuilding& road = makeBuilder();
  road.BuildStart(0);
  frames(1);  // the builder starts and fills slots 1 to 3
  expectJoined(road);
  EXPECT_EQ(road.transform().child(0), &road.roadBuilt[0]->transform());
  // Counted once the window is full. Each template makes three objects, so segments that were
  // never removed would add 180 over the 60 extensions.
  const size_t objects = scene().objectCount();
  for (int n = 0; n < 60; ++n) {
    road.ExtendRoad();
    EXPECT_FALSE(road.roadBuilt[3]);  // built in the next frame, not in the trigger
    frames(1);
    expectJoined(road);
  }
  EXPECT_EQ(scene().objectCount(), objects);  // the dropped segments are gone
  EXPECT_EQ(road.transform().childCount(), 4);
}

TEST_F(RoadBuildingTest, TwoExtensionsInOneFrameStillLeaveAWholeWindow) {
  RoadBuilding& road = makeBuilder();
  road.BuildStart(0);
  frames(1);
  // No frame runs between the two calls, so the single frame after them has two slots to fill.
  road.ExtendRoad();
  road.ExtendRoad();
  frames(1);
  expectJoined(road);
}

TEST_F(RoadBuildingTest, MissingStartPieceIsASceneFault) {
  RoadBuilding& road = makeBuilder();
  // Only start piece 0 exists, so index 3 throws and slot 0 stays empty for the frame below.
  EXPECT_THROW(road.BuildStart(3), SceneFault);
  frames(1);  // starting without a start piece stops the game
  EXPECT_TRUE(loop.faulted());
}

class RoadSpawnAnimationTest : public testing_support::EngineFixture {};

TEST_F(RoadSpawnAnimationTest, ElevatorRisesTowardTwentyFiveUnits) {
  GameObject& o = scene().createObject("lamp");
  o.transform().setPosition({3.f, 1.f, 4.f});
  auto* lift = o.addComponent<RoadSpawnElevator>();
  frames(60 * 20);
  // The rise is relative to the starting height: 1 + 25 = 26, reached within 0.05 after 1200
  // frames.
  EXPECT_NEAR(o.transform().position().y, 26.f, 0.05f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 3.f);
  EXPECT_FLOAT_EQ(lift->placedPos.z, 4.f);
}

TEST_F(RoadSpawnAnimationTest, RotationSettlesOrLeavesThePoseAlone) {
  struct Case {
    float rotValue;
    bool writesPose;
  };
  // A clearly positive value settles over time and a negative one snaps in the first frame. Zero
  // and 0.01 must leave the pose of (10, 20, 30) untouched.
  const Case cases[] = {{40.f, true}, {-5.f, true}, {0.f, false}, {0.01f, false}};
  const Quat rest = QuatMath::Euler({-90.f, 0.f, 180.f});
  for (const Case& c : cases) {
    GameObject& o = scene().createObject("prop");
    o.transform().setEulerAngles({10.f, 20.f, 30.f});
    RoadSpawnRotation* r;
    {
      BuildScope build(scene());
      r = o.addComponent<RoadSpawnRotation>();
      r->rotValue = c.rotValue;
    }
    frames(1);
    if (c.rotValue < 0.f) {
      EXPECT_LT(QuatMath::Angle(o.transform().rotation(), rest), 1e-3f);  // snaps at once
    }
    frames(180);
    const float offRest = QuatMath::Angle(o.transform().rotation(), rest);
    if (c.writesPose) {
      EXPECT_LT(offRest, 1e-3f) << c.rotValue;
      EXPECT_EQ(r->startRot, 0.f);
    } else {
      EXPECT_LT(QuatMath::Angle(o.transform().rotation(), QuatMath::Euler({10.f, 20.f, 30.f})),
                1e-3f)
          << c.rotValue;
    }
  }
}

}  // namespace
