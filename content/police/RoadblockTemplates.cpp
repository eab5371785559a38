/*
 * Turns a table of roadblock layouts into templates that build whole roadblocks. Each template
 * runs buildRoadblock on its layout, which hands every part to the builder for its kind and then
 * lays two triggers over them: one across the closed width, one from rail to rail. Parts stand in
 * a frame whose zero height is the road, and they share one set of materials and the cached
 * meshes. All the sounds go to the mixer group passed in with the templates.
 */
#include "content/police/RoadblockTemplates.h"

#include <cmath>
#include <string>

#include "content/common/ModelMaterials.h"
#include "content/police/PoliceLightBar.h"
#include "content/police/PoliceMeshes.h"
#include "content/sound/GameClips.h"
#include "content/traffic/TrafficKinds.h"
#include "content/traffic/TrafficMeshes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/LayersAndTags.h"
#include "game/traffic/NearMiss.h"
#include "game/traffic/PoliceChatAudio.h"
#include "game/traffic/RoadBlock.h"
#include "game/traffic/SirenVolume.h"
#include "game/world/HighwayLayout.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Vec3;
using Kind = RoadblockPart::Kind;
namespace hw = game::highway;
namespace layers = game::layers;

// Body, collider, wheels and glass come from this kind, while the band and the bar are measured in
// PoliceMeshes.cpp from a constant of its own; change both together.
constexpr int kPoliceKind = 0;          // the saloon, in the police's livery
// The zone reaches this far each way, so it is 14 m long in all.
constexpr float kZoneReach = 7.f;       // metres before and after the line the dodge zone spans
constexpr float kTriggerBefore = 1.f;   // metres the trigger reaches in front of the line
constexpr float kTriggerAfter = 4.f;    // metres it reaches behind it
// The least gap, not the exact one: cones() widens it so that the row ends on a cone.
constexpr float kConeSpacing = 0.9f;    // metres between cones in a row
constexpr float kSirenReach = 320.f;    // metres out to which a siren still falls off
// Metres within which a siren is at its full level: heard over the engine a couple of
// seconds before the car passes at top speed.
constexpr float kSirenFull = 40.f;
constexpr float kBarLightRange = 16.f;  // metres the roof bar lights the road
constexpr float kBarLightIntensity = 3.5f;

// The emission colour is written only when it is above black, so a material such as the spikes'
// metal keeps whatever the shader kind starts with. Values above 1 are meant for parts that should
// glow.
MaterialPtr lit(const char* name, Color colour, float gloss, Color emission = Color(0.f)) {
  MaterialPtr m = engine::Material::create(name, engine::ShaderKind::Lit);
  m->setColor("_Color", colour);
  m->setFloat("_Glossiness", gloss);
  if (emission.r + emission.g + emission.b > 0.f) m->setColor("_EmissionColor", emission);
  return m;
}

// Shared by every roadblock. The bar blinks by exchanging the on and off materials on a renderer,
// never by recolouring one, since a recoloured material would change on all the cars at once.
struct PoliceMaterials {
  MaterialPtr body = lit("PoliceBody", {0.025f, 0.03f, 0.06f, 1.f}, 0.85f);
  MaterialPtr band =
      lit("PoliceBand", {0.92f, 0.92f, 0.94f, 1.f}, 0.6f, {0.12f, 0.12f, 0.13f, 1.f});
  MaterialPtr redOn = lit("PoliceRedOn", {0.9f, 0.05f, 0.04f, 1.f}, 0.8f, {12.f, 0.5f, 0.3f, 1.f});
  MaterialPtr redOff =
      lit("PoliceRedOff", {0.3f, 0.02f, 0.02f, 1.f}, 0.8f, {0.25f, 0.01f, 0.01f, 1.f});
  MaterialPtr blueOn =
      lit("PoliceBlueOn", {0.05f, 0.15f, 0.9f, 1.f}, 0.8f, {0.4f, 1.2f, 14.f, 1.f});
  MaterialPtr blueOff =
      lit("PoliceBlueOff", {0.02f, 0.04f, 0.3f, 1.f}, 0.8f, {0.01f, 0.03f, 0.3f, 1.f});
  MaterialPtr barrierRed =
      lit("BarrierRed", {0.8f, 0.05f, 0.04f, 1.f}, 0.5f, {0.35f, 0.02f, 0.02f, 1.f});
  MaterialPtr barrierWhite =
      lit("BarrierWhite", {0.9f, 0.9f, 0.88f, 1.f}, 0.5f, {0.3f, 0.3f, 0.3f, 1.f});
  MaterialPtr amberLamp =
      lit("RoadblockAmber", {1.f, 0.6f, 0.1f, 1.f}, 0.8f, {5.f, 2.4f, 0.3f, 1.f});
  MaterialPtr cone = lit("Cone", {1.f, 0.32f, 0.04f, 1.f}, 0.4f, {0.3f, 0.08f, 0.01f, 1.f});
  MaterialPtr coneBand = lit("ConeBand", {0.95f, 0.95f, 0.95f, 1.f}, 0.7f, {0.5f, 0.5f, 0.5f, 1.f});
  MaterialPtr metal = lit("SpikeMetal", {0.6f, 0.62f, 0.65f, 1.f}, 0.9f);
};

// Made on first use, when a roadblock is first built, and then kept.
const PoliceMaterials& policeMaterials() {
  static const PoliceMaterials m;
  return m;
}

// Returns null and adds nothing when the model lacks that part. The caller that keeps the result,
// the light bar, checks its lamps for null before each use.
engine::MeshRenderer* meshChild(engine::Scene& s, GameObject& parent, const char* name,
                                const engine::MeshPtr& mesh, const MaterialPtr& material) {
  if (!mesh) return nullptr;
  GameObject& o = s.createObject(name, &parent.transform());
  o.addComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* r = o.addComponent<engine::MeshRenderer>();
  r->sharedMaterial = material;
  return r;
}

// A solid part of the roadblock: police, on the crash layer, at (x, z) turned by yaw.
GameObject& copObject(engine::Scene& s, GameObject& parent, const char* name,
                      const RoadblockPart& p) {
  // The height of 0 is road level, because the parent, OnRoad, has already been lowered by the
  // root's height. The tag and the layer belong to this object alone, which is also the one that
  // carries the collider; the visual children are left as they are created.
  GameObject& o = s.createObject(name, &parent.transform());
  o.setTag(game::tags::kCop);
  o.setLayer(layers::kCrash);
  o.transform().setLocalPosition(Vec3(p.x, 0.f, p.z));
  o.transform().setLocalRotation(engine::QuatMath::Euler(0.f, p.yaw, 0.f));
  return o;
}

// Centre and size are in the object's own frame, so the box turns with the part's yaw. It is solid
// unless trigger is set.
engine::BoxCollider& box(GameObject& o, const Vec3& centre, const Vec3& size,
                         bool trigger = false) {
  auto* b = o.addComponent<engine::BoxCollider>();
  b->center = centre;
  b->size = size;
  b->isTrigger = trigger;
  return *b;
}

void addSiren(engine::Scene& s, GameObject& car, const engine::AudioMixerGroupPtr& group) {
  GameObject& siren = s.createObject("Siren", &car.transform());
  siren.transform().setLocalPosition(lightBarCentre());
  auto* source = siren.addComponent<engine::AudioSource>();
  source->clip = gameClip("siren");
  source->loop = true;
  // Two sirens of one roadblock never wail in step.
  source->pitch = engine::Random::range(0.96f, 1.04f);
  // Fully positional, with the level held inside kSirenFull and falling off out to kSirenReach.
  source->spatialBlend = 1.f;
  source->minDistance = kSirenFull;
  source->maxDistance = kSirenReach;
  source->outputAudioMixerGroup = group;
  siren.addComponent<game::SirenVolume>();
}

// The radio is heard from the moment the roadblock is set up, far ahead of the car:
// mostly flat, a little from where the car stands.
void addRadio(engine::Scene& s, GameObject& car, const engine::AudioMixerGroupPtr& group) {
  GameObject& radio = s.createObject("Radio", &car.transform());
  auto* source = radio.addComponent<engine::AudioSource>();
  // The source is given no clip here, so there is nothing to play on waking; the clips go to the
  // chat component instead.
  source->playOnAwake = false;
  source->spatialBlend = 0.2f;
  auto* chat = radio.addComponent<game::PoliceChatAudio>();
  // Clip names count from 1 up to and including kClips, so raising that constant calls for a
  // further policeRadio clip.
  for (int i = 1; i <= game::PoliceChatAudio::kClips; ++i)
    chat->clips.push_back(gameClip("policeRadio" + std::to_string(i)));
  chat->audioMixer = group;
}

// Puts a police car together from the ordinary saloon's meshes in police paint, plus its band,
// bar, siren and, if asked for, the radio. The collider sits on the car object, while everything
// visible hangs under PoliceVisual.
void policeCar(engine::Scene& s, GameObject& parent, const RoadblockPart& p, bool radio,
               const engine::AudioMixerGroupPtr& group) {
  const TrafficKind& k = trafficKinds().at(kPoliceKind);
  const TrafficMeshes& m = trafficMeshes(kPoliceKind);
  const PoliceCarMeshes& police = policeCarMeshes();
  const PoliceMaterials& mat = policeMaterials();
  GameObject& car = copObject(s, parent, "PoliceCar", p);
  // The box spans from 0.3 m above the road to the roof: at a height of 1.4 m the centre is 0.85
  // and the size 1.1. Lengthwise it is centred between nose and tail, because the car's origin is
  // midway between the axles and the overhangs may differ.
  box(car, Vec3(0.f, 0.5f * (0.3f + k.height), 0.5f * (k.noseZ() + k.tailZ())),
      Vec3(k.width, k.height - 0.3f, k.length));

  GameObject& looks = s.createObject("PoliceVisual", &car.transform());
  meshChild(s, looks, "Body", m.body, mat.body);
  meshChild(s, looks, "Band", police.band, mat.band);
  meshChild(s, looks, "Glass", m.glass, materials::trafficGlass());
  meshChild(s, looks, "Trim", m.trim, materials::carTrim());
  meshChild(s, looks, "HeadLights", m.headLights, materials::headLight());
  meshChild(s, looks, "TailLights", m.tailLights, materials::trafficTailLight());
  meshChild(s, looks, "LightBar", police.lightBar, materials::carTrim());
  for (float x : {-0.5f * k.track, 0.5f * k.track})
    for (float z : {-0.5f * k.wheelbase, 0.5f * k.wheelbase}) {
      GameObject& wheel = s.createObject("Wheel", &looks.transform());
      // Raised by its radius, so that the tyre touches the road.
      wheel.transform().setLocalPosition(Vec3(x, k.wheelRadius, z));
      // One wheel model serves both sides; on the left it is turned about so that its outer face
      // still points outwards.
      if (x < 0.f) wheel.transform().setLocalRotation(engine::QuatMath::Euler(0.f, 180.f, 0.f));
      meshChild(s, wheel, "Tyre", m.tyre, materials::tyre());
      meshChild(s, wheel, "Rim", m.rim, materials::rim(0));
    }

  auto* bar = car.addComponent<PoliceLightBar>();
  // Both halves start unlit, and the bar's first lateUpdate lights one of them. The renderers
  // returned here are the ones it goes on switching.
  bar->redLamps = meshChild(s, looks, "RedLamps", police.redLamps, mat.redOff);
  bar->blueLamps = meshChild(s, looks, "BlueLamps", police.blueLamps, mat.blueOff);
  bar->redOn = mat.redOn;
  bar->redOff = mat.redOff;
  bar->blueOn = mat.blueOn;
  bar->blueOff = mat.blueOff;
  // Drawn from one whole cycle of 0.5 s, so any offset can occur; 0.25 s apart, one car shows red
  // while the other shows blue.
  bar->phase = engine::Random::range(0.f, PoliceLightBar::kPeriod);
  GameObject& glow = s.createObject("BarLight", &car.transform());
  // The light hangs 0.4 m above the middle of the bar, and its colour is set by the bar, not here.
  glow.transform().setLocalPosition(lightBarCentre() + Vec3(0.f, 0.4f, 0.f));
  auto* light = glow.addComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->range = kBarLightRange;
  light->intensity = kBarLightIntensity;
  bar->glow = light;

  addSiren(s, car, group);
  if (radio) addRadio(s, car, group);
}

void barrier(engine::Scene& s, GameObject& parent, const RoadblockPart& p) {
  const BarrierMeshes& m = barrierMeshes(p.length);
  const PoliceMaterials& mat = policeMaterials();
  GameObject& o = copObject(s, parent, "Barrier", p);
  // As deep as the feet, 0.3 m each way, and as high as the tops of the lamps, so the whole
  // barrier is solid and not just its board.
  box(o, Vec3(0.f, 0.5f * kBarrierHeight, 0.f), Vec3(p.length, kBarrierHeight, 0.6f));
  meshChild(s, o, "Red", m.red, mat.barrierRed);
  meshChild(s, o, "White", m.white, mat.barrierWhite);
  meshChild(s, o, "Frame", m.frame, materials::carTrim());
  meshChild(s, o, "Lamps", m.lamps, mat.amberLamp);
}

// Sets a row of separate cones, each with its own collider, centred on the part's position and
// running along its turned x axis.
void cones(engine::Scene& s, GameObject& parent, const RoadblockPart& p) {
  const ConeMeshes& m = coneMeshes();
  const PoliceMaterials& mat = policeMaterials();
  // Rounding down keeps the gaps at kConeSpacing or more, and the extra cone closes the row. A
  // length of 3.8 m gives 4 + 1 = 5 cones, 0.95 m apart.
  const int n = std::max(1, static_cast<int>(std::floor(p.length / kConeSpacing)) + 1);
  // A lone cone has no gap to divide by, so the step is 0.
  const float step = n > 1 ? p.length / static_cast<float>(n - 1) : 0.f;
  const float yaw = p.yaw * engine::Mathf::kDeg2Rad;
  for (int i = 0; i < n; ++i) {
    const float along = -0.5f * p.length + step * static_cast<float>(i);
    // The copy keeps the row's yaw, so copObject turns each cone the same way as the row.
    RoadblockPart at = p;
    at.x = p.x + along * std::cos(yaw);
    // The minus sign follows from a turn about +y, which carries +x towards -z; at a yaw of 90
    // degrees the row runs along -z.
    at.z = p.z - along * std::sin(yaw);
    GameObject& cone = copObject(s, parent, "Cone", at);
    box(cone, Vec3(0.f, 0.5f * kConeHeight, 0.f), Vec3(0.36f, kConeHeight, 0.36f));
    meshChild(s, cone, "Body", m.body, mat.cone);
    meshChild(s, cone, "Band", m.band, mat.coneBand);
    meshChild(s, cone, "Base", m.base, materials::carTrim());
  }
}

// Flat on the road: nothing to hit, but the traffic's sensors see it as police and
// the trigger over it catches whoever drives across.
void spikeStrip(engine::Scene& s, GameObject& parent, const RoadblockPart& p) {
  const SpikeStripMeshes& m = spikeStripMeshes(p.length);
  const PoliceMaterials& mat = policeMaterials();
  GameObject& o = copObject(s, parent, "SpikeStrip", p);
  // Reaches from the road to 1 m up and 0.3 m each way along it, well beyond the strip's own 0.05
  // m height, to meet a car's body and not only its wheels.
  box(o, Vec3(0.f, 0.5f, 0.f), Vec3(p.length, 1.f, 0.6f), /*trigger=*/true);
  meshChild(s, o, "Strip", m.strip, materials::carTrim());
  meshChild(s, o, "Spikes", m.spikes, mat.metal);
  meshChild(s, o, "Reflectors", m.reflectors, mat.amberLamp);
}

GameObject& buildRoadblock(engine::Scene& s, const RoadblockLayout& layout,
                           const engine::AudioMixerGroupPtr& group) {
  GameObject& root = s.createObject(layout.name);
  GameObject& onRoad = s.createObject("OnRoad", &root.transform());
  // Cancels the height at which the root is placed: with the root at kRoadblockRootHeight, a child
  // at y = 0 stands on the road. Parts and triggers alike must hang from OnRoad, not from the
  // root.
  onRoad.transform().setLocalPosition(Vec3(0.f, -kRoadblockRootHeight, 0.f));
  bool radio = true;
  for (const RoadblockPart& p : layout.parts) {
    switch (p.kind) {
      case Kind::PoliceCar:
        policeCar(s, onRoad, p, radio, group);
        // Cleared after the first car in the layout's list, so the order of the parts decides
        // which car has the radio.
        radio = false;  // one radio per roadblock
        break;
      case Kind::Barrier:
        barrier(s, onRoad, p);
        break;
      case Kind::Cones:
        cones(s, onRoad, p);
        break;
      case Kind::SpikeStrip:
        spikeStrip(s, onRoad, p);
        break;
    }
  }
  // Lifted clear of the road, so that neither has the road's triangles to test.
  GameObject& trigger = s.createObject("RoadBlock", &onRoad.transform());
  trigger.setLayer(layers::kRoadBlock);
  // Covers the closed width and the trigger's stretch of road, from 0.4 to 2 m up. RoadblockLeft,
  // with -1 to 3 along the road, gets a box 4 m long centred at z = 1. Each From must lie below
  // its To, or the size comes out negative.
  box(trigger,
      Vec3(0.5f * (layout.closedFrom + layout.closedTo), 1.2f,
           0.5f * (layout.triggerFrom + layout.triggerTo)),
      Vec3(layout.closedTo - layout.closedFrom, 1.6f, layout.triggerTo - layout.triggerFrom),
      true);
  trigger.addComponent<game::RoadBlock>();

  GameObject& zone = s.createObject("DodgeZone", &onRoad.transform());
  zone.setTag(game::tags::kCop);
  zone.setLayer(layers::kRoadblockDodge);
  // Spans all lanes, open ones included, and runs from 0.4 to 2.8 m up, so that a car passing the
  // roadblock by an open lane goes through it too.
  box(zone, Vec3(0.5f * (hw::kRailLeft + hw::kRailRight), 1.6f, 0.f),
      Vec3(hw::kRailRight - hw::kRailLeft, 2.4f, 2.f * kZoneReach), true);
  auto* dodge = zone.addComponent<game::NearMiss>();
  dodge->misssound = gameClip("nearMiss");
  dodge->audioMixer = group;
  return root;
}

}  // namespace

// Every part gives its kind, x, z and yaw in degrees, and all but the cars a length. After the
// parts come the closed width, the trigger's span along the road and the open lanes. When moving a
// part, move the closed width with it: the barrier of RoadblockRight, 5.4 m long about x = 0.6,
// covers -2.1 to 3.3, and its trigger begins at -2.2, which leaves 1.4 m to the edge of open lane
// 1 at -3.6.
const std::vector<RoadblockLayout>& roadblockLayouts() {
  using P = RoadblockPart;
  // Lanes: 1 is -7.2..-3.6 m, 2 is -3.6..0, 3 is 0..3.6, 4 is 3.6..7.2. A trigger
  // stops short of an open lane by more than a traffic car's near-miss zone reaches
  // out of that lane, so that traffic passing by in it is never caught.
  static const std::vector<RoadblockLayout> layouts = {
      {"RoadblockLeft",
       {P{Kind::PoliceCar, -6.0f, 0.f, 40.f}, P{Kind::PoliceCar, -2.7f, 2.5f, -40.f},
        P{Kind::Barrier, -4.6f, -3.f, 0.f, 5.6f}},
       hw::kRailLeft, -1.3f, -1.f, 3.f, {3, 4}},
      {"RoadblockRight",
       {P{Kind::PoliceCar, 6.4f, 0.5f, -50.f}, P{Kind::Barrier, 0.6f, 0.f, 0.f, 5.4f},
        P{Kind::Cones, 0.6f, -3.5f, 0.f, 5.4f}},
       -2.2f, hw::kRailRight, 0.5f, 3.f, {1}},
      {"RoadblockSpikes",
       {P{Kind::PoliceCar, -5.9f, 1.f, 50.f}, P{Kind::PoliceCar, 8.6f, 1.5f, 0.f},
        P{Kind::SpikeStrip, -0.8f, 0.f, 0.f, 5.4f}},
       -3.5f, 1.9f, -0.5f, 1.f, {4}},
      {"RoadblockMiddle",
       {P{Kind::PoliceCar, -1.6f, 0.f, 25.f}, P{Kind::PoliceCar, 1.6f, 2.f, -25.f},
        P{Kind::Cones, 0.f, -3.5f, 0.f, 3.8f}},
       -2.2f, 1.9f, 0.5f, 3.f, {1, 4}},
  };
  return layouts;
}

// Gives one template per layout, in the table's order and under the layout's name. Nothing is
// built until a template is run.
std::vector<engine::Template> roadblockTemplates(const engine::AudioMixerGroupPtr& policeGroup) {
  std::vector<engine::Template> out;
  for (const RoadblockLayout& layout : roadblockLayouts())
    out.push_back(
        engine::Template{layout.name, [&layout, policeGroup](engine::Scene& s) -> GameObject& {
                           // The layout is held by reference, which works because the table is
                           // static and never changes; a layout from a local list would be gone by
                           // now. The mixer group is held by value, since the caller's reference
                           // need not last that long.
                           return buildRoadblock(s, layout, policeGroup);
                         }});
  return out;
}

}  // namespace content
