#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class DeviceInput;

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
  // The name the desktop matches the window to its menu entry by (the X11 class,
  // the Wayland app id); set before open().
  static void setDesktopId(const std::string& id);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads the pending events; window events are handled here, the mouse, touch,
  // keyboard and gamepad go to Input when `devices` is set (not under an input script).
  void pumpEvents(bool devices);
  bool closeRequested() const { return closeRequested_; }
  // The window lost its focus since the last call.
  bool takeFocusLost();
  // Applies changed display settings from Screen (full screen, vertical sync).
  void applyScreenSettings();
  void swap();
  // The swap interval the driver accepted of Screen::vSyncCount (0: none). Accepted
  // is not the same as honoured: a virtual display may still not wait.
  int swapInterval() const { return swapInterval_; }
  void toggleFullScreen();
  const std::string& glVersion() const { return glVersion_; }
  // The window's size in SDL's window coordinates (mouse positions), which differ
  // from its pixels on a high-density display.
  void coordinateSize(int& width, int& height) const;
  // Shows the picture in a PNG file as the window's icon. False, with `error` saying
  // why, when the file cannot be read as a picture.
  bool setIcon(const std::string& pngFile, std::string& error);
  // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string driverName() const;

 private:
  Window() = default;
  void refreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<DeviceInput> devices_;
  bool closeRequested_ = false;
  bool focusLost_ = false;
  uint64_t appliedSettings_ = 0;
  int swapInterval_ = 0;
  std::string glVersion_;
};

}  // namespace engine
