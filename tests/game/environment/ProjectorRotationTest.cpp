/*
 * Checks that the lamp pool turns about its local y by ten times the difference between the sun's
 * and the lamp's rotation, starting from its own local angles, and that the loop faults without a
 * sun. The turn uses the difference stored in the frame before, so the test needs two frames.
 */
#include "game/environment/ProjectorRotation.h"

#include <gtest/gtest.h>

#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class ProjectorRotationTest : public testing_environment::EnvironmentFixture {};

TEST_F(ProjectorRotationTest, TurnsSidewaysByTenTimesTheSunsDifferenceOneFrameLate) {
  GameObject* sun = nullptr;
  game::ProjectorRotation* projector = nullptr;
  {
    BuildScope build(scene());
    sun = &scene().createObject("Sun");
    sun->transform().setEulerAngles({30.f, 20.f, 0.f});
    GameObject& lamp = scene().createObject("Lamp");
    lamp.transform().setEulerAngles({0.f, 10.f, 0.f});
    GameObject& pool = scene().createObject("LampPool", &lamp.transform());
    pool.transform().setLocalEulerAngles({90.f, 5.f, 2.f});
    projector = pool.addComponent<game::ProjectorRotation>();
  }
  // These are y components of quaternions, not degrees: about 0.168 for the sun and 0.087 for the
  // lamp, a difference near 0.081.
  const float diff = sun->transform().rotation().y - scene().find("Lamp")->transform().rotation().y;
  frames(1);
  EXPECT_NEAR(projector->baseRotation.x, 90.f, 1e-3f);
  EXPECT_NEAR(projector->rotDiff, diff, 1e-6f);
  EXPECT_FLOAT_EQ(projector->rotSide, 0.f) << "the first frame has no earlier difference";
  frames(1);
  EXPECT_NEAR(projector->rotSide, 10.f * diff, 1e-5f);
  // Ten times the difference is a turn of about 0.8 degrees on top of the starting 5.
  const Quat expected = QuatMath::Euler(90.f, 5.f + 10.f * diff, 2.f);
  EXPECT_LT(degreesBetween(projector->transform().localRotation(), expected), 0.01f);
  EXPECT_FLOAT_EQ(projector->rotFront, 0.f);
}

TEST_F(ProjectorRotationTest, WithoutASunTheSceneFaultNamesIt) {
  make<game::ProjectorRotation>("LampPool");
  frames(1);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("Sun"), std::string::npos);
}

}  // namespace
