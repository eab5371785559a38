#include "engine/render/LightReach.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Mathf.h"

namespace {

using engine::Bounds;
using engine::LightReach;
using engine::Vec3;

// A street lamp's pool: 10.8 m up, looking straight down, 95 degrees wide, 14 m deep
// (the frustum ends 3.2 m below the road, so the box around it is much wider
// than the pool where it meets the road).
LightReach lampPool() {
  const Vec3 eye(0.f, 10.8f, 0.f);
  const engine::Mat4 view = glm::lookAt(eye, Vec3(0.f), Vec3(0.f, 0.f, 1.f));
  const engine::Mat4 proj = glm::perspective(95.f * engine::Mathf::kDeg2Rad, 1.f, 0.1f, 14.f);
  return LightReach::projection(proj * view);
}

Bounds roadPiece(float zFrom, float zTo) {
  return Bounds::fromMinMax(Vec3(-2.f, -0.05f, zFrom), Vec3(2.f, 0.05f, zTo));
}

TEST(LightReachTest, APoolReachesOnlyTheRoadInsideItsFrustum) {
  const LightReach pool = lampPool();
  // On the road the pool is 10.8 * tan(47.5 deg) = 11.8 m across each way; its box 15.3 m.
  ASSERT_GT(pool.box.extents.z, 15.f);
  const struct {
    float zFrom, zTo;
    bool reached;
  } cases[] = {
      {-1.f, 1.f, true},      // right below
      {11.f, 12.f, true},     // the pool's edge
      {12.5f, 13.5f, false},  // inside the box around the frustum, outside the pool
      {-14.f, -13.f, false}, {16.f, 20.f, false},  // beyond the box as well
      {-30.f, 30.f, true},                         // a long piece spanning it
  };
  for (const auto& c : cases)
    EXPECT_EQ(pool.reaches(roadPiece(c.zFrom, c.zTo)), c.reached) << c.zFrom << ".." << c.zTo;
}

TEST(LightReachTest, ALampReachesWhatLiesWithinItsRange) {
  const LightReach lamp = LightReach::ball(Vec3(0.f), 5.f);
  // The corner of this box is inside the cube around the range but 5.2 m away.
  EXPECT_FALSE(lamp.reaches(Bounds::fromMinMax(Vec3(3.f), Vec3(6.f))));
  EXPECT_TRUE(lamp.reaches(Bounds::fromMinMax(Vec3(2.f), Vec3(6.f))));
  EXPECT_TRUE(lamp.reaches(Bounds::fromMinMax(Vec3(4.9f, -1.f, -1.f), Vec3(8.f, 1.f, 1.f))));
  EXPECT_FALSE(lamp.reaches(Bounds::fromMinMax(Vec3(5.1f, -1.f, -1.f), Vec3(8.f, 1.f, 1.f))));
  // Bounds around the light itself.
  EXPECT_TRUE(lamp.reaches(Bounds{Vec3(0.f), Vec3(0.1f)}));
}

TEST(LightReachTest, ADirectionalLightReachesEverything) {
  const LightReach sun = LightReach::all();
  EXPECT_TRUE(sun.reaches(Bounds{Vec3(1e5f), Vec3(1.f)}));
  EXPECT_TRUE(sun.reaches(Bounds{Vec3(-1e5f), Vec3(0.f)}));
}

}  // namespace
