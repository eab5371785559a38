// A headless two-minute drive of the real game scene: the driver bot taps the car
// and keeps its lane while the countdown is held. Reports simulated seconds per
// wall second, the worst frame and the peak resident memory (goals: at least 200
// times real time, no frame over 2 ms of CPU, under 300 MB), and the object pool's
// hand-outs with the allocations of the frames of play (goal: none in the frames
// that hand out cassettes and bursts).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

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
#include "game/world/ObjectPooling.h"

// Every allocation of the process is counted, so a frame's share can be read off.
// The replacements pair malloc with free themselves; GCC sees only the free behind a
// delete of what a new returned and would warn at every use.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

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
    // Pool hand-outs and allocations in the frames of play.
    long playFrames = 0, handOuts = 0, handOutFrames = 0, playAllocations = 0;
    long handOutFrameAllocations = 0, worstHandOutFrameAllocations = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int f = 0; f < 60 * 200; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      const game::ObjectPooling* pool = game::ObjectPooling::Instance.get();
      const long handedBefore = pool ? pool->handOuts() : 0;
      const long allocatedBefore = allocations.load(std::memory_order_relaxed);
      loop.frame(1.0 / 60.0);
      const long allocated = allocations.load(std::memory_order_relaxed) - allocatedBefore;
      const long handed =
          pool && pool == game::ObjectPooling::Instance.get() ? pool->handOuts() - handedBefore : 0;
      if (playStart >= 0) {
        ++playFrames;
        playAllocations += allocated;
        handOuts += handed;
        if (handed > 0) {
          ++handOutFrames;
          handOutFrameAllocations += allocated;
          worstHandOutFrameAllocations = std::max(worstHandOutFrameAllocations, allocated);
        }
      }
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
    state.counters["pool_handouts"] = static_cast<double>(handOuts);
    state.counters["handouts_per_frame"] =
        playFrames ? static_cast<double>(handOuts) / static_cast<double>(playFrames) : 0.0;
    state.counters["handout_frames"] = static_cast<double>(handOutFrames);
    state.counters["allocs_per_play_frame"] =
        playFrames ? static_cast<double>(playAllocations) / static_cast<double>(playFrames) : 0.0;
    state.counters["allocs_per_handout_frame"] =
        handOutFrames
            ? static_cast<double>(handOutFrameAllocations) / static_cast<double>(handOutFrames)
            : 0.0;
    state.counters["allocs_worst_handout_frame"] =
        static_cast<double>(worstHandOutFrameAllocations);
    loop.removeSystem(&renderer);
    loop.removeSystem(&driver);
    loop.removeSystem(&devices);
    engine::EngineServices::resetAll();
    std::filesystem::remove(prefs);
  }
}
BENCHMARK(BM_HeadlessDrive)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
