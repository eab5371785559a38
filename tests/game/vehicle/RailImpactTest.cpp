// A box driven into a wall at a slant, with nothing else around: a guard rail takes
// speed along it by how hard the box came in; any other wall only stops the way in.
#include "game/vehicle/RailImpact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/LayersAndTags.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::Vec3;

struct Hit {
  float angle;  // degrees between the box's way and the wall
  float kmh;
};

struct Outcome {
  float along = 0.f;         // m/s along the wall once the way in has stopped
  float lastApproach = 0.f;  // as the component saw it
  float expectedLoss = 0.f;  // what it should take for the box's approach
};

class RailImpactTest : public physics_test::PhysicsFixture,
                       public testing::WithParamInterface<Hit> {
 protected:
  // The box driven into the wall named `wall`.
  Outcome hit(const std::string& wall, const Hit& h) {
    engine::Scene& s = emptyScene();
    engine::GameObject& w = s.createObject(wall);
    // A face along x = 0 from z = -200 to 200, two metres high, facing +x, as the
    // road's rails are: a mesh.
    auto* face = w.addComponent<engine::MeshCollider>();
    face->vertices = {Vec3(0.f, -1.f, -200.f), Vec3(0.f, 1.f, -200.f), Vec3(0.f, -1.f, 200.f),
                      Vec3(0.f, 1.f, 200.f)};
    face->indices = {0, 1, 2, 2, 1, 3};
    engine::GameObject& car = s.createObject("Box");
    auto* body = car.addComponent<engine::Rigidbody>();
    body->mass = 1500.f;
    body->useGravity = false;
    body->continuousCollision = true;
    car.addComponent<engine::BoxCollider>()->size = Vec3(1.9f, 1.f, 1.9f);
    auto* impact = car.addComponent<game::RailImpact>();
    const float rad = h.angle * engine::Mathf::kDeg2Rad;
    const Vec3 way(-std::sin(rad), 0.f, std::cos(rad));
    // Half a metre from the wall, heading into it.
    car.transform().setPosition(Vec3(0.95f + 0.5f, 0.f, -150.f));
    frames(1);
    body->setVelocity(way * (h.kmh / 3.6f));
    body->setAngularVelocity(Vec3(0.f));
    for (int f = 0; f < 60 && body->velocity().x < -0.01f; ++f) frames(1);
    frames(2);
    Outcome o;
    o.along = body->velocity().z;
    o.lastApproach = impact->lastApproach;
    o.expectedLoss = impact->lossFor(h.kmh / 3.6f * std::sin(rad));
    return o;
  }
};

TEST_P(RailImpactTest, ARailTakesSpeedAlongItByHowHardTheCarCameIn) {
  const Hit h = GetParam();
  const Outcome plain = hit("Wall", h);
  const Outcome rail = hit(game::names::kGuardRail, h);
  const float approach = h.kmh / 3.6f * std::sin(h.angle * engine::Mathf::kDeg2Rad);
  EXPECT_EQ(plain.lastApproach, 0.f) << "only a guard rail counts";
  EXPECT_NEAR(rail.lastApproach, approach, 0.05f * approach + 0.1f);
  EXPECT_NEAR(plain.along - rail.along, rail.expectedLoss, 0.1f * rail.expectedLoss + 0.3f)
      << "along the plain wall " << plain.along << ", along the rail " << rail.along;
  EXPECT_GT(rail.along, 0.f) << "never turned back";
}

INSTANTIATE_TEST_SUITE_P(Hits, RailImpactTest,
                         testing::Values(Hit{3.f, 150.f}, Hit{3.f, 455.f}, Hit{10.f, 150.f},
                                         Hit{10.f, 295.f}, Hit{30.f, 150.f}, Hit{30.f, 455.f}),
                         [](const testing::TestParamInfo<Hit>& i) {
                           return std::to_string(static_cast<int>(i.param.angle)) + "deg_" +
                                  std::to_string(static_cast<int>(i.param.kmh)) + "kmh";
                         });

TEST(RailImpactLoss, NothingForAGentleTouchThenInProportionToTheApproach) {
  game::RailImpact r;
  r.lossPerApproach = 0.5f;
  r.gentleApproach = 3.f;
  EXPECT_EQ(r.lossFor(-4.f), 0.f);  // moving away
  EXPECT_EQ(r.lossFor(0.f), 0.f);
  EXPECT_EQ(r.lossFor(3.f), 0.f);
  EXPECT_FLOAT_EQ(r.lossFor(5.f), 1.f);
  EXPECT_FLOAT_EQ(r.lossFor(23.f), 10.f);
  r.lossPerApproach = -1.f;
  EXPECT_EQ(r.lossFor(23.f), 0.f) << "a rail never speeds the car up";
}

}  // namespace
