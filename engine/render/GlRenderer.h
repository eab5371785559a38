#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class RenderSettings;

// The forward OpenGL 3.3 renderer. Per frame: the sun's shadow map; each camera's
// opaque surfaces (renderers sharing mesh and material drawn as one instanced call),
// sky, blended surfaces and particles into a linear HDR target at the render size;
// bloom; tone mapping onto an output target at the window's size; the UI on top.
// The output is shown on the window and read back for screenshots. Its passes live
// in engine/render/gl, one file each; GlRenderer.cpp runs them in order.
// Needs a current GL 3.3 core context; construction throws RenderFault.
class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void render() override;
  void requestScreenshot(double realtime, std::string file) override;
  int pendingScreenshots() const override;
  int failedScreenshots() const override;

  // The driver failed while drawing; the program should stop with status 1.
  bool failed() const { return failed_; }
  // Reads the output target (window size, rows from the bottom): the latest frame
  // that was kept for a screenshot (or every frame when not all frames are drawn).
  std::vector<uint8_t> readOutput(int& width, int& height);
  bool saveScreenshot(const std::string& file, std::string& error);
  // While the first scene shows (the title), each frame also makes a slice of the
  // surface programs play may need and draws each once off screen, so that play does
  // not stall while the driver compiles them. Off unless asked for (the game's window).
  void warmUpDuringFirstScene(bool on);
  size_t surfaceProgramsLeftToWarm() const;
  // Waits until the driver has drawn everything it was sent (timing a frame).
  void finish();

  // The GPU's milliseconds per pass, summed over the frames timed since timing was
  // switched on; off by default (the render benchmark switches it on). A frame's
  // figures are read when the next one begins.
  struct PassTime {
    std::string pass;
    double milliseconds = 0.0;
  };
  void timePasses(bool on);
  std::vector<PassTime> passTimes() const;
  int timedFrames() const;

 private:
  struct Frame;  // the passes and what they share

  void ensureTargets();
  void renderFrame();
  void drawFrame();
  void drawCamera(const Camera& camera, RenderSettings* settings, bool first);
  void present();

  std::unique_ptr<Frame> frame_;
  bool failed_ = false;
};

}  // namespace engine
