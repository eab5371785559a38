#pragma once
#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Text;
}

namespace app {

// The pause of a windowed game: Esc, the gamepad's start button or losing the
// window's focus stops every clock and shows "PAUSED" with resume and quit; Esc
// (or start, or RESUME) goes on.
class PauseMenu : public engine::EngineSystem {
 public:
  PauseMenu();
  ~PauseMenu() override;

  bool paused() const { return paused_; }
  // After each frame: reads what the input stage saw and opens or closes the menu.
  void afterFrame(bool focusLost);
  void render() override;

 private:
  struct Rect {
    engine::Vec2 min, max;
    bool contains(engine::Vec2 p) const {
      return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
  };
  Rect resumeRect() const;
  Rect quitRect() const;

  bool paused_ = false;
  std::unique_ptr<engine::Text> title_, resume_, quit_;
};

}  // namespace app
