#include "content/cars/CarLife.h"

#include <memory>

#include "content/audio/GameClips.h"
#include "content/meshes/MeshBuilder.h"
#include "content/models/cars/CarRoster.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/KVR_Audio.h"
#include "game/vehicle/KVR_DriverAnimator.h"
#include "game/vehicle/KVR_Particles.h"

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

struct DriverLooks {
  engine::MeshPtr body, head, wheel;
  engine::MaterialPtr suit, skin, rim;
};

const DriverLooks& driverLooks() {
  static const DriverLooks d = [] {
    DriverLooks l;
    MeshBuilder body("driver body");
    body.box(Vec3(0.f, 0.22f, 0.f), Vec3(0.42f, 0.44f, 0.28f));
    l.body = body.build();
    MeshBuilder head("driver head");
    head.box(Vec3(0.f, 0.6f, 0.02f), Vec3(0.2f, 0.24f, 0.22f));
    l.head = head.build();
    MeshBuilder wheel("steering wheel");
    wheel.box(Vec3(0.f), Vec3(0.36f, 0.05f, 0.04f));
    wheel.box(Vec3(0.f), Vec3(0.05f, 0.3f, 0.04f));
    l.wheel = wheel.build();
    l.suit = lit("driver suit", Color(0.08f, 0.08f, 0.1f, 1.f));
    l.skin = lit("driver helmet", Color(0.85f, 0.85f, 0.9f, 1.f));
    l.rim = lit("steering wheel", Color(0.05f, 0.05f, 0.05f, 1.f));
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

void addCarLife(engine::Scene& s, GameObject& car, int carNumber) {
  auto* audio = car.addComponent<game::KVR_Audio>();
  audio->engineOn = gameClip("engineOn");
  audio->engineOff = gameClip("engineOff");

  car.addComponent<game::KVR_Particles>()->wheelParticlePrefab = tyreSmoke();

  // The driver sits on the left, behind the wheel, under the roof.
  const CarDimensions& d = carDimensions(carNumber);
  const DriverLooks& looks = driverLooks();
  GameObject& driver = s.createObject("Driver", &car.transform());
  driver.transform().setLocalPosition(Vec3(-0.36f, std::max(0.3f, d.height - 0.95f), -0.25f));
  meshChild(s, driver.transform(), "DriverBody", looks.body, looks.suit, Vec3(0.f));
  meshChild(s, driver.transform(), "DriverHead", looks.head, looks.skin, Vec3(0.f));
  meshChild(s, driver.transform(), "SteeringWheel", looks.wheel, looks.rim, Vec3(0.f, 0.36f, 0.42f));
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
