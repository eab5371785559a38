/*
 * Switches a particle copy under each wheel on and off by the slip of that wheel. start() gathers
 * the wheels and makes one copy of the prefab for each, and update() reads every wheel's ground
 * hit and passes its slips through Emits() to setEmission(). The lists are parallel: one index
 * means the same wheel, particle system and emission flag in all of them. Without a prefab no
 * copies are made and update() does nothing.
 */
#include "game/vehicle/KVR_Particles.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/vehicle/KVR_Inputs.h"
#include "game/vehicle/KVR_Wheel.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Particles);

// Slip in either direction is enough, and its sign does not matter: with a limit of 0.25 a
// sideways slip of -0.3 smokes, while 0.2 forward with 0.1 sideways does not.
bool KVR_Particles::Emits(float forwardSlip, float sidewaysSlip, float slipLimit) {
  return std::abs(sidewaysSlip) >= slipLimit || std::abs(forwardSlip) >= slipLimit;
}

void KVR_Particles::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "KVR_Particles");
  inputs = gameObject().getComponent<KVR_Inputs>();
  for (KVR_Wheel* w : gameObject().getComponentsInChildren<KVR_Wheel>()) wheels.emplace_back(w);
  if (!inputs) {
    Log::error("KVR_Inputs couldn't found on this gameobject!");
    setEnabled(false);
    return;
  }
  if (!wheelParticlePrefab) return;
  const std::string who = "KVR_Particles on '" + gameObject().name() + "'";
  for (const Ref<KVR_Wheel>& w : wheels) {
    Transform& at = w->transform();
    GameObject* copy = Instantiate(wheelParticlePrefab, at.position(), at.rotation(), &at);
    if (!copy) throw SceneFault(who + ": wheelParticlePrefab could not be copied");
    auto* particles = copy->getComponentInChildren<ParticleSystem>(true);
    if (!particles)
      throw SceneFault(who + ": wheelParticlePrefab '" + wheelParticlePrefab.name +
                       "' has no ParticleSystem");
    createdParticles.emplace_back(particles);
  }
  // The flags must have their full size before setEmission() writes to them by index.
  wheelEmissions.assign(createdParticles.size(), false);
  for (size_t i = 0; i < createdParticles.size(); ++i) setEmission(i, false);
}

void KVR_Particles::setEmission(size_t index, bool on) {
  wheelEmissions[index] = on;
  if (ParticleSystem* p = createdParticles[index].get()) p->emission.enabled = on;
}

void KVR_Particles::update() {
  // In the menu the emissions stay as last switched, which is off after start().
  if (!GameControllerScript || GameControllerScript->MainGameState == states::kInMenu) return;
  if (!wheelParticlePrefab) return;
  const size_t count = std::min(wheels.size(), createdParticles.size());
  for (size_t i = 0; i < count; ++i) {
    WheelHit hit;
    KVR_Wheel* wheel = wheels[i].get();
    WheelCollider* collider = wheel ? wheel->wheelCollider() : nullptr;
    // A fresh hit clears the slips, so a wheel that is airborne or gone stops smoking.
    if (!collider || !collider->GetGroundHit(hit)) hit = WheelHit{};
    setEmission(i, Emits(hit.forwardSlip, hit.sidewaysSlip, slip));
  }
}

}  // namespace game
