#include "game/world/PlayParticles.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(PlayParticles);

void PlayParticles::OnObjectSpawn() {
  obj.clear();
  gameObject().getComponentsInChildren<ParticleSystem>(found_);
  for (ParticleSystem* ps : found_) {
    obj.emplace_back(ps);
    ps->clear();
    // A system still playing ignores play(): it is stopped first so that its
    // cycle, and the burst at its start, begin again.
    ps->stop();
    ps->play();
  }
}

}  // namespace game
