#include "game/world/RoadPiece.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "game/world/HighwayLayout.h"
#include "game/world/RoadPath.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

class RoadPieceTest : public testing_support::EngineFixture {
 protected:
  // A piece laid as the road builder lays one: world Euler (-90, heading, -90), so
  // that its road (local +x) runs along the heading with its right to the right.
  RoadPiece& lay(const RoadPath& path, const Vec3& at, float heading) {
    GameObject& root = scene().createObject("Piece");
    root.transform().setPosition(at);
    root.transform().setEulerAngles(Vec3(-90.f, heading, -90.f));
    auto* piece = root.addComponent<RoadPiece>();
    piece->road = &path;
    return *piece;
  }
};

TEST_F(RoadPieceTest, LanesOfAStraightPieceRunAlongItsHeading) {
  const RoadPath straight({{200.f, 0.f}}, 0.f);
  struct Case {
    float heading;      // degrees
    Vec3 ahead, right;  // world directions the road should have
  };
  const Case cases[] = {{0.f, {0, 0, 1}, {1, 0, 0}}, {90.f, {1, 0, 0}, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    const Vec3 origin(5.f, 1.f, -3.f);
    RoadPiece& piece = lay(straight, origin, c.heading);
    for (int lane = 1; lane <= highway::kLanes; ++lane) {
      const Vec3 onLane = origin + c.right * highway::laneCentre(lane) + c.ahead * 50.f;
      EXPECT_EQ(piece.laneAt(onLane), lane);
      EXPECT_NEAR(piece.lateralOffset(onLane), highway::laneCentre(lane), 1e-3f);
      // From lane 1, the point 30 m further along lane `lane`.
      const Vec3 from = origin + c.right * highway::laneCentre(1) + c.ahead * 50.f;
      const Vec3 p = piece.lanePoint(from, lane, 30.f);
      const Vec3 want = origin + c.right * highway::laneCentre(lane) + c.ahead * 80.f;
      EXPECT_NEAR(glm::length(p - want), 0.f, 0.05f);
    }
    Vec3 forward(0.f);
    piece.lateralOffset(origin + c.ahead * 20.f, &forward);
    EXPECT_NEAR(glm::dot(forward, c.ahead), 1.f, 1e-4f);
  }
}

TEST_F(RoadPieceTest, NearestLaneSwitchesHalfwayBetweenCentres) {
  const RoadPath straight({{100.f, 0.f}}, 0.f);
  RoadPiece& piece = lay(straight, Vec3(0.f), 0.f);
  const float between = 0.5f * (highway::laneCentre(2) + highway::laneCentre(3));
  EXPECT_EQ(piece.laneAt(Vec3(between - 0.1f, 0.f, 40.f)), 2);
  EXPECT_EQ(piece.laneAt(Vec3(between + 0.1f, 0.f, 40.f)), 3);
  // Off the road's edges the outer lanes are the nearest.
  EXPECT_EQ(piece.laneAt(Vec3(-30.f, 0.f, 40.f)), 1);
  EXPECT_EQ(piece.laneAt(Vec3(30.f, 0.f, 40.f)), 4);
}

TEST_F(RoadPieceTest, LanesFollowACurve) {
  // A bend of 12 degrees to the right over 480 m: 200 m in, a lane point 100 m
  // on is further right than the same lane at the start.
  const RoadPath bend({{480.f, 12.f}}, 0.f);
  RoadPiece& piece = lay(bend, Vec3(0.f), 0.f);
  const Vec3 p = piece.lanePoint(Vec3(highway::laneCentre(2), 0.f, 200.f), 2, 100.f);
  EXPECT_EQ(piece.laneAt(p), 2);
  EXPECT_NEAR(piece.lateralOffset(p), highway::laneCentre(2), 0.05f);
  EXPECT_GT(p.x, highway::laneCentre(2) + 5.f);
}

TEST_F(RoadPieceTest, APieceWithoutACentreLineIsAFaultOfTheScene) {
  RoadPiece& piece = *scene().createObject("Bare").addComponent<RoadPiece>();
  EXPECT_THROW(piece.laneAt(Vec3(0.f)), SceneFault);
}

}  // namespace
