#pragma once
#include "engine/core/FrameLoop.h"
#include "engine/core/MathTypes.h"
#include "game/menus/PlayerSettings.h"

namespace app {

// Keys and the gamepad play the game through the same pointer the touch screen
// drives, so the game sees one pointer whatever the player holds:
//   Left / A / gamepad left      hold the left half of the screen
//   Right / D / gamepad right    hold the right half (press twice quickly: handbrake)
//   Space / W / Up / gamepad A   tap the car (start the run, fire a turbo)
// A real mouse or finger press takes precedence while it is down.
class KeyControls : public engine::EngineSystem {
 public:
  void input() override;

  enum class Side { None, Left, Right };

 private:
  // The half the keys or the gamepad hold, and which of the two holds it.
  static Side heldSide(game::SteeringDevice& device);
  static bool carTapPressed();
  static bool carScreenPoint(engine::Vec2& out);

  Side side_ = Side::None;  // the half this system holds down
  bool tapping_ = false;    // a car tap is down; it lifts in the next frame
};

}  // namespace app
