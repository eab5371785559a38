// The attract mode through the real program: a menu left alone for a minute plays
// runs by itself, labelled DEMO, stores nothing, and any press returns to a fresh menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using nlohmann::json;
using testing_support::readTrace;
using testing_support::runGame;

// The helpers meet in three files of the scratch directory: the input script, the preferences and
// the trace.
class AttractModeTest : public testing_support::ScratchDirTest {
 protected:
  AttractModeTest() : ScratchDirTest("ch-attract-") {}

  std::string readFile(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The seed is fixed at 3. A non-zero exit status is recorded as a failure, but the trace is
  // still read, so the later checks show how far the run got.
  std::vector<json> run(const std::string& script, double seconds) {
    writeFile("input.txt", script);
    const auto r = runGame("--headless --scene KVR_SampleScene --seed 3 --prefs " +
                           file("prefs.json") + " --trace " + file("trace.jsonl") + " --input " +
                           file("input.txt") + " --seconds " + std::to_string(seconds));
    EXPECT_EQ(r.status, 0) << r.output;
    return readTrace(file("trace.jsonl"));
  }
  // Gives the time of the first matching record strictly later than after, or -1 if there is none,
  // so a negative result means it never happened. The type is tested first, so key is read only
  // from records of that type.
  static double first(const std::vector<json>& trace, const std::string& type,
                      const std::string& key, const std::string& value, double after = -1.0) {
    for (const json& j : trace)
      if (j["type"] == type && j[key] == value && j["t"].get<double>() > after) return j["t"];
    return -1.0;
  }
};

TEST_F(AttractModeTest, AMinuteUntouchedStartsADemoThatStoresNothingAndAPressEndsIt) {
  // The stored record the demo must leave alone.
  writeFile("prefs.json", "{\"highscore\": 7}");
  const std::string before = readFile("prefs.json");
  const auto trace =
      run("# a tap on the screen, long after the demo began\n100 tap 0.5 0.5\n", 104);
  const double demo = first(trace, "demo", "event", "start");
  EXPECT_NEAR(demo, 60.0, 0.1);
  const double drove = first(trace, "state", "value", "introanim");
  EXPECT_GT(drove, demo);
  EXPECT_LT(drove, demo + 3.0) << "the bot did not start a run at once";
  const double played = first(trace, "state", "value", "playing", demo);
  ASSERT_GT(played, demo) << "the demo never drove";
  const double ended = first(trace, "demo", "event", "end");
  EXPECT_NEAR(ended, 100.0, 0.1);
  // The comparison in first is strict, so 0.01 s is taken off to let in a record with the same
  // time as the demo's end.
  EXPECT_GE(first(trace, "scene", "name", "KVR_SampleScene", ended - 0.01), ended)
      << "no fresh menu after the press";
  EXPECT_GE(first(trace, "state", "value", "inmenu", ended - 0.01), ended);
  for (const json& j : trace)
    EXPECT_NE(j["type"], "prefs") << "the demo stored something at " << j["t"];
  // Compared as raw bytes, so even a rewrite with the same score but other spacing would fail.
  EXPECT_EQ(readFile("prefs.json"), before);
}

TEST_F(AttractModeTest, APressInTheMenuPutsTheDemoOff) {
  // The release at 50.2 s plus 60 s gives 110.2 s, and the run lasts 112 s to contain it.
  const auto trace = run("50 key Left down\n50.2 key Left up\n", 112);
  EXPECT_NEAR(first(trace, "demo", "event", "start"), 110.2, 0.1)
      << "the minute counts from the last press";
}

TEST_F(AttractModeTest, ThePlayersOwnRunIsNoDemo) {
  const auto trace = run("2 tap-object CarClickTarget\n", 75);
  // Negative means no demo in the whole 75 s, which is well past a minute after the tap at 2 s.
  EXPECT_LT(first(trace, "demo", "event", "start"), 0.0);
  EXPECT_GT(first(trace, "state", "value", "playing"), 0.0);
}

}  // namespace
