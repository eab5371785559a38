/*
 * Builds three car effects as templates, each holding a builder that makes a root object in the
 * scene it is given and returns it. The spark systems all start from the shared look in sparks(),
 * and each builder then overrides what differs. The roots are created without a parent, while
 * SilhouetteGlow looks for the car above it when it starts, so the flash and the aura must be
 * attached to the car before then. Those two carry a life component that drives the glow and
 * destroys the root; the rail sparks have none and stay until their owner removes them.
 */
#include "content/effects/CarEffects.h"

#include "content/sound/GameClips.h"
#include "content/effects/ElectroAuraLife.h"
#include "content/effects/SilhouetteGlow.h"
#include "content/effects/TurboFlashLife.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "game/traffic/ElectricAuraPitch.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Sparks: short bright streaks that fade as they fly.
engine::ParticleSystem& sparks(GameObject& o, Color colour) {
  // These are defaults, so callers must write their own values after this call: the rail sparks,
  // for example, replace sizes 0.08..0.2 with 0.12..0.3.
  auto* ps = o.addComponent<engine::ParticleSystem>();
  ps->main.startColor = colour;
  ps->main.startSize = 0.08f;
  ps->main.startSizeMax = 0.2f;
  // In world space, sparks already thrown stay behind as the car drives on.
  ps->main.simulationSpace = engine::SimulationSpace::World;
  ps->colorOverLifetime.enabled = true;
  // The gradient stays white and only its alpha falls, so each effect keeps its own start colour
  // while it fades.
  ps->colorOverLifetime.color = engine::ColorGradient::fade(Color(1.f), Color(1.f, 1.f, 1.f, 0.f));
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.f;
  ps->sizeOverLifetime.end = 0.3f;
  ps->renderer.stretched = true;
  ps->renderer.velocityScale = 0.03f;
  ps->renderer.blend = engine::BlendMode::Additive;
  return *ps;
}

}  // namespace

engine::Template turboFlashTemplate() {
  return engine::Template{"TurboInitFlash", [](engine::Scene& s) -> GameObject& {
                            GameObject& root = s.createObject("TurboInitFlash");
                            auto* glow = root.addComponent<SilhouetteGlow>();
                            glow->glowColor = Color(0.75f, 0.92f, 1.f, 1.f);
                            glow->inflate = 1.05f;
                            root.addComponent<TurboFlashLife>();

                            // Off the tail, fanning out backwards and sideways.
                            GameObject& burst = s.createObject("TurboBurst", &root.transform());
                            burst.transform().setLocalPosition(Vec3(0.f, 0.7f, -2.3f));
                            // The half turn points the emitter backwards, since the root shares
                            // the car's frame and +z is ahead.
                            burst.transform().setLocalEulerAngles(Vec3(0.f, 180.f, 0.f));
                            engine::ParticleSystem& ps =
                                sparks(burst, Color(0.8f, 0.95f, 1.f, 1.f));
                            ps.main.duration = 0.4f;
                            ps.main.looping = false;
                            ps.main.startLifetime = 0.25f;
                            ps.main.startLifetimeMax = 0.55f;
                            ps.main.startSpeed = 8.f;
                            ps.main.startSpeedMax = 20.f;
                            ps.main.maxParticles = 120;
                            // With no steady rate, the burst below is the only source of sparks.
                            ps.emission.rateOverTime = 0.f;
                            // All 80 sparks leave at time 0, within the cap of 120. The longest
                            // lives 0.55 s, less than TurboFlashLife's default 0.9 s, so none is
                            // cut off when the root goes; keep that order when changing either
                            // number.
                            ps.emission.bursts = {{0.f, 80}};
                            ps.shape.angle = 70.f;
                            ps.shape.radius = 0.9f;
                            return root;
                          }};
}

engine::Template railSparksTemplate() {
  return engine::Template{"RailSparks", [](engine::Scene& s) -> GameObject& {
                            GameObject& root = s.createObject("RailSparks");
                            // Back along the car and a little up: the car's frame turned round.
                            root.transform().setLocalEulerAngles(Vec3(-15.f, 180.f, 0.f));
                            // Brighter than white, so the glow takes them up.
                            engine::ParticleSystem& ps = sparks(root, Color(3.f, 1.9f, 0.7f, 1.f));
                            ps.main.startSize = 0.12f;
                            ps.main.startSizeMax = 0.3f;
                            ps.renderer.velocityScale = 0.05f;
                            ps.main.startLifetime = 0.15f;
                            ps.main.startLifetimeMax = 0.45f;
                            ps.main.startSpeed = 6.f;
                            ps.main.startSpeedMax = 18.f;
                            // At a rate r, up to r * 0.45 sparks are alive at once, so the cap
                            // leaves room for about 660 a second.
                            ps.main.maxParticles = 300;
                            ps.main.gravityModifier = 0.6f;
                            ps.emission.rateOverTime = 0.f;
                            // Emission starts off and at rate 0, so nothing shows until the scrape
                            // sets both.
                            ps.emission.enabled = false;
                            ps.shape.angle = 40.f;
                            ps.shape.radius = 0.15f;
                            return root;
                          }};
}

engine::Template electroAuraTemplate(engine::AudioMixerGroupPtr group) {
  // The group is captured by value because the builder runs after this function has returned.
  return engine::Template{
      "ElectroAura", [group](engine::Scene& s) -> GameObject& {
        GameObject& root = s.createObject("ElectroAura");
        auto* glow = root.addComponent<SilhouetteGlow>();
        glow->glowColor = Color(0.2f, 0.55f, 1.f, 0.9f);
        glow->inflate = 1.12f;
        auto* hum = root.addComponent<engine::AudioSource>();
        hum->clip = gameClip("shieldHum");
        hum->outputAudioMixerGroup = group;
        hum->loop = true;
        hum->playOnAwake = true;
        root.addComponent<game::ElectricAuraPitch>();  // the hum drops with slow motion
        // ElectroAuraLife looks for the glow and the hum on this same object and for the sparks
        // among its children, so they have to stay in those places.
        root.addComponent<ElectroAuraLife>();

        // Sparks crackle out of a ring round the car's middle (the aura sits a
        // metre above the car's origin), upward and outward.
        GameObject& crackle = s.createObject("ElectroSparks", &root.transform());
        // One metre up for the aura less 0.6 puts the ring 0.4 above the car's origin.
        crackle.transform().setLocalPosition(Vec3(0.f, -0.6f, 0.f));
        // The pitch of -90 turns the emitter's forward axis up; the 85 degree angle below then
        // spreads the sparks almost flat.
        crackle.transform().setLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
        engine::ParticleSystem& ps = sparks(crackle, Color(0.45f, 0.75f, 1.f, 1.f));
        ps.main.startLifetime = 0.08f;
        ps.main.startLifetimeMax = 0.2f;
        ps.main.startSpeed = 4.f;
        ps.main.startSpeedMax = 12.f;
        ps.main.maxParticles = 200;
        // Overrides the world space set by sparks(), so the crackle travels with the car.
        ps.main.simulationSpace = engine::SimulationSpace::Local;
        // At 90 a second and at most 0.2 s of life, about 18 sparks are alive at once.
        ps.emission.rateOverTime = 90.f;
        ps.shape.angle = 85.f;
        ps.shape.radius = 2.2f;
        return root;
      }};
}

}  // namespace content
