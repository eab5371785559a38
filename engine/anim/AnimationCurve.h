#pragma once
#include <vector>

namespace engine {

// How a key eases toward the next one.
enum class KeyInterpolation {
  Linear,    // a straight line
  Smooth,    // eases out of this key and into the next (flat at both)
  Constant,  // holds this key's value until the next (switches, booleans)
};

struct Keyframe {
  float time = 0.f;  // seconds into the clip
  float value = 0.f;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
};

// A float over time. Before the first key it reads the first value, after the
// last key the last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  static AnimationCurve smooth(float t0, float v0, float t1, float v1);

  void addKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  float evaluate(float time) const;
  float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;  // kept in time order
};

}  // namespace engine
