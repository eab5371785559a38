// The light cycle on the real game scene: the menu shows a random point of it and
// holds it; a rising half of play brings the dusk on, with the fog, the sky, the
// lamps and the sun's shadows following; the program's --time-of-day holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/HeadlessDevices.h"
#include "app/NoTraffic.h"
#include "app/TimeOfDayPin.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "game/environment/LightSwitch.h"
#include "game/environment/TimeOfDay.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"
#include "game/traffic/RoadblockSpawn.h"
#include "support/GameFixture.h"
#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using namespace engine;
using nlohmann::json;

// The eased triangle wave of the clock: 160 s up, 160 s down.
float cycleAt(float seconds) {
  const float x = std::fmod(seconds / 160.f, 2.f);
  const float p = 1.f - std::fabs(x - 1.f);
  return p * p * (3.f - 2.f * p);
}

float distance(const Color& a, const Color& b) {
  return glm::distance(Vec3(a), Vec3(b));
}

class DayCycleTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    loop.addSystem(&noTraffic);  // a parked car in play would meet the traffic
    frames(2);
    gc = FindObjectOfType<game::GameController>();
    cycle = FindObjectOfType<game::TimeOfDay>();
    keeper = FindObjectOfType<game::ScoreKeeping>();
    ASSERT_TRUE(gc && cycle && keeper);
    ASSERT_TRUE(cycle->sunLight && cycle->VehicleMat);
  }
  void TearDown() override {
    loop.removeSystem(&noTraffic);
    loop.removeSystem(&devices);
    GameFixture::TearDown();
  }
  RenderSettings& settings() { return SceneManager::activeScene().extension<RenderSettings>(); }
  // Every street lamp pool of the road: its switch and its material.
  std::vector<game::LightSwitch*> lampSwitches() { return FindObjectsOfType<game::LightSwitch>(); }

  app::HeadlessDevices devices;
  app::NoTraffic noTraffic;
  game::GameController* gc = nullptr;
  game::TimeOfDay* cycle = nullptr;
  game::ScoreKeeping* keeper = nullptr;
};

TEST_F(DayCycleTest, TheMenuHoldsTheRandomStartingPointWithTheLampsSetToIt) {
  EXPECT_GE(cycle->myTime, 0.f);
  EXPECT_LE(cycle->myTime, 100.f);
  EXPECT_NEAR(cycle->TimeLerp, cycleAt(cycle->myTime), 1e-5f);
  const float lerp = cycle->TimeLerp, clock = cycle->myTime;
  const Color fog = settings().fogColor, ambient = settings().ambientLight;
  const Vec3 sunDirection = cycle->Sun->transform().forward();
  frames(20 * 60);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  ASSERT_EQ(gc->MainGameState, game::states::kInMenu);
  EXPECT_EQ(cycle->myTime, clock);
  EXPECT_EQ(cycle->TimeLerp, lerp);
  EXPECT_EQ(settings().fogColor, fog);
  EXPECT_EQ(settings().ambientLight, ambient);
  EXPECT_EQ(cycle->Sun->transform().forward(), sunDirection);
  // The lamps of the road and of the cars glow as the starting point says.
  const auto switches = lampSwitches();
  ASSERT_FALSE(switches.empty()) << "no street lamp follows the time of day";
  for (game::LightSwitch* s : switches)
    EXPECT_NEAR(s->LightMat->getFloat("_IntenceVal"), cycle->Lights * s->multiplier, 1e-5f);
  EXPECT_NEAR(cycle->VehicleMat->getColor("_EmissionColor").r, cycle->Lights + 0.5f, 1e-5f);
  EXPECT_EQ(MeshRenderer::findSharedMaterial("VehicleMat"), cycle->VehicleMat)
      << "the player's car is not lit by the cycle's car lamps";
}

TEST_F(DayCycleTest, OverARisingHalfOfPlayTheDuskComesOnAndTheFogChanges) {
  app::pinTimeOfDay(*cycle, 0.f);  // from the darkest point, as --time-of-day 0 starts
  const Color nightFog = settings().fogColor;
  const float nightLamps = lampSwitches().front()->LightMat->getFloat("_IntenceVal");
  EXPECT_GT(nightLamps, 0.f);
  EXPECT_EQ(cycle->sunLight->shadows, LightShadows::None);
  gc->MainGameState = std::string(game::states::kPlaying);
  float last = cycle->TimeLerp;
  for (int tenth = 1; tenth <= 16; ++tenth) {
    for (int i = 0; i < 10 * 30; ++i) {
      keeper->TimeLeft = 99;  // the countdown never ends this run
      for (auto* block : FindObjectsOfType<game::RoadblockSpawn>()) block->setEnabled(false);
      loop.frame(1.0 / 30.0);
    }
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    ASSERT_EQ(gc->MainGameState, game::states::kPlaying) << Log::lastMessage();
    EXPECT_GT(cycle->TimeLerp, last) << "after " << tenth * 10 << " s of play";
    last = cycle->TimeLerp;
  }
  frames(30, 1.0 / 30.0);  // the colours catch up with the sun
  EXPECT_NEAR(cycle->myTime, 161.f, 0.05f);
  EXPECT_GT(cycle->TimeLerp, 0.999f);
  EXPECT_GT(distance(settings().fogColor, nightFog), 0.2f);
  EXPECT_LT(distance(settings().fogColor, cycle->fogColors[2]), 1e-3f);
  EXPECT_GT(cycle->skyBoxes->getFloat("_OpacB"), 0.99f);
  EXPECT_EQ(cycle->sunLight->shadows, LightShadows::Soft);
  for (game::LightSwitch* s : lampSwitches()) EXPECT_EQ(s->LightMat->getFloat("_IntenceVal"), 0.f);
}

class DayCycleRunTest : public testing_support::ScratchDirTest {
 protected:
  DayCycleRunTest() : ScratchDirTest("ch-daycycle-") {}
  // The watched cycle's samples of a headless run, with the game state of each.
  std::vector<json> samples(const std::string& args) {
    const auto r = testing_support::runGame(
        "--headless --scene KVR_SampleScene --prefs " + file("prefs.json") + " --trace " +
        file("trace.jsonl") + " --sample-every 1 " +
        "--watch TimeOfDay.TimeLerp,TimeOfDay.Lights,GameController.MainGameState " + args);
    EXPECT_EQ(r.status, 0) << r.output;
    std::vector<json> out;
    for (const json& j : testing_support::readTrace(file("trace.jsonl")))
      if (j["type"] == "sample") out.push_back(j);
    return out;
  }
};

TEST_F(DayCycleRunTest, TheMenuKeepsOneLightAndThePinHoldsItThroughPlay) {
  const auto menu = samples("--seed 5 --seconds 20");
  ASSERT_GT(menu.size(), 15u);
  for (const json& s : menu) {
    EXPECT_EQ(s["GameController.MainGameState"], "inmenu");
    EXPECT_EQ(s["TimeOfDay.TimeLerp"], menu.front()["TimeOfDay.TimeLerp"]);
  }

  const auto pinned = samples("--seed 5 --seconds 30 --autopilot --no-traffic --time-of-day 0.5");
  bool played = false;
  for (const json& s : pinned) {
    played = played || s["GameController.MainGameState"] == "playing";
    EXPECT_NEAR(s["TimeOfDay.TimeLerp"].get<double>(), 0.5, 1e-5) << s.dump();
    EXPECT_NEAR(s["TimeOfDay.Lights"].get<double>(), 1.0 / 3.0, 1e-5) << s.dump();
  }
  EXPECT_TRUE(played) << "the autopilot never started the run";
}

}  // namespace
