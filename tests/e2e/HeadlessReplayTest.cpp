// A headless run is exact: the same seed, input script and --fps give the same
// run frame for frame, so its trace is the same to the byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using testing_support::runGame;

class HeadlessReplayTest : public testing_support::ScratchDirTest {
 protected:
  HeadlessReplayTest() : ScratchDirTest("ch-replay-") {}
  std::string traceOf(const std::string& fps, const std::string& name) {
    const auto r = runGame("--headless --scene KVR_SampleScene --seed 9 --seconds 30 --fps " + fps +
                           " --input " + file("script.txt") + " --prefs " + file(name + ".json") +
                           " --trace " + file(name + ".jsonl") +
                           " --watch KVR_Drivetrain.speed,GameController.MainGameState,"
                           "MainCar/Transform.position --sample-every 0.5");
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(file(name + ".jsonl"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(HeadlessReplayTest, TheSameScriptAtTheSameFrameRateIsTheSameRun) {
  // Tap the car, then hold the left half for a second during play.
  writeFile("script.txt", "0.5 tap-object CarClickTarget\n14 down 0.2 0.5\n15 up\n");
  for (const char* fps : {"60", "45"}) {
    SCOPED_TRACE(fps);
    const std::string first = traceOf(fps, std::string("a") + fps);
    const std::string second = traceOf(fps, std::string("b") + fps);
    ASSERT_NE(first.find("\"playing\""), std::string::npos) << "the run never got going";
    EXPECT_TRUE(first == second) << "two runs of one script at --fps " << fps << " differ";
  }
}

}  // namespace
