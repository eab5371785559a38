// Cost of a busy HUD and a screen full of particles, per frame: layout and
// drawing of 40 texts and 10 images, and simulation and drawing of 2,000 live
// particles. Goal: under 1 ms of CPU per frame for all of it together.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kTexts = 40;
constexpr int kImages = 10;
constexpr int kParticles = 2000;

// Builds the scene through the scene manager and tears it down again, so a benchmark holds one for
// exactly as long as it runs. The pointers in texts belong to objects of that scene and must not
// be used after shutdown. The benchmarks index texts straight after construction, so build() has
// to have run by the time loadImmediately() returns.
struct BusyHud {
  std::vector<engine::Text*> texts;

  BusyHud() {
    engine::Screen::setSize(1920, 1080);
    // The callback captures this, so it may be called only while this object lives.
    engine::SceneManager::registerScene("BusyHud", [this](engine::Scene& s) { build(s); });
    engine::SceneManager::loadImmediately("BusyHud");
  }
  ~BusyHud() { engine::SceneManager::shutdown(); }

  void build(engine::Scene& s) {
    auto& canvas = s.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    for (int i = 0; i < kImages; ++i) {
      auto& o = s.createObject("Image" + std::to_string(i), &canvas.transform());
      auto* r = o.addComponent<engine::RectTransform>();
      // One row, x from -800 to 640 in steps of 160; at 150 wide the images sit 10 apart.
      r->anchoredPosition = {-800.f + 160.f * i, -400.f};
      r->sizeDelta = {150.f, 150.f};
      o.addComponent<engine::Image>()->color = {0.1f, 0.9f, 1.f, 0.5f};
    }
    for (int i = 0; i < kTexts; ++i) {
      auto& o = s.createObject("Text" + std::to_string(i), &canvas.transform());
      auto* r = o.addComponent<engine::RectTransform>();
      // Five columns and eight rows: text 7 is in column 2, row 1, so it lands at (0, 350).
      r->anchoredPosition = {-700.f + 350.f * (i % 5), 450.f - 100.f * (i / 5)};
      r->sizeDelta = {340.f, 90.f};
      auto* t = o.addComponent<engine::Text>();
      t->text = i == 0 ? "♪♫  NIGHT DRIVE" : "NEAR MISS! +" + std::to_string(i);
      t->fontSize = 40 + (i % 4) * 10;
      t->alignment = engine::TextAnchor::MiddleCenter;
      texts.push_back(t);
    }
    for (int i = 0; i < 4; ++i) {
      auto& o = s.createObject("Sparks" + std::to_string(i));
      o.transform().setPosition({i * 2.f, 1.f, 10.f});
      auto* p = o.addComponent<engine::ParticleSystem>();
      // Four systems share the total, 500 particles in each.
      p->main.maxParticles = kParticles / 4;
      // At 1/60 s a frame, a lifetime of 1000 s spans 60,000 frames. With the emission rate at
      // zero, the particles from fillParticles() stay the whole load for that long.
      p->main.startLifetime = 1000.f;
      p->emission.rateOverTime = 0.f;
      p->colorOverLifetime.enabled = true;
      p->colorOverLifetime.color = engine::ColorGradient::fade({1, 1, 1, 1}, {1, 0, 1, 0});
      p->forceOverLifetime.enabled = true;
      p->forceOverLifetime.force = {0.f, 1.f, 0.f};
      p->renderer.stretched = true;
    }
  }
  // Kept apart from build() so that the HUD benchmark runs without emitted particles.
  void fillParticles() {
    for (auto* p : engine::SceneManager::activeScene().findObjectsOfType<engine::ParticleSystem>())
      p->emit(kParticles / 4);
  }
};

// What the frame loop and the renderer do around the UI and particle stages.
void frameStart(int) {
  // A fixed step makes the simulated time per iteration independent of how fast the machine runs.
  engine::Time::beginFrame(1.0 / 60.0);
  // Without this the lists would grow from one iteration to the next, and the counters read after
  // the loop would add up many frames instead of showing the last one.
  engine::DrawLists::clear();
}

// The argument: how many texts get new content each frame (countdown, score,
// speed... or, at worst, every one of them).
void BM_HudLayoutAndDraw(benchmark::State& state) {
  BusyHud hud;
  const int changing = static_cast<int>(state.range(0));
  int frame = 0;
  for (auto _ : state) {
    frameStart(frame);
    // Starts at texts[1], so the argument can be at most kTexts - 1. The number moves on by 7 a
    // frame (text 1 shows 0, 7, 14), so a changing text never repeats its previous content.
    for (int i = 0; i < changing; ++i) hud.texts[i + 1]->text = std::to_string(frame * 7 + i);
    engine::UiSystem::layoutAll();
    benchmark::DoNotOptimize(engine::DrawLists::ui().data());
    ++frame;
  }
  state.counters["quads"] = static_cast<double>(engine::DrawLists::ui().size());
}
BENCHMARK(BM_HudLayoutAndDraw)->Arg(5)->Arg(kTexts - 1)->Unit(benchmark::kMicrosecond);

// Particles are emitted once, before the timed loop, so emission is not part of the result.
void BM_ParticlesSimulateAndDraw(benchmark::State& state) {
  BusyHud hud;
  hud.fillParticles();
  int frame = 0;
  for (auto _ : state) {
    frameStart(frame++);
    engine::ParticleSimulation::runFrame();
    benchmark::DoNotOptimize(engine::DrawLists::billboards().data());
  }
  state.counters["particles"] = static_cast<double>(engine::DrawLists::billboards().size());
}
BENCHMARK(BM_ParticlesSimulateAndDraw)->Unit(benchmark::kMicrosecond);

// The whole frame in one figure, with five texts changing as in the lighter HUD case; this is the
// one to hold against the goal.
void BM_HudAndParticlesTogether(benchmark::State& state) {
  BusyHud hud;
  hud.fillParticles();
  int frame = 0;
  for (auto _ : state) {
    frameStart(frame);
    for (int i = 0; i < 5; ++i) hud.texts[i + 1]->text = std::to_string(frame * 7 + i);
    engine::UiSystem::layoutAll();
    engine::ParticleSimulation::runFrame();
    ++frame;
  }
}
BENCHMARK(BM_HudAndParticlesTogether)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
