#pragma once
#include <memory>

#include "engine/core/FrameLoop.h"

namespace engine {
class Text;
}

namespace app {

// The frame rate, frame time, draw calls and render scale in the top left corner of a
// windowed run; F3 shows and hides it. The figures are of the last half second.
class FrameStatsOverlay : public engine::EngineSystem {
 public:
  explicit FrameStatsOverlay(bool shown = false);
  ~FrameStatsOverlay() override;
  void input() override;
  void render() override;
  bool shown() const { return shown_; }
  void setShown(bool on) { shown_ = on; }

 private:
  bool shown_;
  std::unique_ptr<engine::Text> text_;
  double nextRefresh_ = 0.0;
};

}  // namespace app
