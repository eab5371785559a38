#include "app/GameApp.h"

#include "app/Autopilot.h"
#include "app/HeadlessDevices.h"
#include "app/KeyControls.h"
#include "app/NoTraffic.h"
#include "app/TimeOfDayPin.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/InputScript.h"
#include "app/TraceSampler.h"
#include "app/WindowedRun.h"
#include "content/music/Soundtrack.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/EngineServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/TapTargets.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

void wireTrace() {
  engine::Log::setSink([](engine::LogLevel level, std::string_view text) {
    engine::Trace::write({{"type", "log"},
                          {"level", level == engine::LogLevel::Error ? "error" : "warning"},
                          {"text", std::string(text)}});
  });
  engine::SceneManager::setLoadedListener([](const std::string& name) {
    engine::Trace::write({{"type", "scene"}, {"name", name}});
  });
}

int runHeadless(const Options& o, engine::FrameLoop& loop) {
  const double dt = 1.0 / o.fps;
  const uint64_t maxFrames =
      o.seconds ? static_cast<uint64_t>(std::ceil(*o.seconds * o.fps - 1e-9)) : UINT64_MAX;
  for (uint64_t f = 0; f < maxFrames && !engine::Application::quitRequested(); ++f) {
    loop.frame(dt);
    if (loop.faulted()) return 1;
    // What could not be written is lost: stop, and say why when closing.
    if (engine::Trace::failed() || engine::Audio::outputFailed()) return 1;
  }
  return 0;
}

}  // namespace

int runGame(const Options& o) {
  // A malformed script stops the run before anything starts.
  std::unique_ptr<ScriptedInput> script;
  if (!o.inputFile.empty()) {
    InputScriptParse parsed = loadInputScript(o.inputFile);
    if (!parsed.script) {
      std::fprintf(stderr, "cassette-highway: %s\n", parsed.error.c_str());
      return 2;
    }
    script = std::make_unique<ScriptedInput>(std::move(*parsed.script));
  }
  // A scripted tap on a UI widget goes to the centre of its rectangle on screen.
  engine::TapTargets::setWidgetLocator([](engine::GameObject& o) -> std::optional<engine::Vec2> {
    auto* rect = o.getComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    return (rect->screenMin() + rect->screenMax()) * 0.5f;
  });
  engine::EngineServices::resetAll();
  engine::Screen::setSize(o.width, o.height);
  engine::Application::setHeadless(o.headless);
  if (o.seed) engine::Random::seed(*o.seed);
  if (!o.traceFile.empty() && !engine::Trace::open(o.traceFile)) return 1;
  wireTrace();
  // After the trace: a damaged file's warning belongs in it too.
  engine::Preferences::open(o.prefsFile.empty() ? engine::Preferences::defaultPath() : o.prefsFile);
  // Headless runs are silent unless --audio-out asks for the mix as a WAV file.
  if (!engine::Audio::open(o.headless, o.audioOut)) {
    engine::Trace::close();
    engine::Log::setSink(nullptr);
    return 1;
  }

  engine::FrameLoop loop;
  TraceSampler sampler(o.watch, o.sampleEvery, o.frameStats);
  loop.addSystem(&sampler);
  engine::AudioSystem audio;
  loop.addSystem(&audio);
  NoTraffic noTraffic;
  if (o.noTraffic) loop.addSystem(&noTraffic);
  TimeOfDayPin timeOfDay(o.timeOfDay.value_or(0.f));
  if (o.timeOfDay) loop.addSystem(&timeOfDay);

  // Keys and the gamepad act through the pointer, after the devices or the script.
  KeyControls keys;
  Autopilot autopilot;
  engine::EngineSystem* afterInput = &keys;
  if (o.autopilot) afterInput = &autopilot;
  int status = 0;
  const std::string scene = o.scene.empty() ? content::defaultSceneName() : o.scene;
  if (o.headless) {
    // Headless draws nothing: no window, no GL call.
    engine::NullRenderer renderer;
    HeadlessDevices devices;
    if (script)
      loop.addSystem(script.get());
    else
      loop.addSystem(&devices);
    loop.addSystem(afterInput);
    loop.addSystem(&renderer);
    for (const ScreenshotRequest& s : o.screenshots) renderer.requestScreenshot(s.time, s.file);
    if (!o.audioOut.empty()) content::Soundtrack::waitReady();
    engine::SceneManager::loadImmediately(scene);
    status = runHeadless(o, loop);
    loop.removeSystem(&renderer);
    loop.removeSystem(afterInput);
    loop.removeSystem(&devices);
    if (script) loop.removeSystem(script.get());
  } else {
    status = runWindowed(o, loop, scene, script.get(), afterInput);
  }
  if (loop.faulted()) status = 1;
  engine::SceneManager::shutdown();
  engine::Routines::clear();
  // Closing the output finishes the WAV file's header.
  if (!engine::Audio::close()) status = 1;
  engine::Trace::flush();
  std::string traceError;
  const bool traced = engine::Trace::close(&traceError);
  engine::Log::setSink(nullptr);
  if (!traced) {
    engine::Log::error("cannot write trace file " + o.traceFile + ": " + traceError);
    status = 1;
  }
  return status;
}

}  // namespace app
