#pragma once
#include "app/Autopilot.h"
#include "app/KeyControls.h"
#include "engine/core/FrameLoop.h"

namespace app {

// The game's attract mode. Left untouched in the menu for a minute, the game
// drives runs by itself (the driver bot, labelled "DEMO") one after another; any
// press of the pointer, a key or a gamepad button ends the demo and opens a fresh
// menu. Nothing a demo does is stored. Until then the keys and the gamepad play
// as usual.
class AttractMode : public engine::EngineSystem {
 public:
  static constexpr double kIdleBeforeDemo = 60.0;  // unscaled seconds untouched in the menu

  void input() override;

  bool demoRunning() const { return demo_; }

 private:
  // Any press or release the devices (or a script) made this frame; the bot's own
  // presses come later in the frame.
  static bool touchedThisFrame();
  void startDemo();
  void endDemo();
  static void showLabel();

  KeyControls keys_;
  Autopilot bot_;
  bool demo_ = false;
  double idle_ = 0.0;  // unscaled seconds the menu has been left alone
  // The demo's scene still runs out the frame that ended it (its results store
  // themselves each frame): the preferences are let go in the next one.
  bool releasePreferences_ = false;
  // Where the bot left the pointer: while it holds a half, a player's press is no
  // new press to Input, only the pointer moving away from where the bot put it.
  engine::Vec2 botPointer_{0.f};
  bool botHeld_ = false;
};

}  // namespace app
