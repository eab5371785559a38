/*
 * Takes a state's length from the first clip it has, else 0.
 */
#include "engine/anim/AnimatorState.h"

namespace engine {

float AnimatorState::length() const {
  if (clip) return clip->length();
  for (const BlendMotion& m : motions)
    if (m.clip) return m.clip->length();
  return 0.f;
}

}  // namespace engine
