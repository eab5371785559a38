/*
 * Turns held keys and gamepad input into presses of the one shared pointer. Each input() call
 * lifts the tap of the frame before, then brings the held half in line with heldSide(), and last
 * starts a car tap if the pointer is free. side_ and tapping_ carry over between frames which
 * press this system began and so has to lift.
 */
#include "app/KeyControls.h"

#include "engine/core/Lookup.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/menus/PlayerSettings.h"

namespace app {

using engine::Input;
using engine::Vec2;

KeyControls::Side KeyControls::heldSide(game::SteeringDevice& device) {
  const bool leftKey = Input::keyHeld("Left") || Input::keyHeld("A");
  const bool rightKey = Input::keyHeld("Right") || Input::keyHeld("D");
  const bool leftPad = Input::gamepadButtonHeld("dpleft") || Input::gamepadAxis("leftx") < -0.5f;
  const bool rightPad = Input::gamepadButtonHeld("dpright") || Input::gamepadAxis("leftx") > 0.5f;
  const bool left = leftKey || leftPad, right = rightKey || rightPad;
  // Both sides at once cancel out like neither; `device` then keeps the caller's value.
  if (left == right) return Side::None;
  // When keys and gamepad hold the same side, the keys count as the device.
  device = (left ? leftKey : rightKey) ? game::SteeringDevice::Keys : game::SteeringDevice::Gamepad;
  return left ? Side::Left : Side::Right;
}

bool KeyControls::carTapPressed() {
  return Input::keyPressedThisFrame("Space") || Input::keyPressedThisFrame("W") ||
         Input::keyPressedThisFrame("Up") || Input::gamepadButtonPressedThisFrame("a");
}

bool KeyControls::carScreenPoint(Vec2& out) {
  engine::GameObject* target = engine::Find("CarClickTarget");
  engine::Camera* cam = engine::Camera::main();
  if (!target || !cam) return false;
  const engine::Vec3 p = target->transform().position() + target->transform().up() * 0.7f;
  const engine::Vec3 screen = cam->worldToScreenPoint(p);
  if (screen.z <= 0.f) return false;  // behind the camera
  out = Vec2(screen.x, screen.y);
  return true;
}

void KeyControls::input() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (tapping_) {
    Input::pointerUp();
    tapping_ = false;
  }
  game::SteeringDevice device = game::SteeringDevice::Touch;
  const Side want = heldSide(device);
  // Going from Left to Right lifts the first press and makes a new one: on a 1920 wide screen x
  // goes from 480 to 1440. If another press holds the pointer, side_ stays None, so the next frame
  // tries again.
  if (want != side_) {
    if (side_ != Side::None) Input::pointerUp();
    side_ = Side::None;
    if (want != Side::None && !Input::pointerHeld()) {
      Input::pointerDown(Vec2(want == Side::Left ? w * 0.25f : w * 0.75f, h * 0.5f));
      side_ = want;
    }
  }
  // The steering's strength is the holding device's setting; a finger or the
  // mouse steers in full.
  if (game::PlayerSettings* settings = game::PlayerSettings::current.get())
    settings->steeringDevice = side_ != Side::None ? device : game::SteeringDevice::Touch;
  // A tap asked for while the pointer is held is dropped, not kept for later.
  if (carTapPressed() && !Input::pointerHeld()) {
    Vec2 p;
    if (carScreenPoint(p)) {
      Input::pointerDown(p);
      tapping_ = true;
    }
  }
}

}  // namespace app
