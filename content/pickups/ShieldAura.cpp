/*
 * Builds the shield effect as one object: a root with a looping hum, and under it two particle
 * systems, quick stretched sparks and a slow, soft haze. Both take their tint from the electro
 * cassette's palette entry, so changing that colour recolours the shield too. Hanging both from
 * the root lets them follow it wherever it is placed.
 */
#include "content/pickups/ShieldAura.h"

#include <utility>

#include "content/audio/GameClips.h"
#include "content/pickups/CassettePalette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "game/score/CassettePickup.h"
#include "game/traffic/ElectricAuraPitch.h"

namespace content {

engine::Template shieldAuraTemplate(engine::AudioMixerGroupPtr effects) {
  return engine::Template{
      "ElectroAura", [effects](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& root = s.createObject("ElectroAura");
        auto* hum = root.addComponent<engine::AudioSource>();
        hum->clip = gameClip("shieldHum");
        hum->loop = true;
        // The hum does not start with the object; it has to be played.
        hum->playOnAwake = false;
        hum->volume = 0.35f;
        hum->spatialBlend = 0.3f;
        hum->outputAudioMixerGroup = effects;
        root.addComponent<game::ElectricAuraPitch>();

        const engine::Color cyan = cassettes::kKindColour[game::CassettePickup::kElectro];
        // Sparks leap off a ring about the car, flat to the road.
        engine::GameObject& ring = s.createObject("ShieldSparks", &root.transform());
        // Stands the emitter's axis upright, so that the 90 degree spread set below opens along
        // the road.
        ring.transform().setLocalEulerAngles(engine::Vec3(-90.f, 0.f, 0.f));
        auto* sparks = ring.addComponent<engine::ParticleSystem>();
        sparks->main.startLifetime = 0.15f;
        sparks->main.startLifetimeMax = 0.35f;
        sparks->main.startSpeed = 2.f;
        sparks->main.startSpeedMax = 6.f;
        sparks->main.startSize = 0.08f;
        sparks->main.startSizeMax = 0.2f;
        sparks->main.startColor = engine::Color(cyan.r * 3.f, cyan.g * 3.f, cyan.b * 3.f, 1.f);
        sparks->main.maxParticles = 300;
        // With lives of 0.35 s at most, about 260 * 0.35 = 91 sparks are alive at once, well under
        // the cap of 300.
        sparks->emission.rateOverTime = 260.f;
        sparks->shape.angle = 90.f;
        sparks->shape.radius = 2.6f;
        sparks->renderer.stretched = true;
        sparks->renderer.velocityScale = 0.05f;

        engine::GameObject& glow = s.createObject("ShieldGlow", &root.transform());
        auto* haze = glow.addComponent<engine::ParticleSystem>();
        haze->main.startLifetime = 0.4f;
        haze->main.startLifetimeMax = 0.6f;
        // No speed: each puff hangs where it is born and fades into its neighbours.
        haze->main.startSpeed = 0.f;
        haze->main.startSize = 1.6f;
        haze->main.startSizeMax = 2.4f;
        haze->main.startColor = engine::Color(cyan.r, cyan.g, cyan.b, 0.35f);
        haze->main.maxParticles = 40;
        // At most 45 * 0.6 = 27 puffs live together, under the cap of 40.
        haze->emission.rateOverTime = 45.f;
        haze->shape.angle = 180.f;
        haze->shape.radius = 2.f;
        return root;
      }};
}

}  // namespace content
