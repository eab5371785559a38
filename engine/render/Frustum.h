#pragma once
#include <array>

#include "engine/core/MathTypes.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a view-projection (a.x + b.y + c.z + d >= 0 inside). A box is
// seen unless it lies wholly outside one plane: never a false "not seen".
struct Frustum {
  std::array<Vec4, 6> planes;

  explicit Frustum(const Mat4& viewProjection);
  bool sees(const Bounds& box) const;
};

}  // namespace engine
