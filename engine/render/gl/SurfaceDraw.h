#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/Batch.h"
#include "engine/render/gl/CameraLighting.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine::gl {

// Draws batches of lit and unlit surfaces: each with the program variant that does
// just what its material, its shadows and its lights need (compiled when first
// needed, kept), the camera's uniforms set once per program and camera, and every
// instance's matrix in one instanced call. The opaque and transparent passes and
// the shadow map draw through it.
class SurfaceDraw {
 public:
  SurfaceDraw(GpuCache& cache, const CameraLighting& lighting, const ShadowMap& shadow);
  ~SurfaceDraw();
  SurfaceDraw(const SurfaceDraw&) = delete;
  SurfaceDraw& operator=(const SurfaceDraw&) = delete;

  // A new camera's lighting is prepared: programs take its uniforms when next used.
  void beginCamera();
  // Every batch in order with its material; glFlush after the first `flushAfter`
  // (0: never).
  void drawAll(const std::vector<Batch>& batches, size_t flushAfter);
  // The batch's instances with `shader` as it is set, no material: depth only.
  void drawInstances(const Batch& b, GlShader& shader);

 private:
  // One compiled variant of the lit or unlit program, and the camera pass whose
  // uniforms it holds.
  struct SurfaceProgram {
    std::unique_ptr<GlShader> shader;
    uint64_t preparedPass = 0;
  };

  // The program variant for a batch, in use, with this camera's uniforms set.
  GlShader& program(const Batch& b, const LocalSelection& local);
  void applyCameraUniforms(GlShader& s, bool lit);
  void applyLocalLights(GlShader& shader, const LocalSelection& local);
  void draw(const Batch& b, GlShader& shader, bool materialUniforms, const LocalSelection* local);

  GpuCache& cache_;
  const CameraLighting& lighting_;
  const ShadowMap& shadow_;
  std::unordered_map<uint64_t, SurfaceProgram> programs_;  // by what they do
  uint64_t cameraPass_ = 0;
  GLuint instanceVbo_ = 0;
};

}  // namespace engine::gl
