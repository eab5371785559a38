/*
 * Runs the night sun through thirty frames in several game states and checks that it turns about y
 * in play and stands still in the others. The controller is made first and then the light with its
 * starting angles, so a case can set the game state before its first frame.
 */
#include "game/environment/NightSunRotation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/flow/GameStates.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class NightSunRotationTest : public testing_support::GameFixture {
 protected:
  NightSunRotation& build() {
    makeController();
    GameObject& night = scene().createObject("Nightsun");
    night.transform().setEulerAngles(Vec3(60.f, 150.f, 0.f));
    return *night.addComponent<NightSunRotation>();
  }
};

// One degree a frame in play, whatever the frame's length; still otherwise.
TEST_F(NightSunRotationTest, TurnsOneDegreeAFrameOnlyInPlay) {
  struct Case {
    std::string_view state;
    double dt;
    float turned;  // degrees after 30 frames
  };
  const Case cases[] = {
      {states::kPlaying, 1.0 / 60.0, 30.f}, {states::kPlaying, 1.0 / 20.0, 30.f},
      {states::kInMenu, 1.0 / 60.0, 0.f},   {states::kIntroAnim, 1.0 / 60.0, 0.f},
      {states::kGameOver, 1.0 / 60.0, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(1.0 / c.dt) + " fps");
    NightSunRotation& r = build();
    controller->MainGameState = std::string(c.state);
    // Thirty frames of 1/60 s and thirty of 1/20 s must both turn it by 30 degrees, from 150 to
    // 180.
    frames(30, c.dt);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    EXPECT_FLOAT_EQ(r.rotSpd, c.turned > 0.f ? 1.f : 0.f);
    const Vec3 e = r.transform().eulerAngles();
    // DeltaAngle takes the shortest way round, so an angle reported as 360 instead of 0 still
    // counts as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(150.f, e.y), c.turned, 1e-3f);
    EXPECT_NEAR(e.x, 60.f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, e.z), 0.f, 1e-3f);
    // The next case builds its objects anew, so the services are reset here.
    EngineServices::resetAll();
  }
}

TEST_F(NightSunRotationTest, WithoutTheControllerItStopsTheGameNamingIt) {
  scene().createObject("Nightsun").addComponent<NightSunRotation>();
  frames(1);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("NightSunRotation"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("GameController"), std::string::npos);
}

}  // namespace
