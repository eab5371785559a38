/*
 * Checks the command line at two levels. The first test calls the parser directly and compares
 * whole error messages and parsed values; the others start the game through runGame and judge it
 * by exit status, printed output and the trace it writes. Between them they pin the exit status: 0
 * for a finished run, 1 for output that cannot be written, 2 for a bad command line. The runs that
 * get as far as a scene are headless and use Placeholder.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "content/scenes/Scenes.h"
#include "support/RunGame.h"

namespace {

using testing_support::RunResult;
RunResult run(const std::string& args) {
  return testing_support::runGame(args);
}

TEST(CommandLine, BadValuesNameTheProblem) {
  content::registerScenes();
  // Each case pairs the arguments with the full message expected. The limits on --seconds come
  // from 2^53, up to which a double holds every whole number: that many frames, about 9.0072e15,
  // last 1.5012e14 s at 60 frames a second and 9.0072e12 s at 1000. Where no --fps is given the
  // messages show 60, the default.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fps", "0"}, "--fps needs a positive number, not '0'"},
      {{"--fps", "-3"}, "--fps needs a positive number, not '-3'"},
      {{"--seconds", "abc"}, "--seconds needs a positive number, not 'abc'"},
      {{"--seconds"}, "--seconds needs a number"},
      {{"--seed", "1.5"}, "--seed needs a whole number, not '1.5'"},
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"--scene", "Nowhere"}, "--scene: no scene named 'Nowhere'"},
      {{"--replay", "last.replay", "--seed", "3"},
       "--replay plays a session as it was recorded; --seed cannot change it"},
      {{"--autopilot", "--replay", "last.replay"},
       "--replay plays a session as it was recorded; --autopilot cannot change it"},
      {{"--size", "12x"}, "--size needs WxH between 16 and 16384, not '12x'"},
      {{"--watch", "Nope.field"}, "--watch entry 'Nope.field': no component class 'Nope'"},
      {{"--watch", "Spinner.nope"}, "--watch entry 'Spinner.nope': Spinner has no field 'nope'"},
      {{"--watch", "justaword"},
       "--watch entry 'justaword' is not Class.field or Object/Class.field"},
      {{"--screenshot", "x:shot.png"},
       "--screenshot needs T:FILE with T in seconds, not 'x:shot.png'"},
      // strtoull alone takes these as 2^64 - 1 and as 5.
      {{"--seed", " -1"}, "--seed needs a whole number, not ' -1'"},
      {{"--seed", "+5"}, "--seed needs a whole number, not '+5'"},
      // A sample more often than once a frame never ends its catching up.
      {{"--sample-every", "1e-12"},
       "--sample-every 1e-12 is shorter than one frame (0.0166667 s at --fps 60)"},
      {{"--fps", "10", "--sample-every", "0.05"},
       "--sample-every 0.05 is shorter than one frame (0.1 s at --fps 10)"},
      // More frames than a double counts exactly: the run would end at once or never.
      {{"--seconds", "1e300"}, "--seconds 1e+300 is too long: at most 1.5012e+14 at --fps 60"},
      {{"--render-scale", "0.1"},
       "--render-scale needs a number from 0.25 to 1, or 'auto', not '0.1'"},
      {{"--render-scale", "fast"},
       "--render-scale needs a number from 0.25 to 1, or 'auto', not 'fast'"},
      {{"--seconds", "1e14", "--fps", "1000"},
       "--seconds 1e+14 is too long: at most 9.0072e+12 at --fps 1000"},
      // The light cycle's position runs from 0 to 1.
      {{"--time-of-day", "1.01"}, "--time-of-day needs a number from 0 to 1, not '1.01'"},
      {{"--time-of-day", "-0.1"}, "--time-of-day needs a number from 0 to 1, not '-0.1'"},
      {{"--time-of-day", "dusk"}, "--time-of-day needs a number from 0 to 1, not 'dusk'"},
      {{"--time-of-day"}, "--time-of-day needs a number from 0 to 1"},
  };
  for (const auto& [args, error] : cases) {
    const app::ParseResult r = app::parseCommandLine(args);
    // A rejected line must yield no options at all, not half-parsed ones. EXPECT lets the loop go
    // on, so one bad case does not hide the rest.
    EXPECT_FALSE(r.options) << error;
    EXPECT_EQ(r.error, error);
  }
  const app::ParseResult good = app::parseCommandLine(
      {"--headless", "--fps", "30", "--seconds", "2.5", "--seed", "7", "--size", "640x360",
       "--watch", "Spinner.angle,Marker/Transform.position", "--screenshot", "1.5:a.png"});
  ASSERT_TRUE(good.options) << good.error;
  EXPECT_EQ(good.options->fps, 30.0);
  EXPECT_EQ(*good.options->seconds, 2.5);
  EXPECT_EQ(good.options->width, 640);
  EXPECT_EQ(good.options->watch.size(), 2u);
  // The comma separates entries, and the part before a slash is the object's name, so the second
  // entry gives Marker.
  EXPECT_EQ(good.options->watch[1].objectName, "Marker");
  EXPECT_EQ(good.options->screenshots[0].file, "a.png");
  // The edges that are still good: one sample a frame, a long but countable run.
  const app::ParseResult edges =
      app::parseCommandLine({"--fps", "50", "--sample-every", "0.02", "--seconds", "1e9", "--seed",
                             "18446744073709551615"});
  // At 50 frames a second a frame lasts just the 0.02 s asked for, and 1e9 s are 5e10 frames, far
  // below 2^53.
  ASSERT_TRUE(edges.options) << edges.error;
  const app::ParseResult scaled = app::parseCommandLine({"--render-scale", "0.5", "--frame-stats"});
  ASSERT_TRUE(scaled.options) << scaled.error;
  EXPECT_EQ(scaled.options->renderScale, 0.5f);
  EXPECT_TRUE(scaled.options->frameStats);
  EXPECT_FALSE(scaled.options->dynamicResolution);
  const app::ParseResult automatic = app::parseCommandLine({"--render-scale", "auto"});
  ASSERT_TRUE(automatic.options) << automatic.error;
  EXPECT_TRUE(automatic.options->dynamicResolution);
  // This is 2^64 - 1, the largest seed that fits in 64 bits.
  EXPECT_EQ(*edges.options->seed, UINT64_MAX);
  // Without the option the value stays unset, so it can be told from an explicit 0.
  EXPECT_FALSE(edges.options->timeOfDay);
  // Both ends of the range are allowed; 1.01 and -0.1 are among the rejected cases above.
  for (const char* lerp : {"0", "0.5", "1"}) {
    const app::ParseResult pinned = app::parseCommandLine({"--time-of-day", lerp});
    ASSERT_TRUE(pinned.options) << pinned.error;
    EXPECT_FLOAT_EQ(*pinned.options->timeOfDay, std::stof(lerp));
  }
}

TEST(CommandLine, TheProgramExitsWithStatusTwoAndOneLine) {
  for (const char* args : {"--fps 0", "--seconds abc", "--what", "--scene Nowhere"}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    // Exactly one newline means the reason alone, with no usage text after it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
  }
}

// Output that cannot be written is an error: exit 1 and the reason, not a run that
// looks fine with its data gone.
TEST(HeadlessRun, AFailedWriteOfTheTraceOrTheMixIsAnError) {
  // /dev/full is a Linux device on which every write fails for lack of space, so the error can be
  // had without filling a disk.
  const std::pair<const char*, const char*> cases[] = {
      {"--trace /dev/full", "cannot write trace file /dev/full: No space left on device"},
      {"--audio-out /dev/full", "audio: cannot write /dev/full: No space left on device"},
  };
  for (const auto& [args, reason] : cases) {
    SCOPED_TRACE(args);
    const RunResult r = run(std::string("--headless --scene Placeholder --seconds 3 ") + args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(reason), std::string::npos) << r.output;
  }
}

TEST(HeadlessRun, WritesATraceWithTheSceneAndSamples) {
  const std::string trace = ::testing::TempDir() + "/ch-headless-trace.jsonl";
  const std::string prefs = ::testing::TempDir() + "/ch-headless-prefs.json";
  const RunResult r =
      run("--headless --scene Placeholder --seconds 2 --trace " + trace + " --prefs " + prefs +
          " --watch Spinner.angle,Marker/Transform.position,Ghost/Transform.up");
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(trace);
  std::string line;
  int scenes = 0, samples = 0;
  // Both start below any value expected in the trace, so the first record passes. Times may repeat
  // from record to record, but the angle has to grow with each sample.
  double lastT = -1.0, lastAngle = -1.0;
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);  // throws (fails) on a bad line
    ASSERT_TRUE(j.contains("t") && j.contains("frame") && j.contains("type")) << line;
    EXPECT_GE(j["t"].get<double>(), lastT);
    lastT = j["t"].get<double>();
    if (j["type"] == "scene") ++scenes;
    if (j["type"] == "sample") {
      ++samples;
      // A watch entry that yields no value must still appear in each sample, as null.
      EXPECT_TRUE(j["Ghost/Transform.up"].is_null());
      EXPECT_EQ(j["Marker/Transform.position"].size(), 3u);
      EXPECT_GT(j["Spinner.angle"].get<double>(), lastAngle);
      lastAngle = j["Spinner.angle"].get<double>();
    }
  }
  EXPECT_EQ(scenes, 1);
  EXPECT_EQ(samples, 5);  // after the first frame, then at 0.5, 1.0, 1.5 and 2.0 s
  // 45 degrees a second for 2 s make 90; the tolerance of 1 degree is little more than the 0.75
  // degrees of one frame at 60 a second.
  EXPECT_NEAR(lastAngle, 45.0 * 2.0, 1.0);
}

}  // namespace
