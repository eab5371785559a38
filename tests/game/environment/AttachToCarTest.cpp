/*
 * Runs the glow component in a scene with a car, where it must become the car's child and give up
 * its own placement, and in a scene without one, where the loop must report a fault.
 */
#include "game/environment/AttachToCar.h"

#include <gtest/gtest.h>

#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class AttachToCarTest : public testing_environment::EnvironmentFixture {};

TEST_F(AttachToCarTest, TakesTheCarsPlacementAtStartAndThenRidesAlong) {
  GameObject* car = nullptr;
  game::AttachToCar* glow = nullptr;
  {
    BuildScope build(scene());
    car = &scene().createObject("MainCar");
    car->transform().setPosition({3.f, 0.5f, 40.f});
    car->transform().setEulerAngles({0.f, 25.f, 0.f});
    // It stands far from the car, so an attachment that kept its world position would fail the
    // distance check after the first frame.
    glow = &make<game::AttachToCar>("UnderGlow", {100.f, 100.f, 100.f});
  }
  frames(1);
  EXPECT_EQ(glow->transform().parent(), &car->transform());
  EXPECT_LT(glm::distance(glow->transform().position(), car->transform().position()), 1e-4f);
  car->transform().setPosition({3.f, 0.5f, 90.f});
  frames(1);
  EXPECT_LT(glm::distance(glow->transform().position(), Vec3(3.f, 0.5f, 90.f)), 1e-4f);
  EXPECT_LT(degreesBetween(glow->transform().rotation(), car->transform().rotation()), 0.01f);
}

TEST_F(AttachToCarTest, WithoutTheCarTheSceneFaultNamesIt) {
  make<game::AttachToCar>("UnderGlow");
  frames(1);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("MainCar"), std::string::npos);
}

}  // namespace
