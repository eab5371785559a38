#pragma once
#include <memory>

#include "engine/render/gl/DrawState.h"
#include "engine/render/gl/GlShader.h"

namespace engine {
class Camera;
class RenderSettings;
}  // namespace engine

namespace engine::gl {

// The sky behind the opaque scene: drawn after it, only where nothing else is, so
// its per-pixel work is spent on the pixels that show it. Three layers blended by
// their weights, stars, the moon and its halo, fog toward the horizon.
class SkyPass {
 public:
  explicit SkyPass(const FullscreenTriangle& triangle);
  void draw(const Camera& camera, RenderSettings& settings);

 private:
  std::unique_ptr<GlShader> sky_;
  const FullscreenTriangle& triangle_;
};

}  // namespace engine::gl
