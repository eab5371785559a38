/*
 * Sorts colour keys by time once, then blends linearly between the two keys around the requested
 * time.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the given order, which decides the direction of a
  // hard colour step.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

ColorGradient ColorGradient::fade(const Color& from, const Color& to) {
  return ColorGradient({{0.f, from}, {1.f, to}});
}

Color ColorGradient::evaluate(float t) const {
  if (keys_.empty()) return Color(1.f);
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (t > keys_[i].time) continue;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    const float span = b.time - a.time;
    // With keys at 0 and 0.5, t = 0.125 gives u = 0.25.
    const float u = span > 0.f ? (t - a.time) / span : 1.f;
    return a.color + (b.color - a.color) * u;
  }
  return keys_.back().color;
}

}  // namespace engine
