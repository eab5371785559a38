#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class GameController;
class KVR_Inputs;
class KVR_Wheel;

// Tyre smoke at every wheel that slips: skids, handbrake turns, wheelspin.
class KVR_Particles : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Particles)
 public:
  engine::Ref<KVR_Inputs> inputs;              // on the same object; without it there is no smoke
  std::vector<engine::Ref<KVR_Wheel>> wheels;  // the car's active wheels, found at start
  engine::Template wheelParticlePrefab;        // copied once under each wheel
  std::vector<engine::Ref<engine::ParticleSystem>> createdParticles;  // in wheel order
  std::vector<bool> wheelEmissions;  // each copy's emission as last switched
  engine::Ref<game::GameController> GameControllerScript;
  float slip = 0.25f;  // forward slip ratio or sideways slip (radians) from which a wheel smokes

  // Whether a wheel with these slips smokes; a wheel off the ground reads no slip.
  static bool Emits(float forwardSlip, float sidewaysSlip, float slip);

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("slip", slip); }

 private:
  void setEmission(size_t index, bool on);
};

}  // namespace game
