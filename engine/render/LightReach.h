#pragma once
#include "engine/core/MathTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"

namespace engine {

// Where a local light or projector can add light. A surface is given only the
// lights that reach its bounds: on a software rasteriser every light handed to a
// draw is paid for at every one of its pixels, lit or not.
struct LightReach {
  Bounds box;               // around everything reached
  bool everywhere = false;  // a directional light
  bool sphere = false;      // a point or spot light: `radius` around box.center
  float radius = 0.f;       // metres
  bool hasVolume = false;   // a projector: only inside `volume`
  Frustum volume{Mat4(1.f)};

  static LightReach all();
  static LightReach ball(const Vec3& centre, float radius);
  // The volume of a projector's view-projection: its frustum and the box around it.
  static LightReach projection(const Mat4& viewProjection);

  bool reaches(const Bounds& bounds) const;
};

}  // namespace engine
