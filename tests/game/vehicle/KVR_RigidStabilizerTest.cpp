/*
 * Measures the torque the stabilizer adds to the sample car's rigidbody, in the air and with
 * wheels on a floor. build() sets the body and stabilizer pointers, so it comes before the other
 * helpers, and a frame runs the start-up that finds the wheels. The torque tests then call
 * fixedUpdate() directly, so the torque read is that of one call.
 */
#include "game/vehicle/KVR_RigidStabilizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/cars/CarBuilder.h"
#include "engine/core/QuatMath.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::Vec3;
using game::KVR_RigidStabilizer;

// The sample car rolled 30 degrees to the left, in the air or standing on a floor.
class KVR_RigidStabilizerTest : public physics_test::PhysicsFixture {
 protected:
  void build(float height) {
    engine::Scene& s = emptyScene();
    engine::BuildScope scope(s);
    physics_test::staticBox(s, "Floor", Vec3(0.f, -0.5f, 0.f), Vec3(50.f, 1.f, 50.f));
    s.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>()->setEnabled(false);
    s.createObject("GameController").addComponent<game::GameController>()->setEnabled(false);
    engine::GameObject& car = content::buildCar(s, {"Coupe", 0, "body", 1500.f});
    car.transform().setPosition(Vec3(0.f, height, 0.f));
    body = car.getComponent<engine::Rigidbody>();
    stabilizer = car.getComponent<KVR_RigidStabilizer>();
  }
  // Subtracting the torque already gathered leaves only what this one call added.
  Vec3 torqueOfOneCall() {
    const Vec3 before = body->accumulatedTorque();
    stabilizer->fixedUpdate();
    return body->accumulatedTorque() - before;
  }
  void tilt() {
    body->transform().setRotation(engine::QuatMath::Euler(0.f, 0.f, 30.f));
    body->setVelocity(Vec3(0.f));
    body->setAngularVelocity(Vec3(0.f));
  }

  engine::Rigidbody* body = nullptr;
  KVR_RigidStabilizer* stabilizer = nullptr;
};

TEST_F(KVR_RigidStabilizerTest, FindsTheCarsWheels) {
  build(20.f);
  frames(1, 0.02);
  EXPECT_EQ(stabilizer->wheels.size(), 4u);
}

TEST_F(KVR_RigidStabilizerTest, AirborneItTurnsTheCarBackUpright) {
  build(20.f);
  frames(1, 0.02);
  tilt();
  frames(1, 0.02);
  // The frame in between moved the car, so the pose is set again to have exactly 30 degrees and no
  // motion when measuring.
  tilt();
  // At rest: torque = up × world up × 100², about the roll axis, toward upright.
  const Vec3 up = body->transform().up();
  const Vec3 torque = torqueOfOneCall();
  EXPECT_NEAR(torque.z, glm::cross(up, Vec3(0.f, 1.f, 0.f)).z * 10000.f, 1.f);
  // sin 30° is 0.5, and 0.5 × 10000 gives 5000.
  EXPECT_NEAR(std::fabs(torque.z), 5000.f, 1.f);
  EXPECT_GT(torque.z * up.x, 0.f) << "turns the up axis back toward the sky";
  // Moving at 20 m/s while rolling further over, it looks 5.73 degrees ahead.
  body->setVelocity(Vec3(0.f, 0.f, 20.f));
  // With up.x at -0.5 this is +1 rad/s about z, which tips the car further over. The expected
  // torque grows from 5000 to about 5840, 10000 times the sine of 35.73 degrees.
  body->setAngularVelocity(Vec3(0.f, 0.f, -glm::sign(up.x)));
  const Vec3 ahead = torqueOfOneCall();
  EXPECT_NEAR(std::fabs(ahead.z), 10000.f * std::sin(glm::radians(30.f + 5.7296f)), 5.f);
}

TEST_F(KVR_RigidStabilizerTest, WithAWheelOnTheGroundItLeavesTheCarAlone) {
  build(0.05f);
  // 60 frames of 0.02 s give the car 1.2 s to drop the last few centimetres and stand.
  frames(60, 0.02);
  body->setAngularVelocity(Vec3(0.f, 0.f, 2.f));
  EXPECT_EQ(torqueOfOneCall(), Vec3(0.f));
}

}  // namespace
