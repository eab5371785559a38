#include "app/WindowedRun.h"

#include "app/DesktopIdentity.h"
#include "app/FrameStatsOverlay.h"
#include "app/PauseMenu.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/music/Soundtrack.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderFault.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderStats.h"

namespace app {
namespace {

// The input stage of a windowed frame: window events always, the devices unless a
// script replaces them.
class WindowInput : public engine::EngineSystem {
 public:
  WindowInput(engine::Window& window, bool devices) : window_(window), devices_(devices) {}
  void input() override {
    if (devices_) engine::Input::beginFrame();
    window_.pumpEvents(devices_);
  }
  // The window lost its focus since the last call.
  bool takeFocusLost() { return window_.takeFocusLost(); }

 private:
  engine::Window& window_;
  bool devices_;
};

}  // namespace

int runWindowed(const Options& o, engine::FrameLoop& loop, const std::string& scene,
                const WindowedSystems& systems) {
  engine::EngineSystem* scriptedInput = systems.scriptedInput;
  engine::EngineSystem* afterInput = systems.afterInput;
  ReplayRecorder* recorder = systems.recorder;
  ReplayPlayer* player = systems.player;
  std::string error;
  engine::Window::setDesktopId(kDesktopId);
  std::unique_ptr<engine::Window> window =
      engine::Window::open("Cassette Highway", o.width, o.height, error);
  if (!window) {
    engine::Log::error(error);
    return 1;
  }
  // A game run from a build without drawn icons has none; that is no fault.
  if (const auto icon = windowIconFor(runningExecutable()); !icon.empty())
    if (!window->setIcon(icon.string(), error)) engine::Log::warning(error);
  // Only now: opening the window may fork a helper for the desktop's message bus,
  // and a child forked while the song thread holds an allocator lock can hang.
  content::Soundtrack::enable();
  std::unique_ptr<engine::GlRenderer> renderer;
  try {
    renderer = std::make_unique<engine::GlRenderer>();
  } catch (const engine::RenderFault& fault) {
    engine::Log::error(fault.what());
    return 1;
  }
  for (const ScreenshotRequest& s : o.screenshots) renderer->requestScreenshot(s.time, s.file);
  renderer->timePasses(o.timePasses);
  // The programs' warm-up stays off: llvmpipe compiles a program once for each way it
  // is drawn, 0.3 to 1 s apiece on a busy machine, and the title's frames would
  // stretch the title (its clock steps at most a third of a second a frame).
  engine::FrameStats::keepEveryFrame(o.keepEveryFrame);
  if (o.dynamicResolution)
    engine::RenderScale::setDynamic(60);
  else if (o.renderScale < 1.f)
    engine::RenderScale::setScale(o.renderScale);

  // The window's input comes first; a script then replaces the devices, or a replay
  // watches them for the player taking over and puts back what was recorded.
  WindowInput input(*window, scriptedInput == nullptr);
  loop.addSystem(&input);
  if (scriptedInput) loop.addSystem(scriptedInput);
  if (player) loop.addSystem(player);
  if (afterInput) loop.addSystem(afterInput);
  if (recorder) loop.addSystem(recorder);
  FrameStatsOverlay frameOverlay;
  loop.addSystem(&frameOverlay);
  PauseMenu pause;
  loop.addSystem(&pause);  // its overlay goes into the lists before the renderer draws
  loop.addSystem(renderer.get());
  engine::SceneManager::loadImmediately(scene);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto started = last;
  const auto seconds = [&](Clock::time_point t) {
    return std::chrono::duration<double>(t - started).count();
  };
  // No machine spins: frames are paced to the display, and never more than 300 a second.
  engine::FramePacer pacer;
  double rawDelta = 0.0;
  int status = 0;
  while (!window->closeRequested() && !engine::Application::quitRequested()) {
    if (player && player->finished()) break;
    const auto frameStart = Clock::now();
    // The frames before the replayed run's menu run unseen, as fast as they go.
    const bool unseen = player && player->beforeShownPart();
    if (player) rawDelta = player->frame().delta;
    const bool paused = player ? player->frame().paused : pause.paused();
    if (recorder) recorder->beginFrame(rawDelta, paused);
    try {
      if (unseen) loop.removeSystem(renderer.get());
      if (paused)
        loop.pausedFrame();
      else
        loop.frame(rawDelta);
      if (unseen) loop.addSystem(renderer.get());
      if (player)
        player->advance();
      else
        pause.afterFrame(input.takeFocusLost());
    } catch (const engine::RenderFault& fault) {
      engine::Log::error(fault.what());
      status = 1;
      break;
    }
    if (loop.faulted()) break;
    if (!player && engine::Application::replayRequested()) break;
    if (unseen) continue;  // its input stage kept the window answering
    window->swap();
    // The swap waits for the driver to finish the frame: up to here is the frame's work.
    const double work = std::chrono::duration<double>(Clock::now() - frameStart).count();
    engine::RenderScale::frameWorked(work);
    if (rawDelta > 0.0)  // the first frame has none before it
      engine::FrameStats::frameShown({rawDelta, work, engine::RenderStats::lastFrame().drawCalls,
                                      engine::RenderScale::current()});
    // A pause stops the game's clocks, so a paused run ends by the wall clock.
    const double wall = seconds(Clock::now());
    if (o.seconds && (engine::Time::realtimeExact() + 1e-9 >= *o.seconds ||
                      (pause.paused() && wall >= *o.seconds)))
      break;
    pacer.setDisplay({engine::Screen::currentResolution().refreshRate, engine::Screen::vSyncCount(),
                      window->swapInterval(), engine::Screen::targetFrameRate()});
    const double due = pacer.frameEnded(seconds(Clock::now()));
    auto dueAt =
        started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due));
    // A replay shows each frame for as long as it was shown when played.
    if (player && !player->finished())
      dueAt = last + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(player->frame().delta));
    if (Clock::now() < dueAt) std::this_thread::sleep_until(dueAt);
    const auto now = Clock::now();
    rawDelta = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  if (renderer->pendingScreenshots() > 0) {
    engine::Log::error(std::to_string(renderer->pendingScreenshots()) +
                       " screenshot(s) not taken: the run ended at " +
                       std::to_string(engine::Time::realtimeExact()) + " s");
    status = 1;
  }
  if (renderer->failedScreenshots() > 0 || renderer->failed()) status = 1;
  if (o.timePasses) {
    std::vector<std::pair<std::string, double>> perPass;
    const double frames = std::max(1, renderer->timedFrames());
    for (const auto& p : renderer->passTimes())
      perPass.emplace_back(p.pass, p.milliseconds / frames);
    engine::FrameStats::setPassTimes(std::move(perPass));
  }
  // The scenes go while the context lives, then the renderer, then the window.
  engine::SceneManager::shutdown();
  loop.removeSystem(renderer.get());
  loop.removeSystem(&input);
  loop.removeSystem(&pause);
  loop.removeSystem(&frameOverlay);
  if (recorder) loop.removeSystem(recorder);
  if (afterInput) loop.removeSystem(afterInput);
  if (player) loop.removeSystem(player);
  if (scriptedInput) loop.removeSystem(scriptedInput);
  renderer.reset();
  return loop.faulted() ? 1 : status;
}

}  // namespace app
