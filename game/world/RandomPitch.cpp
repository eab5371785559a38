/*
 * Looks up the object's AudioSource in awake and rolls its pitch there and again at each hand-out;
 * without a source both steps do nothing.
 */
#include "game/world/RandomPitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(RandomPitch);

void RandomPitch::awake() {
  sound = gameObject().getComponent<AudioSource>();
  if (sound) sound->pitch = Random::range(kLowest, kHighest);
}

void RandomPitch::OnObjectSpawn() {
  if (sound) sound->pitch = Random::range(kLowest, kHighest);
}

}  // namespace game
