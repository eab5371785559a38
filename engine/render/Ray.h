#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

// A half line: origin and unit direction, in world space.
struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};

  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
