/*
 * Turns a roster car's description and mesh set into a tree of scene objects that has looks but no
 * physics. The description gives the colours, rim finish and measures, the mesh set gives the
 * shapes, and the shared materials dress them. The parts all hang under one root, which is handed
 * back so that the caller can move or regroup them.
 */
#include "content/cars/CarVisual.h"

#include "content/cars/CarMeshes.h"
#include "content/cars/CarRoster.h"
#include "content/common/ModelMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"

namespace content {

namespace {

constexpr float kHeadlightPitch = 9.f;    // degrees the beams dip below level
constexpr float kHeadlightReach = 48.f;   // metres
constexpr float kHeadlightSpread = 38.f;  // degrees, vertical opening of a beam
constexpr float kHeadlightAspect = 1.8f;  // beam width over height

// Returns null and creates no object when the car has no such mesh, so optional parts need no test
// at the call; a caller that uses the result must check it.
engine::MeshRenderer* attachMesh(engine::Scene& scene, engine::Transform& parent, const char* name,
                                 const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
  if (!mesh) return nullptr;
  engine::GameObject& o = scene.createObject(name, &parent);
  o.addComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* renderer = o.addComponent<engine::MeshRenderer>();
  renderer->sharedMaterial = material;
  return renderer;
}

}  // namespace

engine::GameObject& buildCarVisual(engine::Scene& scene, int carNumber, engine::Transform* parent) {
  // Both lookups come before the first object is made, so a number outside the roster throws with
  // the scene still untouched.
  const CarDescription& car = carDescription(carNumber);
  const CarMeshes& meshes = carMeshes(carNumber);
  const CarDimensions& size = car.size;

  engine::GameObject& root = scene.createObject("CarVisual", parent);
  engine::Transform& t = root.transform();
  attachMesh(scene, t, "Body", meshes.body, materials::paint(car.paint));
  // Clear glass throws no shadow onto the driver behind it.
  if (auto* glass = attachMesh(scene, t, "Glass", meshes.glass, materials::carGlass()))
    glass->castShadows = false;
  attachMesh(scene, t, "Cabin", meshes.cabin, materials::carTrim());
  attachMesh(scene, t, "Trim", meshes.trim, materials::carTrim());
  attachMesh(scene, t, "Chrome", meshes.chrome, materials::chrome());
  attachMesh(scene, t, "Stripes", meshes.stripes, materials::paint(car.stripeColour));
  attachMesh(scene, t, "HeadLights", meshes.headLights, materials::headLight());
  attachMesh(scene, t, "TailLights", meshes.tailLights, materials::tailLight());
  attachMesh(scene, t, "Underbody", meshes.underbody, materials::underbody());

  for (int w = 0; w < 4; ++w) {
    engine::GameObject& wheel = scene.createObject(kCarWheelNames[w], &t);
    wheel.transform().setLocalPosition(size.wheelCentre(w));
    // The wheel mesh faces +x; the left wheels show it to the left.
    engine::GameObject& turn = scene.createObject("WheelModel", &wheel.transform());
    // The half turn sits on this inner object, not on the wheel itself, whose own rotation stays
    // free for spinning and is reset when the wheel is hung on a physics wheel.
    if (w == kWheelFL || w == kWheelRL)
      turn.transform().setLocalRotation(engine::QuatMath::Euler(0.f, 180.f, 0.f));
    attachMesh(scene, turn.transform(), "Tyre", meshes.tyre, materials::tyre());
    attachMesh(scene, turn.transform(), "Rim", meshes.rim, materials::rim(car.rimFinish));
  }

  engine::GameObject& beams = scene.createObject("ProjectorParent", &t);
  beams.transform().setLocalPosition({0.f, car.headLampHeight, size.noseZ()});
  for (float side : {-1.f, 1.f}) {
    engine::GameObject& beam =
        scene.createObject(side < 0.f ? "HeadlightBeamL" : "HeadlightBeamR", &beams.transform());
    // The lamps sit 32% of the width to each side: a car 1.8 m wide gets them at x = -0.576 and
    // 0.576.
    beam.transform().setLocalPosition({side * 0.32f * size.width, 0.f, 0.f});
    // Each beam also turns 4 degrees outward, so the two pools fan apart. From a lamp 0.65 m up,
    // the 9 degree dip brings the beam's middle to level ground about 4.1 m ahead.
    beam.transform().setLocalRotation(engine::QuatMath::Euler(kHeadlightPitch, side * 4.f, 0.f));
    auto* p = beam.addComponent<engine::Projector>();
    p->material = materials::headlightPool();
    p->fieldOfView = kHeadlightSpread;
    p->aspectRatio = kHeadlightAspect;
    p->nearClipPlane = 0.3f;
    p->farClipPlane = kHeadlightReach;
  }
  return root;
}

}  // namespace content
