// RenderDemo drawn in a real window (Xvfb, or SDL's offscreen driver when there is
// no display): frames per second, draw calls and triangles per frame, and the GPU's
// milliseconds per pass.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render_frame
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/EngineServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderStats.h"

namespace {

// CPU seconds the whole process has used, all threads (Mesa's rasteriser threads too).
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_RenderDemoFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  engine::EngineServices::resetAll();
  engine::Screen::setSize(width, height);
  engine::Screen::setVSyncCount(0);  // measure the renderer, not the display
  std::string error;
  auto window = engine::Window::open("render_frame", width, height, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    engine::GlRenderer renderer;
    engine::FrameLoop loop;
    loop.addSystem(&renderer);
    content::registerScenes();
    engine::SceneManager::loadImmediately("RenderDemo");
    // Warm up: uploads and shader compiles in the driver.
    for (int i = 0; i < 10; ++i) {
      loop.frame(1.0 / 60.0);
      window->swap();
    }
    renderer.finish();
    double seconds = 0.0;
    int64_t frames = 0;
    std::vector<double> frameSeconds;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      loop.frame(1.0 / 60.0);
      window->swap();
      renderer.finish();
      const double elapsed =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(elapsed);
      seconds += elapsed;
      frameSeconds.push_back(elapsed);
      ++frames;
    }
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    const engine::RenderStats s = engine::RenderStats::lastFrame();
    // The GPU's time per pass, from a run of frames after the measured ones, so its
    // timestamps cost the frame rate nothing.
    renderer.timePasses(true);
    for (int i = 0; i < 30; ++i) {
      loop.frame(1.0 / 60.0);
      window->swap();
      renderer.finish();
    }
    const std::vector<engine::GlRenderer::PassTime> passes = renderer.passTimes();
    const int timedFrames = std::max(1, renderer.timedFrames());
    renderer.timePasses(false);
    state.counters["fps"] = frames / std::max(seconds, 1e-9);
    // The typical frame: a busy machine's stalls move the mean, not the median.
    if (!frameSeconds.empty()) {
      std::nth_element(frameSeconds.begin(), frameSeconds.begin() + frameSeconds.size() / 2,
                       frameSeconds.end());
      state.counters["median_fps"] = 1.0 / frameSeconds[frameSeconds.size() / 2];
    }
    // Less sensitive to other work on the machine than the frame rate.
    state.counters["cpu_ms_per_frame"] = cpuSeconds * 1e3 / std::max<int64_t>(frames, 1);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["renderers"] = s.renderers;
    state.counters["batches"] = s.batches;
    for (const auto& p : passes) {
      std::string name = "gpu_ms_" + p.pass;
      std::replace(name.begin(), name.end(), ' ', '_');
      state.counters[name] = p.milliseconds / timedFrames;
    }
    state.SetLabel(window->driverName() + ", " + window->glVersion());
    engine::SceneManager::shutdown();
  }
  window.reset();
}

}  // namespace

BENCHMARK(BM_RenderDemoFrame)
    ->Args({1280, 720})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

BENCHMARK_MAIN();
