#pragma once
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

// The game's window with its OpenGL 3.3 core context (SDL2). Resizable; F11 and
// Alt+Enter toggle full screen (the desktop's own mode, never a mode change);
// vertical sync follows Screen::vSyncCount. Keeps Screen's window size current.
class Window {
 public:
  // Opens the window and makes its context current. On failure returns null and
  // sets `error` to one line: no display (pointing to --headless), or an OpenGL
  // older than 3.3 core (naming the version found).
  static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                      std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads the pending events; window events are handled here, the rest are
  // handed to `deviceEvent` (null: devices are ignored, e.g. under an input script).
  void pumpEvents(const std::function<void(const SDL_Event&)>& deviceEvent);
  bool closeRequested() const { return closeRequested_; }
  // Applies changed display settings from Screen (full screen, vertical sync).
  void applyScreenSettings();
  void swap();
  void toggleFullScreen();
  const std::string& glVersion() const { return glVersion_; }
  // The window's size in SDL's window coordinates (mouse positions), which differ
  // from its pixels on a high-density display.
  void coordinateSize(int& width, int& height) const;
  // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string driverName() const;

 private:
  Window() = default;
  void refreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool closeRequested_ = false;
  uint64_t appliedSettings_ = 0;
  std::string glVersion_;
};

}  // namespace engine
