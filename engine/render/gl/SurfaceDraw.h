#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/Batch.h"
#include "engine/render/gl/CameraLighting.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/RenderTargets.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SurfaceShaders.h"

namespace engine::gl {

// The slots of the program that takes `count` lights or projectors: programs exist
// for a few counts only (fewer programs to make before play); the spare slots hold
// nothing and add nothing.
int slotsFor(int count);
// Every program (lit or not, and its variant) a frame can ask for, the likeliest first.
std::vector<std::pair<bool, LitVariant>> surfaceProgramsToWarm();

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

  // Makes the programs a frame may yet ask for and draws each once off screen, in
  // each way the passes draw it, the likeliest first, until `seconds` have passed
  // (one program at least). The driver compiles a program anew for each way it is
  // drawn: done during play, that stalls frames. True when none is left.
  bool warmUp(double seconds);
  size_t programsLeftToWarm() const {
    return warmNext_ < toWarm_.size() ? toWarm_.size() - warmNext_ : 0;
  }

 private:
  // One compiled variant of the lit or unlit program, and the camera pass whose
  // uniforms it holds.
  struct SurfaceProgram {
    std::unique_ptr<GlShader> shader;
    uint64_t preparedPass = 0;
  };

  // The program variant for a batch, in use, with this camera's uniforms set.
  GlShader& program(const Batch& b, const LocalSelection& local);
  // The variant, compiled now if it was not yet.
  SurfaceProgram& made(bool lit, const LitVariant& v);
  void applyCameraUniforms(GlShader& s, bool lit);
  void applyLocalLights(GlShader& shader, const LocalSelection& local);
  void draw(const Batch& b, GlShader& shader, bool materialUniforms, const LocalSelection* local);

  void drawOnceOffScreen(bool lit, const LitVariant& v);

  GpuCache& cache_;
  const CameraLighting& lighting_;
  const ShadowMap& shadow_;
  std::unordered_map<uint64_t, SurfaceProgram> programs_;  // by what they do
  uint64_t cameraPass_ = 0;
  GLuint instanceVbo_ = 0;
  struct Instance {
    Mat4 model;
    Vec4 tint;
  };
  std::vector<Instance> instances_;  // this draw's, reused
  // The warm-up's list, where it has got to, and what it draws with.
  std::vector<std::pair<bool, LitVariant>> toWarm_;
  size_t warmNext_ = 0;
  Target warmTarget_;
  GLuint warmSurface_ = 0;
  MeshPtr warmMesh_;
  MaterialPtr warmLit_, warmUnlit_;
};

}  // namespace engine::gl
