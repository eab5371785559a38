#pragma once
#include <memory>

#include <epoxy/gl.h>

#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/RenderTargets.h"

namespace engine::gl {

// The frame's UI quads over the finished picture, in screen pixels, in list order:
// runs of the same texture and blend are one call each.
class UiPass {
 public:
  explicit UiPass(GpuCache& cache);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Onto `output` when `toOutput`, else onto the window.
  void draw(const Target& output, bool toOutput);

 private:
  std::unique_ptr<GlShader> ui_;
  GpuCache& cache_;
  GLuint uiVao_ = 0, uiVbo_ = 0;
};

}  // namespace engine::gl
