// The info panel's STATS page on the real menu: the stored high score and runs,
// a damaged entry left out, the tab turning the page both ways.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using nlohmann::json;
using testing_support::readTrace;
using testing_support::runGame;

class StatsPageTest : public testing_support::ScratchDirTest {
 protected:
  StatsPageTest() : ScratchDirTest("ch-stats-") {}
};

// The page is judged from sampled texts, so each look falls between two taps: 7.5 s lies after the
// tap at 6.5 and before the one at 8.0.
TEST_F(StatsPageTest, ShowsTheHighScoreAndTheKeptRunsNewestFirst) {
  json prefs = {{"highscore", 212}, {"cars", 21}};
  // Each row's values stand in the order of the names in fields, and run0 is the newest. The row
  // with end 99 has to vanish whole, which leaves the scores 212, 97 and 23.
  const int runs[][7] = {{212, 8400, 412, 14, 9, 2, 20261224},
                         {97, 3550, 298, 5, 3, 1, 20261224},
                         {50, 100, 100, 1, 1, 99, 20261223},  // an end that does not exist
                         {23, 1180, 190, 0, 0, 3, 20261222}};
  const char* fields[] = {"score", "distance", "topspeed", "cassettes", "nearmisses", "end", "date"};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 7; ++f) prefs["run" + std::to_string(r) + "." + fields[f]] = runs[r][f];
  writeFile("prefs.json", prefs.dump(2));
  // Kept as text, so that the last check also notices a rewrite that changes only the layout.
  const std::string stored = prefs.dump(2);
  writeFile("input.txt",
            "4.5 tap-object InfoButton\n"
            "6.5 tap-object StatsTab\n"
            "8.0 tap-object StatsTab\n"
            "9.0 tap-object StatsTab\n");
  const auto r = runGame(
      "--headless --scene KVR_SampleScene --seconds 10 --sample-every 0.25 --input " +
      file("input.txt") + " --prefs " + file("prefs.json") + " --trace " + file("trace.jsonl") +
      " --watch StatsPage.showing,HighScore/Text.text,StatsColumn1/Text.text,"
      "StatsColumn2/Text.text,StatsColumn6/Text.text,StatsColumn7/Text.text");
  ASSERT_EQ(r.status, 0) << r.output;

  std::map<double, json> samples;
  for (const json& j : readTrace(file("trace.jsonl")))
    if (j["type"] == "sample") samples[j["t"].get<double>()] = j;
  // Gives the first sample at or after t, since the sampled times need not equal t exactly. Past
  // the last sample it records a failure and returns a null value instead of reading the end
  // iterator.
  const auto at = [&](double t) {
    auto it = samples.lower_bound(t);
    EXPECT_NE(it, samples.end()) << t;
    return it == samples.end() ? json() : it->second;
  };
  EXPECT_EQ(at(6.0)["StatsPage.showing"], false) << "the panel opens on how to play";
  const json shown = at(7.5);
  EXPECT_EQ(shown["StatsPage.showing"], true);
  EXPECT_EQ(shown["HighScore/Text.text"], "HIGH SCORE  212");
  EXPECT_EQ(shown["StatsColumn1/Text.text"], "212\n97\n23");
  // Metres are cut to tenths of a kilometre, not rounded: 3550 shows as 3.5 and 1180 as 1.1.
  EXPECT_EQ(shown["StatsColumn2/Text.text"], "8.4 KM\n3.5 KM\n1.1 KM");
  EXPECT_EQ(shown["StatsColumn6/Text.text"], "CRASHED\nOUT OF TIME\nBUSTED");
  // The stored number is year, month, day: 20261224 becomes 24.12.2026.
  EXPECT_EQ(shown["StatsColumn7/Text.text"], "24.12.2026\n24.12.2026\n22.12.2026");
  EXPECT_EQ(at(8.5)["StatsPage.showing"], false) << "and back";
  EXPECT_EQ(at(9.5)["StatsPage.showing"], true);

  std::ifstream in(file("prefs.json"));
  std::stringstream after;
  after << in.rdbuf();
  EXPECT_EQ(after.str(), stored) << "looking stores nothing";
}

}  // namespace
