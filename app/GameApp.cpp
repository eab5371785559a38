#include "app/GameApp.h"

#include "app/AttractMode.h"
#include "app/Autopilot.h"
#include "app/HeadlessDevices.h"
#include "app/NoTraffic.h"
#include "app/TimeOfDayPin.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/InputScript.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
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
#include "game/flow/IntroBlackScreen.h"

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

// Frames of 1/fps each, or a recorded session's own frames.
int runHeadless(const Options& o, engine::FrameLoop& loop, ReplayRecorder* recorder,
                ReplayPlayer* player) {
  const double dt = 1.0 / o.fps;
  const uint64_t maxFrames =
      o.seconds ? static_cast<uint64_t>(std::ceil(*o.seconds * o.fps - 1e-9)) : UINT64_MAX;
  for (uint64_t f = 0; !engine::Application::quitRequested(); ++f) {
    if (player) {
      if (player->finished() || (o.seconds && engine::Time::realtimeExact() + 1e-9 >= *o.seconds))
        break;
      if (player->frame().paused)
        loop.pausedFrame();
      else
        loop.frame(player->frame().delta);
      player->advance();
    } else {
      if (f >= maxFrames) break;
      if (recorder) recorder->beginFrame(dt, false);
      loop.frame(dt);
    }
    if (loop.faulted()) return 1;
    // What could not be written is lost: stop, and say why when closing.
    if (engine::Trace::failed() || engine::Audio::outputFailed()) return 1;
    if (!player && engine::Application::replayRequested()) break;
  }
  return 0;
}

// One session of the game, from the first scene until the window closes, the time
// is up or a replay is asked for (`replayAsked`; the recording is `recordingFile`).
int runSession(const Options& given, bool& replayAsked, std::string& recordingFile) {
  replayAsked = false;
  Options o = given;
  // A recording decides how its session starts; a bad one stops here.
  std::unique_ptr<ReplayPlayer> player;
  std::optional<Replay> replay;
  if (!o.replayFile.empty()) {
    std::string error;
    replay = readReplay(o.replayFile, error);
    if (!replay) {
      std::fprintf(stderr, "cassette-highway: %s\n", error.c_str());
      return 2;
    }
    o.seed = replay->seed;
    o.scene = replay->scene;
    o.noTraffic = replay->noTraffic;
    o.autopilot = replay->autopilot;
    if (!replay->frames.empty()) {
      o.width = replay->frames.front().width;
      o.height = replay->frames.front().height;
    }
  }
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
  // After the trace: a damaged file's warning belongs in it too. A replay starts
  // from the preferences its session started with, and stores nothing.
  if (replay) {
    engine::Preferences::openSnapshot(replay->preferences);
    engine::Application::setReplay(true);
    player = std::make_unique<ReplayPlayer>(std::move(*replay), !o.headless);
  } else {
    engine::Preferences::open(o.prefsFile.empty() ? engine::Preferences::defaultPath()
                                                  : o.prefsFile);
  }
  std::unique_ptr<ReplayRecorder> recorder;
  if (!player) {
    recorder = std::make_unique<ReplayRecorder>(o);
    recordingFile = recorder->file();
  }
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

  // Keys and the gamepad act through the pointer, after the devices or the script;
  // the attract mode carries them, and drives demos of its own when left alone.
  // With --autopilot the bot plays from the start.
  AttractMode attract;
  Autopilot autopilot;
  engine::EngineSystem* afterInput = &attract;
  if (o.autopilot) afterInput = &autopilot;
  // A replay puts back the input as the game saw it, after the keys and the bot.
  if (player) afterInput = nullptr;
  int status = 0;
  const std::string scene = o.scene.empty() ? content::defaultSceneName() : o.scene;
  if (o.headless) {
    // Headless draws nothing: no window, no GL call.
    engine::NullRenderer renderer;
    HeadlessDevices devices;
    if (player)
      loop.addSystem(player.get());
    else if (script)
      loop.addSystem(script.get());
    else
      loop.addSystem(&devices);
    if (afterInput) loop.addSystem(afterInput);
    if (recorder) loop.addSystem(recorder.get());
    loop.addSystem(&renderer);
    for (const ScreenshotRequest& s : o.screenshots) renderer.requestScreenshot(s.time, s.file);
    if (!o.audioOut.empty()) content::Soundtrack::waitReady();
    engine::SceneManager::loadImmediately(scene);
    status = runHeadless(o, loop, recorder.get(), player.get());
    loop.removeSystem(&renderer);
    if (recorder) loop.removeSystem(recorder.get());
    if (afterInput) loop.removeSystem(afterInput);
    loop.removeSystem(&devices);
    if (script) loop.removeSystem(script.get());
    if (player) loop.removeSystem(player.get());
  } else {
    status = runWindowed(o, loop, scene, {script.get(), afterInput, recorder.get(), player.get()});
  }
  // The run that ended last is on disk with its results, for the REPLAY button too.
  if (recorder && !recorder->saveIfRunEnded()) status = 1;
  replayAsked = !player && engine::Application::replayRequested() && status == 0;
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

}  // namespace

int runGame(const Options& o) {
  bool replayAsked = false;
  std::string recordingFile;
  int status = runSession(o, replayAsked, recordingFile);
  // The REPLAY button: the last run plays back in the window, then the game goes on
  // from a fresh menu.
  while (replayAsked && status == 0) {
    Options replay = o;
    replay.replayFile = recordingFile;
    replay.seed.reset();
    replay.scene.clear();
    replay.inputFile.clear();
    replay.autopilot = replay.noTraffic = false;
    replay.screenshots.clear();
    // The trace and the sound file belong to the session that was played.
    replay.traceFile.clear();
    replay.audioOut.clear();
    bool again = false;
    std::string unused;
    status = runSession(replay, again, unused);
    if (status != 0) break;
    // A script, screenshots, the trace and the sound file belonged to the session
    // that was played; the player drives from here.
    Options next = o;
    next.scene = game::IntroBlackScreen::kGameScene;
    next.inputFile.clear();
    next.screenshots.clear();
    next.traceFile.clear();
    next.audioOut.clear();
    status = runSession(next, replayAsked, recordingFile);
  }
  return status;
}

}  // namespace app
