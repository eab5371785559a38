/*
 * Tests boxes against planes built by adding and subtracting matrix rows.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
  const Mat4 t = glm::transpose(m);
  planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool Frustum::sees(const Bounds& b) const {
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    // The box's reach along n; unnormalised planes are fine, as every term scales alike.
    const float r = glm::dot(b.extents, glm::abs(n));
    if (glm::dot(n, b.center) + p.w + r < 0.f) return false;
  }
  return true;
}

}  // namespace engine
