#include "content/cars/CarLife.h"

#include <algorithm>
#include <memory>

#include "content/cars/CarProfile.h"
#include "content/cars/CarRoster.h"
#include "content/common/ShapeBuilder.h"
#include "content/effects/CarEffects.h"
#include "content/sound/GameClips.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/KVR_Audio.h"
#include "game/vehicle/KVR_DriverAnimator.h"
#include "game/vehicle/KVR_Particles.h"
#include "game/vehicle/RailImpact.h"
#include "game/vehicle/RailScrape.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

engine::MaterialPtr lit(const std::string& name, Color c) {
  auto m = engine::Material::create(name, engine::ShaderKind::Lit);
  m->setColor("_Color", c);
  m->setFloat("_Glossiness", 0.3f);
  return m;
}

constexpr float kBehindRoofEdge = 0.3f;          // metres forward of the roof's rear edge
constexpr float kFurthestFromWindscreen = 1.4f;  // metres back from the windscreen's foot
constexpr float kNearestToWindscreen = 0.8f;     // metres: room for the wheel and dashboard
constexpr float kShouldersUnderDoorTop = 0.36f;  // metres from the door top down to the seat
constexpr float kHeadroom = 0.8f;                // metres from the roof down to the seat
constexpr float kLowestSeat = 0.15f;             // metres above the ground, over the floor pan
constexpr float kDashLightRange = 0.9f;          // metres: the driver's chest, face and hands
constexpr float kDashLightIntensity = 1.1f;      // multiplier of its colour

struct DriverLooks {
  engine::MeshPtr body, head, wheel, gauges;
  engine::MaterialPtr suit, skin, rim, glow;
};

const DriverLooks& driverLooks() {
  static const DriverLooks d = [] {
    DriverLooks l;
    ShapeBuilder body;
    body.faceBox(Vec3(0.f, 0.22f, 0.f), Vec3(0.42f, 0.44f, 0.28f));
    l.body = body.build("driver body");
    ShapeBuilder head;
    head.faceBox(Vec3(0.f, 0.6f, 0.02f), Vec3(0.2f, 0.24f, 0.22f));
    l.head = head.build("driver head");
    ShapeBuilder wheel;
    wheel.faceBox(Vec3(0.f), Vec3(0.36f, 0.05f, 0.04f));
    wheel.faceBox(Vec3(0.f), Vec3(0.05f, 0.3f, 0.04f));
    l.wheel = wheel.build("steering wheel");
    ShapeBuilder gauges;
    gauges.faceBox(Vec3(0.f), Vec3(0.4f, 0.06f, 0.03f));
    l.gauges = gauges.build("dashboard gauges");
    // Against the dark cabin the suit stays mid-grey and the helmet nearly
    // white, so the figure reads through tinted glass at night.
    l.suit = lit("driver suit", Color(0.2f, 0.21f, 0.26f, 1.f));
    l.skin = lit("driver helmet", Color(0.96f, 0.96f, 0.98f, 1.f));
    l.skin->setFloat("_Glossiness", 0.65f);
    l.skin->setColor("_EmissionColor", Color(0.14f, 0.15f, 0.17f, 1.f));
    l.rim = lit("steering wheel", Color(0.05f, 0.05f, 0.05f, 1.f));
    l.glow = lit("dashboard glow", Color(0.1f, 0.3f, 0.35f, 1.f));
    l.glow->setColor("_EmissionColor", Color(0.3f, 1.1f, 1.3f, 1.f));
    return l;
  }();
  return d;
}

void meshChild(engine::Scene& s, engine::Transform& parent, const std::string& name,
               engine::MeshPtr mesh, engine::MaterialPtr material, Vec3 at) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.addComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
  o.addComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
}

// The wheel turns a quarter turn each way; the animator blends between the two
// by the steering parameter.
std::shared_ptr<engine::AnimationClip> wheelTurn(const std::string& name, float degrees) {
  auto clip = std::make_shared<engine::AnimationClip>(name, /*loop=*/true);
  clip->addCurve("SteeringWheel", "Transform", "localEulerAngles.z",
                 engine::AnimationCurve::linear(0.f, degrees, 1.f, degrees));
  return clip;
}

engine::Template tyreSmoke() {
  return engine::Template{"TyreSmoke", [](engine::Scene& s) -> GameObject& {
                            GameObject& o = s.createObject("TyreSmoke");
                            auto* ps = o.addComponent<engine::ParticleSystem>();
                            ps->main.startLifetime = 0.9f;
                            ps->main.startSpeed = 1.5f;
                            ps->main.startSize = 0.7f;
                            ps->main.startColor = Color(0.75f, 0.75f, 0.8f, 0.35f);
                            ps->main.maxParticles = 120;
                            ps->main.simulationSpace = engine::SimulationSpace::World;
                            ps->emission.rateOverTime = 45.f;
                            ps->emission.enabled = false;
                            ps->shape.angle = 35.f;
                            ps->shape.radius = 0.2f;
                            ps->sizeOverLifetime.enabled = true;
                            ps->sizeOverLifetime.start = 0.6f;
                            ps->sizeOverLifetime.end = 2.4f;
                            ps->renderer.blend = engine::BlendMode::Alpha;
                            return o;
                          }};
}

}  // namespace

void addCarLife(engine::Scene& s, GameObject& car, int carNumber,
                engine::AudioMixerGroupPtr engineGroup) {
  auto* audio = car.addComponent<game::KVR_Audio>();
  audio->audioMixer = engineGroup;
  audio->engineOn = gameClip("engineOn");
  audio->engineOff = gameClip("engineOff");

  car.addComponent<game::KVR_Particles>()->wheelParticlePrefab = tyreSmoke();

  auto* scrape = car.addComponent<game::RailScrape>();
  scrape->scrapeClip = gameClip("railScrape");
  scrape->sparksPrefab = railSparksTemplate();
  scrape->audioMixer = std::move(engineGroup);
  car.addComponent<game::RailImpact>();

  // The driver sits on the left, behind the wheel, as far back as the cabin
  // allows (so that the chase camera sees the helmet under the roof's rear
  // edge), down in the seat so that the shoulders clear the door top and the
  // helmet fills the side window.
  const CarDescription& description = carDescription(carNumber);
  const CarProfile profile(description);
  const float windscreenFoot = profile.zAt(description.cabinFront);
  const float z =
      std::clamp(profile.zAt(description.roofRear) + kBehindRoofEdge,
                 windscreenFoot - kFurthestFromWindscreen, windscreenFoot - kNearestToWindscreen);
  const float seat =
      std::min(profile.at(z).top - kShouldersUnderDoorTop, description.size.height - kHeadroom);
  const DriverLooks& looks = driverLooks();
  GameObject& driver = s.createObject("Driver", &car.transform());
  driver.transform().setLocalPosition(Vec3(-0.36f, std::max(kLowestSeat, seat), z));
  meshChild(s, driver.transform(), "DriverBody", looks.body, looks.suit, Vec3(0.f));
  meshChild(s, driver.transform(), "DriverHead", looks.head, looks.skin, Vec3(0.f));
  meshChild(s, driver.transform(), "SteeringWheel", looks.wheel, looks.rim,
            Vec3(0.f, 0.36f, 0.42f));
  // The instruments glow behind the wheel and light the driver faintly.
  meshChild(s, driver.transform(), "DashboardGauges", looks.gauges, looks.glow,
            Vec3(0.f, 0.44f, 0.6f));
  GameObject& dashLight = s.createObject("DashboardLight", &driver.transform());
  dashLight.transform().setLocalPosition(Vec3(0.f, 0.5f, 0.45f));
  auto* light = dashLight.addComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color(0.45f, 0.8f, 1.f, 1.f);
  light->intensity = kDashLightIntensity;
  light->range = kDashLightRange;
  auto* hands = driver.addComponent<engine::Animator>();
  hands->addBlendState("Steer", "Steering",
                       {{-1.f, wheelTurn("wheel left", 90.f)},
                        {0.f, wheelTurn("wheel straight", 0.f)},
                        {1.f, wheelTurn("wheel right", -90.f)}});
  hands->setDefaultState("Steer");
  auto* animator = car.addComponent<game::KVR_DriverAnimator>();
  animator->driverAnimator = hands;
  animator->animatorParameter = "Steering";
}

}  // namespace content
