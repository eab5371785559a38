#pragma once
#include <memory>
#include <vector>

#include "engine/render/gl/Batch.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine {
class Camera;
class RenderSettings;
}  // namespace engine

namespace engine::gl {

class SurfaceDraw;

// The sun's shadow map: the casters' depths seen from the sun, over a square
// around the first camera's view; lit surfaces compare against it.
class ShadowPass {
 public:
  // Makes the depth target; a driver that refuses it throws RenderFault.
  ShadowPass();
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // Nothing is shadowed this frame.
  void off() { map_.mode = 0; }
  // Draws the map around `camera` from the casters the view's gathering found;
  // a sun without light or without strength leaves it off.
  void draw(const Camera& camera, RenderSettings* settings, const std::vector<Batch>& casters,
            SurfaceDraw& surfaces);
  const ShadowMap& map() const { return map_; }

 private:
  std::unique_ptr<GlShader> depth_;
  ShadowMap map_;
};

}  // namespace engine::gl
