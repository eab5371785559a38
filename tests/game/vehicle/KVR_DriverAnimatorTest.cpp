/*
 * Checks that the driver's Animator receives twice the car's steering, that a car built without
 * inputs disables the component without logging an error, and that an unset animator faults the
 * loop with a message naming the field and the object. addDriver has to run before the first step,
 * because that step already faults on an unset animator.
 */
#include "game/vehicle/KVR_DriverAnimator.h"

#include "engine/anim/Animator.h"
#include "tests/game/vehicle/CarSoundFixture.h"

namespace {

using game::KVR_DriverAnimator;

class KVR_DriverAnimatorTest : public testing_support::CarSoundFixture {
 protected:
  KVR_DriverAnimator& addDriver(engine::GameObject& car) {
    auto& driver = scene().createObject("Driver", &car.transform());
    animator = driver.addComponent<engine::Animator>();
    auto* d = car.addComponent<KVR_DriverAnimator>();
    d->driverAnimator = animator;
    d->animatorParameter = "Steer";
    return *d;
  }
  engine::Animator* animator = nullptr;
};

TEST_F(KVR_DriverAnimatorTest, TheDriverTurnsTwiceTheSteering) {
  KVR_DriverAnimator& d = addDriver(makeCar());
  // Ending on zero after -0.75 (expected as -1.5) shows that the parameter returns to rest instead
  // of keeping its last value.
  for (float steering : {0.4f, -0.75f, 0.f}) {
    inputs->steering = steering;
    step(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Steer"), steering * 2.f);
  }
  EXPECT_TRUE(d.enabled());
}

TEST_F(KVR_DriverAnimatorTest, ACarWithoutInputsSwitchesItOffQuietly) {
  KVR_DriverAnimator& d = addDriver(makeCar(/*withInputs=*/false));
  step(2);
  EXPECT_FALSE(d.enabled());
  EXPECT_EQ(engine::Log::errorCount(), 0);
  EXPECT_FALSE(loop.faulted());
}

TEST_F(KVR_DriverAnimatorTest, AnUnsetAnimatorStopsTheGameNamingTheObject) {
  engine::GameObject& car = makeCar();
  car.addComponent<KVR_DriverAnimator>();
  step(1);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("driverAnimator"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("'Car'"), std::string::npos);
}

}  // namespace
