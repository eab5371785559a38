#pragma once
#include <memory>

#include <epoxy/gl.h>

#include "engine/render/gl/DrawState.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/RenderTargets.h"

namespace engine {
class RenderSettings;
}

namespace engine::gl {

// Bloom and tone mapping. What is brighter than the threshold glows: a near glow
// blurred at a quarter of the size and a wide one at a twelfth, added to the scene,
// which is then exposed, tone mapped, vignetted and dithered onto the output (or
// straight onto the window).
class PostProcessPass {
 public:
  PostProcessPass(FrameTargets& targets, GpuCache& cache, const FullscreenTriangle& triangle);

  // The glow targets were made anew: they hold no last frame's near glow.
  void forgetLastGlow() { lastNearGlow_ = false; }
  // The wide glow, blurred from the last frame's near glow before this frame is sent.
  void wideGlowFromLastFrame(RenderSettings* settings);
  // The bright pass, the glows and the composite; onto the output target when
  // `toOutput`, else onto the window.
  void bloomAndComposite(RenderSettings* settings, bool toOutput);

 private:
  void blurInto(const Target& target, GLuint source);

  std::unique_ptr<GlShader> bright_, blur_, nearBlur_, composite_, compositeScaled_;
  FrameTargets& targets_;
  GpuCache& cache_;
  const FullscreenTriangle& triangle_;
  // targets_.half[1] holds the last drawn frame's near glow, for this frame's wide glow.
  bool lastNearGlow_ = false;
  bool wideReady_ = false;  // targets_.wide already holds this frame's wide glow
};

}  // namespace engine::gl
