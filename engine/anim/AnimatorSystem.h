#pragma once
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Animator;

// Runs every enabled animator once a frame, after the routines. Any scene's
// stage runs them all, so animators that moved to the surviving scene go on.
class AnimatorSystem : public SceneExtension {
 public:
  explicit AnimatorSystem(Scene& scene) : scene_(scene) {}
  ~AnimatorSystem() override;
  void animate() override;

  static void add(Animator* a);
  static void remove(Animator* a);
  // Runs each of them once this frame, however many scenes ask.
  static void runFrame();

 private:
  Scene& scene_;
};

}  // namespace engine
