/*
 * Translates SDL events into calls on the static Input state. Mouse and touch positions first
 * become fractions of the window, then render pixels with y pointing up. The first finger down
 * owns the pointer until it lifts or focus is lost, and one gamepad is held open at a time. The
 * window size has to be set before mouse positions make sense, since it starts as 1 by 1.
 */
#include "engine/input/DeviceInput.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// SDL counts y from the top, Input from the bottom: y = 0.25 on an 800 pixel high screen gives
// 600.
Vec2 fromFraction(float x, float y) {
  return Vec2(x * Screen::width(), (1.f - y) * Screen::height());
}

}  // namespace

DeviceInput::~DeviceInput() {
  // The handle is owned here; it is null when no gamepad is open.
  if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
}

void DeviceInput::setWindowSize(int width, int height) {
  // At least 1, because handle() divides by these.
  windowWidth_ = std::max(1, width);
  windowHeight_ = std::max(1, height);
}

void DeviceInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Input::pointerDown(fromFraction(static_cast<float>(e.button.x) / windowWidth_,
                                      static_cast<float>(e.button.y) / windowHeight_));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      // The position is updated before the release, so the game reads the release where it
      // happened.
      Input::pointerMove(fromFraction(static_cast<float>(e.button.x) / windowWidth_,
                                      static_cast<float>(e.button.y) / windowHeight_));
      Input::pointerUp();
      return;
    case SDL_MOUSEMOTION:
      // Mouse motion must not drag the pointer away from the finger holding it.
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
      Input::pointerMove(fromFraction(static_cast<float>(e.motion.x) / windowWidth_,
                                      static_cast<float>(e.motion.y) / windowHeight_));
      return;
    case SDL_FINGERDOWN:
      if (fingerDown_) return;  // later fingers are not the primary pointer
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      Input::pointerDown(fromFraction(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        Input::pointerMove(fromFraction(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERUP:
      // Other fingers lifting must not end the press.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
      fingerDown_ = false;
      Input::pointerMove(fromFraction(e.tfinger.x, e.tfinger.y));
      Input::pointerUp();
      return;
    case SDL_KEYDOWN:
      // Auto-repeat is not a new press.
      if (!e.key.repeat) Input::keyDown(SDL_GetKeyName(e.key.keysym.sym));
      return;
    case SDL_KEYUP:
      Input::keyUp(SDL_GetKeyName(e.key.keysym.sym));
      return;
    case SDL_CONTROLLERDEVICEADDED:
      if (!gamepad_) {
        // Here `which` is a device index, while in the removal event it is an instance id, hence
        // the lookup there.
        gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
        Input::setGamepadConnected(gamepad_ != nullptr);
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                          static_cast<SDL_GameController*>(gamepad_))) == e.cdevice.which) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
        gamepad_ = nullptr;
        Input::setGamepadConnected(false);
      }
      return;
    case SDL_CONTROLLERAXISMOTION: {
      const char* name =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      // The raw range is -32768..32767, so full negative would come out just below -1 without the
      // clamp; 16384 gives about 0.5.
      if (name) Input::setGamepadAxis(name, std::max(-1.f, e.caxis.value / 32767.f));
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (!name) return;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        Input::gamepadButtonDown(name);
      else
        Input::gamepadButtonUp(name);
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Frees the pointer for a new finger, as the lift may never arrive; later events of the
        // old finger are ignored.
        fingerDown_ = false;
        Input::releaseAll();
      }
      return;
    default:
      return;
  }
}

}  // namespace engine
