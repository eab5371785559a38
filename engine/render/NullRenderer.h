#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Headless: draws nothing and makes no GL call; it only empties the frame's
// draw lists so they never grow.
class NullRenderer : public Renderer {
 public:
  void render() override;
  void requestScreenshot(double realtime, std::string file) override;
  int pendingScreenshots() const override { return 0; }
  int failedScreenshots() const override { return 0; }
};

}  // namespace engine
