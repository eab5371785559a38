#pragma once
#include <vector>

#include "engine/render/gl/Batch.h"
#include "engine/render/gl/RenderTargets.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine {
class Camera;
}

namespace engine::gl {

class SurfaceDraw;

// The opaque surfaces into the scene target, writing depth: the unlit first, then
// the lit nearest first. The first camera clears the target to its background,
// a later one only the depth.
class OpaquePass {
 public:
  void draw(const Camera& camera, std::vector<Batch>& opaque, bool first, const Target& scene,
            const ShadowMap& shadow, SurfaceDraw& surfaces);
};

}  // namespace engine::gl
