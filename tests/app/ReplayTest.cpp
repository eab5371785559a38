// A session is recorded as it is played and plays back frame for frame: the same
// trace, the same score, nothing stored.
#include "app/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

namespace {

using nlohmann::json;
using testing_app::runGame;
using testing_app::ScratchDir;

std::string read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The trace without its log lines: those name the machine (no sound device here,
// a window there), not the run.
std::vector<std::string> runLines(const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(read(file));
  std::string line;
  while (std::getline(in, line))
    if (json::parse(line)["type"] != "log") lines.push_back(line);
  return lines;
}

TEST(Replay, AFileKeepsEveryFrameAsPlayed) {
  app::Replay r;
  r.version = CH_VERSION;
  r.seed = 77;
  r.scene = "KVR_SampleScene";
  r.autopilot = true;
  r.preferences = "{\n  \"highscore\": 12\n}\n";
  r.showFrom = 1;
  engine::InputState still;
  engine::InputState pressing;
  pressing.pressed = pressing.held = true;
  pressing.position = engine::Vec2(321.25f, 17.5f);
  pressing.keysHeld = {"Left", "Space"};
  pressing.keysPressed = {"Space"};
  pressing.gamepadConnected = true;
  pressing.axes = {{"leftx", -0.75f}};
  pressing.buttonsHeld = pressing.buttonsPressed = {"a"};
  r.inputs = {still, pressing, still};
  // Uneven frame times, a pause, a resize; the input as each frame saw it.
  r.frames = {{0.0, false, 1280, 720, 0},
              {0.016713, false, 1280, 720, 1},
              {1.0 / 3.0, true, 1280, 720, 1},
              {0.0071, false, 800, 600, 2}};
  ScratchDir dir;
  std::string error;
  ASSERT_TRUE(app::writeReplay(r, dir.file("r.replay"), error)) << error;
  const std::optional<app::Replay> back = app::readReplay(dir.file("r.replay"), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->scene, r.scene);
  EXPECT_TRUE(back->autopilot);
  EXPECT_FALSE(back->noTraffic);
  EXPECT_EQ(back->preferences, r.preferences);
  EXPECT_EQ(back->showFrom, 1u);
  ASSERT_EQ(back->frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) {
    SCOPED_TRACE(i);
    const app::ReplayFrame& a = r.frames[i];
    const app::ReplayFrame& b = back->frames[i];
    EXPECT_EQ(a.delta, b.delta) << "to the last bit";
    EXPECT_EQ(a.paused, b.paused);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(r.inputs[a.input] == back->inputs[b.input]);
  }
}

TEST(Replay, AWindowedSessionPlaysBackHeadlessWithTheSameTraceAndStoresNothing) {
  ScratchDir dir;
  std::ofstream(dir.file("input.txt")) << "5 tap-object CarClickTarget\n";
  const std::string watch =
      " --watch MainCar/Transform.position,KVR_Drivetrain.speed,GameController.MainGameState,"
      "ScoreKeeping.TimeLeft,ScoreKeeping.hiScoreCurrent";
  // In a window the frame times are whatever the machine gives: uneven.
  const auto played = runGame(dir, "",
                              "--size 480x270 --no-traffic --seconds 55 --input input.txt "
                              "--prefs prefs.json --trace played.jsonl" +
                                  watch,
                              "xvfb-run -a -s '-screen 0 480x270x24'");
  ASSERT_EQ(played.status, 0) << played.stderrText;
  const std::vector<std::string> original = runLines(dir.file("played.jsonl"));
  bool ended = false;
  for (const std::string& line : original) ended |= line.find("\"gameover\"") != std::string::npos;
  ASSERT_TRUE(ended) << "the run did not end within the session";
  ASSERT_TRUE(std::filesystem::exists(dir.file("last-run.replay")))
      << "the recording goes beside the preferences";
  const std::string storedBefore = read(dir.file("prefs.json"));
  ASSERT_NE(storedBefore.find("\"highscore\""), std::string::npos);

  const auto replayed = runGame(dir, "",
                                "--headless --replay last-run.replay --prefs prefs.json "
                                "--trace replayed.jsonl" +
                                    watch);
  ASSERT_EQ(replayed.status, 0) << replayed.stderrText;
  const std::vector<std::string> again = runLines(dir.file("replayed.jsonl"));
  // The recording ends with the session; the replay holds every frame up to it.
  ASSERT_FALSE(again.empty());
  ASSERT_LE(again.size(), original.size());
  for (size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i], original[i]) << "line " << i;
  EXPECT_GE(again.size() + 3, original.size()) << "the replay stopped early";
  EXPECT_EQ(read(dir.file("prefs.json")), storedBefore) << "a replay stores nothing";
}

TEST(Replay, ARecordingThatCannotBePlayedSaysWhyInOneLine) {
  const std::string version = CH_VERSION;
  const std::string header = "{\"type\":\"cassette-highway replay\",\"version\":\"" + version +
                             "\",\"seed\":null,\"scene\":\"\",\"noTraffic\":false,"
                             "\"autopilot\":false,\"preferences\":\"{}\",\"showFrom\":0,";
  const std::string frame = "{\"d\":0.016,\"screen\":[640,360],\"input\":{\"x\":0,\"y\":0}}\n";
  const struct {
    const char* what;
    std::string text;  // empty: no file at all
    std::string message;
  } cases[] = {
      {"missing", "", "No such file or directory"},
      {"not a replay", "hello\n", "not a replay file"},
      {"another game's JSON", "{\"type\":\"prefs\"}\n", "not a replay file"},
      {"another version", "{\"type\":\"cassette-highway replay\",\"version\":\"0.0.1\"}\n",
       "it was recorded by version 0.0.1 of the game, this is " + version},
      {"cut short", header + "\"frames\":3}\n" + frame + frame,
       "damaged (it ends after 2 of 3 frames)"},
      {"a damaged frame", header + "\"frames\":2}\n" + frame + "{\"d\":\"soon\"}\n",
       "damaged at line 3"},
      {"a frame without its screen", header + "\"frames\":1}\n{\"d\":0.016}\n",
       "damaged at line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (!c.text.empty()) std::ofstream(dir.file("r.replay")) << c.text;
    const auto run = runGame(dir, "", "--headless --replay r.replay --prefs prefs.json");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.stderrText,
              "cassette-highway: cannot play the replay r.replay: " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("prefs.json")));
  }
}

}  // namespace

namespace {

// REPLAY on the results: the session ends there, the run plays again (headless
// here, as the window would show it), then the game goes on from a fresh menu on
// its own, without the played session's script.
TEST(Replay, TheResultsReplayButtonPlaysTheRunAgainThenTheGameGoesOn) {
  ScratchDir dir;
  // A few lane changes on this seed, and the run ends in the traffic.
  std::ofstream(dir.file("input.txt")) << "5.5 tap-object CarClickTarget\n"
                                          "14.0 down 0.85 0.6\n14.6 up\n"
                                          "20.0 down 0.15 0.6\n20.6 up\n"
                                          "26.0 down 0.85 0.6\n26.6 up\n"
                                          "32.0 down 0.15 0.6\n32.6 up\n"
                                          "44 tap-object SkipButton\n"
                                          "45 tap-object ReplayButton\n";
  // Bounded: a replay that started the played session again would never end.
  const auto run = runGame(dir, "",
                           "--headless --seed 2 --seconds 50 --input input.txt --prefs prefs.json "
                           "--trace played.jsonl",
                           "timeout 300");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // The played run ended once, its replay once more; the fresh menu, driven by
  // nobody, ends none.
  size_t ends = 0;
  for (size_t at = run.stderrText.find("The run ends"); at != std::string::npos;
       at = run.stderrText.find("The run ends", at + 1))
    ++ends;
  EXPECT_EQ(ends, 2u) << run.stderrText;
  // The trace is the played session's, up to the press.
  double last = 0.0;
  std::istringstream in(read(dir.file("played.jsonl")));
  for (std::string line; std::getline(in, line);) last = json::parse(line)["t"].get<double>();
  EXPECT_NEAR(last, 45.0, 0.5);
}

}  // namespace
