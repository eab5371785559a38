#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// One animated value: a float field of a component on an object below the
// animator ("" is the animator's own object, "Panel/Label" a descendant).
// Vector and colour fields take a part: "color.a", "localScale.x". Booleans
// read true from 0.5 up; integers round. The class "Transform" offers
// localPosition, localScale and localEulerAngles.
struct CurveBinding {
  std::string path;
  std::string className;
  std::string field;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, bool loop = false);

  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  // Seconds; the last key of any curve unless set.
  float length() const;
  void setLength(float seconds) { length_ = seconds; }

  AnimationClip& addCurve(std::string path, std::string className, std::string field,
                          AnimationCurve curve);
  const std::vector<CurveBinding>& bindings() const { return bindings_; }

 private:
  std::string name_;
  bool loop_;
  float length_ = -1.f;
  std::vector<CurveBinding> bindings_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
