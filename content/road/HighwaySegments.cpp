#include "content/road/HighwaySegments.h"

#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/RoadMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/flow/IntroWaypointDestruct.h"
#include "game/world/RoadExtender.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Quat;
using engine::Vec3;
namespace Road = RoadMeshes;

// A segment root's frame has the road along x and up along z; this turns a child
// back into the ordinary frame (x right, y up, z along the road).
Quat roadSpace() { return glm::inverse(engine::QuatMath::Euler({-90.f, 0.f, -90.f})); }

// Road space to the segment's own frame.
Vec3 toSegment(const Vec3& p) { return roadSpace() * p; }

struct Palette {
  MaterialPtr asphalt, lanePaint, edgePaint, verge, steel, pole, lamp, pool, reflector;
};

MaterialPtr lit(const std::string& name, Color color, float gloss, Color emission = Color(0.f)) {
  auto m = Material::create(name, engine::ShaderKind::Lit);
  m->setColor("_Color", color);
  m->setFloat("_Glossiness", gloss);
  m->setColor("_EmissionColor", emission);
  return m;
}

const Palette& palette() {
  static const Palette p = [] {
    Palette q;
    q.asphalt = lit("asphalt", Color(0.06f, 0.06f, 0.07f, 1.f), 0.45f);
    q.lanePaint = lit("lane paint", Color(0.85f, 0.85f, 0.8f, 1.f), 0.2f,
                      Color(0.04f, 0.04f, 0.04f, 1.f));
    q.edgePaint = lit("edge paint", Color(0.95f, 0.75f, 0.2f, 1.f), 0.2f,
                      Color(0.06f, 0.045f, 0.01f, 1.f));
    q.verge = lit("verge", Color(0.03f, 0.035f, 0.04f, 1.f), 0.1f);
    q.steel = lit("rail steel", Color(0.35f, 0.36f, 0.4f, 1.f), 0.7f);
    q.pole = lit("lamp pole", Color(0.12f, 0.12f, 0.14f, 1.f), 0.5f);
    q.lamp = Material::create("sodium lamp", engine::ShaderKind::Unlit);
    q.lamp->setColor("_Color", Color(6.f, 3.9f, 1.8f, 1.f));
    q.pool = Material::create("lamp pool", engine::ShaderKind::Projector);
    q.pool->setColor("_Color", Color(1.f, 0.65f, 0.3f, 1.f));
    q.pool->setFloat("_IntenceVal", 7.f);
    q.pool->setFloat("_Falloff", 0.8f);
    q.reflector = Material::create("reflector", engine::ShaderKind::Unlit);
    q.reflector->setColor("_Color", Color(2.5f, 1.4f, 0.4f, 1.f));
    return q;
  }();
  return p;
}

struct LampMeshes {
  MeshPtr pole, arm, head, post, reflector;
};

const LampMeshes& lampMeshes() {
  static const LampMeshes m = [] {
    LampMeshes l;
    MeshBuilder pole("lamp pole");
    pole.cylinder(Vec3(0.f), 0.12f, 11.f, 8);
    l.pole = pole.build();
    MeshBuilder arm("lamp arm");
    arm.box(Vec3(0.f), Vec3(4.2f, 0.12f, 0.14f));
    l.arm = arm.build();
    MeshBuilder head("lamp head");
    head.box(Vec3(0.f), Vec3(0.9f, 0.12f, 0.4f));
    l.head = head.build();
    MeshBuilder post("rail post");
    post.box(Vec3(0.f, 0.35f, 0.f), Vec3(0.1f, 0.7f, 0.1f));
    l.post = post.build();
    MeshBuilder reflector("reflector");
    reflector.box(Vec3(0.f), Vec3(0.04f, 0.08f, 0.16f));
    l.reflector = reflector.build();
    return l;
  }();
  return m;
}

GameObject& meshObject(engine::Scene& s, const std::string& name, MeshPtr mesh, MaterialPtr mat,
                       engine::Transform& parent, Vec3 localPosition) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(localPosition);
  o.addComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
  o.addComponent<engine::MeshRenderer>()->sharedMaterial = std::move(mat);
  return o;
}

// The drivable surface as a static triangle mesh, and the rails as boxes.
void addRoadPhysics(engine::Scene& s, engine::Transform& model, float length) {
  GameObject& surface = s.createObject("RoadSurface", &model);
  auto* mesh = surface.addComponent<engine::MeshCollider>();
  const float half = Road::kRailOffset + 1.f;
  mesh->vertices = {{-half, 0.f, 0.f}, {half, 0.f, 0.f}, {half, 0.f, length},
                    {-half, 0.f, length}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  for (float side : {-1.f, 1.f}) {
    GameObject& rail = s.createObject("GuardRail", &model);
    rail.transform().setLocalPosition(Vec3(side * (Road::kRailOffset + 0.25f), 0.6f, length * 0.5f));
    rail.addComponent<engine::BoxCollider>()->size = Vec3(0.5f, 1.2f, length);
  }
}

// A straight piece of highway from 0 to `length` along the model's z.
void addStraightVisuals(engine::Scene& s, engine::Transform& model, float length,
                        float lampPhase) {
  const Palette& p = palette();
  const LampMeshes& m = lampMeshes();
  meshObject(s, "Asphalt", Road::surface(0.f, length), p.asphalt, model, Vec3(0.f));
  meshObject(s, "LaneDashes", Road::laneDashes(0.f, length), p.lanePaint, model, Vec3(0.f));
  meshObject(s, "EdgeLines", Road::edgeLines(0.f, length), p.edgePaint, model, Vec3(0.f));
  meshObject(s, "Verge", Road::verge(0.f, length, 40.f), p.verge, model, Vec3(0.f));
  for (float side : {-1.f, 1.f}) {
    const float x = side * Road::kRailOffset;
    meshObject(s, "RailBeam", Road::railBeam(length), p.steel, model,
               Vec3(x, 0.62f, length * 0.5f));
    for (float z = 2.f; z < length; z += 8.f)
      meshObject(s, "RailPost", m.post, p.steel, model, Vec3(x + side * 0.12f, 0.f, z));
    for (float z = 4.f; z < length; z += 16.f)
      meshObject(s, "Reflector", m.reflector, p.reflector, model, Vec3(x - side * 0.08f, 0.66f, z));
  }
  // Tall lamps every 50 m, staggered between the sides.
  int index = 0;
  for (float z = lampPhase; z < length; z += 25.f, ++index) {
    const float side = index % 2 == 0 ? -1.f : 1.f;
    GameObject& lamp = s.createObject("Lamp", &model);
    lamp.transform().setLocalPosition(Vec3(side * (Road::kRailOffset + 0.8f), 0.f, z));
    meshObject(s, "Pole", m.pole, p.pole, lamp.transform(), Vec3(0.f));
    meshObject(s, "Arm", m.arm, p.pole, lamp.transform(), Vec3(-side * 2.05f, 11.f, 0.f));
    meshObject(s, "Head", m.head, p.lamp, lamp.transform(), Vec3(-side * 3.9f, 10.9f, 0.f));
    GameObject& pool = s.createObject("LampPool", &lamp.transform());
    pool.transform().setLocalPosition(Vec3(-side * 3.9f, 10.8f, 0.f));
    pool.transform().setLocalRotation(
        engine::QuatMath::LookRotation(Vec3(0.f, -1.f, 0.f), Vec3(0.f, 0.f, 1.f)));
    auto* projector = pool.addComponent<engine::Projector>();
    projector->material = p.pool;
    projector->fieldOfView = 95.f;
    projector->farClipPlane = 14.f;
  }
}

// Empty markers for what later fills the road: traffic posts per lane (tagged
// "L1".."L4" on layer 12), cassette, prop and roadblock points.
void addMarkers(engine::Scene& s, engine::Transform& model, float length) {
  for (float z = length * 0.25f; z < length; z += length * 0.5f) {
    for (int lane = 0; lane < kHighwayLanes; ++lane) {
      GameObject& post = s.createObject("TrafficPost", &model);
      post.setTag("L" + std::to_string(lane + 1));
      post.setLayer(12);
      post.transform().setLocalPosition(Vec3(laneCentre(lane), 0.f, z));
      // A car spawned here takes these angles with 90 degrees more on x: upright.
      post.transform().setLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
    }
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& cassette = s.createObject("CassettePoint", &model);
    cassette.transform().setLocalPosition(Vec3(laneCentre(i % kHighwayLanes), 0.6f, length * (0.2f + 0.3f * i)));
  }
  for (float side : {-1.f, 1.f}) {
    GameObject& prop = s.createObject("PropPoint", &model);
    prop.transform().setLocalPosition(Vec3(side * (Road::kRailOffset + 8.f), 0.f, length * 0.5f));
  }
  GameObject& block = s.createObject("RoadblockPoint", &model);
  block.transform().setLocalPosition(Vec3(0.f, 0.f, length * 0.6f));
}

GameObject& segmentRoot(engine::Scene& s, const std::string& name, float length,
                        engine::Transform*& model) {
  GameObject& root = s.createObject(name);
  GameObject& attach = s.createObject("Attach", &root.transform());
  attach.transform().setLocalPosition(toSegment(Vec3(0.f, 0.f, length)));
  GameObject& m = s.createObject("Model", &root.transform());
  m.transform().setLocalRotation(roadSpace());
  model = &m.transform();
  return root;
}

float segmentLength(int type) { return 160.f + 10.f * static_cast<float>(type % 5); }

}  // namespace

float laneCentre(int lane) {
  return (static_cast<float>(lane) - (kHighwayLanes - 1) * 0.5f) * kHighwayLaneWidth;
}

engine::Template highwaySegment(int type) {
  const std::string name = "Segment" + std::to_string(type);
  return engine::Template{name, [name, type](engine::Scene& s) -> GameObject& {
                            const float length = segmentLength(type);
                            engine::Transform* model = nullptr;
                            GameObject& root = segmentRoot(s, name, length, model);
                            addStraightVisuals(s, *model, length, 10.f);
                            addRoadPhysics(s, *model, length);
                            addMarkers(s, *model, length);
                            // The extender near the end keeps the road well past the fog.
                            GameObject& extender = s.createObject("RoadExtender", model);
                            extender.transform().setLocalPosition(Vec3(0.f, 3.f, length * 0.8f));
                            auto* box = extender.addComponent<engine::BoxCollider>();
                            box->size = Vec3(2.f * Road::kRailOffset + 6.f, 8.f, 10.f);
                            box->isTrigger = true;
                            extender.addComponent<game::RoadExtender>();
                            return root;
                          }};
}

void buildHighwayLooks(engine::Scene& scene, engine::Transform& parent, float length) {
  addStraightVisuals(scene, parent, length, 10.f);
}

engine::Template startPiece(int scenery) {
  const std::string name = "StartPiece" + std::to_string(scenery);
  return engine::Template{name, [name](engine::Scene& s) -> GameObject& {
                            const float length = 200.f;
                            engine::Transform* model = nullptr;
                            GameObject& root = segmentRoot(s, name, length, model);
                            // Child 1: where the car waits in the menu.
                            GameObject& spot = s.createObject("CarSpot", &root.transform());
                            spot.transform().setSiblingIndex(1);
                            spot.transform().setLocalPosition(toSegment(Vec3(laneCentre(2), 0.05f, 30.f)));
                            spot.transform().setLocalRotation(roadSpace());
                            addStraightVisuals(s, *model, length, 20.f);
                            addRoadPhysics(s, *model, length);
                            // The intro drive's waypoints lead the car onto the highway.
                            for (float z : {70.f, 120.f, 170.f}) {
                              GameObject& w = s.createObject("IntroWaypoint", model);
                              w.setTag("IntroWaypoints");
                              w.transform().setLocalPosition(Vec3(laneCentre(2), 1.f, z));
                              auto* sphere = w.addComponent<engine::SphereCollider>();
                              sphere->radius = 7.f;
                              sphere->isTrigger = true;
                              w.addComponent<game::IntroWaypointDestruct>();
                            }
                            return root;
                          }};
}

}  // namespace content
