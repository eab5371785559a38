/*
 * Collects curves bound to named fields and reports how long the set runs.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

float AnimationClip::length() const {
  // A negative length_ means none was set, while zero counts as a real length. Without one, a clip
  // with no curves lasts 0 seconds.
  if (length_ >= 0.f) return length_;
  float end = 0.f;
  for (const CurveBinding& b : bindings_) end = std::max(end, b.curve.endTime());
  return end;
}

AnimationClip& AnimationClip::addCurve(std::string path, std::string className, std::string field,
                                       AnimationCurve curve) {
  bindings_.push_back({std::move(path), std::move(className), std::move(field), std::move(curve)});
  return *this;
}

}  // namespace engine
