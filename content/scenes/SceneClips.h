#pragma once
#include "engine/anim/AnimationClip.h"

namespace engine {
class Animator;
}

namespace content {

// The animator set-ups of the game scene: each adds its states to an animator.
// Times are seconds; slow-motion states run on real time so that they last as
// long as they feel.
void addControllerStates(engine::Animator& a);   // flashes and slow motion
void addBlackScreenStates(engine::Animator& a);  // fade in from black, fade to the results
void addChaseCameraStates(engine::Animator& a);  // the menu shot and the run's start shot
void addTextFlashState(engine::Animator& a, bool drivesTextFlash);
void addAmbienceStates(engine::Animator& a);

}  // namespace content
