#pragma once
#include <string>

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"

namespace game {
class GameController;
}

namespace app {

// Records the session as it is played, so that its last run can be played again:
// the options that shape the game, the preferences it started with and, for every
// frame, its raw seconds and the input the game saw. Written beside the
// preferences whenever a run has ended and again until the next run begins.
// Added to the frame loop after every other input system.
class ReplayRecorder : public engine::EngineSystem {
 public:
  // After the preferences are open: they are taken as they stand.
  explicit ReplayRecorder(const Options& options, std::string file = defaultFile());
  static std::string defaultFile();  // last-run.replay beside the preferences
  const std::string& file() const { return file_; }

  // The runner, before each frame: what it hands the frame loop.
  void beginFrame(double rawDelta, bool paused);
  void input() override;
  void endFrame() override;
  // Writes the recording when it holds a run that ended (the program's end, a
  // replay asked for). False, with a logged line, when it could not be written.
  bool saveIfRunEnded();
  const Replay& replay() const { return replay_; }

 private:
  void watchRun();
  bool save();

  Replay replay_;
  std::string file_;
  double pendingDelta_ = 0.0;
  bool pendingPaused_ = false;
  bool full_ = false;  // the recording reached its limit and stopped
  engine::Ref<game::GameController> run_;
  size_t menuFrame_ = 0;   // where the current run's menu began
  bool runEnded_ = false;  // the current run has ended; its results show
  int lookAgainIn_ = 0;
};

}  // namespace app
