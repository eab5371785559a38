#pragma once
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/Batch.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GpuCache.h"

namespace engine {
class Camera;
}

namespace engine::gl {

class SurfaceDraw;

// What is seen through: the blended surfaces farthest first, then the particles
// (the frame's billboards: streaks, smoke, sparks) in the order they were listed,
// testing depth but writing none.
class TransparentPass {
 public:
  explicit TransparentPass(GpuCache& cache);
  ~TransparentPass();
  TransparentPass(const TransparentPass&) = delete;
  TransparentPass& operator=(const TransparentPass&) = delete;

  // Leaves blending off, depth writes and face culling on.
  void draw(const Camera& camera, const std::vector<Batch>& blended, SurfaceDraw& surfaces);

 private:
  void drawParticles(const Camera& camera);

  std::unique_ptr<GlShader> billboard_;
  GpuCache& cache_;
  GLuint billboardVao_ = 0, billboardVbo_ = 0;
};

}  // namespace engine::gl
