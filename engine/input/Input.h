#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/MathTypes.h"
#include "engine/input/InputState.h"

namespace engine {

// The primary pointer (the mouse, or the first finger on a touch screen) and
// the keys, as the game sees them this frame. Positions are in pixels with the
// origin at the bottom left of the screen, as cameras take them.
class Input {
 public:
  static bool pointerPressedThisFrame() { return pressed_; }
  static bool pointerReleasedThisFrame() { return released_; }
  static bool pointerHeld() { return held_; }
  static Vec2 pointerPosition() { return position_; }

  // Keys by SDL key name ("Left", "A", "Space", "Escape").
  static bool keyHeld(const std::string& name) { return keysHeld_.count(name) != 0; }
  static bool keyPressedThisFrame(const std::string& name) { return keysPressed_.count(name) != 0; }
  static bool keyReleasedThisFrame(const std::string& name) {
    return keysReleased_.count(name) != 0;
  }
  static bool anyKeyPressedThisFrame() { return !keysPressed_.empty(); }

  // The gamepad, by SDL's names: axes "leftx", "lefty", "rightx", "righty" (-1..1,
  // +y down as the stick reports it), "lefttrigger", "righttrigger" (0..1); buttons
  // "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpleft", ...
  static bool gamepadConnected() { return gamepadConnected_; }
  static float gamepadAxis(const std::string& name) {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.f : it->second;
  }
  static bool gamepadButtonHeld(const std::string& name) { return buttonsHeld_.count(name) != 0; }
  static bool gamepadButtonPressedThisFrame(const std::string& name) {
    return buttonsPressed_.count(name) != 0;
  }
  static bool anyGamepadButtonPressedThisFrame() { return !buttonsPressed_.empty(); }

  // Device side: the input stage starts each frame with beginFrame, then feeds events.
  static void beginFrame() {
    pressed_ = released_ = false;
    keysPressed_.clear();
    keysReleased_.clear();
    buttonsPressed_.clear();
  }
  static void pointerDown(Vec2 position) {
    position_ = position;
    if (!held_) pressed_ = true;
    held_ = true;
  }
  static void pointerMove(Vec2 position) { position_ = position; }
  static void pointerUp() {
    if (held_) released_ = true;
    held_ = false;
  }
  static void keyDown(const std::string& name) {
    if (keysHeld_.insert(name).second) keysPressed_.insert(name);
  }
  static void keyUp(const std::string& name) {
    if (keysHeld_.erase(name)) keysReleased_.insert(name);
  }
  static void setGamepadConnected(bool on) {
    gamepadConnected_ = on;
    if (!on) {
      axes_.clear();
      buttonsHeld_.clear();
    }
  }
  static void setGamepadAxis(const std::string& name, float value) { axes_[name] = value; }
  static void gamepadButtonDown(const std::string& name) {
    if (buttonsHeld_.insert(name).second) buttonsPressed_.insert(name);
  }
  static void gamepadButtonUp(const std::string& name) { buttonsHeld_.erase(name); }
  // The window lost focus: nothing stays held that the player let go of elsewhere.
  static void releaseAll() {
    pointerUp();
    for (const std::string& k : std::unordered_set<std::string>(keysHeld_)) keyUp(k);
    buttonsHeld_.clear();
  }
  static InputState capture() {
    InputState s;
    s.pressed = pressed_;
    s.released = released_;
    s.held = held_;
    s.position = position_;
    s.keysHeld = {keysHeld_.begin(), keysHeld_.end()};
    s.keysPressed = {keysPressed_.begin(), keysPressed_.end()};
    s.keysReleased = {keysReleased_.begin(), keysReleased_.end()};
    s.gamepadConnected = gamepadConnected_;
    s.axes = {axes_.begin(), axes_.end()};
    s.buttonsHeld = {buttonsHeld_.begin(), buttonsHeld_.end()};
    s.buttonsPressed = {buttonsPressed_.begin(), buttonsPressed_.end()};
    return s;
  }
  static void restore(const InputState& s) {
    pressed_ = s.pressed;
    released_ = s.released;
    held_ = s.held;
    position_ = s.position;
    keysHeld_ = {s.keysHeld.begin(), s.keysHeld.end()};
    keysPressed_ = {s.keysPressed.begin(), s.keysPressed.end()};
    keysReleased_ = {s.keysReleased.begin(), s.keysReleased.end()};
    gamepadConnected_ = s.gamepadConnected;
    axes_ = {s.axes.begin(), s.axes.end()};
    buttonsHeld_ = {s.buttonsHeld.begin(), s.buttonsHeld.end()};
    buttonsPressed_ = {s.buttonsPressed.begin(), s.buttonsPressed.end()};
  }
  static void reset() {
    beginFrame();
    held_ = false;
    position_ = Vec2(0.f);
    keysHeld_.clear();
    setGamepadConnected(false);
  }

 private:
  static inline bool pressed_ = false;
  static inline bool released_ = false;
  static inline bool held_ = false;
  static inline Vec2 position_{0.f};
  static inline std::unordered_set<std::string> keysHeld_;
  static inline std::unordered_set<std::string> keysPressed_;
  static inline std::unordered_set<std::string> keysReleased_;
  static inline bool gamepadConnected_ = false;
  static inline std::unordered_map<std::string, float> axes_;
  static inline std::unordered_set<std::string> buttonsHeld_;
  static inline std::unordered_set<std::string> buttonsPressed_;
};

}  // namespace engine
