#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldWatch.h"

namespace app {

struct ScreenshotRequest {
  double time = 0.0;  // unscaled seconds since start-up
  std::string file;
};

struct Options {
  bool headless = false;
  double fps = 60.0;
  std::optional<double> seconds;
  std::optional<uint64_t> seed;
  std::string scene;  // empty: the default start scene
  std::string inputFile;
  bool autopilot = false;
  bool noTraffic = false;          // an empty road: runs about the road, the clock or the mix
  std::optional<float> timeOfDay;  // the light cycle held at this TimeLerp, 0..1
  std::string traceFile;
  std::vector<engine::WatchEntry> watch;
  double sampleEvery = 0.5;
  std::string prefsFile;
  int width = 1280;
  int height = 720;
  std::vector<ScreenshotRequest> screenshots;
  std::string audioOut;
  std::string replayFile;          // play this recorded session back
  bool frameStats = false;         // the trace's samples carry the frame rate and draw calls
  bool timePasses = false;         // windowed: the GPU's milliseconds per pass are measured
  float renderScale = 1.f;         // the 3D scene's share of the window along each side
  bool dynamicResolution = false;  // the render scale follows the frame time
  bool keepEveryFrame = false;     // windowed: every frame's figures kept (the benchmark)
  bool help = false;
  bool version = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // one line naming the problem when options is empty
};

// Parses the program's arguments (argv without the program name). Scene names
// and watch classes are checked against what is registered.
ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace app
