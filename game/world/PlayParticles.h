#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/IPooledObject.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A pooled effect: each hand-out clears what its particle systems still show
// and starts them again, so a reused burst always starts from nothing.
class PlayParticles : public engine::Behaviour, public IPooledObject {
  ENGINE_COMPONENT(PlayParticles)
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> obj;  // found at the latest spawn

  void OnObjectSpawn() override;

 private:
  std::vector<engine::ParticleSystem*> found_;  // kept: a hand-out allocates nothing
};

}  // namespace game
