#pragma once
#include "content/ui/PauseMenuPanel.h"
#include "engine/core/FrameLoop.h"

namespace app {

// The pause of a windowed game: Esc, the gamepad's start button or losing the
// window's focus stops every clock and shows "PAUSED" with RESUME and QUIT; Esc
// (or start, or RESUME) goes on. The overlay is made of the UI's own widgets, kept
// with the objects that outlive scene loads; while the clocks stand it routes the
// pointer and lays the canvases out itself, since no frame stage runs.
class PauseMenu : public engine::EngineSystem {
 public:
  PauseMenu();
  ~PauseMenu() override;

  bool paused() const { return paused_; }
  // After the input stage of a paused frame: taps go to the overlay's buttons.
  void input() override;
  // After each frame: reads what the input stage saw and opens or closes the menu.
  void afterFrame(bool focusLost);
  void render() override;

  // The overlay, made on the first pause.
  const content::PauseMenuPanel& panel() const { return panel_; }

 private:
  void show(bool on);

  bool paused_ = false;
  bool resumeAsked_ = false;
  content::PauseMenuPanel panel_;
};

}  // namespace app
