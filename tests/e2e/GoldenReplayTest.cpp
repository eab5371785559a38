// The golden replay: one fixed run of the real game scene, headless on the virtual
// clock, with a fixed seed and a fixed input script. The whole trace of the run
// (every event and a sample of the car, the controller and the score keeper four
// times a second) is boiled down to one digest, kGoldenDigest below. Any change to
// what the game does, meant or not, changes the digest, so it shows up as a changed
// line in the commit of whoever changed it.
//
// When this test fails:
// - If your change was not meant to alter the game's behaviour (a restructuring, a
//   rename, a faster routine), the new digest is a fault: find what differs. The
//   test keeps the new trace (the path is printed); make the same trace from the
//   commit before yours and diff the two.
// - If your change does alter behaviour, check in the failure output that the
//   events and samples differ the way your change intends, then copy the printed
//   digest into kGoldenDigest and say in the commit message why the run changed.
//   Two branches that both change behaviour meet here in a merge conflict: take
//   neither side, run the test on the merged tree and take its digest.
//
// Run just this test with: build/tests/cassette_tests --gtest_filter='GoldenReplay*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using nlohmann::json;

constexpr const char* kGoldenDigest = "1313ce8182cb4c01";

// The menu picks a car, the tap on the car starts the run, one touch changes lane;
// nobody steers after that, so the run ends in the traffic; then a restart.
constexpr const char* kScript =
    "# the menu: two cars on, one back, then the tap on the car\n"
    "3.5 tap 0.8 0.5\n"
    "4.0 tap 0.8 0.5\n"
    "4.5 tap 0.2 0.5\n"
    "5.5 tap-object CarClickTarget\n"
    "# the run: one touch on the left half moves the car a lane over\n"
    "14.0 down 0.15 0.6\n"
    "14.2 up\n"
    "# the results, then a restart into a fresh menu\n"
    "45.0 tap-object RestartButton\n"
    "49.0 tap 0.8 0.5\n";

constexpr const char* kWatch =
    "MainCar/Transform.position,MainCar/Transform.eulerAngles,KVR_Drivetrain.speed,"
    "KVR_Drivetrain.engineRPM,GameController.MainGameState,GameController.selectedCar,"
    "GameController.steering,GameController.TimeControl,GameController.TrafficChance,"
    "ScoreKeeping.TimeLeft,ScoreKeeping.turboAmount,ScoreKeeping.NearMisses,"
    "ScoreKeeping.elapsedSinceStart";

// FNV-1a, 64 bits, in hex: short enough to check in, and any changed byte shows.
std::string digestOf(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

class GoldenReplayTest : public testing_support::ScratchDirTest {
 protected:
  GoldenReplayTest() : ScratchDirTest("ch-golden-") {}

  // One run in a fresh folder; returns its trace with the folder's path taken out,
  // so a log line that names a file reads the same wherever the test runs.
  std::string replay(const std::string& name) {
    const std::filesystem::path runDir = dir / name;
    std::filesystem::create_directories(runDir);
    const std::string script = (runDir / "input.txt").string();
    std::ofstream(script) << kScript;
    const std::string trace = (runDir / "trace.jsonl").string();
    const auto r = testing_support::runGame(
        "--headless --scene KVR_SampleScene --seed 7 --fps 60 --size 1280x720 --seconds 52"
        " --input " +
        script + " --prefs " + (runDir / "prefs.json").string() + " --trace " + trace +
        " --watch " + kWatch + " --sample-every 0.25");
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const std::string path = runDir.string();
    for (size_t at = s.find(path); at != std::string::npos; at = s.find(path, at))
      s.replace(at, path.size(), "<dir>");
    return s;
  }
};

// What a reader of a failure needs: every event, and the samples once every five
// seconds.
std::string summary(const std::string& trace) {
  std::stringstream in(trace), out;
  std::string line;
  while (std::getline(in, line)) {
    const json j = json::parse(line);
    const bool sample = j["type"] == "sample";
    const int frame = j["frame"].get<int>();
    if (!sample || frame % 300 == 0) out << "  " << line << "\n";
  }
  return out.str();
}

TEST_F(GoldenReplayTest, TheScriptedRunReproducesItsCheckedInTrace) {
  const std::string trace = replay("a");
  ASSERT_FALSE(trace.empty());
  ASSERT_EQ(replay("b"), trace) << "two runs of the same seed and script differ: something "
                                   "in the game reads a clock, an address or uninitialised memory";

  // The run still goes where the script means it to go, so the digest covers a
  // whole run: the menu, the intro drive, play, the end, the results and a restart.
  std::vector<std::string> states;
  int scenes = 0;
  for (const json& j : testing_support::readTrace((dir / "a" / "trace.jsonl").string())) {
    if (j["type"] == "state") states.push_back(j["value"]);
    if (j["type"] == "scene") ++scenes;
  }
  EXPECT_EQ(states,
            (std::vector<std::string>{"inmenu", "introanim", "playing", "gameover", "inmenu"}));
  EXPECT_EQ(scenes, 2);

  const std::string digest = digestOf(trace);
  if (digest != kGoldenDigest) {
    const auto kept = std::filesystem::temp_directory_path() / "ch-golden-replay-trace.jsonl";
    std::ofstream(kept) << trace;
    ADD_FAILURE() << "the golden replay's trace changed.\n"
                  << "got digest " << digest << ", checked in " << kGoldenDigest << "\n"
                  << "the whole trace is kept in " << kept.string() << "\n"
                  << "its events and a sample every five seconds:\n"
                  << summary(trace)
                  << "if the change is meant (see the comment at the top of "
                     "tests/e2e/GoldenReplayTest.cpp), set kGoldenDigest to \""
                  << digest << "\" and say in the commit message why the run changed.";
  }
}

}  // namespace
