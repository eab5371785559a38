// Cost of a headless frame: 2,000 objects with 3 behaviours each and 200 live
// routines. Reports nanoseconds per behaviour update and heap allocations per
// frame (goal: 50 ns at most, and none in steady state).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

std::atomic<long> allocations{0};

class Drifter : public engine::Behaviour {
  ENGINE_COMPONENT(Drifter)
 public:
  float speed = 1.f;  // metres per second
  float travelled = 0.f;
  void update() override { travelled += speed * engine::Time::deltaTime(); }
};

class Pulser : public engine::Behaviour {
  ENGINE_COMPONENT(Pulser)
 public:
  int beats = 0;
  engine::Routine Beat() {
    for (;;) {
      co_await engine::WaitSeconds{0.25f};
      ++beats;
    }
  }
  void update() override {}
};

}  // namespace

// Counting every allocation of the process; GCC cannot see that new and delete match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

static void BM_HeadlessFrame(benchmark::State& state) {
  engine::EngineServices::resetAll();
  engine::SceneManager::registerScene("Bench", [](engine::Scene& s) {
    for (int i = 0; i < 2000; ++i) {
      engine::GameObject& o = s.createObject("o");
      o.addComponent<Drifter>();
      o.addComponent<Drifter>()->speed = 2.f;
      Pulser* p = o.addComponent<Pulser>();
      (void)p;
    }
  });
  engine::SceneManager::loadImmediately("Bench");
  int started = 0;
  for (auto* p : engine::SceneManager::activeScene().findObjectsOfType<Pulser>()) {
    if (started++ == 200) break;
    p->startRoutine(p->Beat());
  }
  engine::FrameLoop loop;
  for (int i = 0; i < 120; ++i) loop.frame(1.0 / 60.0);  // warm up past every start

  const long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    loop.frame(1.0 / 60.0);
    ++frames;
  }
  const long allocs = allocations.load() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["ns_per_behaviour_update"] =
      benchmark::Counter(static_cast<double>(frames) * 6000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["live_routines"] = static_cast<double>(engine::Routines::liveCount());
  engine::EngineServices::resetAll();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
