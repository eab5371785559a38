#include "game/environment/Lighthouse.h"

#include <gtest/gtest.h>

#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class LighthouseTest : public testing_environment::EnvironmentFixture {};

TEST_F(LighthouseTest, TheBeamTurnsFortyDegreesASecondAboutItsOwnUpAxis) {
  game::Lighthouse& beam = make<game::Lighthouse>("Beam");
  // The tower leans a little: the beam turns about the tower's axis, not the world's.
  beam.transform().setEulerAngles({8.f, 30.f, 0.f});
  const Quat start = beam.transform().rotation();
  frames(1);  // start-up frame turns too
  const Quat first = beam.transform().rotation();
  frames(60);
  const Quat later = beam.transform().rotation();
  const Quat expected = first * QuatMath::AngleAxis(40.f, Vec3(0.f, 1.f, 0.f));
  EXPECT_LT(degreesBetween(later, expected), 0.05f);
  EXPECT_NEAR(degreesBetween(start, first), 40.f / 60.f, 0.01f);
  EXPECT_LT(glm::length(later * Vec3(0.f, 1.f, 0.f) - start * Vec3(0.f, 1.f, 0.f)), 1e-4f)
      << "its up axis stays put";
}

}  // namespace
