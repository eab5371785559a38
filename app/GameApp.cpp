#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/TraceSampler.h"
#include "app/WindowedRun.h"
#include "content/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/Screen.h"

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
  }
  return 0;
}

}  // namespace

int runGame(const Options& o) {
  engine::Time::reset();
  engine::Application::setHeadless(o.headless);
  engine::Screen::setSize(o.width, o.height);
  if (o.seed) engine::Random::seed(*o.seed);
  engine::Preferences::open(o.prefsFile.empty() ? engine::Preferences::defaultPath()
                                                : o.prefsFile);
  if (!o.traceFile.empty() && !engine::Trace::open(o.traceFile)) return 1;
  wireTrace();

  engine::FrameLoop loop;
  TraceSampler sampler(o.watch, o.sampleEvery);
  loop.addSystem(&sampler);

  // Sound: silent when headless (or the mix into --audio-out), else the device.
  if (!engine::Audio::open(o.headless, o.audioOut)) {
    engine::Trace::close();
    engine::Log::setSink(nullptr);
    return 1;
  }
  engine::AudioSystem audio;
  loop.addSystem(&audio);

  int status = 0;
  const std::string scene = o.scene.empty() ? content::defaultSceneName() : o.scene;
  if (o.headless) {
    engine::SceneManager::loadImmediately(scene);
    status = runHeadless(o, loop);
  } else {
    status = runWindowed(o, loop, scene);
  }
  if (loop.faulted()) status = 1;
  engine::SceneManager::shutdown();
  engine::Routines::clear();
  engine::Audio::close();  // finishes the --audio-out file
  engine::Trace::flush();
  engine::Trace::close();
  engine::Log::setSink(nullptr);
  return status;
}

}  // namespace app
