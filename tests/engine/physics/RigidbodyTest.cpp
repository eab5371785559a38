/*
 * Checks how a Rigidbody moves: under gravity, under forces and torques in each ForceMode, when
 * its transform is moved by hand and when it is fast enough to skip over an obstacle. Most tests
 * float a body with gravity off, run one step, push it and run another, then compare the speed
 * with the value that mass, inertia and the 0.02 s step give. The fast-car tests instead look at
 * the position after each single step, because a car that has passed through must be noticed at
 * once.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/QuatMath.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::ForceMode;
using engine::Vec3;
using physics_test::boxBody;
using physics_test::staticBox;

class RigidbodyTest : public physics_test::PhysicsFixture {
 protected:
  // One fixed step of 0.02 s per frame.
  void steps(int n) { frames(n, 0.02); }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndMovesItsTransform) {
  engine::Scene& s = emptyScene();
  engine::Rigidbody& body = boxBody(s, "Crate", Vec3(0.f, 100.f, 0.f), Vec3(1.f), 10.f);
  steps(50);  // one second
  // Each step adds 9.81 x 0.02, so fifty of them give 9.81 to within rounding. The fall adds up to
  // 9.81 x 0.0004 x (50 x 51 / 2) = 5.003 m, about 0.1 m more than the exact value and inside the
  // 0.15 m allowed below.
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  // Semi-implicit steps: a little further than the exact 4.905 m.
  EXPECT_NEAR(body.transform().position().y, 100.f - 4.905f, 0.15f);
}

struct ForceCase {
  ForceMode mode;
  float amount;
  float expectedSpeed;  // m/s after one 0.02 s step on a 2 kg body
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesTheVelocityByItsRule) {
  engine::Scene& s = emptyScene();
  engine::Rigidbody& body = boxBody(s, "Crate", Vec3(0.f), Vec3(1.f), 2.f);
  body.useGravity = false;
  steps(1);
  // Given between two steps, so the step after it is the one that turns it into speed.
  body.addForce(Vec3(GetParam().amount, 0.f, 0.f), GetParam().mode);
  steps(1);
  EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// With 2 kg and 0.02 s: Force gives 100 / 2 x 0.02 = 1, Acceleration leaves out the mass, 100 x
// 0.02 = 2, Impulse leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both, 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 100.f, 1.f},
                                           ForceCase{ForceMode::Acceleration, 100.f, 2.f},
                                           ForceCase{ForceMode::Impulse, 10.f, 5.f},
                                           ForceCase{ForceMode::VelocityChange, 10.f, 10.f}));

struct TorqueCase {
  ForceMode mode;
  float amount;
  float expectedSpin;  // rad/s after one 0.02 s step
};

class TorqueModeTest : public RigidbodyTest, public ::testing::WithParamInterface<TorqueCase> {};

// A 2 kg ball of radius 0.5 m: I = 0.4 * m * r^2 = 0.2 kg m^2.
TEST_P(TorqueModeTest, ChangesTheSpinByItsRule) {
  engine::Scene& s = emptyScene();
  engine::GameObject& ball = s.createObject("Ball");
  ball.addComponent<engine::SphereCollider>()->radius = 0.5f;
  auto* body = ball.addComponent<engine::Rigidbody>();
  body->mass = 2.f;
  body->useGravity = false;
  // Drag would take some of the spin away within the measured step and blur the comparison.
  body->angularDrag = 0.f;
  steps(1);
  body->addTorque(Vec3(0.f, GetParam().amount, 0.f), GetParam().mode);
  steps(1);
  EXPECT_NEAR(body->angularVelocity().y, GetParam().expectedSpin, 1e-3f);
}

// The same four rules with the inertia of 0.2 in place of the mass: Force 10 / 0.2 x 0.02 = 1,
// Impulse 0.4 / 0.2 = 2, Acceleration 50 x 0.02 = 1 and VelocityChange 3 as given.
INSTANTIATE_TEST_SUITE_P(Modes, TorqueModeTest,
                         ::testing::Values(TorqueCase{ForceMode::Force, 10.f, 1.f},
                                           TorqueCase{ForceMode::Impulse, 0.4f, 2.f},
                                           TorqueCase{ForceMode::Acceleration, 50.f, 1.f},
                                           TorqueCase{ForceMode::VelocityChange, 3.f, 3.f}));

TEST_F(RigidbodyTest, RelativeForcesAndTorquesFollowTheBodysAxes) {
  engine::Scene& s = emptyScene();
  engine::Rigidbody& body = boxBody(s, "Crate", Vec3(0.f), Vec3(1.f), 1.f);
  body.useGravity = false;
  body.transform().setRotation(engine::QuatMath::Euler(0.f, 90.f, 0.f));  // forward is +x
  steps(1);
  body.addRelativeForce(Vec3(0.f, 0.f, 2.f), ForceMode::VelocityChange);
  body.addRelativeTorque(Vec3(0.f, 0.f, 1.f), ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(body.velocity().x, 2.f, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 0.f, 1e-4f);
  // The torque was about the body's own z, which now lies along world x. The angular velocity is
  // read in world axes, so the spin shows up in x.
  EXPECT_NEAR(body.angularVelocity().x, 1.f, 1e-3f);
}

TEST_F(RigidbodyTest, AForceOffTheCentreSpinsTheBody) {
  engine::Scene& s = emptyScene();
  engine::Rigidbody& body = boxBody(s, "Crate", Vec3(0.f), Vec3(2.f), 10.f);
  body.useGravity = false;
  steps(1);
  // Pushed forward at its right side: it turns to the left (negative about y).
  body.addForceAtPosition(Vec3(0.f, 0.f, 50.f), Vec3(1.f, 0.f, 0.f), ForceMode::Impulse);
  steps(1);
  // The speed of the centre does not depend on where the push lands: 50 / 10 = 5 m/s, just as if
  // it had gone through the middle.
  EXPECT_NEAR(body.velocity().z, 5.f, 1e-3f);
  // The torque is r x F = (1, 0, 0) x (0, 0, 50) = (0, -50, 0). With the cube's inertia of 10 x 4
  // / 6 = 6.67 that would be about -7.5 rad/s, but just the direction is checked, as a limit on
  // spin may cut the size.
  EXPECT_LT(body.angularVelocity().y, -0.1f);
  EXPECT_NEAR(body.angularVelocity().x, 0.f, 1e-4f);
}

TEST_F(RigidbodyTest, CollidersOfChildrenFormOneBodyThatRestsOnStaticGround) {
  engine::Scene& s = emptyScene();
  staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(20.f, 1.f, 20.f));
  engine::GameObject& root = s.createObject("Dumbbell");
  root.transform().setPosition(Vec3(0.f, 2.f, 0.f));
  // The root has no collider of its own. The two spheres hang 1 m to either side, and the
  // Rigidbody added to the root afterwards has to gather them into one body.
  for (float x : {-1.f, 1.f}) {
    engine::GameObject& end = s.createObject(x < 0 ? "Left" : "Right", &root.transform());
    end.transform().setLocalPosition(Vec3(x, 0.f, 0.f));
    end.addComponent<engine::SphereCollider>()->radius = 0.5f;
  }
  auto* body = root.addComponent<engine::Rigidbody>();
  body->mass = 5.f;
  steps(150);
  // Both ends rest on the ground, the pair level, the ground unmoved.
  EXPECT_NEAR(root.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(std::fabs(s.find("Left")->transform().position().y -
                        s.find("Right")->transform().position().y),
              0.f, 0.02f);
  EXPECT_NEAR(s.find("Ground")->transform().position().y, -0.5f, 1e-6f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::raycast(Vec3(1.f, 5.f, 0.f), Vec3(0.f, -1.f, 0.f), 10.f, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Right");
  // The hit names the child whose collider was struck, but its rigidbody is the one on the root.
  EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(RigidbodyTest, TransformMovedByGameCodeTeleportsTheBodyAndKeepsItsMotion) {
  engine::Scene& s = emptyScene();
  engine::Rigidbody& body = boxBody(s, "Crate", Vec3(0.f), Vec3(1.f), 1.f);
  body.useGravity = false;
  body.setVelocity(Vec3(1.f, 0.f, 0.f));
  steps(5);
  body.transform().setPosition(Vec3(100.f, 0.f, 0.f));
  steps(1);
  // The step starts from the new place: 100 + 1 m/s x 0.02 s = 100.02. If the body's own position
  // won over the transform, x would be back near 0.12.
  EXPECT_NEAR(body.transform().position().x, 100.02f, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 1.f, 1e-5f);
}

TEST_F(RigidbodyTest, CentreOfMassIsWherePushesAtItDoNotSpin) {
  engine::Scene& s = emptyScene();
  engine::Rigidbody& body = boxBody(s, "Plank", Vec3(0.f), Vec3(4.f, 0.2f, 1.f), 10.f);
  body.useGravity = false;
  body.setCenterOfMass(Vec3(1.5f, 0.f, 0.f));
  steps(1);
  EXPECT_NEAR(body.worldCenterOfMass().x, 1.5f, 1e-4f);
  // Aimed exactly at the moved centre of mass, so the lever arm is zero and no spin may appear.
  body.addForceAtPosition(Vec3(0.f, 0.f, 10.f), Vec3(1.5f, 0.f, 0.f), ForceMode::Impulse);
  steps(10);
  EXPECT_NEAR(glm::length(body.angularVelocity()), 0.f, 1e-4f);
  // The transform keeps its origin where it was relative to the centre.
  EXPECT_NEAR(body.transform().position().x, 0.f, 1e-4f);
  // 10 N s on 10 kg gives 1 m/s, so ten steps carry the plank 0.2 m. This shows that the push did
  // arrive, which the missing spin alone would not.
  EXPECT_GT(body.transform().position().z, 0.1f);
}

TEST_F(RigidbodyTest, SpinIsHeldToTheMaximumAngularVelocity) {
  engine::Scene& s = emptyScene();
  engine::Rigidbody& body = boxBody(s, "Top", Vec3(0.f), Vec3(1.f), 1.f);
  body.useGravity = false;
  // Without drag the spin stays at the limit, so it can be compared with 6 exactly and not just
  // bounded by it.
  body.angularDrag = 0.f;
  body.maxAngularVelocity = 6.f;
  steps(1);
  body.addTorque(Vec3(0.f, 1000.f, 0.f), ForceMode::VelocityChange);
  steps(2);
  EXPECT_NEAR(glm::length(body.angularVelocity()), 6.f, 1e-3f);
}

// 460 km/h is 128 m/s: 2.6 m a step, far more than a rail or a car is thick.
enum class Obstacle { BoxRail, MeshRail, ParkedCar };
// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct FastCase {
  const char* what;
  Obstacle obstacle;
};

class ContinuousCollisionTest : public RigidbodyTest,
                                public ::testing::WithParamInterface<FastCase> {};

// A rail as the road lays it: a thin triangle-mesh beam, a face, a top and a back
// 6 cm behind, along z at x = 0.
void meshRail(engine::Scene& s) {
  engine::GameObject& o = s.createObject("Obstacle");
  auto* mesh = o.addComponent<engine::MeshCollider>();
  // The nesting of these loops fixes the numbers used by the indices: vertex 5 is z = 200, x = 0,
  // y = 0.8. The first two triangles are the face at x = 0, the next two the top at y = 0.8 and
  // the last two the back at x = 0.06. The underside stays open.
  for (float z : {-200.f, 200.f})
    for (float x : {0.f, 0.06f})
      for (float y : {0.3f, 0.8f}) mesh->vertices.push_back(Vec3(x, y, z));
  // Vertex index: z * 4 + x * 2 + y.
  mesh->indices = {0, 4, 1, 1, 4, 5, 1, 5, 3, 3, 5, 7, 2, 3, 6, 6, 3, 7};
}

TEST_P(ContinuousCollisionTest, AFastCarCannotPassThrough) {
  engine::Scene& s = emptyScene();
  staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(400.f, 1.f, 400.f));
  switch (GetParam().obstacle) {
    case Obstacle::ParkedCar:
      boxBody(s, "Obstacle", Vec3(0.f, 0.8f, 0.f), Vec3(4.5f, 1.2f, 1.9f), 1500.f);
      break;
    case Obstacle::BoxRail:
      staticBox(s, "Obstacle", Vec3(0.f, 0.5f, 0.f), Vec3(0.3f, 1.f, 400.f));
      break;
    case Obstacle::MeshRail:
      meshRail(s);
      break;
  }
  engine::Rigidbody& car =
      boxBody(s, "Car", Vec3(-30.f, 0.8f, 0.f), Vec3(4.5f, 1.2f, 1.9f), 1500.f);
  // Asks for collision along the whole path of a step. The car's front starts 27.75 m from x = 0
  // and comes up to a rail in about eleven steps, so most of the fifty run after the impact.
  car.continuousCollision = true;
  car.setVelocity(Vec3(128.f, 0.f, 0.f));
  for (int i = 0; i < 50; ++i) {
    steps(1);
    // Read anew in each step, because the parked car is a body too and is pushed along by the hit.
    // The rails stay at x = 0.
    const float obstacleX = s.find("Obstacle")->transform().position().x;
    ASSERT_LT(car.transform().position().x, obstacleX) << GetParam().what << " at step " << i;
  }
}

// Off a crest at full speed the car comes down steeply on the next piece: it lands on
// the road's triangles, not under them.
TEST_F(RigidbodyTest, AFastCarDroppingOntoTheRoadLandsOnIt) {
  engine::Scene& s = emptyScene();
  engine::GameObject& road = s.createObject("Road");
  auto* mesh = road.addComponent<engine::MeshCollider>();
  // Laid as the road's surface is: a strip of quads 8 m long.
  for (int row = 0; row <= 100; ++row)
    for (float x : {-10.f, 10.f}) mesh->vertices.push_back(Vec3(x, 0.f, -400.f + 8.f * float(row)));
  // Each row has a left and a right vertex, so quad r uses a and b from its own row and c and d
  // from the next. For r = 1 these are 2, 3, 4 and 5. Both triangles wind so that their normals
  // point up.
  for (uint32_t r = 0; r < 100; ++r) {
    const uint32_t a = 2 * r, b = a + 1, c = a + 2, d = a + 3;
    mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
  }
  engine::Rigidbody& car =
      boxBody(s, "Car", Vec3(0.f, 12.f, -300.f), Vec3(1.9f, 1.2f, 4.5f), 1500.f);
  car.continuousCollision = true;
  // Together about 141 m/s, or 2.8 m a step, of which 1.2 m is downward. The underside starts at y
  // = 11.4 and meets the road after nine or ten steps. In 100 steps the car gets no further than
  // about z = -44, so it never runs off the strip, which ends at 400.
  car.setVelocity(Vec3(0.f, -60.f, 128.f));
  for (int i = 0; i < 100; ++i) {
    steps(1);
    ASSERT_GT(car.transform().position().y, 0.f) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ContinuousCollisionTest,
                         ::testing::Values(FastCase{"GuardRail", Obstacle::BoxRail},
                                           FastCase{"MeshGuardRail", Obstacle::MeshRail},
                                           FastCase{"ParkedCar", Obstacle::ParkedCar}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
