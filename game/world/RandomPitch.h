#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/IPooledObject.h"

namespace engine {
class AudioSource;
}

namespace game {

// A pooled sound: every copy and every hand-out gets a new pitch, so that a
// burst heard twice in a row does not sound the same. It does not start the sound.
class RandomPitch : public engine::Behaviour, public IPooledObject {
  ENGINE_COMPONENT(RandomPitch)
 public:
  static constexpr float kLowest = 0.85f;   // playback rate
  static constexpr float kHighest = 1.15f;  // playback rate

  engine::Ref<engine::AudioSource> sound;

  void awake() override;
  void OnObjectSpawn() override;
};

}  // namespace game
