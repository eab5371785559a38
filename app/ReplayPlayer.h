#pragma once
#include <memory>

#include "app/Replay.h"
#include "engine/core/FrameLoop.h"

namespace engine {
class Text;
}

namespace app {

// Plays a recorded session back in place of the input: in the input stage of each
// frame it puts back what the game saw then, and the screen's size. The runner
// hands the loop each frame's recorded seconds. In a window any press of the
// mouse, a finger, a key or a gamepad button ends the replay, and "REPLAY" shows
// while the recorded run is on screen.
class ReplayPlayer : public engine::EngineSystem {
 public:
  ReplayPlayer(Replay replay, bool watchDevices);
  ~ReplayPlayer() override;

  bool finished() const { return interrupted_ || next_ >= replay_.frames.size(); }
  bool interrupted() const { return interrupted_; }
  // The frame about to be played; only while not finished.
  const ReplayFrame& frame() const { return replay_.frames[next_]; }
  // The frames before the last run's menu: a window runs them unseen.
  bool beforeShownPart() const { return next_ < replay_.showFrom; }
  // The runner, after each frame.
  void advance() { ++next_; }

  void input() override;
  void render() override;

 private:
  Replay replay_;
  bool watchDevices_;
  size_t next_ = 0;
  bool interrupted_ = false;
  std::unique_ptr<engine::Text> label_;
};

}  // namespace app
