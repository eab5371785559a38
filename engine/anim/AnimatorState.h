#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// One motion of a blend: its clip counts fully when the parameter is at `threshold`.
struct BlendMotion {
  float threshold = 0.f;
  AnimationClipPtr clip;
};

// A named state of an animator: one clip, or clips blended by a float parameter.
struct AnimatorState {
  std::string name;
  int layer = 0;
  float speed = 1.f;                 // times the clip's own pace
  bool unscaledTime = false;         // runs on real time, through slow motion
  AnimationClipPtr clip;             // a single-clip state
  std::string blendParameter;        // a blend state: the parameter that picks the mix
  std::vector<BlendMotion> motions;  // in rising threshold order

  float length() const;  // seconds of the state's first clip
};

}  // namespace engine
