#include "game/world/RoadPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"

namespace {

using game::RoadPath;
using engine::Vec3;

TEST(RoadPath, ArcsEndWhereTheirRadiusPutsThem) {
  struct Case {
    float turn;  // degrees
    float side;  // the end lies to the right (+1) or left (-1)
  };
  for (const Case c : {Case{90.f, 1.f}, Case{-90.f, -1.f}, Case{28.f, 1.f}, Case{-12.f, -1.f}}) {
    SCOPED_TRACE(c.turn);
    const float length = 240.f;
    const RoadPath path({{length, c.turn}}, 0.f);
    const float radius = length / (std::fabs(c.turn) * engine::Mathf::kDeg2Rad);
    const float a = std::fabs(c.turn) * engine::Mathf::kDeg2Rad;
    const RoadPath::Frame end = path.at(length);
    EXPECT_NEAR(end.position.x, radius * std::sin(a), 1e-3f);
    EXPECT_NEAR(end.position.y, c.side * radius * (1.f - std::cos(a)), 1e-3f);
    EXPECT_NEAR(end.heading, c.turn, 1e-4f);
    // The right axis stays level and at right angles to the road.
    EXPECT_NEAR(glm::dot(end.forward, end.right), 0.f, 1e-6f);
    EXPECT_NEAR(end.right.z, 0.f, 1e-6f);
    // Every point of the arc is one radius from the centre of its circle.
    const Vec3 centre(0.f, c.side * radius, 0.f);
    for (float s = 0.f; s <= length; s += 30.f)
      EXPECT_NEAR(glm::distance(path.at(s).position, centre), radius, 2e-3f);
  }
}

TEST(RoadPath, SBendEndsStraightButShifted) {
  const RoadPath path({{120.f, 10.f}, {120.f, -10.f}}, 0.f);
  EXPECT_FLOAT_EQ(path.length(), 240.f);
  EXPECT_NEAR(path.totalTurn(), 0.f, 1e-6f);
  const RoadPath::Frame end = path.at(240.f);
  EXPECT_NEAR(end.heading, 0.f, 1e-4f);
  EXPECT_GT(end.position.y, 10.f);  // moved over to the right
  // At the turning point the heading peaks.
  EXPECT_NEAR(path.at(120.f).heading, 10.f, 1e-4f);
}

TEST(RoadPath, RiseStartsAndEndsLevel) {
  const RoadPath crest({{240.f, 0.f}}, 3.f);
  EXPECT_FLOAT_EQ(crest.heightAt(0.f), 0.f);
  EXPECT_NEAR(crest.heightAt(120.f), 3.f, 1e-5f);
  EXPECT_NEAR(crest.heightAt(240.f), 0.f, 1e-5f);
  // Slope at the ends is nil, so pieces meet without a change of grade.
  EXPECT_NEAR(crest.heightAt(0.5f) / 0.5f, 0.f, 1e-3f);
  EXPECT_NEAR((crest.heightAt(240.f) - crest.heightAt(239.5f)) / 0.5f, 0.f, 1e-3f);
  // Sideways offsets follow the height: the road is not banked.
  EXPECT_NEAR(crest.point(120.f, 7.f).z, 3.f, 1e-5f);
}

TEST(RoadPath, RunsOnStraightBeyondItsEnds) {
  const RoadPath path({{100.f, 20.f}}, 2.f);
  const RoadPath::Frame end = path.at(100.f), beyond = path.at(110.f);
  EXPECT_NEAR(glm::distance(beyond.position, end.position + end.forward * 10.f), 0.f, 1e-4f);
  EXPECT_NEAR(path.at(-10.f).position.x, -10.f, 1e-5f);
  EXPECT_NEAR(path.at(-10.f).position.y, 0.f, 1e-5f);
}

}  // namespace
