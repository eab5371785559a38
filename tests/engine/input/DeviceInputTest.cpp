/*
 * Feeds hand-made SDL events to a DeviceInput and reads the result back through the static Input
 * queries, so no real device is needed. The helpers each fill one zeroed event and pass it to
 * handle(), which updates Input at once. Input::beginFrame() marks the frame boundary: a press
 * from the frame before no longer counts as new, while held state carries over. Services are reset
 * before and after each test because Input is not owned by the fixture.
 */
#include "engine/input/DeviceInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/EngineServices.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace {

using engine::Input;
using engine::Vec2;

class DeviceInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineServices::resetAll();
    engine::Screen::setSize(1000, 500);
    // Window and screen have the same size, so the expected positions differ from mouse
    // coordinates only by the flipped y.
    devices.setWindowSize(1000, 500);
  }
  void TearDown() override { engine::EngineServices::resetAll(); }
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member that belongs to the event
    // type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    devices.handle(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Finger coordinates are fractions of the window from its top left, not pixels: 0.25 across
    // 1000 pixels is 250.
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    devices.handle(e);
  }
  void key(Uint32 type, SDL_Keycode code, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    devices.handle(e);
  }
  engine::DeviceInput devices;
};

TEST_F(DeviceInputTest, MousePressAndReleaseArePixelsFromTheBottomLeft) {
  Input::beginFrame();
  mouse(SDL_MOUSEBUTTONDOWN, 250, 100);
  EXPECT_TRUE(Input::pointerPressedThisFrame());
  EXPECT_TRUE(Input::pointerHeld());
  // SDL counts y downwards from the top, so 100 becomes 500 - 100 = 400.
  EXPECT_EQ(Input::pointerPosition(), Vec2(250.f, 400.f));
  Input::beginFrame();
  EXPECT_FALSE(Input::pointerPressedThisFrame());
  mouse(SDL_MOUSEMOTION, 500, 500);
  EXPECT_EQ(Input::pointerPosition(), Vec2(500.f, 0.f));
  mouse(SDL_MOUSEBUTTONUP, 500, 500);
  EXPECT_TRUE(Input::pointerReleasedThisFrame());
  EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(DeviceInputTest, ATouchIsOnePressAndOnlyTheFirstFingerIsThePointer) {
  Input::beginFrame();
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  // SDL's mouse events made up from the same touch are dropped.
  mouse(SDL_MOUSEBUTTONDOWN, 900, 10, SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(Input::pointerPressedThisFrame());
  EXPECT_EQ(Input::pointerPosition(), Vec2(250.f, 250.f));
  Input::beginFrame();
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger
  finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
  EXPECT_FALSE(Input::pointerPressedThisFrame());
  EXPECT_EQ(Input::pointerPosition(), Vec2(250.f, 250.f));
  // Lifting the second finger must not end the press that finger 7 still holds.
  finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
  EXPECT_TRUE(Input::pointerHeld());
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.0f);
  EXPECT_EQ(Input::pointerPosition(), Vec2(500.f, 500.f));
  mouse(SDL_MOUSEBUTTONUP, 900, 10, SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(Input::pointerHeld());
  finger(SDL_FINGERUP, 7, 0.5f, 0.0f);
  EXPECT_TRUE(Input::pointerReleasedThisFrame());
  EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(DeviceInputTest, KeysUseSdlNamesIgnoreRepeatsAndLostFocusReleasesEverything) {
  Input::beginFrame();
  key(SDL_KEYDOWN, SDLK_SPACE);
  EXPECT_TRUE(Input::keyPressedThisFrame("Space"));
  Input::beginFrame();
  key(SDL_KEYDOWN, SDLK_SPACE, 1);
  EXPECT_FALSE(Input::keyPressedThisFrame("Space"));
  EXPECT_TRUE(Input::keyHeld("Space"));
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up or button-up was sent, so the releases checked below can only come from the focus
  // event.
  devices.handle(focus);
  EXPECT_FALSE(Input::keyHeld("Space"));
  EXPECT_TRUE(Input::keyReleasedThisFrame("Space"));
  EXPECT_FALSE(Input::pointerHeld());
}

}  // namespace
