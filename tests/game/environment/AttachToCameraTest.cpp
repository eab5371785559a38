/*
 * Checks that the sea becomes a child of the look anchor within one frame, rides thirty below it
 * and keeps one world rotation however the anchor turns.
 */
#include "game/environment/AttachToCamera.h"

#include <gtest/gtest.h>

#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class AttachToCameraTest : public testing_environment::EnvironmentFixture {};

TEST_F(AttachToCameraTest, TheSeaRidesThirtyMetresUnderTheLookAnchorAtAFixedTurn) {
  GameObject* look = nullptr;
  game::AttachToCamera* sea = nullptr;
  {
    BuildScope build(scene());
    look = &scene().createObject("MidLook");
    sea = scene().createObject("Sea").addComponent<game::AttachToCamera>();
  }
  frames(1);
  EXPECT_EQ(sea->transform().parent(), &look->transform());
  look->transform().setPosition({120.f, 8.f, -560.f});
  look->transform().setEulerAngles({0.f, 70.f, 3.f});
  frames(1);
  // The drop runs along the world's y axis, 8 - 30 = -22, and the anchor's 3 degree roll does not
  // tilt it.
  EXPECT_LT(glm::distance(sea->transform().position(), Vec3(120.f, -22.f, -560.f)), 1e-3f);
  EXPECT_LT(degreesBetween(sea->transform().rotation(), QuatMath::Euler(-90.f, 0.f, -35.f)), 0.01f);
}

}  // namespace
