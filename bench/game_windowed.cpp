// The real game, windowed, with the driver bot playing the sample scene in traffic:
// median frame rate, 1% low, worst frame, the median frame's work (the loop and the
// driver, the display's wait left out), draw calls, the GPU's milliseconds per pass
// (from a second, shorter run with timer queries, so that they cost the first run
// nothing) and the resident memory. Goals on Mesa's software rasteriser pinned to four
// cores: median at least 60 fps and 1% low at least 45 at 1280 x 720; at least 40 at
// 1920 x 1080; at most 150 draw calls; at most 300 MB resident.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 0-3 build/bench/game_windowed
//       [--size 1280x720] [--seconds 40] [--skip 8] [--render-scale S|auto] [--scene NAME]
//
// A first start with an empty driver cache: MESA_SHADER_CACHE_DIR=$(mktemp -d).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/music/Soundtrack.h"
#include "content/scenes/Scenes.h"
#include "engine/render/FrameStats.h"

namespace {

// The process's resident size now, in megabytes.
double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

struct Run {
  std::vector<engine::FrameRecord> frames;
  std::vector<std::pair<std::string, double>> passes;
  double peakResidentMb = 0.0;
  int status = 0;
};

Run play(std::vector<std::string> args) {
  const app::ParseResult parsed = app::parseCommandLine(args);
  Run run;
  if (!parsed.options) {
    std::fprintf(stderr, "game_windowed: %s\n", parsed.error.c_str());
    run.status = 2;
    return run;
  }
  app::Options o = *parsed.options;
  o.keepEveryFrame = true;
  std::atomic<bool> done{false};
  std::atomic<double> peak{0.0};
  std::thread watch([&] {
    while (!done) {
      peak = std::max(peak.load(), residentMegabytes());
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });
  run.status = app::runGame(o);
  done = true;
  watch.join();
  run.frames = engine::FrameStats::everyFrame();
  run.passes = engine::FrameStats::passTimes();
  run.peakResidentMb = peak;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  content::registerScenes();
  std::string size = "1280x720", seconds = "40", scene = "KVR_SampleScene", scale = "1";
  double skip = 8.0;  // seconds of start-up and countdown left out of the figures
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--size")
      size = v;
    else if (a == "--seconds")
      seconds = v;
    else if (a == "--skip")
      skip = std::stod(v);
    else if (a == "--scene")
      scene = v;
    else if (a == "--render-scale")
      scale = v;
    else {
      std::fprintf(stderr, "game_windowed: unknown option '%s'\n", a.c_str());
      return 2;
    }
  }
  const std::vector<std::string> common = {"--scene", scene, "--autopilot",    "--seed", "3",
                                           "--size",  size,  "--render-scale", scale};
  std::vector<std::string> args = common;
  args.insert(args.end(), {"--seconds", seconds});
  Run measured = play(args);
  if (measured.status != 0) return measured.status;
  // The frames after the start-up.
  std::vector<engine::FrameRecord> frames;
  double t = 0.0;
  for (const engine::FrameRecord& f : measured.frames) {
    t += f.interval;
    if (t >= skip) frames.push_back(f);
  }
  const engine::FrameSummary s = engine::summarizeFrames(frames);
  const engine::FrameSummary all = engine::summarizeFrames(measured.frames);
  args = common;
  args.insert(args.end(), {"--seconds", std::to_string(skip + 6.0), "--time-passes"});
  const Run timed = play(args);
  std::printf("game_windowed %s, %s, render scale %s, %d frames after %.0f s\n", size.c_str(),
              scene.c_str(), scale.c_str(), s.frames, skip);
  std::printf("  median fps      %8.1f   (median frame %.2f ms)\n",
              s.medianMs > 0 ? 1000.0 / s.medianMs : 0.0, s.medianMs);
  std::printf("  1%% low fps      %8.1f\n", s.lowFps);
  std::printf("  worst frame     %8.1f ms  (whole run, start-up too: %.1f ms)\n", s.worstMs,
              all.worstMs);
  std::printf("  median work     %8.2f ms  (%.1f fps unpaced)\n", s.medianWorkMs,
              s.medianWorkMs > 0 ? 1000.0 / s.medianWorkMs : 0.0);
  std::printf("  draw calls      %8d   (median)\n", s.drawCalls);
  std::printf("  render scale    %8.3f   (at the end)\n", s.renderScale);
  std::printf("  peak resident   %8.1f MB\n", measured.peakResidentMb);
  std::printf("  GPU ms per pass (timer queries, %s s run):\n", args[args.size() - 2].c_str());
  double total = 0.0;
  for (const auto& [pass, ms] : timed.passes) {
    std::printf("    %-28s %7.2f\n", pass.c_str(), ms);
    total += ms;
  }
  std::printf("    %-28s %7.2f\n", "all", total);
  content::Soundtrack::shutdown();
  return 0;
}
