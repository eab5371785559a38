// Traffic on the real highway, through the real program: cars appear in the lanes
// ahead, are cleared away behind the car, reward close passes and end a run that
// drives into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using nlohmann::json;
using testing_support::readTrace;
using testing_support::runGame;

class TrafficRunTest : public testing_support::ScratchDirTest {
 protected:
  TrafficRunTest() : ScratchDirTest("ch-traffic-") {}

  std::vector<json> run(const std::string& args) {
    const auto r = runGame("--headless --scene KVR_SampleScene --prefs " + file("prefs.json") +
                           " --trace " + file("trace.jsonl") + " " + args);
    EXPECT_EQ(r.status, 0) << r.output;
    return readTrace(file("trace.jsonl"));
  }
  static double firstState(const std::vector<json>& trace, const std::string& state) {
    for (const json& j : trace)
      if (j["type"] == "state" && j["value"] == state) return j["t"];
    return -1.0;
  }
};

TEST_F(TrafficRunTest, TheBotMeetsTrafficThatComesAndGoesAndPassesItClosely) {
  const auto trace = run("--seed 5 --seconds 120 --autopilot");
  const double over = firstState(trace, "gameover");
  ASSERT_GT(firstState(trace, "playing"), 0.0);
  int spawned = 0, removedInPlay = 0, alive = 0, mostAlive = 0, nearMisses = 0;
  for (const json& j : trace) {
    if (j["type"] == "traffic") {
      const bool spawn = j["event"] == "spawn";
      alive += spawn ? 1 : -1;
      mostAlive = std::max(mostAlive, alive);
      spawned += spawn;
      removedInPlay += !spawn && (over < 0.0 || j["t"].get<double>() < over);
    }
    if (j["type"] == "popup" && j["text"] == "NEAR MISS!") ++nearMisses;
  }
  EXPECT_GT(spawned, 10);
  EXPECT_GT(removedInPlay, 0) << "nothing was cleared away during the run";
  // The four segments laid ahead hold about 70 cars at the top density, when
  // every third post spawns; the clean-up keeps the rest away.
  EXPECT_LE(mostAlive, 90) << "traffic piles up";
  EXPECT_GE(nearMisses, 1);
}

TEST_F(TrafficRunTest, ACarNobodySteersRunsIntoTrafficAndCrashes) {
  writeFile("input.txt", "1 tap-object CarClickTarget\n");
  const auto trace = run("--seed 2 --seconds 45 --input " + file("input.txt"));
  const double playing = firstState(trace, "playing");
  const double over = firstState(trace, "gameover");
  ASSERT_GT(playing, 0.0);
  ASSERT_GT(over, playing) << "the run did not end";
  EXPECT_LT(over - playing, 40.0);
  bool crashed = false, intoTraffic = false;
  for (const json& j : trace) {
    crashed |= j["type"] == "popup" && j["kind"] == "big" && j["text"] == "CRASHED!";
    intoTraffic |= j["type"] == "crash" && j["with"] == "AICar";
  }
  EXPECT_TRUE(crashed);
  EXPECT_TRUE(intoTraffic);
}

}  // namespace
