#pragma once
#include <array>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/LightReach.h"

namespace engine {
class Camera;
class RenderSettings;
}  // namespace engine

namespace engine::gl {

// What every surface program of one camera is given.
struct CameraUniforms {
  Mat4 viewProj{1.f};
  Vec3 eye{0.f};
  Vec3 fogColor{0.f};
  float fogDensity = 0.f;
  Vec3 ambient{0.2f};
  Vec3 sunDir{0.f, -1.f, 0.f};
  Vec3 sunColor{0.f};
};

// A light or projector of this frame, packed for the shader, with where it reaches
// (a static pool's c: where its volume ends and its near plane, metres).
struct LocalLight {
  Vec4 a, b, c;
  Mat4 matrix{1.f};
  LightReach reach;
};

constexpr int kMaxLights = 8;
constexpr int kMaxProjectors = 8;  // moving ones: the static pools are decals

// The lights and projectors one batch is drawn with.
struct LocalSelection {
  std::array<const LocalLight*, kMaxLights> lights{};
  int lightCount = 0;
  std::array<const LocalLight*, kMaxProjectors> projectors{};
  int projectorCount = 0;
};

// One camera's light: the sun, ambient and fog for every surface, and the further
// lights and projectors in view, from which each batch takes the ones reaching it.
class CameraLighting {
 public:
  // This camera's uniforms, lights and projectors, for the surface programs.
  void prepare(const Camera& camera, RenderSettings* settings);
  const CameraUniforms& uniforms() const { return uniforms_; }
  // The lights and projectors that reach `bounds`, nearest first.
  void select(const Bounds& bounds, LocalSelection& out) const;
  // The static projectors in view, which the surface programs leave to the decal pass.
  const std::vector<LocalLight>& staticPools() const { return staticPools_; }

 private:
  CameraUniforms uniforms_;
  std::vector<LocalLight> frameLights_;      // nearest first
  std::vector<LocalLight> frameProjectors_;  // nearest first
  std::vector<LocalLight> staticPools_;
};

}  // namespace engine::gl
