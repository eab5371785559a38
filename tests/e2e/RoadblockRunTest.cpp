// Police roadblocks on the real highway with the driver bot: late in a run they
// appear ahead, the HUD warns of each, and the bot gets past them in the lane they
// leave open. The road is kept free of traffic, so that what the run shows is the
// roadblocks' doing; each run is staged late (seconds played) with time on the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "support/EngineFixture.h"
#include "support/FieldAccess.h"
#include "tests/support/NoTraffic.h"

namespace {

using namespace engine;
using nlohmann::json;

constexpr int kLateRun = 450;       // seconds played: roadblocks at their most frequent
constexpr int kRestartAfter = 240;  // frames of the results before the next run

class RoadblockRunTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    const auto dir = std::filesystem::temp_directory_path();
    prefs = dir / "ch-roadblock-run-prefs.json";
    trace = dir / "ch-roadblock-run-trace.jsonl";
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    ASSERT_TRUE(Trace::open(trace.string()));
    Screen::setSize(1280, 720);
    content::registerScenes();
    Random::seed(11);
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    loop.addSystem(&bot);
  }
  void TearDown() override {
    loop.removeSystem(&bot);
    loop.removeSystem(&devices);
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
    std::filesystem::remove(trace);
  }
  std::vector<json> events() {
    Trace::flush();
    std::vector<json> out;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(json::parse(line));
    return out;
  }
  std::filesystem::path prefs, trace;
  app::HeadlessDevices devices;
  app::Autopilot bot;
};

TEST_F(RoadblockRunTest, LateInARunRoadblocksAppearAreWarnedOfAndDodged) {
  game::ScoreKeeping* staged = nullptr;
  int overFrames = 0, lastDodges = 0, dodgesCounted = 0;
  for (int f = 0; f < 60 * 150; ++f) {
    loop.frame(1.0 / 60.0);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    auto* gc = FindObjectOfType<game::GameController>();
    auto* keeper = FindObjectOfType<game::ScoreKeeping>();
    if (!gc || !keeper) continue;
    testing_support::keepTrafficOff(*gc);
    // A run that has ended starts again a while later, as the restart button would.
    if (gc->MainGameState == "gameover" && ++overFrames > kRestartAfter) {
      overFrames = 0;
      dodgesCounted += lastDodges;
      lastDodges = 0;
      SceneManager::loadImmediately("KVR_SampleScene");
      continue;
    }
    if (gc->MainGameState != "playing") continue;
    if (staged != keeper) {
      ASSERT_TRUE(testing_support::setIntField(*keeper, "elapsedSinceStart", kLateRun));
      staged = keeper;
    }
    ASSERT_TRUE(testing_support::setIntField(*keeper, "TimeLeft", 60));
    lastDodges = keeper->RoadBlockMisses;
  }
  dodgesCounted += lastDodges;

  int placed = 0, warned = 0, dodged = 0, pendingDodge = 0;
  for (const json& e : events()) {
    placed += e["type"] == "roadblock" && e["event"] == "placed";
    if (e["type"] != "popup") continue;
    const std::string text = e["text"];
    if (text == "ROAD BLOCK AHEAD!" || text == "ANOTHER ROAD BLOCK AHEAD!" ||
        text == "MULTIPLE ROAD BLOCKS AHEAD!") {
      EXPECT_EQ(e["style"], 1);
      ++warned;
    }
    // A dodge shows "+3", or "+6" in a turbo, together with its message.
    if (e["kind"] == "small" && (text == "+3" || text == "+6")) ++pendingDodge;
    if (text == "ROAD BLOCK DODGED!") {
      EXPECT_EQ(pendingDodge, 1) << "at " << e["t"];
      pendingDodge = 0;
      ++dodged;
    }
  }
  EXPECT_GE(placed, 3);
  EXPECT_EQ(warned, placed) << "every roadblock placed is warned of";
  EXPECT_GE(dodged, 2);
  EXPECT_EQ(dodgesCounted, dodged) << "the score keeper counts each dodge once";
}

}  // namespace
