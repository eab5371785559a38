/*
 * Opens an SDL window with an OpenGL 3.3 core context and carries state between SDL, Screen and
 * DeviceInput. While events are pumped, new sizes go into Screen, input goes to the devices, and
 * the full-screen keys only change the Screen setting. applyScreenSettings then brings the real
 * window in line with Screen, at the end of opening and of each pump. The desktop id has to be set
 * before open(), which starts the video driver, while the icon needs a window that is already
 * open.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/DeviceInput.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// What a context the driver makes by itself offers, for the message that names it.
std::string probeDefaultVersion() {
  // Without this the 3.3 core request from open() would still be in force, and the probe would
  // fail just as the real context did.
  SDL_GL_ResetAttributes();
  SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return "none";
  SDL_GLContext c = SDL_GL_CreateContext(w);
  std::string version = "none";
  if (c) {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (v) version = v;
    SDL_GL_DeleteContext(c);
  }
  SDL_DestroyWindow(w);
  return version;
}

// An empty variable counts as unset.
const char* environment(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// The display the environment names decides the video driver. Left to itself SDL
// tries every driver in turn, each complaining on the way, and falls back to
// drawing off screen: a display that cannot be opened would give a window nobody
// sees. Without any display the off-screen driver is what is wanted (screenshots).
// SDL_VIDEODRIVER, when set, still wins.
std::string chooseVideoDriver() {
  const char* wayland = environment("WAYLAND_DISPLAY");
  const char* x11 = environment("DISPLAY");
  // The list is tried in order: with both variables set, "wayland,x11" falls back to X11 when
  // Wayland cannot be opened.
  std::string drivers = wayland ? (x11 ? "wayland,x11" : "wayland") : (x11 ? "x11" : "offscreen");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // A plain hint does not override the environment variable, so the forced name is returned to let
  // the error message in open() name the driver really tried.
  if (const char* forced = environment("SDL_VIDEODRIVER")) return forced;
  return drivers;
}

}  // namespace

void Window::setDesktopId(const std::string& id) {
  // This SDL reads both from the environment only; a value the user set wins.
  setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

bool Window::setIcon(const std::string& pngFile, std::string& error) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds, which is why a row is width
  // * 4 bytes below: 256 for a 64-pixel icon.
  stbi_uc* pixels = stbi_load(pngFile.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    error = "cannot read the icon '" + pngFile + "': " + stbi_failure_reason();
    return false;
  }
  // The surface borrows `pixels` without copying them, so they must stay allocated until the
  // surface is freed.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    stbi_image_free(pixels);
    error = std::string("cannot use the icon '") + pngFile + "': " + SDL_GetError();
    return false;
  }
  SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
  stbi_image_free(pixels);
  return true;
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height,
                                     std::string& error) {
  // One touch is one pointer: the input layer reads fingers itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The driver is picked inside SDL_Init, so the hint has to be in place first.
  const std::string drivers = chooseVideoDriver();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    const char* display =
        environment("WAYLAND_DISPLAY") ? environment("WAYLAND_DISPLAY") : environment("DISPLAY");
    error = std::string("cannot open a window") +
            (display ? std::string(" on the display '") + display + "'" : std::string()) + " (" +
            drivers + ": " + SDL_GetError() + "); run with --headless to play without one";
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they come before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // From here on an early return runs ~Window, which releases whatever was made so far and shuts
  // SDL down.
  std::unique_ptr<Window> w(new Window());
  w->devices_ = std::make_unique<DeviceInput>();
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    // The error text is copied first because destroying the window and probing may replace it. The
    // probe also relies on `w` still being alive, since its destructor would shut SDL down.
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(w->window_);
    // Cleared so the destructor does not destroy the same window again.
    w->window_ = nullptr;
    error = "OpenGL 3.3 core is needed, the driver offers OpenGL " + probeDefaultVersion() + " (" +
            why + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  w->glVersion_ = version ? version : "unknown";
  // epoxy reports the version as ten times major plus minor, so 3.3 is 33; the second test turns
  // away OpenGL ES.
  if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
    error = "OpenGL 3.3 core is needed, the driver offers OpenGL " + w->glVersion_;
    return nullptr;
  }
  SDL_DisplayMode mode;
  // If the query fails, Screen keeps no display mode and currentResolution() answers with the
  // window's size at 60 Hz.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    Screen::internalSetDisplayMode(
        {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
  w->refreshSize();
  w->applyScreenSettings();
  return w;
}

// Also cleans up after a partly failed open(): the null checks skip what was never made. The
// context goes before its window, and SDL_Quit comes last.
Window::~Window() {
  devices_.reset();  // its gamepad closes while SDL is still up
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::string Window::driverName() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

// Measured in pixels, which can exceed the window's coordinates on a scaled display. An empty size
// is ignored, so Screen keeps the last usable one.
void Window::refreshSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) Screen::setSize(w, h);
}

void Window::coordinateSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::toggleFullScreen() {
  Screen::setFullScreen(!Screen::fullScreen());
}

void Window::applyScreenSettings() {
  if (appliedSettings_ == Screen::settingsVersion()) return;
  // Recorded before anything is tried, so a refused full-screen switch is logged once and not
  // repeated until a setting changes again.
  appliedSettings_ = Screen::settingsVersion();
  const bool isFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // Compared with the window's actual state, so a change of, say, the sync count alone does not
  // touch the window mode.
  if (isFull != Screen::fullScreen()) {
    if (SDL_SetWindowFullscreen(window_,
                                Screen::fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      Log::warning(std::string("full screen: ") + SDL_GetError());
    refreshSize();
  }
  // Ends with the interval the driver accepted: a request for 2 that is refused is tried again as
  // 1, and if that fails too, 0 is recorded.
  const int interval = Screen::vSyncCount();
  if (SDL_GL_SetSwapInterval(interval) == 0)
    swapInterval_ = interval;
  else if (interval > 1 && SDL_GL_SetSwapInterval(1) == 0)
    swapInterval_ = 1;
  else
    swapInterval_ = 0;
}

// Reading clears the flag, so several losses between two calls are reported once.
bool Window::takeFocusLost() {
  return std::exchange(focusLost_, false);
}

// With `devices` false the queue is still drained and window events still count, but no input is
// passed on.
void Window::pumpEvents(bool devices) {
  int width = 1, height = 1;
  coordinateSize(width, height);
  devices_->setWindowSize(width, height);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        // Continues the polling loop, so the devices do not see this event.
        continue;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED)
          refreshSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost_ = true;
        break;
      case SDL_KEYDOWN:
        // Key repeats are left out, or holding F11 would flip the mode over and over.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                              (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
          toggleFullScreen();
          continue;
        }
        break;
      default:
        break;
    }
    if (devices) devices_->handle(e);
  }
  // Applied once the queue is empty: two F11 presses in one batch cancel out, and the window does
  // not switch at all.
  applyScreenSettings();
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine
