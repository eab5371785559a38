/*
 * Checks what a wheel component does at start-up and in fixedUpdate(): the collider's mass, the
 * road speed, the downforce, the visible model's pivot and its turning. buildCar() makes the scene
 * and returns the drivetrain, through which wheel() reaches each wheel. Tests of a single figure
 * run a frame first, then set the inputs and call fixedUpdate() directly, so no frame comes
 * between input and result. The others let whole frames run and look at the state left behind.
 */
#include "game/vehicle/KVR_Wheel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/cars/CarBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/physics/WheelCollider.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::Vec3;
using game::KVR_Drivetrain;
using game::KVR_Wheel;

// A flat floor, the partners the car needs, and the sample car on layer `layer`.
class KVR_WheelTest : public physics_test::PhysicsFixture {
 protected:
  // The tweak runs while the build scope is still open, so its changes are in place before the
  // wheels' start-up reads them. The missing-model test depends on this: its error is already
  // logged when buildCar() returns.
  KVR_Drivetrain& buildCar(int layer, const std::function<void(engine::GameObject&)>& tweak = {}) {
    engine::Scene& s = emptyScene();
    engine::BuildScope build(s);
    physics_test::staticBox(s, "Floor", Vec3(0.f, -0.5f, 0.f), Vec3(50.f, 1.f, 200.f));
    s.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>()->setEnabled(false);
    controller = s.createObject("GameController").addComponent<game::GameController>();
    controller->setEnabled(false);  // the menu and HUD partners are not part of this test
    controller->MainGameState = "playing";
    engine::GameObject& car = content::buildCar(s, {"Coupe", layer, "body", 1500.f});
    if (tweak) tweak(car);
    return *car.getComponent<KVR_Drivetrain>();
  }
  // The index is the drivetrain's own order; in the tests below, 1 is the wheel of WheelRR and 2
  // that of WheelFL.
  KVR_Wheel& wheel(KVR_Drivetrain& d, size_t i) { return *d.wheels[i].wheelCollider; }

  game::GameController* controller = nullptr;
};

TEST_F(KVR_WheelTest, WheelMassIsATwentyFifthOfTheCar) {
  KVR_Drivetrain& car = buildCar(11);
  // 1500 kg / 25 = 60 kg.
  for (size_t i = 0; i < car.wheels.size(); ++i)
    EXPECT_FLOAT_EQ(wheel(car, i).wheelCollider()->mass, 60.f);
}

struct RoadSpeedCase {
  float rpm;
  float forwardSlip;
  float kmh;
};

class RoadSpeedTest : public KVR_WheelTest, public ::testing::WithParamInterface<RoadSpeedCase> {};

TEST_P(RoadSpeedTest, ComesFromTheSpinLessWhatTheTyreSlides) {
  KVR_Drivetrain& car = buildCar(0);
  frames(1);
  KVR_Wheel& w = wheel(car, 0);
  engine::WheelCollider& wc = *w.wheelCollider();
  // The expected speeds hold for this radius only, so another wheel size stops the test here
  // rather than failing it on the numbers.
  ASSERT_FLOAT_EQ(wc.radius, 0.35f);
  // Turns per minute become radians per second: 1000 rpm is about 104.7 rad/s.
  wc.setAngularVelocity(GetParam().rpm * 2.f * engine::Mathf::kPi / 60.f);
  engine::WheelHit hit;
  hit.forwardSlip = GetParam().forwardSlip;
  // The contact is handed to the collider with the slip chosen by the case. It has to be there
  // before fixedUpdate(), which takes both the slip and the grounded flag from it.
  wc.internalSetGroundHit(hit, true);
  w.fixedUpdate();
  EXPECT_NEAR(w.wheelRPMToSpeed, GetParam().kmh, 1e-3f);
  EXPECT_NEAR(w.rpm, GetParam().rpm, 1e-3f);
  EXPECT_TRUE(w.isGrounded);
}

// A slip of 1 costs a quarter of the speed, 125 to 93.75, and 0.5 costs an eighth, 125 to 109.375.
// Beyond 1 nothing more is lost, so 3 gives the same as 1, and a negative slip costs nothing.
INSTANTIATE_TEST_SUITE_P(Slips, RoadSpeedTest,
                         ::testing::Values(RoadSpeedCase{1000.f, 0.f, 125.f},
                                           RoadSpeedCase{1000.f, 1.f, 93.75f},
                                           RoadSpeedCase{1000.f, 3.f, 93.75f},
                                           RoadSpeedCase{1000.f, -0.4f, 125.f},
                                           RoadSpeedCase{1000.f, 0.5f, 109.375f}));

struct DownforceCase {
  const char* name;
  int layer;
  float gas;
  float downward;  // N, all four wheels together
};

class DownforceTest : public KVR_WheelTest, public ::testing::WithParamInterface<DownforceCase> {};

TEST_P(DownforceTest, PressesOnlyThePlayersCarDownWithTheThrottle) {
  KVR_Drivetrain& car = buildCar(GetParam().layer);
  frames(1);
  // Set after the frame, with no other frame before the wheels read it.
  car.inputGas = GetParam().gas;
  // The force is compared around the wheels' calls alone, so anything gathered earlier drops out.
  const Vec3 before = car.rigid->accumulatedForce();
  for (size_t i = 0; i < car.wheels.size(); ++i) wheel(car, i).fixedUpdate();
  const Vec3 added = car.rigid->accumulatedForce() - before;
  EXPECT_NEAR(added.y, -GetParam().downward, 1.f);
  EXPECT_NEAR(added.x, 0.f, 1.f);
  EXPECT_NEAR(added.z, 0.f, 1.f);
}

// At full throttle each of the four wheels presses with 60000 N, at half throttle with 30000 N.
// The last case has the same throttle on layer 0 and must add nothing, so the layer decides.
INSTANTIATE_TEST_SUITE_P(Cars, DownforceTest,
                         ::testing::Values(DownforceCase{"PlayerFullThrottle", 11, 1.f, 240000.f},
                                           DownforceCase{"PlayerHalfThrottle", 11, 0.5f, 120000.f},
                                           DownforceCase{"TrafficFullThrottle", 0, 1.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KVR_WheelTest, AMissingWheelModelIsReportedAndOnlyThatWheelStops) {
  KVR_Drivetrain& car = buildCar(11, [](engine::GameObject& c) {
    c.getComponent<KVR_Drivetrain>()->wheels[2].wheelCollider->wheelModel = nullptr;
  });
  EXPECT_EQ(engine::Log::errorCount(), 1);
  EXPECT_EQ(engine::Log::lastMessage(),
            "WheelFL wheel of the Coupe is missing wheel model. This wheel is disabled");
  EXPECT_FALSE(wheel(car, 2).enabled());
  EXPECT_TRUE(wheel(car, 0).enabled());
  // The car has to go on running with one wheel disabled and its model missing.
  frames(30);
  EXPECT_FALSE(loop.faulted());
}

TEST_F(KVR_WheelTest, TheVisibleWheelTurnsAboutAPivotAlignedWithTheCar) {
  engine::GameObject* model = nullptr;
  KVR_Drivetrain& car = buildCar(11, [&](engine::GameObject& c) {
    model = c.transform().find("WheelRR") ? &c.transform().find("WheelRR")->gameObject() : nullptr;
    // The model itself is turned by 90 degrees, so a pivot that merely copied its rotation would
    // fail the angle check below.
    model->transform().setLocalRotation(engine::QuatMath::Euler(0.f, 0.f, 90.f));
    engine::GameObject& rim = c.scene().createObject("Rim", &model->transform());
    rim.transform().setLocalPosition(Vec3(0.f, 0.1f, 0.f));
  });
  ASSERT_NE(model, nullptr);
  engine::Transform* pivot = model->transform().parent();
  ASSERT_NE(pivot, nullptr);
  EXPECT_EQ(pivot->gameObject().name(), "WheelRR");
  EXPECT_EQ(pivot->parent(), &car.transform());
  EXPECT_EQ(wheel(car, 1).wheelModel.get(), &pivot->gameObject());
  EXPECT_FLOAT_EQ(engine::QuatMath::Angle(pivot->localRotation(), engine::identityQuat()), 0.f);
  EXPECT_EQ(scene().find("Rim")->transform().parent(), pivot) << "nested parts are flattened";
}

TEST_F(KVR_WheelTest, InTheMenuTheWheelsDoNotTurnEvenWhileTheCarRolls) {
  KVR_Drivetrain& car = buildCar(0);
  controller->MainGameState = "inmenu";
  frames(30);
  for (int i = 0; i < 60; ++i) {
    // Set before each frame, so that every one of the 60 begins at full throttle.
    car.inputGas = 1.f;
    frames(1);
  }
  // Without a car that really moves, a wheel rotation of zero would prove nothing.
  ASSERT_GT(car.speed, 5.f);
  EXPECT_EQ(wheel(car, 0).wheelRotation, 0.f);
  controller->MainGameState = "playing";
  frames(10);
  EXPECT_GT(wheel(car, 0).wheelRotation, 10.f);
}

}  // namespace
