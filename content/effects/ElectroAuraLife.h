#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine
namespace game {
class GameController;
}

namespace content {

class SilhouetteGlow;

// The electric shield's look and sound while it lasts: the blue silhouette
// crackles (a flicker with sudden flares), sparks jump around the car and the
// hum plays. When the controller's shield goes off, the aura fades out over
// fadeSeconds and removes itself; the game-over sequence may remove it sooner.
class ElectroAuraLife : public engine::Behaviour {
  ENGINE_COMPONENT(ElectroAuraLife)
 public:
  float glowLevel = 0.6f;     // the silhouette's steady strength, 0..1
  float flickerDepth = 0.3f;  // how far the crackle dims it
  float humVolume = 0.5f;     // the hum at full strength, 0..1
  float fadeSeconds = 0.6f;   // the fade once the shield is off
  float elapsed = 0.f;        // scaled seconds since the aura started
  float fade = 1.f;           // 1 while the shield is on, falling to 0 after
  bool fading = false;        // the shield is off: fading out

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  // The crackle at time t, 0..1: a flicker of two beats with a flare in some of
  // the 24 slots of each second. A fixed pattern, so the aura draws nothing
  // from the game's random generator.
  static float Crackle(float t);

 private:
  engine::Ref<game::GameController> controller_;
  engine::Ref<SilhouetteGlow> glow_;
  engine::Ref<engine::AudioSource> hum_;
  engine::Ref<engine::ParticleSystem> sparks_;
};

}  // namespace content
