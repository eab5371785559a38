/*
 * Assembles a stretch of night highway entirely from code: generated meshes, a few shared
 * materials, lights and projectors. The builder calls one helper for each group of objects, and
 * nearly all visible parts go through `meshObject`, which pairs a mesh with a material. The road
 * runs along +z with x = 0 in its middle, and the helpers share the constants below for its
 * extent, so rails, lamps and road surface stay aligned. Bright parts use unlit colours above 1
 * for bloom, while separate lights and projectors cast their light on the surroundings.
 */
#include "content/scenes/RenderDemoScene.h"

#include <algorithm>

#include "content/scenes/NightEnvironment.h"

#include "content/common/ShapeBuilder.h"
#include "content/scenes/demo/CarMesh.h"
#include "content/scenes/demo/DemoCameraSway.h"
#include "content/scenes/demo/DemoHud.h"
#include "content/scenes/demo/DemoParticles.h"
#include "content/scenes/demo/DemoWaves.h"
#include "content/scenes/demo/RoadMeshes.h"
#include "content/scenes/demo/SceneryMeshes.h"
#include "content/scenes/demo/UiParticlesDemo.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::ShaderKind;
using engine::Vec3;
namespace Road = RoadMeshes;

// Negative, so that the road also runs on behind the camera, which stands at z = -9.5.
constexpr float kRoadStart = -60.f;   // metres
constexpr float kRoadEnd = 640.f;     // metres
constexpr float kLampSpacing = 50.f;  // metres between lamps on one side
constexpr float kLampHeight = 11.f;   // metres
// Metres of road in one mesh: short where the road fills the view, so each piece
// is drawn with only the few lamp pools over it; both lengths keep the lane dashes
// (12 m apart) whole.
constexpr float kNearStretch = 12.f;
constexpr float kFarStretch = 48.f;
// Stretches starting before this use the short length. It lies a whole number of short pieces from
// the start: (84 + 60) / 12 = 12.
constexpr float kNearRoadEnd = 84.f;  // metres
constexpr float kRailPiece = 20.f;    // metres of guard rail per piece

// Palette of the night highway.
const Color kSodium{1.f, 0.65f, 0.3f, 1.f};
// Also compared against in `buildGantries` to choose a material name, so the gantry table has to
// use this constant itself.
const Color kMagenta{1.f, 0.2f, 0.7f, 1.f};
const Color kCyan{0.1f, 0.9f, 1.f, 1.f};

// Alpha is left alone; only the colour channels grow, and they may pass 1. Sodium at strength 6
// becomes (6, 3.9, 1.8).
Color scaled(Color c, float k) {
  return Color(Vec3(c) * k, c.a);
}

// With a parent, `position` is local to it; without one it is a world position. Mesh and material
// are shared, not copied per object, so a later change to either shows on every object using it.
// The returned object lets callers adjust its renderer or add components.
GameObject& meshObject(engine::Scene& scene, const std::string& name, MeshPtr mesh,
                       MaterialPtr material, Vec3 position, engine::Transform* parent = nullptr) {
  GameObject& o = scene.createObject(name, parent);
  if (parent)
    o.transform().setLocalPosition(position);
  else
    o.transform().setPosition(position);
  o.addComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
  o.addComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
  return o;
}

// The default emission is black, so a surface shows only the light that falls on it unless the
// caller passes a colour.
MaterialPtr lit(const std::string& name, Color color, float gloss, Color emission = Color(0.f)) {
  auto m = Material::create(name, ShaderKind::Lit);
  m->setColor("_Color", color);
  m->setFloat("_Glossiness", gloss);
  m->setColor("_EmissionColor", emission);
  return m;
}

// Unlit, so the part looks equally bright wherever it stands, but it sheds no light on its
// neighbours. Where that is wanted, a light or projector is added beside it.
MaterialPtr glow(const std::string& name, Color color, float strength) {
  auto m = Material::create(name, ShaderKind::Unlit);
  m->setColor("_Color", scaled(color, strength));
  return m;
}

void buildRoad(engine::Scene& scene) {
  // The road in stretches: each is drawn with only the lamps that reach it.
  auto road = lit("road", Color(1.f), 0.45f);
  // There is no step in the loop header because the length depends on z. Twelve short pieces reach
  // 84, eleven long ones reach 612, and the last is cut to 28 metres by the `min` so the road ends
  // exactly at 640.
  for (float z = kRoadStart; z < kRoadEnd;) {
    const float length = z < kNearRoadEnd ? kNearStretch : kFarStretch;
    const float end = std::min(z + length, kRoadEnd);
    // Flat on the ground, the road throws no shadow worth its pass through the shadow map.
    meshObject(scene, "Road", Road::stretch(z, end, 40.f), road, Vec3(0.f))
        .getComponent<engine::MeshRenderer>()
        ->castShadows = false;
    z = end;
  }

  // Guard rails: a beam each side on posts, with amber reflectors.
  auto steel = lit("rail steel", Color(0.35f, 0.36f, 0.4f, 1.f), 0.7f);
  // The beam in short pieces of one mesh: drawn as one batch that the renderer
  // splits by the lamps each part of the road has.
  MeshPtr beam = Road::railBeam(kRailPiece);
  // Centre height 0.35 with a height of 0.7 puts the post's foot at y = 0, so posts are placed at
  // ground level.
  ShapeBuilder postBuilder;
  postBuilder.faceBox(Vec3(0.f, 0.35f, 0.f), Vec3(0.1f, 0.7f, 0.1f));
  MeshPtr post = postBuilder.build("rail post");
  ShapeBuilder reflectorBuilder;
  reflectorBuilder.faceBox(Vec3(0.f), Vec3(0.04f, 0.08f, 0.16f));
  MeshPtr reflector = reflectorBuilder.build("reflector");
  auto amber = glow("reflector", Color(1.f, 0.55f, 0.15f, 1.f), 2.5f);
  for (float side : {-1.f, 1.f}) {
    const float x = side * Road::kRailOffset;
    // Pieces are placed by their centres, hence the half length: the first covers -60 to -40. The
    // small margin keeps float rounding from adding a piece past the end. The road's 700 metres
    // hold exactly 35 pieces; a length that isn't a multiple of 20 would leave the last beam
    // overhanging.
    for (float z = kRoadStart; z < kRoadEnd - 1e-3f; z += kRailPiece)
      meshObject(scene, "GuardRail", beam, steel, Vec3(x, 0.62f, z + kRailPiece * 0.5f));
    // `side` points away from the road, so adding it sets the posts behind the beam, and
    // subtracting it below puts the reflectors on the face that drivers see.
    for (float z = kRoadStart; z < kRoadEnd; z += 4.f)
      meshObject(scene, "RailPost", post, steel, Vec3(x + side * 0.12f, 0.f, z));
    for (float z = kRoadStart + 2.f; z < kRoadEnd; z += 16.f)
      meshObject(scene, "Reflector", reflector, amber, Vec3(x - side * 0.08f, 0.66f, z));
  }
}

// The meshes and materials are made once and shared by all the lamps. Each lamp's root stands at
// ground level outside the rail, and its parts are placed relative to it, with `-side` pointing
// toward the road on either side.
void buildLamps(engine::Scene& scene) {
  ShapeBuilder poleBuilder;
  poleBuilder.cylinder(Vec3(0.f), 0.12f, kLampHeight, 8);
  MeshPtr pole = poleBuilder.build("lamp pole");
  ShapeBuilder armBuilder;
  armBuilder.faceBox(Vec3(0.f, 0.f, 0.f), Vec3(4.2f, 0.12f, 0.14f));
  MeshPtr arm = armBuilder.build("lamp arm");
  ShapeBuilder headBuilder;
  headBuilder.faceBox(Vec3(0.f), Vec3(0.9f, 0.12f, 0.4f));
  MeshPtr head = headBuilder.build("lamp head");
  auto poleMat = lit("lamp pole", Color(0.12f, 0.12f, 0.14f, 1.f), 0.5f);
  auto lampMat = glow("sodium lamp", kSodium, 6.f);
  auto poolMat = Material::create("lamp pool", ShaderKind::Projector);
  poolMat->setColor("_Color", kSodium);
  poolMat->setFloat("_IntenceVal", 7.f);
  poolMat->setFloat("_Falloff", 0.8f);

  // Numbering runs on across both sides: Lamp0 to Lamp11 on the left, Lamp12 to Lamp23 on the
  // right. The last lamps stand at least 40 metres short of the road's end.
  int index = 0;
  for (float side : {-1.f, 1.f}) {
    // Staggered: the right-hand lamps sit half a spacing further on.
    for (float z = side < 0.f ? 0.f : kLampSpacing * 0.5f; z < kRoadEnd - 40.f; z += kLampSpacing) {
      const float x = side * (Road::kRailOffset + 0.8f);
      GameObject& lamp = scene.createObject("Lamp" + std::to_string(index++));
      lamp.transform().setPosition(Vec3(x, 0.f, z));
      meshObject(scene, "Pole", pole, poleMat, Vec3(0.f), &lamp.transform());
      // The arm is 4.2 long and centred 2.05 in from the pole, so it starts just behind the pole's
      // axis and ends 4.15 toward the road, with the head hung near its tip.
      meshObject(scene, "Arm", arm, poleMat, Vec3(-side * 2.05f, kLampHeight, 0.f),
                 &lamp.transform());
      meshObject(scene, "Head", head, lampMat, Vec3(-side * 3.9f, kLampHeight - 0.1f, 0.f),
                 &lamp.transform());
      GameObject& pool = scene.createObject("ProjectorParent", &lamp.transform());
      pool.transform().setLocalPosition(Vec3(-side * 3.9f, kLampHeight - 0.2f, 0.f));
      // The projector looks straight down, which is parallel to the usual up vector, so +z is
      // given as up to keep the rotation well defined.
      pool.transform().setRotation(
          engine::QuatMath::LookRotation(Vec3(0.f, -1.f, 0.f), Vec3(0, 0, 1)));
      auto* projector = pool.addComponent<engine::Projector>();
      projector->material = poolMat;
      // From 10.8 metres up, 95 degrees covers about 23.6 metres of road, close to the 25 between
      // staggered lamps. The far plane at 14 lies beyond the ground, so the pool isn't clipped.
      projector->fieldOfView = 95.f;
      projector->farClipPlane = kLampHeight + 3.f;
    }
  }
}

// One frame mesh and one tube mesh serve all three gantries; only the neon material, light and
// sparks take each one's colour.
void buildGantries(engine::Scene& scene) {
  ShapeBuilder frame;
  const float span = Road::kRailOffset + 1.f;
  for (float side : {-1.f, 1.f})
    frame.faceBox(Vec3(side * span, 3.6f, 0.f), Vec3(0.5f, 7.2f, 0.5f));
  // The beam spans heights 7.1 to 7.7, overlapping the tops of the 7.2 metre legs so that no gap
  // shows.
  frame.faceBox(Vec3(0.f, 7.4f, 0.f), Vec3(span * 2.f + 0.5f, 0.6f, 0.6f));
  MeshPtr frameMesh = frame.build("gantry frame");
  ShapeBuilder tube;
  // The tubes' back faces sit at z = -0.3, flush with the beam's front, on the side facing the
  // camera.
  tube.faceBox(Vec3(0.f, 6.85f, -0.34f), Vec3(span * 2.f, 0.24f, 0.08f));
  tube.faceBox(Vec3(0.f, 7.95f, -0.34f), Vec3(span * 2.f, 0.24f, 0.08f));
  for (float side : {-1.f, 1.f})
    tube.faceBox(Vec3(side * (span - 0.4f), 3.6f, -0.34f), Vec3(0.2f, 6.6f, 0.08f));
  MeshPtr tubeMesh = tube.build("neon tube");
  auto frameMat = lit("gantry", Color(0.08f, 0.08f, 0.1f, 1.f), 0.4f);
  const struct {
    float z;
    Color neon;
  } gantries[] = {{70.f, kMagenta}, {190.f, kCyan}, {330.f, kMagenta}};
  for (const auto& g : gantries) {
    GameObject& root = scene.createObject("Gantry");
    root.transform().setPosition(Vec3(0.f, 0.f, g.z));
    meshObject(scene, "Frame", frameMesh, frameMat, Vec3(0.f), &root.transform());
    meshObject(scene, "Neon", tubeMesh,
               glow(g.neon == kMagenta ? "neon magenta" : "neon cyan", g.neon, 4.f), Vec3(0.f),
               &root.transform());
    GameObject& light = scene.createObject("NeonLight", &root.transform());
    // Hung below the beam and 1.5 metres in front of it, so the coloured light reaches the road as
    // well as the frame's near side.
    light.transform().setLocalPosition(Vec3(0.f, 6.5f, -1.5f));
    auto* l = light.addComponent<engine::Light>();
    l->type = engine::LightType::Point;
    l->color = g.neon;
    l->intensity = 2.2f;
    l->range = 22.f;
    auto* sparks = light.addComponent<DemoParticles>();
    sparks->rate = 14.f;
    sparks->lifetime = 3.f;
    sparks->startSize = 0.18f;
    sparks->endSize = 0.05f;
    sparks->velocity = Vec3(0.f, -0.6f, 0.f);
    sparks->spread = 1.4f;
    sparks->color = scaled(g.neon, 3.f);
    sparks->color.a = 1.f;
    sparks->additive = true;
  }
}

void buildCar(engine::Scene& scene) {
  GameObject& car = scene.createObject("MainCar");
  // Half a lane to the right of the road's middle. The car's nose points along +z, and moving this
  // root moves its parts, beams and lights together.
  car.transform().setPosition(Vec3(Road::kLaneWidth * 0.5f, 0.f, 0.f));
  auto paint = lit("car paint", Color(0.85f, 0.08f, 0.22f, 1.f), 0.9f);
  meshObject(scene, "Body", CarMesh::body(), paint, Vec3(0.f), &car.transform());
  meshObject(scene, "Glass", CarMesh::glass(),
             lit("car glass", Color(0.02f, 0.02f, 0.04f, 1.f), 1.f), Vec3(0.f), &car.transform());
  auto tyre = lit("tyre", Color(0.03f, 0.03f, 0.03f, 1.f), 0.3f);
  MeshPtr wheel = CarMesh::wheel();
  // One wheel mesh serves all four corners; 1.4 is the front axle and -1.45 the rear.
  for (float x : {-0.86f, 0.86f})
    for (float z : {-1.45f, 1.4f})
      meshObject(scene, "Wheel", wheel, tyre, Vec3(x, 0.36f, z), &car.transform());
  meshObject(scene, "Headlights", CarMesh::headlights(),
             glow("headlight", Color(0.9f, 0.95f, 1.f, 1.f), 8.f), Vec3(0.f), &car.transform());
  meshObject(scene, "TailLights", CarMesh::tailLights(),
             glow("tail light", Color(1.f, 0.05f, 0.1f, 1.f), 6.f), Vec3(0.f), &car.transform());
  meshObject(scene, "Underglow", CarMesh::underglow(), glow("underglow", kMagenta, 6.f), Vec3(0.f),
             &car.transform());

  // The headlights' beams on the road ahead.
  auto beam = Material::create("headlight beam", ShaderKind::Projector);
  beam->setColor("_Color", Color(0.85f, 0.9f, 1.f, 1.f));
  beam->setFloat("_IntenceVal", 3.f);
  beam->setFloat("_Falloff", 0.9f);
  for (float x : {-0.68f, 0.68f}) {
    GameObject& p = scene.createObject("ProjectorParent", &car.transform());
    p.transform().setLocalPosition(Vec3(x, 0.55f, 2.3f));
    // Pitched 7 degrees down and turned about 4 degrees outward, since `x` carries the side's
    // sign. From 0.55 up, the beam's centre meets the road about 4.5 metres ahead, while its upper
    // edge stays above the horizontal and so reaches on to the far plane.
    p.transform().setLocalEulerAngles(Vec3(7.f, x * 6.f, 0.f));
    auto* projector = p.addComponent<engine::Projector>();
    projector->material = beam;
    projector->fieldOfView = 32.f;
    projector->aspectRatio = 2.2f;
    projector->farClipPlane = 45.f;
  }
  // The underglow and tail light meshes are unlit and brighten nothing around them; these two
  // short-range point lights put their colours on the road and the car.
  GameObject& glowLight = scene.createObject("UnderglowLight", &car.transform());
  glowLight.transform().setLocalPosition(Vec3(0.f, 0.15f, 0.f));
  auto* under = glowLight.addComponent<engine::Light>();
  under->type = engine::LightType::Point;
  under->color = kMagenta;
  under->intensity = 2.5f;
  under->range = 4.5f;
  GameObject& tail = scene.createObject("TailGlow", &car.transform());
  tail.transform().setLocalPosition(Vec3(0.f, 0.7f, -2.6f));
  auto* red = tail.addComponent<engine::Light>();
  red->type = engine::LightType::Point;
  red->color = Color(1.f, 0.05f, 0.1f, 1.f);
  red->intensity = 1.5f;
  red->range = 5.f;

  GameObject& exhaust = scene.createObject("Exhaust", &car.transform());
  exhaust.transform().setLocalPosition(Vec3(-0.55f, 0.3f, -2.3f));
  auto* smoke = exhaust.addComponent<DemoParticles>();
  // Only the colour is set here, with a low alpha for thin smoke; the component's other settings
  // stay at their defaults.
  smoke->color = Color(0.55f, 0.5f, 0.7f, 0.22f);
}

void buildScenery(engine::Scene& scene) {
  // The emission is a plain bright grey that the window texture multiplies, so lit windows pass
  // the bloom threshold while the walls stay dark.
  auto towers = lit("towers", Color(0.03f, 0.03f, 0.05f, 1.f), 0.3f, Color(2.2f, 2.2f, 2.2f, 1.f));
  towers->setTexture("_EmissionMap", SceneryMeshes::windowTexture(7u));
  meshObject(scene, "Skyline", SceneryMeshes::skyline(11u), towers, Vec3(0.f));

  GameObject& sea =
      meshObject(scene, "Ocean", SceneryMeshes::seaGrid(900.f, 1100.f, 72),
                 lit("sea", Color(0.01f, 0.02f, 0.05f, 1.f), 0.92f), Vec3(-480.f, -1.5f, 420.f));
  // Out beyond the rail, with the moon behind it, the sea is reached by no shadow:
  // it neither throws nor takes one, and skips the shadow map's lookups.
  sea.getComponent<engine::MeshRenderer>()->castShadows = false;
  sea.getComponent<engine::MeshRenderer>()->receiveShadows = false;
  sea.addComponent<DemoWaves>();
}

}  // namespace

// The environment comes first because it sets up the sky, fog and moon the rest is seen in. The
// helpers after it don't use each other's objects.
void buildRenderDemoScene(engine::Scene& scene) {
  buildNightEnvironment(scene);
  buildRoad(scene);
  buildLamps(scene);
  buildGantries(scene);
  buildCar(scene);
  buildScenery(scene);

  GameObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition(Vec3(-0.6f, 2.6f, -9.5f));
  auto* cam = camera.addComponent<engine::Camera>();
  cam->fieldOfView = 52.f;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 1500.f;
  auto* sway = camera.addComponent<DemoCameraSway>();
  sway->lookAt = Vec3(2.f, 1.4f, 22.f);
  // The camera is already aimed at the sway's target when the scene opens. This uses the
  // component's own field, so the two can't drift apart when the target is edited.
  camera.transform().lookAt(sway->lookAt);

  scene.createObject("Hud").addComponent<DemoHud>();
  // A line of HUD text with the note signs, and a neon spark fountain by the road.
  addUiParticlesDemo(scene, Vec3(-5.5f, 0.6f, 16.f));
}

}  // namespace content
