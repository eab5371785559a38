/*
 * Keeps keyframes sorted by time and interpolates between the two around a requested time, using
 * the easing of the earlier one. The constructor and addKey() both insert in order, which
 * evaluate() relies on for its binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (Keyframe& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, KeyInterpolation::Linear}, {t1, v1, KeyInterpolation::Linear}});
}

AnimationCurve AnimationCurve::smooth(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, KeyInterpolation::Smooth}, {t1, v1, KeyInterpolation::Smooth}});
}

void AnimationCurve::addKey(Keyframe key) {
  // A key at a time already present goes after the older ones.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns leave a time strictly between the first and last key, so next and next - 1
  // both exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  float u = span > 0.f ? (time - a.time) / span : 1.f;
  switch (a.interpolation) {
    case KeyInterpolation::Constant:
      return a.value;
    case KeyInterpolation::Smooth:
      // A quarter of the way along, u = 0.25 becomes 0.0625 * 2.5 = 0.15625.
      u = u * u * (3.f - 2.f * u);
      break;
    case KeyInterpolation::Linear:
      break;
  }
  return a.value + (b.value - a.value) * u;
}

}  // namespace engine
