/*
 * Runs the aura from its first frame to its removal. Each update advances the clock, checks the
 * controller's shield, and writes the glow's intensity and the hum's volume, both scaled by one
 * fade value. Once fading begins, update() never turns it back, so a shield that returns needs a
 * new aura.
 */
#include "content/effects/ElectroAuraLife.h"

#include <algorithm>
#include <cmath>

#include "content/effects/SilhouetteGlow.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "game/flow/GameController.h"

namespace content {

ENGINE_REGISTER_COMPONENT(ElectroAuraLife);

void ElectroAuraLife::fields(engine::FieldVisitor& v) {
  v.field("glowLevel", glowLevel);
  v.field("flickerDepth", flickerDepth);
  v.field("humVolume", humVolume);
  v.field("fadeSeconds", fadeSeconds);
  v.field("elapsed", elapsed);
  v.field("fade", fade);
  v.field("fading", fading);
}

float ElectroAuraLife::Crackle(float t) {
  const float flicker = 0.5f + 0.5f * std::sin(t * 37.f) * std::sin(t * 11.3f);
  // One flare in about a fifth of the slots, picked by a hash of the slot.
  uint32_t slot = static_cast<uint32_t>(std::max(0.f, t) * 24.f);
  // Unsigned arithmetic wraps, so the hash gives the same pattern on each run. Slot 0 hashes to
  // 0xC0A9496A, a multiple of 5, so the first 1/24 s is a flare.
  slot = (slot ^ 61u) ^ (slot >> 16);
  slot *= 9u;
  slot ^= slot >> 4;
  slot *= 0x27d4eb2du;
  slot ^= slot >> 15;
  const bool flare = slot % 5u == 0u;
  // The flicker tops out at 0.8, so a result of 1 can only be a flare; update() relies on this.
  return flare ? 1.f : flicker * 0.8f;
}

void ElectroAuraLife::start() {
  controller_ =
      &engine::RequireComponent<game::GameController>("GameController", "ElectroAuraLife");
  glow_ = gameObject().getComponent<SilhouetteGlow>();
  hum_ = gameObject().getComponent<engine::AudioSource>();
  sparks_ = gameObject().getComponentInChildren<engine::ParticleSystem>();
  update();
}

void ElectroAuraLife::update() {
  elapsed += engine::Time::deltaTime();
  const game::GameController* gc = controller_.get();
  // A missing controller counts as the shield being off.
  if (!fading && (!gc || !gc->electricActive)) {
    fading = true;
    if (engine::ParticleSystem* s = sparks_.get()) s->stop();
  }
  if (fading) fade = std::max(0.f, fade - engine::Time::deltaTime() / std::max(fadeSeconds, 1e-3f));
  if (SilhouetteGlow* glow = glow_.get()) {
    // A flare lights the shell fully; between flares it flickers below its level.
    const float c = Crackle(elapsed);
    // With the defaults, c = 0.4 gives 0.6 * (1 - 0.3 * 0.6) = 0.492.
    const float level = c >= 1.f ? 1.f : glowLevel * (1.f - flickerDepth * (1.f - c));
    glow->intensity = level * fade;
  }
  if (engine::AudioSource* hum = hum_.get()) hum->volume = humVolume * fade;
  if (fading && fade <= 0.f) engine::Destroy(&gameObject());
}

}  // namespace content
