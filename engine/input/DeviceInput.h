#pragma once
#include <cstdint>

union SDL_Event;

namespace engine {

// Turns SDL's mouse, touch, keyboard and gamepad events into the engine's Input.
// The mouse and the first finger on the screen are the one primary pointer;
// SDL's mouse events made up from touches are dropped, so a touch is one press.
class DeviceInput {
 public:
  DeviceInput() = default;
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;
  // Window size in SDL's window coordinates, to turn mouse positions into render
  // pixels (origin at the bottom left).
  void setWindowSize(int width, int height);
  void handle(const SDL_Event& event);

 private:
  int windowWidth_ = 1;
  int windowHeight_ = 1;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
  void* gamepad_ = nullptr;
};

}  // namespace engine
