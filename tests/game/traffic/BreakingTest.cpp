/*
 * Tests that the trigger ahead of a traffic car cuts the gas and brakes by speed when police enter
 * it, and ignores other colliders.
 */
#include "game/traffic/Breaking.h"

#include <gtest/gtest.h>

#include "game/flow/LayersAndTags.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class BreakingTest : public testing_support::TrafficFixture {};

TEST_F(BreakingTest, PoliceAheadBrakesHarderTheFasterTheCar) {
  GameObject& car = placeCar("L2", Vec3(0.f));
  Breaking* trigger = nullptr;
  {
    BuildScope build(scene());
    trigger = scene().createObject("Breaking", &car.transform()).addComponent<Breaking>();
  }
  frames(1);
  auto* drive = car.getComponent<KVR_Drivetrain>();
  struct Case {
    float speed, brake;  // km/h, the brake input set
  };
  // Up to 100 km/h the brake is 0.1; at 250 it is 0.1 plus the 150 above 100. At 600 the added
  // part is 400, not 500.
  const Case cases[] = {{0.f, 0.1f}, {100.f, 0.1f}, {250.f, 150.1f}, {600.f, 400.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    drive->speed = c.speed;
    drive->inputGas = 1.f;
    drive->inputBrake = 0.f;
    trigger->onTriggerEnter(colliderOn("CivilianCar", 0));
    EXPECT_EQ(drive->inputGas, 1.f);
    trigger->onTriggerEnter(colliderOn("Police", game::layers::kCrash, game::tags::kCop));
    EXPECT_EQ(drive->inputGas, 0.f);
    EXPECT_NEAR(drive->inputBrake, c.brake, 1e-3f);
  }
}

}  // namespace
