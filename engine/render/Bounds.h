/*
 * Boxes held as centre and half size; corners are worked out on demand, and both encapsulate
 * overloads rebuild the box from merged corners.
 */
#pragma once
#include <algorithm>

#include "engine/core/MathTypes.h"

namespace engine {

// An axis-aligned box by centre and half size.
struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{0.f};

  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) {
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.f; }
  // A default box is the point at the origin, not an empty box: growing it by (4, 0, 0) gives
  // centre 2 and half size 2 along x.
  void encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void encapsulate(const Bounds& b) {
    *this = fromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
  bool contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // The axis-aligned box around this box moved by `m`.
  Bounds transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.f));
    // Absolute entries give the farthest reach over all corners, so a quarter turn about z takes
    // half sizes (2, 1, 1) to (1, 2, 1).
    const Mat3 a(m);
    Vec3 e(0.f);
    for (int i = 0; i < 3; ++i)
      e[i] = std::abs(a[0][i]) * extents.x + std::abs(a[1][i]) * extents.y +
             std::abs(a[2][i]) * extents.z;
    return Bounds{c, e};
  }
};

}  // namespace engine
