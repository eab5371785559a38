/*
 * Drives the audio source from an animated fade level and, after DestroyMe, lets the fade-out play
 * before deleting the object.
 */
#include "game/audio/AmbientSound.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(AmbientSound);

void AmbientSound::start() {
  GameController = &RequireComponent<game::GameController>("GameController", "AmbientSound");
  audio = &RequireComponent<AudioSource>(gameObject(), "AmbientSound");
  AnimatorComp = &RequireComponent<Animator>(gameObject(), "AmbientSound");
  AnimatorComp->Play("ambiencein", -1, 0.f);
}

void AmbientSound::update() {
  // Full level 1 reaches the source as 0.15, half as 0.075.
  if (audio) audio->volume = volume * 0.15f;
}

void AmbientSound::DestroyMe() {
  if (AnimatorComp) AnimatorComp->Play("ambienceout", -1, 0.f);
  startRoutine(DestroyRoutine());
}

Routine AmbientSound::DestroyRoutine() {
  // update() keeps running during this wait, so the fade-out still reaches the source.
  co_await WaitRealSeconds{10.f};
  Destroy(&gameObject());
}

}  // namespace game
