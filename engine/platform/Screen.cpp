/*
 * Keeps the display settings as static state shared by the whole process. Setters bring a value
 * into range, store it and raise a version number; the window compares that number with the one it
 * last applied. Sizes reported by the window take the other way in, through setSize, and leave the
 * version alone, since there is nothing to apply back.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kLargestSide = 16384;  // pixels; what a GL 3.3 texture may hold
}

void Screen::setSize(int width, int height) {
  windowWidth_ = std::clamp(width, 1, kLargestSide);
  windowHeight_ = std::clamp(height, 1, kLargestSide);
  if (!renderSizeRequested_) {
    renderWidth_ = windowWidth_;
    renderHeight_ = windowHeight_;
  }
}

Resolution Screen::currentResolution() {
  if (hasDisplayMode()) return displayMode_;
  return Resolution{windowWidth_, windowHeight_, 60};
}

void Screen::setResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
  if (width <= 0 || height <= 0) {
    Log::warning("Screen.setResolution: " + std::to_string(width) + "x" + std::to_string(height) +
                 " is not a size; the resolution stays " + std::to_string(renderWidth_) + "x" +
                 std::to_string(renderHeight_));
    return;
  }
  // Each side is capped by itself, so 20000x1080 becomes 16384x1080 and the aspect ratio changes.
  renderWidth_ = std::min(width, kLargestSide);
  renderHeight_ = std::min(height, kLargestSide);
  renderSizeRequested_ = true;
  fullScreen_ = fullScreen;
  preferredRefreshRate_ = std::max(0, preferredRefreshRate);
  ++settingsVersion_;
}

void Screen::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  ++settingsVersion_;
}

void Screen::setVSyncCount(int count) {
  // A count of 7 is stored as 4, a negative one as 0.
  vSyncCount_ = std::clamp(count, 0, 4);
  ++settingsVersion_;
}

void Screen::setTargetFrameRate(int fps) {
  targetFrameRate_ = fps <= 0 ? -1 : fps;
  ++settingsVersion_;
}

void Screen::setRenderFrameInterval(int interval) {
  renderFrameInterval_ = std::max(1, interval);
  ++settingsVersion_;
}

void Screen::reset() {
  windowWidth_ = renderWidth_ = 1280;
  windowHeight_ = renderHeight_ = 720;
  renderSizeRequested_ = false;
  fullScreen_ = false;
  preferredRefreshRate_ = 0;
  vSyncCount_ = 1;
  targetFrameRate_ = -1;
  renderFrameInterval_ = 1;
  displayMode_ = {};
  // The version counts on instead of returning to 1, so a window that applied earlier settings
  // still notices the reset.
  ++settingsVersion_;
}

}  // namespace engine
