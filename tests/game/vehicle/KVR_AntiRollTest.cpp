/*
 * Checks the anti-roll bars by the torque they add to the car's body when fixedUpdate() is called
 * by hand. build() makes the car and can unhook one wheel of a pair, settle() removes gravity and
 * runs a step so that the wheels know their ground contacts, and a test then compares the body's
 * accumulators before and after the call. That order matters, because the bars work from contacts
 * found in an earlier step.
 */
#include "game/vehicle/KVR_AntiRoll.h"

#include <gtest/gtest.h>

#include "content/cars/CarBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Wheel.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::Vec3;
using game::KVR_AntiRoll;

// The sample car, weightless and without springs or grip, over a floor that is
// higher under its left wheels than under its right: the left wheels hang 0.2 of
// their travel down, the right ones 0.6.
class KVR_AntiRollTest : public physics_test::PhysicsFixture {
 protected:
  void build(bool frontPair, bool rearPair) {
    engine::Scene& s = emptyScene();
    engine::BuildScope scope(s);
    const float mount = content::kCarWheelMountHeight;
    const float r = content::kCarWheelRadius;
    // A wheel that hangs a fraction f of its 0.2 travel reaches f * 0.2 + r below its mount. The
    // left floor's top is therefore 0.04 + r below the mounts and the right one 0.12 + r.
    const float leftTop = mount - (0.2f * 0.2f + r), rightTop = mount - (0.6f * 0.2f + r);
    // The boxes are 1 high, so each centre lies 0.5 below the wanted top. They meet at x = 0,
    // between the left and right wheels.
    physics_test::staticBox(s, "LeftFloor", Vec3(-5.f, leftTop - 0.5f, 0.f), Vec3(10.f, 1.f, 20.f));
    physics_test::staticBox(s, "RightFloor", Vec3(5.f, rightTop - 0.5f, 0.f),
                            Vec3(10.f, 1.f, 20.f));
    s.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>()->setEnabled(false);
    s.createObject("GameController").addComponent<game::GameController>()->setEnabled(false);
    car = &content::buildCar(s, {"Coupe", 0, "body", 1500.f});
    for (auto& w : car->getComponent<game::KVR_Drivetrain>()->wheels) {
      engine::WheelCollider& wc = *w.wheelCollider->wheelCollider();
      wc.suspensionSpring.spring = 0.f;
      wc.suspensionSpring.damper = 0.f;
      wc.forwardFriction.stiffness = wc.sidewaysFriction.stiffness = 0.f;
    }
    bars = car->getComponent<KVR_AntiRoll>();
    // One missing wheel is enough to take a pair out; its partner stays hooked up.
    if (!frontPair) bars->frontLeft = nullptr;
    if (!rearPair) bars->rearRight = nullptr;
  }
  // One step (no contacts yet, so no bar force), then the contacts are known.
  void settle() {
    // Gravity has to go before the step, or the springless car would sink and change the travel
    // the floors were placed for.
    engine::Physics::setGravity(Vec3(0.f));
    frames(1, 0.02);
  }

  engine::GameObject* car = nullptr;
  KVR_AntiRoll* bars = nullptr;
};

TEST_F(KVR_AntiRollTest, PushesTheLessCompressedSideUpAndTheOtherDown) {
  build(false, true);
  settle();
  engine::Rigidbody& body = *car->getComponent<engine::Rigidbody>();
  const Vec3 forceBefore = body.accumulatedForce();
  const Vec3 torqueBefore = body.accumulatedTorque();
  bars->fixedUpdate();
  // F = (0.2 - 0.6) * 5000 = -2000: +2000 up at the left wheel, 2000 down at the right.
  auto* drive = car->getComponent<game::KVR_Drivetrain>();
  const Vec3 left = drive->wheels[0].wheelCollider->transform().position();
  const Vec3 right = drive->wheels[1].wheelCollider->transform().position();
  const Vec3 centre = body.worldCenterOfMass();
  // The two forces cancel out, so the body gains no net force; what is left is the torque of each
  // force about the centre of mass.
  const Vec3 expected = glm::cross(left - centre, Vec3(0.f, 2000.f, 0.f)) +
                        glm::cross(right - centre, Vec3(0.f, -2000.f, 0.f));
  const Vec3 torque = body.accumulatedTorque() - torqueBefore;
  EXPECT_NEAR(glm::length(body.accumulatedForce() - forceBefore), 0.f, 1.f);
  EXPECT_NEAR(torque.x, expected.x, 5.f);
  EXPECT_NEAR(torque.y, expected.y, 5.f);
  EXPECT_NEAR(torque.z, expected.z, 5.f);
  // Checks the hand calculation itself: with the wheels at -h and +h, the z torque is -h * 2000 +
  // h * -2000 = -2000 * 2h.
  EXPECT_NEAR(expected.z, -2000.f * 2.f * content::kCarTrackHalfWidth, 1.f);
}

TEST_F(KVR_AntiRollTest, APairWithAWheelMissingIsSkipped) {
  build(false, false);
  settle();
  engine::Rigidbody& body = *car->getComponent<engine::Rigidbody>();
  const Vec3 torqueBefore = body.accumulatedTorque();
  bars->fixedUpdate();
  EXPECT_EQ(body.accumulatedTorque(), torqueBefore);
  EXPECT_TRUE(bars->enabled());
}

TEST_F(KVR_AntiRollTest, WithNoWheelsAtAllItSwitchesItselfOff) {
  build(false, false);
  // build() has already cleared frontLeft and rearRight, so these two leave the bars with no wheel
  // at all.
  bars->frontRight = nullptr;
  bars->rearLeft = nullptr;
  settle();
  frames(1, 0.02);
  EXPECT_FALSE(bars->enabled());
}

}  // namespace
