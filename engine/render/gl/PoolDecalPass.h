#pragma once
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/CameraLighting.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/RenderTargets.h"

namespace engine::gl {

// The static lamp pools, added to the opaque scene in one instanced draw: each pool's
// frustum is drawn as a box (its far faces, so that a camera inside it is covered
// too), and each covered pixel whose surface lies inside the frustum gets the pool's
// light on its albedo, with the highlight its gloss gives and the fog of its
// distance. A pool costs the pixels it covers, not a slot in every lit surface's
// program. Reads the scene's depth and surface outputs; writes its colour only.
class PoolDecalPass {
 public:
  PoolDecalPass();
  ~PoolDecalPass();
  PoolDecalPass(const PoolDecalPass&) = delete;
  PoolDecalPass& operator=(const PoolDecalPass&) = delete;

  void draw(const CameraLighting& lighting, const FrameTargets& targets);

 private:
  struct Instance;
  std::unique_ptr<GlShader> shader_;
  GLuint vao_ = 0, corners_ = 0, indices_ = 0, instances_ = 0;
  std::vector<Instance> uploads_;
};

}  // namespace engine::gl
