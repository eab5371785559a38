#pragma once
#include <string>

#include "engine/core/FrameLoop.h"

namespace engine {

// The frame's picture: an engine system whose render() draws every loaded scene.
// One is chosen at start-up: the GL renderer in a window, the null renderer headless.
class Renderer : public EngineSystem {
 public:
  // Saves a PNG of the first frame shown at or after `realtime` (unscaled seconds
  // since start-up).
  virtual void requestScreenshot(double realtime, std::string file) = 0;
  // Requests not yet taken, and requests that failed; the program reports both.
  virtual int pendingScreenshots() const = 0;
  virtual int failedScreenshots() const = 0;
};

}  // namespace engine
