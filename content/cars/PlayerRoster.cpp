#include "content/cars/PlayerRoster.h"

#include <string>

#include "content/cars/CarBuilder.h"
#include "content/meshes/CarMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/core/QuatMath.h"
#include "game/vehicle/KVR_Inputs.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::Vec3;

// Eighteen saturated paints, one per car.
const Color kPaints[kRosterSize] = {
    {0.85f, 0.05f, 0.08f, 1}, {0.75f, 0.76f, 0.8f, 1},  {1.f, 0.78f, 0.05f, 1},
    {0.05f, 0.35f, 0.95f, 1}, {0.95f, 0.35f, 0.05f, 1}, {0.1f, 0.75f, 0.3f, 1},
    {0.95f, 0.95f, 0.95f, 1}, {0.6f, 0.1f, 0.85f, 1},   {0.05f, 0.8f, 0.85f, 1},
    {1.f, 0.2f, 0.6f, 1},     {0.12f, 0.12f, 0.14f, 1}, {0.55f, 0.0f, 0.05f, 1},
    {0.9f, 0.9f, 0.2f, 1},    {0.2f, 0.25f, 0.5f, 1},   {0.95f, 0.55f, 0.7f, 1},
    {0.3f, 0.55f, 0.15f, 1},  {0.98f, 0.45f, 0.3f, 1},  {0.4f, 0.85f, 1.f, 1},
};

MaterialPtr lit(const std::string& name, Color color, float gloss, Color emission = Color(0.f)) {
  auto m = Material::create(name, engine::ShaderKind::Lit);
  m->setColor("_Color", color);
  m->setFloat("_Glossiness", gloss);
  m->setColor("_EmissionColor", emission);
  return m;
}

void meshChild(engine::Scene& s, const std::string& name, engine::MeshPtr mesh, MaterialPtr mat,
               engine::Transform& parent, Vec3 local) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(local);
  o.addComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
  o.addComponent<engine::MeshRenderer>()->sharedMaterial = std::move(mat);
}

struct SharedLooks {
  MaterialPtr glass, tyre, head, tail, pool;
};

const SharedLooks& looks() {
  static const SharedLooks l = [] {
    SharedLooks q;
    q.glass = lit("car glass", Color(0.02f, 0.03f, 0.05f, 1.f), 0.95f);
    q.tyre = lit("tyre", Color(0.03f, 0.03f, 0.03f, 1.f), 0.2f);
    q.head = Material::create("head light", engine::ShaderKind::Unlit);
    q.head->setColor("_Color", Color(5.f, 5.f, 4.5f, 1.f));
    q.tail = Material::create("tail light", engine::ShaderKind::Unlit);
    q.tail->setColor("_Color", Color(6.f, 0.3f, 0.3f, 1.f));
    q.pool = Material::create("headlight pool", engine::ShaderKind::Projector);
    q.pool->setColor("_Color", Color(1.f, 0.95f, 0.85f, 1.f));
    q.pool->setFloat("_IntenceVal", 5.f);
    return q;
  }();
  return l;
}

// The car's looks: body in its paint, glass, glowing lamps, headlight pools under
// "ProjectorParent", and a tyre on each wheel object so it turns and spins.
void dressCar(engine::Scene& s, GameObject& car, int number) {
  const SharedLooks& l = looks();
  meshChild(s, "Body", CarMesh::body(), lit("paint " + std::to_string(number), kPaints[number], 0.8f),
            car.transform(), Vec3(0.f));
  meshChild(s, "Glass", CarMesh::glass(), l.glass, car.transform(), Vec3(0.f));
  meshChild(s, "Headlights", CarMesh::headlights(), l.head, car.transform(), Vec3(0.f));
  meshChild(s, "TailLights", CarMesh::tailLights(), l.tail, car.transform(), Vec3(0.f));
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
    if (engine::Transform* w = car.transform().find(wheel))
      meshChild(s, "Tyre", CarMesh::wheel(), l.tyre, *w, Vec3(0.f));
  GameObject& projectors = s.createObject("ProjectorParent", &car.transform());
  for (float x : {-0.6f, 0.6f}) {
    GameObject& beam = s.createObject("Headlight", &projectors.transform());
    beam.transform().setLocalPosition(Vec3(x, 0.7f, 2.2f));
    beam.transform().setLocalRotation(
        engine::QuatMath::LookRotation(glm::normalize(Vec3(0.f, -0.25f, 1.f))));
    auto* p = beam.addComponent<engine::Projector>();
    p->material = l.pool;
    p->fieldOfView = 40.f;
    p->farClipPlane = 45.f;
  }
}

}  // namespace

std::vector<engine::Template> playerRoster() {
  std::vector<engine::Template> cars;
  for (int number = 0; number < kRosterSize; ++number) {
    const std::string name = "PlayerCar" + std::to_string(number);
    cars.push_back(engine::Template{name, [name, number](engine::Scene& s) -> GameObject& {
      CarOptions options;
      options.name = name;
      GameObject& car = buildCar(s, options);
      car.addComponent<game::KVR_Inputs>();
      dressCar(s, car, number);
      return car;
    }});
  }
  return cars;
}

engine::Template carClickTarget() {
  return engine::Template{"CarClickTarget", [](engine::Scene& s) -> GameObject& {
                            GameObject& target = s.createObject("CarClickTarget");
                            target.setLayer(kTapTargetLayer);
                            auto* box = target.addComponent<engine::BoxCollider>();
                            box->isTrigger = true;
                            box->center = Vec3(0.f, 0.7f, 0.f);
                            box->size = Vec3(2.4f, 1.6f, 5.f);
                            GameObject& shield = s.createObject("ShieldDestroyer", &target.transform());
                            shield.setLayer(kTapTargetLayer);
                            auto* sphere = shield.addComponent<engine::SphereCollider>();
                            sphere->isTrigger = true;
                            sphere->radius = 4.f;
                            shield.setActive(false);
                            return target;
                          }};
}

}  // namespace content
