/*
 * Checks the wheel's suspension, tyre and spin on a cart of four wheels that SetUp builds anew for
 * each test. The tests let the cart settle on its springs first, then change torque, brake, speed
 * or load and read the result from the body and from GetGroundHit. Expected values come from the
 * three constants below: mass gives the load per wheel, and radius plus travel gives the height of
 * the mounts above the floor, which lies at y = 0.
 */
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::Vec3;
using engine::WheelCollider;
using engine::WheelHit;

constexpr float kMass = 1000.f;  // kg
constexpr float kRadius = 0.3f;  // m
constexpr float kTravel = 0.2f;  // m

// A plain four-wheeled box on a flat floor, with the game's suspension and tyres.
class WheelColliderTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    engine::Scene& s = emptyScene();
    physics_test::staticBox(s, "Floor", Vec3(0.f, -0.5f, 0.f), Vec3(200.f, 1.f, 400.f));
    // Starts 5 cm above its rest height: the mounts sit at the body's origin and settle at 0.3 +
    // 0.2 / 2 = 0.4.
    body = &physics_test::boxBody(s, "Cart", Vec3(0.f, 0.45f, 0.f), Vec3(1.8f, 0.4f, 4.f), kMass);
    // The order of these loops gives the indices the tests use: 0 is left rear (-0.8, -1.4), 1
    // left front, 2 right rear and 3 right front (0.8, 1.4).
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.4f, 1.4f}) {
        engine::GameObject& w = s.createObject("Wheel", &body->transform());
        w.transform().setLocalPosition(Vec3(x, 0.f, z));
        auto* wc = w.addComponent<WheelCollider>();
        wc->radius = kRadius;
        wc->mass = 40.f;
        wc->suspensionDistance = kTravel;
        wc->suspensionSpring = {35000.f, 1500.f, 0.5f};
        wc->forceAppPointDistance = 0.1f;
        wc->wheelDampingRate = 1.f;
        wc->forwardFriction = wc->sidewaysFriction = {0.3f, 1.f, 1.f, 1.f, 1.5f};
        wheels.push_back(wc);
      }
  }
  void steps(int n) { frames(n, 0.02); }
  // How far the mount of wheel i is above the floor (m).
  float mountHeight(size_t i) { return wheels[i]->transform().position().y; }

  engine::Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, AtRestEachWheelCarriesItsShareAtTheTargetPosition) {
  steps(150);
  for (size_t i = 0; i < wheels.size(); ++i) {
    WheelHit hit;
    ASSERT_TRUE(wheels[i]->GetGroundHit(hit));
    // Half the travel below full compression.
    EXPECT_NEAR(mountHeight(i), kRadius + kTravel * 0.5f, 0.01f);
    // A quarter of the weight, about 2450 N, with some 196 N allowed either way.
    EXPECT_NEAR(hit.force, kMass * 9.81f / 4.f, kMass * 9.81f * 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
  }
  EXPECT_NEAR(body->velocity().y, 0.f, 0.01f);
}

TEST_F(WheelColliderTest, TheHardStopHoldsTheBodyUnderHugeDownforce) {
  steps(50);
  float lowest = 1e9f;
  for (int i = 0; i < 200; ++i) {
    // About 24 times the cart's weight. A force lasts for one step, so it is given again before
    // each one.
    body->addForce(Vec3(0.f, -240000.f, 0.f));
    steps(1);
    for (size_t w = 0; w < wheels.size(); ++w) {
      // Keeps the deepest point of the whole run, since a brief plunge through the stop would be
      // gone by the end.
      lowest = std::min(lowest, mountHeight(w));
      ASSERT_TRUE(wheels[w]->isGrounded()) << "step " << i;
    }
  }
  // Down on the bump stops, a few centimetres into them at most.
  EXPECT_GT(lowest, kRadius - 0.05f);
  EXPECT_LT(mountHeight(0), kRadius + 0.01f);
  EXPECT_NEAR(body->velocity().y, 0.f, 0.05f);
  WheelHit hit;
  wheels[0]->GetGroundHit(hit);
  // With the body at rest the wheels must carry the push and the weight together: 249810 / 4,
  // about 62450 N each.
  EXPECT_NEAR(hit.force, (240000.f + kMass * 9.81f) / 4.f, 6000.f);
}

TEST_F(WheelColliderTest, AirborneWheelsSpinUpFromTheMotorAndTheBrakeStopsThemDead) {
  body->useGravity = false;
  body->transform().setPosition(Vec3(0.f, 50.f, 0.f));
  steps(1);
  WheelCollider& w = *wheels[0];
  // With no damping the spin follows from torque and inertia alone, about 11.1 rad/s after the ten
  // steps.
  w.wheelDampingRate = 0.f;
  w.motorTorque = 100.f;
  steps(10);
  // I = ½·m·r² = 1.8 kg·m²; 100 N·m for 0.2 s.
  EXPECT_NEAR(w.angularVelocity(), 100.f * 0.2f / 1.8f, 1e-3f);
  w.wheelDampingRate = 1.f;
  steps(10);
  // Ten more steps without damping would double the spin to about 22.2 rad/s, so anything lower is
  // the work of the damping.
  EXPECT_LT(w.angularVelocity(), 2.f * 100.f * 0.2f / 1.8f) << "bearings hold it back";
  EXPECT_NEAR(w.rpm(), w.angularVelocity() * 60.f / (2.f * engine::Mathf::kPi), 1e-3f);
  WheelHit hit;
  EXPECT_FALSE(w.GetGroundHit(hit));
  // In the air the result must be empty, so that old contact data cannot be taken for a real
  // contact.
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_EQ(hit.force, 0.f);
  EXPECT_EQ(hit.point, Vec3(0.f));
  w.motorTorque = 0.f;
  // Enough to change the spin by 10000 / 1.8 x 0.02, about 111 rad/s, in one step, far more than
  // the wheel has. The brake must therefore stop at zero and not drive the wheel backwards, which
  // the exact comparison below checks.
  w.brakeTorque = 10000.f;
  steps(3);
  EXPECT_EQ(w.angularVelocity(), 0.f);
}

TEST_F(WheelColliderTest, DriveAndBrakeShowInTheForwardSlip) {
  steps(50);
  for (WheelCollider* w : wheels) w->motorTorque = 0.f;
  for (size_t i : {0u, 2u}) wheels[i]->motorTorque = 3000.f;  // one side hard, to spin
  float spinning = 0.f;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    WheelHit hit;
    wheels[0]->GetGroundHit(hit);
    // Slip is negative while a tyre is driven and positive while it is braked, so the smallest
    // value is the strongest wheelspin.
    spinning = std::min(spinning, hit.forwardSlip);
  }
  EXPECT_GT(body->velocity().z, 5.f);
  EXPECT_LT(spinning, -0.05f) << "a driven tyre turns faster than the ground";
  for (WheelCollider* w : wheels) {
    w->motorTorque = 0.f;
    w->brakeTorque = 20000.f;
  }
  steps(2);
  WheelHit hit;
  // A wheel that had no motor torque. A slip of 1 means that it no longer turns while the cart
  // still moves.
  wheels[1]->GetGroundHit(hit);
  EXPECT_NEAR(hit.forwardSlip, 1.f, 0.05f) << "a locked tyre slides";
}

TEST_F(WheelColliderTest, TyresStopASidewaysSlideAndReportItsAngle) {
  steps(50);
  body->setVelocity(Vec3(3.f, 0.f, 0.f));
  // One step, so that the slide is still there to be measured.
  steps(1);
  WheelHit hit;
  wheels[0]->GetGroundHit(hit);
  EXPECT_GT(hit.sidewaysSlip, 0.f) << "sliding to the right";
  steps(100);
  EXPECT_NEAR(body->velocity().x, 0.f, 0.05f);
}

TEST_F(WheelColliderTest, ATriggerOnTheRoadDoesNotHoldTheWheelUp) {
  // Encloses the wheel at index 3, from the floor up to y = 1. If the suspension took it for
  // ground, that corner would ride higher.
  physics_test::staticBox(scene(), "Pickup", Vec3(0.8f, 0.5f, 1.4f), Vec3(1.f), 0, true);
  steps(150);
  WheelHit hit;
  ASSERT_TRUE(wheels[3]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
  EXPECT_NEAR(mountHeight(3), kRadius + kTravel * 0.5f, 0.01f);
}

// With no drive and no brake, a car on flat ground stays where it stopped, however
// its weight sits: a body leaning on its springs gets no push along the ground.
TEST_F(WheelColliderTest, ACartWithoutDriveOrBrakeStaysWhereItStands) {
  struct Case {
    const char* name;
    Vec3 centreOfMass;  // metres, in the cart's frame
  };
  const Case cases[] = {{"centred", Vec3(0.f)},
                        {"nose heavy", Vec3(0.f, 0.1f, 0.7f)},
                        {"tail heavy", Vec3(0.f, 0.1f, -0.7f)},
                        {"leaning right", Vec3(0.3f, 0.f, 0.2f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    body->setCenterOfMass(c.centreOfMass);
    steps(50);  // settle on the springs
    // Measured after settling, so that the drop onto the springs does not count as movement.
    const Vec3 start = body->transform().position();
    steps(500);  // ten seconds
    const Vec3 moved = body->transform().position() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.005f);
  }
}

TEST_F(WheelColliderTest, ACartRollsOnFreelyWithoutDriveOrBrake) {
  // The nose-heavy load again: its lean must neither slow the rolling cart nor push it, hence a
  // limit on both sides of the speed.
  body->setCenterOfMass(Vec3(0.f, 0.1f, 0.7f));
  steps(50);
  body->setVelocity(Vec3(0.f, 0.f, 10.f));
  steps(50);
  // Only the bearings hold it back.
  EXPECT_GT(body->velocity().z, 8.f);
  EXPECT_LT(body->velocity().z, 10.01f);
}

}  // namespace
