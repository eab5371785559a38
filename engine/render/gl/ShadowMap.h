#pragma once
#include "engine/core/MathTypes.h"
#include "engine/render/Frustum.h"
#include "engine/render/gl/RenderTargets.h"

namespace engine::gl {

constexpr int kShadowMapSize = 1024;  // texels per side

// The sun's shadow map as the shadow pass left it for this frame's lit surfaces.
struct ShadowMap {
  Target target;              // depth only
  Mat4 matrix{1.f};           // world to the map's clip space
  Frustum volume{Mat4(1.f)};  // what the map covers
  int mode = 0;               // 0 none, 1 hard, 2 soft
  float strength = 0.f;
};

}  // namespace engine::gl
