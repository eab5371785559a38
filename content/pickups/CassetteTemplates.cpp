/*
 * Describes how to build the cassettes and their bursts, and how many of each the object pool
 * should hold. gamePools pairs each tag with a template and a size; a template is a tag plus a
 * function that builds one object in the scene it is given, so no object is created until that
 * function runs. Meshes and materials are made on first use and then shared by every object of a
 * kind. The kind number indexes the tag, clip, colour and size tables alike, so their orders must
 * agree.
 */
#include "content/pickups/CassetteTemplates.h"

#include <string>
#include <utility>

#include "content/pickups/BurstLifetime.h"
#include "content/pickups/CassetteMeshes.h"
#include "content/pickups/CassettePalette.h"
#include "content/sound/GameClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/score/CassettePickup.h"
#include "game/traffic/ElectricDestroying.h"
#include "game/world/PlayParticles.h"
#include "game/world/RandomPitch.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Vec3;
using game::CassettePickup;
// These point at the tables of the pickup class itself, so the pools and the game code use the
// same tags without a second copy to keep in step.
constexpr const char* const* kCassetteTags = CassettePickup::kCassetteTags;
constexpr const char* const* kBurstTags = CassettePickup::kBurstTags;
constexpr const char* kElectroDestroyTag = game::ElectricDestroying::kBurstTag;

constexpr int kPickupSounds = 6;
const char* const kExtraClips[4] = {"", "extraGold", "extraNeon", "extraElectro"};
const char* const kBurstClips[4] = {"explosion", "explosionGold", "explosionNeon",
                                    "explosionElectro"};

// The tables below are indexed without a check, so the public builders pass their kind through
// here first: 2 stays 2, while -1 or 4 becomes 0.
int validKind(int kind) {
  return kind >= 0 && kind < cassettes::kKinds ? kind : 0;
}

// Alpha is left alone so that brightening does not change opacity. The result is not clamped:
// gold's green of 0.74 at strength 2.6 becomes 1.924, and values above 1 are intended for glowing
// parts.
Color scaled(const Color& c, float k) {
  return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// One material per kind, made on the first call and kept for the rest of the run. A change to the
// returned material shows on every shell of that kind, so do not tint a single cassette through
// it.
MaterialPtr shellMaterial(int kind) {
  static MaterialPtr made[cassettes::kKinds];
  if (!made[kind]) {
    made[kind] = engine::Material::create("CassetteShell", engine::ShaderKind::Lit);
    // White leaves the tint to the mesh's vertex colours, which tell the shell, label and window
    // apart.
    made[kind]->setColor("_Color", Color(1.f));
    made[kind]->setFloat("_Glossiness", 0.85f);
    // A faint glow of its own, so the tape reads in the dark between lamps.
    made[kind]->setColor("_EmissionColor", scaled(cassettes::kKindColour[kind], 0.35f));
  }
  return made[kind];
}

MaterialPtr glowMaterial(int kind) {
  static MaterialPtr made[cassettes::kKinds];
  if (!made[kind]) {
    made[kind] = engine::Material::create("CassetteGlow", engine::ShaderKind::Unlit);
    made[kind]->setColor("_Color",
                         scaled(cassettes::kKindColour[kind], cassettes::kGlowStrength[kind]));
    made[kind]->doubleSided = true;
  }
  return made[kind];
}

// The light pool uses the plain kind colour, without the glow strength; its brightness is set by
// _IntenceVal instead.
MaterialPtr poolMaterial(int kind) {
  static MaterialPtr made[cassettes::kKinds];
  if (!made[kind]) {
    made[kind] = engine::Material::create("CassettePool", engine::ShaderKind::Projector);
    made[kind]->setColor("_Color", cassettes::kKindColour[kind]);
    made[kind]->setFloat("_IntenceVal", 2.5f);
  }
  return made[kind];
}

GameObject& meshPart(engine::Scene& s, GameObject& parent, const char* name, engine::MeshPtr mesh,
                     MaterialPtr material) {
  GameObject& o = s.createObject(name, &parent.transform());
  o.addComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
  auto* r = o.addComponent<engine::MeshRenderer>();
  r->sharedMaterial = std::move(material);
  r->castShadows = false;
  return o;
}

// playOnAwake decides who starts the sound: true lets the source start by itself, false leaves it
// to other code.
engine::AudioSource& effectSource(GameObject& o, const char* clip, engine::AudioMixerGroupPtr group,
                                  bool playOnAwake) {
  auto* src = o.addComponent<engine::AudioSource>();
  src->clip = gameClip(clip);
  src->outputAudioMixerGroup = std::move(group);
  src->playOnAwake = playOnAwake;
  src->spatialBlend = 0.5f;
  return *src;
}

// A burst of sparks in a colour: a quick sphere of streaks and a slower glow.
void addBurstParticles(engine::Scene& s, GameObject& root, const Color& colour, int count,
                       float speed) {
  auto* ps = root.addComponent<engine::ParticleSystem>();
  ps->main.duration = 1.f;
  ps->main.looping = false;
  ps->main.startLifetime = 0.45f;
  ps->main.startLifetimeMax = 0.9f;
  // Speeds are spread between 40 percent of the given speed and all of it: 9 gives 3.6 to 9.
  ps->main.startSpeed = 0.4f * speed;
  ps->main.startSpeedMax = speed;
  ps->main.startSize = 0.18f;
  ps->main.startSizeMax = 0.4f;
  ps->main.startColor = scaled(colour, 2.5f);
  ps->main.gravityModifier = 0.4f;
  ps->main.maxParticles = count;
  ps->main.simulationSpace = engine::SimulationSpace::World;
  ps->emission.rateOverTime = 0.f;
  // Everything is emitted at time 0 and the steady rate is zero. The particle limit above equals
  // this count, so the whole burst fits; raise both together.
  ps->emission.bursts = {{0.f, count}};
  ps->shape.angle = 180.f;
  ps->shape.radius = 0.3f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.f;
  ps->sizeOverLifetime.end = 0.f;
  ps->renderer.stretched = true;
  ps->renderer.velocityScale = 0.03f;

  GameObject& glow = s.createObject("Glow", &root.transform());
  auto* g = glow.addComponent<engine::ParticleSystem>();
  g->main.duration = 1.f;
  g->main.looping = false;
  g->main.startLifetime = 0.5f;
  g->main.startLifetimeMax = 0.7f;
  g->main.startSpeed = 0.f;
  g->main.startSpeedMax = 1.f;
  g->main.startSize = 2.5f;
  g->main.startSizeMax = 3.5f;
  g->main.startColor = Color(colour.r, colour.g, colour.b, 0.6f);
  g->main.maxParticles = 4;
  g->emission.rateOverTime = 0.f;
  g->emission.bursts = {{0.f, 3}};
  g->shape.angle = 180.f;
  g->shape.radius = 0.1f;
  g->sizeOverLifetime.enabled = true;
  // The glow swells as it ages while the sparks above shrink to nothing.
  g->sizeOverLifetime.start = 0.4f;
  g->sizeOverLifetime.end = 1.4f;
}

}  // namespace

// Makes only what is seen: shell, glow and light pool, with no trigger, sound or pickup logic.
// cassetteTemplate adds those to the returned root. The kind is checked here too, because this can
// be called directly.
GameObject& buildCassetteLooks(engine::Scene& s, int kindIn, const char* name) {
  const int kind = validKind(kindIn);
  GameObject& root = s.createObject(name);
  meshPart(s, root, "Shell", cassetteShellMesh(kind), shellMaterial(kind));
  meshPart(s, root, "Glow", cassetteGlowMesh(kind), glowMaterial(kind));
  GameObject& light = s.createObject("LightPool", &root.transform());
  light.transform().setLocalRotation(
      engine::QuatMath::AngleAxis(90.f, Vec3(1.f, 0.f, 0.f)));  // straight down
  auto* pool = light.addComponent<engine::Projector>();
  pool->material = poolMaterial(kind);
  // The 80 degree cone spreads about 0.84 m to each side for every metre of distance, and the far
  // plane ends it 6 m below the projector.
  pool->fieldOfView = 80.f;
  pool->nearClipPlane = 0.3f;
  pool->farClipPlane = 6.f;
  pool->staticLight = true;  // its pool falls on the road: a decal, not a slot in every surface

  return root;
}

engine::Template cassetteTemplate(int kindIn, engine::AudioMixerGroupPtr effects) {
  const int kind = validKind(kindIn);
  // The function captures kind and effects by value, because the pool may run it long after this
  // call has returned, and more than once.
  return engine::Template{kCassetteTags[kind], [kind, effects](engine::Scene& s) -> GameObject& {
                            GameObject& root = buildCassetteLooks(s, kind, kCassetteTags[kind]);
                            if (kind != game::CassettePickup::kNormal)
                              effectSource(root, kExtraClips[kind], effects, /*playOnAwake=*/false);
                            auto* pickup = root.addComponent<game::CassettePickup>();
                            for (int i = 0; i < kPickupSounds; ++i) {
                              game::Sound sound;
                              // Clip names count from 1: i of 0 loads pickup1 and i of 5 loads
                              // pickup6, so a larger kPickupSounds needs clips with the next
                              // numbers.
                              sound.clip = gameClip("pickup" + std::to_string(i + 1));
                              pickup->pickupsounds.push_back(sound);
                            }
                            pickup->audioMixer = effects;
                            // Taller than the tape and reaching down toward the road: the car
                            // drives through it, it does not have to be threaded.
                            auto* trigger = root.addComponent<engine::BoxCollider>();
                            trigger->isTrigger = true;
                            // The box reaches from 0.95 m below the tape's centre to 0.35 m above
                            // it and 0.65 m to each side, against the tape's own 0.25 m and 0.4 m.
                            trigger->center = Vec3(0.f, -0.3f, 0.f);
                            trigger->size = Vec3(1.3f, 1.3f, 1.3f);

                            if (kind == game::CassettePickup::kElectro) {
                              GameObject& sparks = s.createObject("Sparks", &root.transform());
                              auto* ps = sparks.addComponent<engine::ParticleSystem>();
                              ps->main.startLifetime = 0.25f;
                              ps->main.startLifetimeMax = 0.5f;
                              ps->main.startSpeed = 1.f;
                              ps->main.startSpeedMax = 3.f;
                              ps->main.startSize = 0.06f;
                              ps->main.startSizeMax = 0.14f;
                              ps->main.startColor = scaled(cassettes::kKindColour[kind], 3.f);
                              ps->main.maxParticles = 60;
                              // At 40 sparks a second living at most 0.5 s, about 20 are alive at
                              // once, well under the limit of 60.
                              ps->emission.rateOverTime = 40.f;
                              ps->shape.angle = 180.f;
                              ps->shape.radius = 0.55f;
                              ps->renderer.stretched = true;
                            }
                            return root;
                          }};
}

engine::Template burstTemplate(int kindIn, engine::AudioMixerGroupPtr effects) {
  const int kind = validKind(kindIn);
  return engine::Template{kBurstTags[kind], [kind, effects](engine::Scene& s) -> GameObject& {
                            GameObject& root = s.createObject(kBurstTags[kind]);
                            root.addComponent<game::PlayParticles>();
                            effectSource(root, kBurstClips[kind], effects, /*playOnAwake=*/true);
                            root.addComponent<game::RandomPitch>();
                            // Must outlast the particles, whose longest life is 0.9 s, and leave
                            // time for the sound, as the whole object is switched off at this age.
                            root.addComponent<BurstLifetime>()->lifetime = 2.f;
                            // The normal kind gets a smaller, slower burst than the three special
                            // ones.
                            addBurstParticles(s, root, cassettes::kKindColour[kind],
                                              kind == 0 ? 40 : 70, kind == 0 ? 9.f : 13.f);
                            return root;
                          }};
}

engine::Template electroDestroyTemplate(engine::AudioMixerGroupPtr effects) {
  return engine::Template{kElectroDestroyTag, [effects](engine::Scene& s) -> GameObject& {
                            GameObject& root = s.createObject(kElectroDestroyTag);
                            root.addComponent<game::PlayParticles>();
                            // Unlike the pickup bursts, this source does not start on its own, so
                            // the sound has to be triggered by other code.
                            effectSource(root, "explosionElectroDestroy", effects,
                                         /*playOnAwake=*/false);
                            root.addComponent<game::RandomPitch>();
                            root.addComponent<BurstLifetime>()->lifetime = 2.5f;
                            // Index 3 is the electro kind; the burst takes its colour but has more
                            // and faster sparks than a pickup burst.
                            addBurstParticles(s, root, cassettes::kKindColour[3], 120, 18.f);
                            return root;
                          }};
}

std::vector<game::ObjectPooling::Pool> gamePools(engine::AudioMixerGroupPtr effects) {
  // Cassettes stay where they were put until reused: in the 340 m from where
  // they appear to behind the camera there are at most about six points.
  const int cassetteSizes[4] = {10, 8, 4, 4};
  // A burst is out for 2 s; at 455 km/h pickups come at most every half second.
  const int burstSizes[4] = {6, 6, 3, 3};
  // Both size tables are read up to kKinds, so a new kind needs an entry in each. For bursts, 2 s
  // out at one pickup per half second means about 4 at once, which the 6 for the first two kinds
  // covers.
  std::vector<game::ObjectPooling::Pool> pools;
  for (int kind = 0; kind < cassettes::kKinds; ++kind)
    pools.push_back({kCassetteTags[kind], cassetteTemplate(kind, effects), cassetteSizes[kind]});
  for (int kind = 0; kind < cassettes::kKinds; ++kind)
    pools.push_back({kBurstTags[kind], burstTemplate(kind, effects), burstSizes[kind]});
  // This burst belongs to no cassette kind, so it gets a single pool outside the loops.
  pools.push_back({kElectroDestroyTag, electroDestroyTemplate(effects), 8});
  return pools;
}

}  // namespace content
