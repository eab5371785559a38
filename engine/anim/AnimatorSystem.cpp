#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Animator*> animators;
  std::vector<Animator*> running;  // this frame's, kept for its room
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// Animators that moved to the surviving scene need a stage there once this
// scene is gone.
AnimatorSystem::~AnimatorSystem() {
  for (Animator* a : registry().animators)
    if (&a->scene() != &scene_) a->scene().extension<AnimatorSystem>();
}

void AnimatorSystem::animate() {
  runFrame();
}

void AnimatorSystem::add(Animator* a) {
  auto& v = registry().animators;
  if (std::find(v.begin(), v.end(), a) == v.end()) v.push_back(a);
}

void AnimatorSystem::remove(Animator* a) {
  std::erase(registry().animators, a);
}

void AnimatorSystem::runFrame() {
  Registry& r = registry();
  const uint64_t frame = Time::frameCount();
  // A copy: an animated field may switch objects on or off.
  std::vector<Animator*> now;
  now.swap(r.running);
  now.assign(r.animators.begin(), r.animators.end());
  for (Animator* a : now)
    if (std::find(r.animators.begin(), r.animators.end(), a) != r.animators.end() &&
        a->internalClaimFrame(frame))
      a->internalAnimate(Time::deltaTime(), Time::unscaledDeltaTime());
  now.clear();
  r.running.swap(now);
}

}  // namespace engine
