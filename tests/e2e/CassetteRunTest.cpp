// Three minutes of the real game with the driver bot, run after run: it takes
// cassettes of more than one kind, each puts its seconds on the clock at once, and
// the score keeper's counters add up to the pickups the trace reports.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using nlohmann::json;
using testing_support::readTrace;
using testing_support::runGame;

const char* const kCounters[] = {
    "ScoreKeeping.CassettesCollected", "ScoreKeeping.CassettesGoldCollected",
    "ScoreKeeping.CassettesNeonCollected", "ScoreKeeping.CassettesElectroCollected"};

class CassetteRunTest : public testing_support::ScratchDirTest {
 protected:
  CassetteRunTest() : ScratchDirTest("ch-cassettes-") {}
};

TEST_F(CassetteRunTest, TheDriverTakesCassettesOfSeveralKindsAndEveryOneCounts) {
  std::string watch = "ScoreKeeping.TimeLeft";
  for (const char* c : kCounters) watch += std::string(",") + c;
  const auto r =
      runGame("--headless --autopilot --seed 5 --seconds 180 --sample-every 0.0166667 --prefs " +
              file("prefs.json") + " --trace " + file("trace.jsonl") + " --watch " + watch);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto trace = readTrace(file("trace.jsonl"));

  // The trace split into the game scene's loads: each load is a run of its own.
  struct Run {
    std::array<int, 4> pickups{};   // by kind
    std::array<int, 4> counters{};  // the score keeper's, at the run's end
  };
  std::vector<Run> runs;
  std::set<int> kinds;
  const json* lastSample = nullptr;
  const json* pendingPickup = nullptr;
  int lastPlus = 0, othersInFrame = 0, othersAfterPickup = 0;
  int risesChecked = 0;
  for (const json& j : trace) {
    const std::string type = j["type"];
    if (type == "scene" && j["name"] == "KVR_SampleScene") {
      runs.emplace_back();
      lastSample = nullptr;
    }
    if (runs.empty()) continue;
    if (type == "pickup") {
      const int kind = j["kind"];
      ASSERT_GE(kind, 0);
      ASSERT_LT(kind, 4);
      runs.back().pickups[kind] += 1;
      kinds.insert(kind);
      ASSERT_EQ(pendingPickup, nullptr) << "two pickups in one frame";
      pendingPickup = &j;
      ASSERT_NE(lastSample, nullptr) << "a pickup before the run was sampled";
    }
    // A near miss or a dodge in the same frame puts its own seconds on the clock:
    // the "+n" before its message (a dodge shows three times its seconds).
    if (type == "popup" && j["kind"] == "small") lastPlus = std::stoi(j["text"].get<std::string>());
    if (type == "popup" && j["kind"] == "central") {
      const int seconds = j["text"] == "NEAR MISS!"           ? lastPlus
                          : j["text"] == "ROAD BLOCK DODGED!" ? lastPlus / 3
                                                              : 0;
      othersInFrame += seconds;
      if (pendingPickup) othersAfterPickup += seconds;
    }
    if (type == "sample") {
      if (pendingPickup) {
        // The countdown rises by the pickup's seconds in the frame it is taken.
        const int before = (*lastSample)["ScoreKeeping.TimeLeft"];
        const int after = j["ScoreKeeping.TimeLeft"];
        EXPECT_EQ(after - before, (*pendingPickup)["points"].get<int>() + othersInFrame)
            << "pickup at " << (*pendingPickup)["t"];
        EXPECT_EQ(after, (*pendingPickup)["timeLeft"].get<int>() + othersAfterPickup);
        ++risesChecked;
        pendingPickup = nullptr;
      }
      othersInFrame = othersAfterPickup = 0;
      for (int k = 0; k < 4; ++k) runs.back().counters[k] = j[kCounters[k]];
      lastSample = &j;
    }
  }
  ASSERT_GE(runs.size(), 2u) << "the driver restarts from the results";
  EXPECT_GE(kinds.size(), 2u) << "cassettes of at least two kinds";
  int total = 0;
  for (size_t i = 0; i < runs.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(runs[i].counters[k], runs[i].pickups[k]) << "run " << i << ", " << kCounters[k];
      total += runs[i].pickups[k];
    }
  EXPECT_GE(total, 10);
  EXPECT_EQ(risesChecked, total);
}

}  // namespace
