// The light cycle's tables as the game scene has them: every point of the cycle
// keeps the sky that the chase camera sees (mostly fog) dark enough for the white
// HUD, and the ambient light low enough that the lamps, the cassettes' glow and
// the traffic's lights still stand out.
#include "content/scenes/TimeOfDayObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/NightEnvironment.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"
#include "game/environment/NightSunRotation.h"
#include "game/environment/TimeOfDay.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

float luminance(const Color& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class TimeOfDayObjectTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    content::buildNightEnvironment(scene());
    cycle = &content::buildTimeOfDay(scene());
  }
  game::TimeOfDay* cycle = nullptr;
};

TEST_F(TimeOfDayObjectTest, TheTablesHoldTheKeysOfTheOneScenery) {
  EXPECT_EQ(cycle->skyColors.size(), 3u);
  EXPECT_EQ(cycle->sunColors.size(), 3u);
  EXPECT_EQ(cycle->fogColors.size(), 3u);
  EXPECT_EQ(cycle->sunAngles.size(), 2u);
  EXPECT_EQ(cycle->skyBoxes, scene().extension<RenderSettings>().skybox);
  EXPECT_NE(cycle->VehicleMat, nullptr);
  EXPECT_NE(scene().find("Nightsun")->getComponent<game::NightSunRotation>(), nullptr);
}

TEST_F(TimeOfDayObjectTest, NightIsBlueBlackAndEachKeyBrighterThanTheOneBefore) {
  const Color night = cycle->fogColors[0];
  EXPECT_LT(luminance(night), 0.05f);
  EXPECT_GT(night.b, night.r);
  EXPECT_GT(night.b, night.g);
  for (const auto* table : {&cycle->fogColors, &cycle->skyColors}) {
    EXPECT_LT(luminance((*table)[0]), luminance((*table)[1]));
    EXPECT_LT(luminance((*table)[1]), luminance((*table)[2]));
  }
  // The middle key is the violet-pink dusk, the last the warm golden one.
  const Color pink = cycle->fogColors[1], gold = cycle->fogColors[2];
  EXPECT_GT(pink.r, pink.g);
  EXPECT_GT(pink.b, pink.g);
  EXPECT_GT(gold.r, gold.g);
  EXPECT_GT(gold.g, gold.b);
}

TEST_F(TimeOfDayObjectTest, AtEveryPointTheHudAndTheLightsStayReadable) {
  // White text over the fog keeps a contrast of 4.5 to 1 at the least.
  constexpr float kDarkestBackdrop = 1.05f / 4.5f - 0.05f;
  for (int i = 0; i <= 20; ++i) {
    const float t = i / 20.f;
    SCOPED_TRACE("TimeLerp " + std::to_string(t));
    cycle->TimeLerp = t;
    cycle->LightCalculation();
    const RenderSettings& settings = scene().extension<RenderSettings>();
    EXPECT_LT(luminance(settings.fogColor), kDarkestBackdrop);
    EXPECT_LT(luminance(settings.ambientLight), 0.25f);
  }
}

TEST_F(TimeOfDayObjectTest, TheMoonStandsHighAndTheDuskSunSitsLowOnTheHorizon) {
  const auto elevation = [](const Vec3& euler) {
    const Vec3 shine = QuatMath::Euler(euler) * Vec3(0.f, 0.f, 1.f);
    return -shine.y;  // sine of the light's height over the horizon
  };
  EXPECT_GT(elevation(cycle->sunAngles[0]), std::sin(glm::radians(12.f)));
  EXPECT_GT(elevation(cycle->sunAngles[1]), 0.f);
  EXPECT_LT(elevation(cycle->sunAngles[1]), std::sin(glm::radians(5.f)));
}

}  // namespace
