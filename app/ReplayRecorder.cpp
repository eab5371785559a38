#include "app/ReplayRecorder.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

namespace app {

namespace {
// Without a game on screen (the title) the controller is looked for this seldom.
constexpr int kFramesBetweenLooks = 30;
}  // namespace

ReplayRecorder::ReplayRecorder(const Options& o, std::string file) : file_(std::move(file)) {
  replay_.version = CH_VERSION;
  replay_.seed = o.seed;
  replay_.scene = o.scene;
  replay_.noTraffic = o.noTraffic;
  replay_.autopilot = o.autopilot;
  replay_.preferences = engine::Preferences::snapshot();
}

std::string ReplayRecorder::defaultFile() {
  return (std::filesystem::path(engine::Preferences::path()).parent_path() / "last-run.replay")
      .string();
}

void ReplayRecorder::beginFrame(double rawDelta, bool paused) {
  pendingDelta_ = rawDelta;
  pendingPaused_ = paused;
}

void ReplayRecorder::input() {
  if (full_) return;
  if (replay_.frames.size() >= kMaxReplayFrames) {
    full_ = true;
    engine::Log::warning("the session is too long to record; its replay ends here");
    return;
  }
  ReplayFrame f;
  f.delta = pendingDelta_;
  f.paused = pendingPaused_;
  f.width = engine::Screen::width();
  f.height = engine::Screen::height();
  engine::InputState now = engine::Input::capture();
  if (replay_.inputs.empty() || !(replay_.inputs.back() == now))
    replay_.inputs.push_back(std::move(now));
  f.input = static_cast<uint32_t>(replay_.inputs.size() - 1);
  replay_.frames.push_back(f);
}

void ReplayRecorder::endFrame() {
  if (!full_) watchRun();
}

void ReplayRecorder::watchRun() {
  game::GameController* gc = run_.get();
  if (!gc) {
    if (--lookAgainIn_ > 0) return;
    lookAgainIn_ = kFramesBetweenLooks;
    gc = engine::FindObjectOfType<game::GameController>();
    if (!gc) return;
    // A new game scene: the menu of the next run. The results of the one before
    // are complete now.
    if (runEnded_) save();
    run_ = gc;
    runEnded_ = false;
    lookAgainIn_ = 0;  // once this one goes, the next is looked for at once
    menuFrame_ = replay_.frames.empty() ? 0 : replay_.frames.size() - 1;
  }
  if (!runEnded_ && gc->MainGameState == game::states::kGameOver) {
    runEnded_ = true;
    replay_.showFrom = menuFrame_;
    save();
  }
}

bool ReplayRecorder::saveIfRunEnded() {
  return !runEnded_ || save();
}

bool ReplayRecorder::save() {
  // A run the game plays by itself (a demo) leaves the last recording as it was.
  if (engine::Preferences::held()) return true;
  std::string error;
  if (writeReplay(replay_, file_, error)) return true;
  engine::Log::error(error);
  return false;
}

}  // namespace app
