// The menu's scenery button on the real scene: however often the start piece is
// laid anew before the car is tapped, the intro drive still reaches play.
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using nlohmann::json;
using testing_support::readTrace;
using testing_support::runGame;

class MenuToPlayTest : public testing_support::ScratchDirTest {
 protected:
  MenuToPlayTest() : ScratchDirTest("ch-menu-") {}
};

TEST_F(MenuToPlayTest, SceneryTapsBeforeTheStartStillLeadIntoPlay) {
  struct Case {
    const char* name;
    const char* taps;  // the scenery taps before the car is tapped at 5 s
  };
  const Case cases[] = {
      {"no scenery tap", ""},
      {"one tap", "3 tap-object SceneryButton\n"},
      {"three taps, two in quick succession",
       "2 tap-object SceneryButton\n3.5 tap-object SceneryButton\n3.6 tap-object SceneryButton\n"},
      {"a tap in the frame before the car's", "4.98 tap-object SceneryButton\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("input.txt", std::string(c.taps) + "5 tap-object CarClickTarget\n");
    const auto r = runGame("--headless --scene KVR_SampleScene --seed 3 --seconds 16 --input " +
                           file("input.txt") + " --prefs " + file("prefs.json") + " --trace " +
                           file("trace.jsonl"));
    ASSERT_EQ(r.status, 0) << r.output;
    double intro = -1, playing = -1;
    for (const json& j : readTrace(file("trace.jsonl"))) {
      if (j["type"] == "log" && j["level"] == "error") ADD_FAILURE() << j["text"];
      if (j["type"] != "state") continue;
      if (j["value"] == "introanim") intro = j["t"];
      if (j["value"] == "playing") playing = j["t"];
    }
    ASSERT_GT(intro, 0.0) << "the tap on the car did not start the intro drive";
    ASSERT_GT(playing, intro) << "the intro drive never reached play";
    EXPECT_LT(playing - intro, 9.0);  // the plain intro drive takes about 6.6 s
  }
}

}  // namespace
