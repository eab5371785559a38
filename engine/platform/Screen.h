#pragma once
#include <cstdint>

namespace engine {

// One display mode: pixels and refresh rate in hertz.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;  // hertz
};

// The screen the game draws to, and the display calls the game makes.
//
// width()/height() are the render size: cameras, the UI and the pointer all use
// it. It follows the window until the game asks for a resolution; on a desktop a
// requested resolution is a render size scaled to the window, never a change of
// the desktop's video mode. Headless runs take the size from --size.
class Screen {
 public:
  static int width() { return renderWidth_; }
  static int height() { return renderHeight_; }
  // The window (or --size) changed size; the render size follows unless the game
  // asked for one.
  static void setSize(int width, int height);

  // The window's own size in pixels; screenshots are taken at this size.
  static int windowWidth() { return windowWidth_; }
  static int windowHeight() { return windowHeight_; }

  // The display's mode as the desktop has it (headless: the --size at 60 Hz).
  static Resolution currentResolution();
  // Asks for a render resolution and a full-screen flag; the refresh rate is a
  // preference that a desktop cannot honour without changing its mode, so it is kept
  // for reading only. Sizes that are not positive are refused with a warning.
  static void setResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);
  static int preferredRefreshRate() { return preferredRefreshRate_; }
  static bool fullScreen() { return fullScreen_; }
  static void setFullScreen(bool on);

  // 0: no vertical sync; 1: every display refresh; 2: every second one.
  static int vSyncCount() { return vSyncCount_; }
  static void setVSyncCount(int count);
  // Frames per second to aim for when vertical sync is off; -1: as fast as possible.
  static int targetFrameRate() { return targetFrameRate_; }
  static void setTargetFrameRate(int fps);
  // Render only every n-th frame (1: every frame); the game still updates every frame.
  static int renderFrameInterval() { return renderFrameInterval_; }
  static void setRenderFrameInterval(int interval);

  // Bumped whenever a display setting changes, so the window applies them once.
  static uint64_t settingsVersion() { return settingsVersion_; }

  // Platform side.
  static void internalSetDisplayMode(const Resolution& mode) { displayMode_ = mode; }
  static bool hasDisplayMode() { return displayMode_.width > 0; }
  static void reset();

 private:
  static inline int windowWidth_ = 1280;
  static inline int windowHeight_ = 720;
  static inline int renderWidth_ = 1280;
  static inline int renderHeight_ = 720;
  static inline bool renderSizeRequested_ = false;
  static inline bool fullScreen_ = false;
  static inline int preferredRefreshRate_ = 0;
  static inline int vSyncCount_ = 1;
  static inline int targetFrameRate_ = -1;
  static inline int renderFrameInterval_ = 1;
  static inline Resolution displayMode_{};
  static inline uint64_t settingsVersion_ = 1;
};

}  // namespace engine
