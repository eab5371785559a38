// The whole game from its first frame, headless, through the real program: the
// intro, the menu, a tap on the car, a run that nobody steers until the time is
// up, the results, the stored high score and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using nlohmann::json;
using testing_support::readTrace;
using testing_support::runGame;

class RunToRestartTest : public testing_support::ScratchDirTest {
 protected:
  RunToRestartTest() : ScratchDirTest("ch-run-") {}
  static std::vector<json> ofType(const std::vector<json>& trace, const std::string& type) {
    std::vector<json> out;
    for (const json& j : trace)
      if (j["type"] == type) out.push_back(j);
    return out;
  }
};

TEST_F(RunToRestartTest, OutOfTimeAfterTwentyThreeSecondsThenResultsHighScoreAndRestart) {
  writeFile("input.txt",
            "# the car is tapped in the menu, the restart button on the results\n"
            "5 tap-object CarClickTarget\n"
            "48 tap-object RestartButton\n");
  // An untouched run on an empty road, with no cassette in its lane on this seed:
  // the clock ends it.
  const auto r =
      runGame("--headless --no-traffic --seed 8 --seconds 58 --input " + file("input.txt") +
              " --prefs " + file("prefs.json") + " --trace " + file("trace.jsonl"));
  ASSERT_EQ(r.status, 0) << r.output;
  const auto trace = readTrace(file("trace.jsonl"));

  double playing = -1, over = -1, restarted = -1;
  for (const json& j : ofType(trace, "state")) {
    if (j["value"] == "playing" && playing < 0) playing = j["t"];
    if (j["value"] == "gameover" && over < 0) over = j["t"];
    if (j["value"] == "inmenu" && over > 0) restarted = j["t"];
  }
  ASSERT_GT(playing, 0) << "the run never started";
  ASSERT_GT(over, playing);
  EXPECT_NEAR(over - playing, 23.0, 1.0);  // 13 seconds of grace, then 10 on the clock

  bool outOfTime = false, hiscoreAfterRestart = false;
  for (const json& j : ofType(trace, "popup")) {
    if (j["kind"] == "big" && j["text"] == "OUT OF TIME!") outOfTime = true;
    if (j["text"] == "HISCORE: 23" && j["t"].get<double>() > restarted) hiscoreAfterRestart = true;
  }
  EXPECT_TRUE(outOfTime);
  const auto saves = ofType(trace, "prefs");
  ASSERT_GE(saves.size(), 1u);
  EXPECT_EQ(saves.front()["highscore"], 23);
  ASSERT_GT(restarted, over) << "no fresh menu after the restart";
  EXPECT_TRUE(hiscoreAfterRestart);
  int gameScenes = 0;
  for (const json& j : ofType(trace, "scene")) gameScenes += j["name"] == "KVR_SampleScene";
  EXPECT_EQ(gameScenes, 2);

  std::ifstream stored(file("prefs.json"));
  const json prefs = json::parse(stored);
  EXPECT_EQ(prefs["highscore"], 23);
  // The run heads the history; the restarted one has not ended yet.
  EXPECT_EQ(prefs["run0.score"], 23);
  EXPECT_EQ(prefs["run0.end"], 1) << "out of time";
  EXPECT_EQ(prefs["run0.cassettes"], 0);
  EXPECT_EQ(prefs["run0.nearmisses"], 0);
  EXPECT_GT(prefs["run0.topspeed"].get<int>(), 100);
  // 23 s of play at the car's pace, not a frame's worth nor an hour's.
  EXPECT_GT(prefs["run0.distance"].get<int>(), 23 * 25);
  EXPECT_LT(prefs["run0.distance"].get<int>(), 23 * 130);
  EXPECT_GE(prefs["run0.date"].get<int>(), 20260101);
  EXPECT_FALSE(prefs.contains("run1.score"));
}

TEST_F(RunToRestartTest, ACorruptPreferencesFileStartsEmptyWithAWarningAndIsReplaced) {
  writeFile("prefs.json", "{\"highscore\": 40, \"cars\":");
  writeFile("input.txt", "5 tap-object CarClickTarget\n");
  const auto r =
      runGame("--headless --no-traffic --seed 8 --seconds 40 --input " + file("input.txt") +
              " --prefs " + file("prefs.json") + " --trace " + file("trace.jsonl"));
  ASSERT_EQ(r.status, 0) << r.output;
  const auto trace = readTrace(file("trace.jsonl"));
  int warnings = 0;
  for (const json& j : ofType(trace, "log"))
    if (j["level"] == "warning" &&
        j["text"].get<std::string>().find("preferences") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
  bool cars = false, hiscore = false;
  for (const json& j : ofType(trace, "popup")) {
    cars |= j["text"] == "CARS UNLOCKED: 3 / 18";
    hiscore |= j["text"] == "HISCORE: 0";
  }
  EXPECT_TRUE(cars);
  EXPECT_TRUE(hiscore);
  std::ifstream stored(file("prefs.json"));
  const json prefs = json::parse(stored);  // a valid file again
  EXPECT_EQ(prefs["highscore"], 23);
}

// The run's result is on disk from the frame the run ends: a player who quits
// (or whose game is killed) while "OUT OF TIME!" shows, or before the results
// have counted up, keeps the record.
TEST_F(RunToRestartTest, TheHighScoreIsStoredTheMomentTheRunEnds) {
  writeFile("input.txt", "5 tap-object CarClickTarget\n");
  const auto full = runGame("--headless --seconds 45 --input " + file("input.txt") + " --prefs " +
                            file("full.json") + " --trace " + file("full.jsonl"));
  ASSERT_EQ(full.status, 0) << full.output;
  double over = -1;
  for (const json& j : ofType(readTrace(file("full.jsonl")), "state"))
    if (j["value"] == "gameover") over = j["t"];
  ASSERT_GT(over, 0.0) << "the run did not end";
  std::ifstream fullFile(file("full.json"));
  const json afterResults = json::parse(fullFile);
  ASSERT_GT(afterResults["highscore"].get<int>(), 0);

  const double afterTheEnd[] = {0.05, 1.0, 3.0};  // the panel comes up after 3.35 s
  for (double cut : afterTheEnd) {
    SCOPED_TRACE(cut);
    const std::string prefs = file("cut" + std::to_string(cut) + ".json");
    const auto r = runGame("--headless --seconds " + std::to_string(over + cut) + " --input " +
                           file("input.txt") + " --prefs " + prefs);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream stored(prefs);
    ASSERT_TRUE(stored.good()) << "nothing was stored";
    const json j = json::parse(stored);
    EXPECT_EQ(j["highscore"], afterResults["highscore"]);
    EXPECT_EQ(j["cars"], afterResults["cars"]);
  }
}

}  // namespace
