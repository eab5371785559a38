/*
 * Describes where a light can act, as an unbounded flag, a ball or a frustum, and tests a
 * surface's bounds against it. The test goes from cheap to exact: the flag, then box against box,
 * then the shape itself. The box therefore has to enclose the whole shape, or lit surfaces would
 * be dropped early.
 */
#include "engine/render/LightReach.h"

#include <limits>

namespace engine {

LightReach LightReach::all() {
  LightReach r;
  r.everywhere = true;
  return r;
}

LightReach LightReach::ball(const Vec3& centre, float radius) {
  LightReach r;
  r.sphere = true;
  r.radius = radius;
  r.box = Bounds{centre, Vec3(radius)};
  return r;
}

LightReach LightReach::projection(const Mat4& viewProjection) {
  static const Vec3 kCorners[8] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                   {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
  // Takes the corners of the clip cube back to world space; dividing by w undoes the perspective.
  // The matrix must be invertible.
  const Mat4 inverse = glm::inverse(viewProjection);
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vec3& c : kCorners) {
    const Vec4 w = inverse * Vec4(c, 1.f);
    lo = glm::min(lo, Vec3(w) / w.w);
    hi = glm::max(hi, Vec3(w) / w.w);
  }
  LightReach r;
  r.box = Bounds::fromMinMax(lo, hi);
  r.hasVolume = true;
  r.volume = Frustum(viewProjection);
  return r;
}

bool LightReach::reaches(const Bounds& bounds) const {
  if (everywhere) return true;
  // Centres 10 apart with extents 3 and 4 leave a gap of 3, so the boxes miss.
  const Vec3 gap = glm::abs(box.center - bounds.center) - (box.extents + bounds.extents);
  if (gap.x > 0.f || gap.y > 0.f || gap.z > 0.f) return false;
  if (sphere) {
    // Nearest point of the bounds to the light.
    const Vec3 nearest = glm::clamp(box.center, bounds.min(), bounds.max());
    const Vec3 d = nearest - box.center;
    return glm::dot(d, d) < radius * radius;
  }
  // A pool's frustum is much slimmer than the box around it where it meets the road.
  return !hasVolume || volume.sees(bounds);
}

}  // namespace engine
