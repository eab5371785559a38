/*
 * Assembles traffic cars in code and lays out which kinds each lane draws from. buildTrafficCar
 * takes the figures of one TrafficKind, has buildCar make the driving car, then retunes it and
 * hangs driver, sounds, looks and trigger boxes on it. Templates wrap that work, so a car is built
 * when its template's function runs, not when the lane lists are filled. The rest makes crash
 * sparks and fits the player's car with its crash handler and clean-up boxes.
 */
#include "content/traffic/TrafficCars.h"

#include <string>

#include "content/cars/CarBuilder.h"
#include "content/common/ModelMaterials.h"
#include "content/sound/GameClips.h"
#include "content/traffic/BrakeLights.h"
#include "content/traffic/TrafficKinds.h"
#include "content/traffic/TrafficMeshes.h"
#include "content/traffic/TriggerRelay.h"
#include "content/traffic/WholeCar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/LayersAndTags.h"
#include "game/traffic/AICar.h"
#include "game/traffic/Breaking.h"
#include "game/traffic/Crash.h"
#include "game/traffic/NearMiss.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/world/Destroying.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
namespace layers = game::layers;
namespace names = game::names;

constexpr float kSampleCarMass = 1500.f;  // kg the wheels' springs are tuned for
constexpr float kTrafficSteering = 2.0f;  // degrees of wheel per unit of the driver's steering
constexpr float kSensorReach = 66.f;      // metres ahead of the nose: police braking range
// Metres ahead of the nose where the sensor begins: a post is let go of before it is
// close enough to jerk the wheel.
constexpr float kSensorNear = 15.f;
constexpr float kSensorWidth = 5.f;      // metres: its own lane, posts kept on the gentle bends
constexpr float kSensorHeight = 8.f;     // metres: posts stay in it over crests and dips
constexpr float kNearMissMargin = 1.8f;  // metres beside the car that count as near
constexpr float kCleanUpBehind = 160.f;  // metres behind the player's car
constexpr float kCatchBelow = 60.f;      // metres below it

// A kind without some part has no mesh for it, and then no object is made; the null result is what
// callers must be ready for.
engine::MeshRenderer* meshChild(engine::Scene& s, GameObject& parent, const char* name,
                                const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
  if (!mesh) return nullptr;
  GameObject& o = s.createObject(name, &parent.transform());
  o.addComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* r = o.addComponent<engine::MeshRenderer>();
  r->sharedMaterial = material;
  return r;
}

engine::BoxCollider& triggerBox(engine::Scene& s, GameObject& parent, const char* name, int layer,
                                const Vec3& centre, const Vec3& size) {
  GameObject& o = s.createObject(name, &parent.transform());
  o.setLayer(layer);
  auto* box = o.addComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->center = centre;
  box->size = size;
  return *box;
}

// Needs the drivetrain and the wheel children that buildCar makes, so it can run only after it.
// The paint is picked on each call, so cars from one template can differ in colour.
void dress(engine::Scene& s, GameObject& car, const TrafficKind& k, int kind) {
  const TrafficMeshes& m = trafficMeshes(kind);
  GameObject& looks = s.createObject("TrafficVisual", &car.transform());
  const engine::Color paint =
      k.palette[engine::Random::range(0, static_cast<int>(k.palette.size()))];
  meshChild(s, looks, "Body", m.body, materials::paint(paint));
  meshChild(s, looks, "Cargo", m.cargo, materials::paint(engine::Color(0.82f, 0.82f, 0.8f, 1.f)));
  meshChild(s, looks, "Glass", m.glass, materials::trafficGlass());
  meshChild(s, looks, "Trim", m.trim, materials::carTrim());
  meshChild(s, looks, "HeadLights", m.headLights, materials::headLight());
  meshChild(s, looks, "TailLights", m.tailLights, materials::trafficTailLight());
  meshChild(s, looks, "Sign", m.sign, materials::trafficSign());
  meshChild(s, looks, "Reflectors", m.reflectors, materials::rearReflector());
  auto* brake = car.addComponent<BrakeLights>();
  brake->drivetrain = car.getComponent<game::KVR_Drivetrain>();
  // Kept apart from the tail lamps so that a material swap lights the brake lamps alone. A kind
  // without them would leave this reference empty, and BrakeLights would then do nothing.
  brake->lamps = meshChild(s, looks, "BrakeLights", m.brakeLights, materials::brakeLightOff());
  brake->off = materials::brakeLightOff();
  brake->on = materials::brakeLightOn();
  // The tyre and rim hang under the car's own wheel children, so they follow whatever moves those.
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    engine::Transform* model = car.transform().find(wheel);
    if (!model) continue;
    GameObject& turn = s.createObject("WheelModel", model);
    if (wheel[5] == 'L')
      turn.transform().setLocalRotation(engine::QuatMath::Euler(0.f, 180.f, 0.f));
    meshChild(s, turn, "Tyre", m.tyre, materials::tyre());
    meshChild(s, turn, "Rim", m.rim, materials::rim(0));
  }
}

void addSounds(GameObject& car, const TrafficKind& k, const engine::AudioMixerGroupPtr& group) {
  // The loop's clip name is put together from the voice number: voice 3 plays trafficEngine3, at
  // the kind's own pitch.
  auto* engineSound = car.addComponent<engine::AudioSource>();
  engineSound->clip = gameClip("trafficEngine" + std::to_string(k.engineVoice));
  engineSound->loop = true;
  engineSound->pitch = k.enginePitch;
  engineSound->volume = 0.2f;
  engineSound->spatialBlend = 1.f;
  engineSound->minDistance = 4.f;
  engineSound->maxDistance = 80.f;
  engineSound->outputAudioMixerGroup = group;
  // The horn source has no clip yet and must stay quiet at spawn, hence playOnAwake is off; its
  // range is 150 metres against the engine's 80.
  auto* horn = car.addComponent<engine::AudioSource>();
  horn->playOnAwake = false;
  horn->spatialBlend = 0.8f;
  horn->minDistance = 6.f;
  horn->maxDistance = 150.f;
  horn->outputAudioMixerGroup = group;
}

// Order matters: buildCar supplies the wheels, drivetrain and body that later steps look up, and
// the driver must exist before the sensor's relay can point at it. An index outside trafficKinds
// throws at the first line.
GameObject& buildTrafficCar(engine::Scene& s, int kind, const engine::AudioMixerGroupPtr& group) {
  const TrafficKind& k = trafficKinds().at(kind);
  CarOptions o;
  o.name = "Traffic" + k.name;
  o.layer = layers::kTrafficNearMiss;
  o.bodyName = names::kTrafficCarBody;
  o.mass = k.mass;
  o.wheelRadius = k.wheelRadius;
  o.trackHalfWidth = 0.5f * k.track;
  o.wheelBaseHalf = 0.5f * k.wheelbase;
  const float hw = 0.5f * k.width;
  // Eight corners of a box make the hull. Its floor sits at 0.7 of the wheel radius, so a 0.3
  // metre wheel leaves 0.21 metres of clearance under it.
  for (float x : {-hw, hw})
    for (float y : {k.wheelRadius * 0.7f, k.height - 0.05f})
      for (float z : {k.tailZ(), k.noseZ()}) o.hull.push_back(Vec3(x, y, z));
  GameObject& car = buildCar(s, o);

  // Springs and brakes carry the kind's weight as they carry the sample car's.
  const float heavier = k.mass / kSampleCarMass;
  // Springs and dampers grow in step with the mass, which keeps the ride height and damping about
  // the same: a 3000 kg kind doubles both, and its brakes triple with the extra 1.5.
  for (auto* wheel : car.getComponentsInChildren<engine::WheelCollider>(true)) {
    wheel->suspensionSpring.spring *= heavier;
    wheel->suspensionSpring.damper *= heavier;
  }
  auto* drive = car.getComponent<game::KVR_Drivetrain>();
  // Speed and engine torque replace the built car's values, while brake torque scales the one
  // already there, so this must run once per car.
  drive->maximumSpeed = k.topSpeed;
  drive->engineTorque = k.torque;
  drive->brakeTorque *= heavier * 1.5f;
  // The driver asks for up to 20 times the sine of its angle off the next post: on
  // the sports car's 25 degree wheels it would weave across the lanes.
  for (game::KVR_Wheels& w : drive->wheels) w.steeringAngle = kTrafficSteering;

  auto* driver = car.addComponent<game::AICar>();
  addSounds(car, k, group);
  dress(s, car, k, kind);

  // The clean-up takes the car's body; the rest of the car goes with it.
  car.addComponent<WholeCar>()->body = &car.transform().find(names::kTrafficCarBody)->gameObject();

  const float length = k.length, nose = k.noseZ();
  const float middle = 0.5f * (k.noseZ() + k.tailZ());
  // The box runs from 15 to 66 metres ahead of the nose: centred 40.5 metres out and 51 long.
  GameObject& sensor = triggerBox(s, car, "Sensor", layers::kTrafficSensor,
                                  Vec3(0.f, 1.2f, nose + 0.5f * (kSensorReach + kSensorNear)),
                                  Vec3(kSensorWidth, kSensorHeight, kSensorReach - kSensorNear))
                           .gameObject();
  sensor.addComponent<TriggerRelay>()->target = driver;
  GameObject& breaking = triggerBox(s, car, "Breaking", layers::kPoliceBrake,
                                    Vec3(0.f, 1.2f, nose + 5.f), Vec3(k.width, 2.f, 10.f))
                             .gameObject();
  breaking.addComponent<game::Breaking>();
  // Lifted clear of the road, so that it never has the road's triangles to test.
  GameObject& zone = triggerBox(s, car, "NearMissZone", layers::kTrafficNearMiss,
                                Vec3(0.f, 0.5f * (0.4f + k.height + 0.4f), middle),
                                Vec3(k.width + 2.f * kNearMissMargin, k.height, length + 3.f))
                         .gameObject();
  auto* nearMiss = zone.addComponent<game::NearMiss>();
  nearMiss->misssound = gameClip("nearMiss");
  for (int i = 1; i <= 4; ++i) nearMiss->hornsounds.push_back(gameClip("horn" + std::to_string(i)));
  nearMiss->audioMixer = group;
  return car;
}

}  // namespace

// The kind is looked up here through at, so a bad index throws when the template is made. The
// function keeps its own copies of the index and mixer group, so it can run long after this call
// returns.
engine::Template trafficCar(int kind, engine::AudioMixerGroupPtr trafficGroup) {
  return engine::Template{"Traffic" + trafficKinds().at(kind).name,
                          [kind, trafficGroup](engine::Scene& s) -> GameObject& {
                            return buildTrafficCar(s, kind, trafficGroup);
                          }};
}

LaneCars laneCars(const engine::AudioMixerGroupPtr& trafficGroup) {
  LaneCars lanes;
  const auto& kinds = trafficKinds();
  for (int kind = 0; kind < static_cast<int>(kinds.size()); ++kind) {
    const engine::Template car = trafficCar(kind, trafficGroup);
    // A weight of 3 puts the same template in the lane's list three times and 0 leaves it out, so
    // an even pick from weights 3 and 1 gives the first kind three times in four.
    for (int lane = 0; lane < 4; ++lane)
      for (int n = 0; n < kinds[kind].laneWeight[lane]; ++n) lanes[lane].push_back(car);
  }
  return lanes;
}

engine::Template crashSparks() {
  return engine::Template{"CrashSparks", [](engine::Scene& s) -> GameObject& {
                            GameObject& o = s.createObject("CrashSparks");
                            auto* ps = o.addComponent<engine::ParticleSystem>();
                            ps->main.duration = 0.3f;
                            ps->main.looping = false;
                            ps->main.startLifetime = 0.25f;
                            ps->main.startLifetimeMax = 0.7f;
                            ps->main.startSpeed = 6.f;
                            ps->main.startSpeedMax = 18.f;
                            ps->main.startSize = 0.06f;
                            ps->main.startSizeMax = 0.14f;
                            ps->main.startColor = engine::Color(3.f, 1.8f, 0.6f, 1.f);
                            ps->main.gravityModifier = 1.f;
                            ps->main.maxParticles = 200;
                            // With no steady rate, the burst at time zero is the whole effect: 120
                            // sparks, under the limit of 200.
                            ps->emission.rateOverTime = 0.f;
                            ps->emission.bursts.push_back({0.f, 120});
                            ps->shape.angle = 80.f;
                            ps->shape.radius = 0.3f;
                            ps->renderer.stretched = true;
                            ps->renderer.velocityScale = 0.03f;
                            // The longest spark lives 0.7 seconds, so 4 seconds never cuts the
                            // effect short.
                            engine::Destroy(&o, 4.f);
                            return o;
                          }};
}

// The clean-up boxes are children of the car, so they travel and turn with it.
void equipAgainstTraffic(engine::Scene& s, GameObject& car,
                         const engine::AudioMixerGroupPtr& effects) {
  auto* crash = car.addComponent<game::Crash>();
  crash->CollisionParticle = crashSparks();
  crash->crashsound = gameClip("crash");
  crash->audioMixer = effects;
  // Behind the car, traffic it has left behind; far below it, traffic that ran off
  // either end of the road laid so far.
  const std::pair<Vec3, Vec3> volumes[] = {
      {Vec3(0.f, 2.f, -kCleanUpBehind), Vec3(60.f, 8.f, 6.f)},
      {Vec3(0.f, -kCatchBelow, 0.f), Vec3(6000.f, 10.f, 6000.f)}};
  // The first box is a 6 metre deep wall 60 metres wide; the second a floor 10 metres thick
  // reaching 3000 metres each way, centred 60 metres down.
  for (const auto& [centre, size] : volumes) {
    GameObject& cleanUp = s.createObject("TrafficCleanUp", &car.transform());
    auto* box = cleanUp.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = centre;
    box->size = size;
    cleanUp.addComponent<game::Destroying>();
  }
}

}  // namespace content
