// A headless two-minute drive of the real game scene: the driver bot taps the car
// and keeps its lane while the countdown is held. Reports simulated seconds per
// wall second, the worst frame and the peak resident memory (goals: at least 200
// times real time, no frame over 2 ms of CPU, under 300 MB).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/EngineServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderer.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"

static void BM_HeadlessDrive(benchmark::State& state) {
  for (auto _ : state) {
    engine::EngineServices::resetAll();
    engine::Screen::setSize(1280, 720);
    const auto prefs = std::filesystem::temp_directory_path() / "ch-bench-drive-prefs.json";
    std::filesystem::remove(prefs);
    engine::Preferences::open(prefs.string());
    content::registerScenes();
    engine::SceneManager::loadImmediately("KVR_SampleScene");
    engine::FrameLoop loop;
    app::HeadlessDevices devices;
    app::Autopilot driver;
    engine::NullRenderer renderer;
    loop.addSystem(&devices);
    loop.addSystem(&driver);
    loop.addSystem(&renderer);
    double worst = 0.0, worstAt = 0.0, simulated = 0.0, playStart = -1.0;
    int overBudget = 0;  // frames over 2 ms
    const auto started = std::chrono::steady_clock::now();
    for (int f = 0; f < 60 * 200; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      loop.frame(1.0 / 60.0);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // The first second builds the scene's caches.
      if (f > 60 && ms > worst) {
        worst = ms;
        worstAt = simulated;
      }
      if (f > 60 && ms > 2.0) ++overBudget;
      simulated += 1.0 / 60.0;
      if (auto* keeper = engine::FindObjectOfType<game::ScoreKeeping>()) keeper->TimeLeft = 10;
      auto* gc = engine::FindObjectOfType<game::GameController>();
      if (gc && gc->MainGameState == game::states::kPlaying && playStart < 0) playStart = simulated;
      if (playStart >= 0 && simulated - playStart >= 120.0) break;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["realtime_factor"] = simulated / wall;
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_at_s"] = worstAt;
    state.counters["frames_over_2ms"] = overBudget;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["simulated_s"] = simulated;
    loop.removeSystem(&renderer);
    loop.removeSystem(&driver);
    loop.removeSystem(&devices);
    engine::EngineServices::resetAll();
    std::filesystem::remove(prefs);
  }
}
BENCHMARK(BM_HeadlessDrive)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
