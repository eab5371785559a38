/*
 * Turns the catalog's layouts and meshes into a tree of scene objects for one road piece. Each
 * builder fetches its layout, creates the root and hangs the attach point on it before the meshes,
 * lamps and marker groups, because callers rely on the child order. Everything below the root is
 * placed in the piece's own frame, so the root can be moved or turned afterwards. The markers come
 * out empty, and no collider or trigger is added here.
 */
#include "content/road/RoadSegmentVisual.h"

#include "content/common/ModelMaterials.h"
#include "content/road/SegmentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/world/HighwayLayout.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr float kPoolSpread = 110.f;  // degrees across the road a lamp's pool opens
constexpr float kPoolAspect = 1.35f;  // the pool's length along the road over its width
constexpr float kPoolReach = 26.f;    // metres
constexpr float kPoolHeight = game::highway::kLampHeight - 0.15f;  // the pool's source
// Also sets the near plane, at kPoolHeight less this value, so a lamp height of 4.65 m or less
// would bring that plane to zero or behind the source.
constexpr float kPoolLightsUpTo = 4.5f;                            // metres above the road
constexpr float kPoolBelowRoad = 2.f;  // metres: the volume's room for a sloping road

GameObject& meshChild(engine::Scene& scene, Transform& parent, const char* name,
                      const engine::MeshPtr& mesh, const engine::MaterialPtr& material,
                      bool castShadows = true) {
  GameObject& o = scene.createObject(name, &parent);
  o.addComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* r = o.addComponent<engine::MeshRenderer>();
  r->sharedMaterial = material;
  r->castShadows = castShadows;
  return o;
}

GameObject& markerChild(engine::Scene& scene, Transform& parent, const RoadMarker& m) {
  GameObject& o = scene.createObject(m.name, &parent);
  o.transform().setLocalPosition(m.position);
  o.transform().setLocalRotation(m.rotation);
  // Only traffic posts carry a tag and a layer; for the other markers the empty tag and layer 0
  // leave the new object's own settings alone.
  if (!m.tag.empty()) o.setTag(m.tag);
  if (m.layer != 0) o.setLayer(m.layer);
  return o;
}

void markerGroup(engine::Scene& scene, Transform& parent, const char* name,
                 const std::vector<RoadMarker>& markers) {
  // The group is given no offset or turn of its own, so its markers' positions still read in the
  // piece's frame. It is created even when the list is empty.
  GameObject& group = scene.createObject(name, &parent);
  for (const RoadMarker& m : markers) markerChild(scene, group.transform(), m);
}

GameObject& attachPoint(engine::Scene& scene, Transform& root, const SegmentLayout& layout) {
  GameObject& a = scene.createObject("AttachPoint", &root);
  a.transform().setLocalPosition(layout.end);
  // Turning +x about +z by a positive angle swings it towards +y, the right. Type 5 turns by -12
  // degrees, so the next piece heads left; the +6 and -6 of an S-bend cancel, so the road goes on
  // parallel.
  a.transform().setLocalRotation(engine::QuatMath::AngleAxis(layout.turn, Vec3(0.f, 0.f, 1.f)));
  return a;
}

void dressing(engine::Scene& scene, Transform& root, const HighwayMeshes& meshes,
              const SegmentLayout& layout) {
  meshChild(scene, root, "RoadSurface", meshes.surface, materials::asphalt(), false);
  meshChild(scene, root, "LaneLines", meshes.laneLines, materials::laneWhite(), false);
  meshChild(scene, root, "EdgeLine", meshes.edgeLine, materials::edgeYellow(), false);
  meshChild(scene, root, "Verge", meshes.verge, materials::verge(), false);
  meshChild(scene, root, "GuardRails", meshes.rails, materials::guardRail());
  meshChild(scene, root, "RailPosts", meshes.railPosts, materials::lampPole());
  meshChild(scene, root, "Reflectors", meshes.reflectors, materials::reflector(), false);

  GameObject& lamps = scene.createObject("StreetLamps", &root);
  for (const RoadMarker& m : layout.lamps) {
    GameObject& lamp = markerChild(scene, lamps.transform(), m);
    meshChild(scene, lamp.transform(), "Pole", lampPoleMesh(), materials::lampPole());
    meshChild(scene, lamp.transform(), "Lens", lampLensMesh(), materials::lampHead(), false);
    GameObject& pool = scene.createObject("LampPool", &lamp.transform());
    // The lamp's local +y points over the road on both sides: left lamps have no extra turn and
    // right ones are turned 180 degrees, so the same offset serves both.
    pool.transform().setLocalPosition({0.f, kLampReach, kPoolHeight});
    // The pool shines straight down; its long side runs along the road.
    pool.transform().setLocalRotation(engine::QuatMath::AngleAxis(180.f, Vec3(1.f, 0.f, 0.f)));
    auto* p = pool.addComponent<engine::Projector>();
    p->material = materials::lampPool();
    p->fieldOfView = kPoolSpread;
    p->aspectRatio = kPoolAspect;
    // It lights the road and what drives on it, up to a bus's roof: its volume runs
    // from there to just under the road (a slope of the road included).
    p->nearClipPlane = kPoolHeight - kPoolLightsUpTo;
    p->farClipPlane = kPoolReach;
    // Measured from the source like the near plane, so the volume ends 2 m below the lamp's foot.
    p->volumeEnd = kPoolHeight + kPoolBelowRoad;
    p->staticLight = true;  // the lamps never move: a decal, not a slot in every surface
  }
}

}  // namespace

GameObject& buildRoadSegmentVisual(engine::Scene& scene, int type) {
  // Throws for an unknown type before any object is created, so a bad type leaves no half-built
  // piece in the scene.
  const SegmentLayout& layout = roadSegmentLayout(type);
  const HighwayMeshes& meshes = roadSegmentMeshes(type);
  GameObject& root = scene.createObject(layout.name);
  Transform& t = root.transform();
  attachPoint(scene, t, layout);
  dressing(scene, t, meshes, layout);
  markerGroup(scene, t, "TrafficPosts", layout.trafficPosts);
  markerGroup(scene, t, "CassettePoints", layout.cassettePoints);
  markerGroup(scene, t, "PropPoints", layout.propPoints);
  markerGroup(scene, t, "RoadblockPoints", layout.roadblockPoints);
  // Only an empty frame: the layout's half size is not applied here. Its centre lies 15 m before
  // the piece's end, so at 177 m on the 192 m of type 0.
  GameObject& zone = scene.createObject("RoadExtenderZone", &t);
  zone.transform().setLocalPosition(layout.extender.centre);
  zone.transform().setLocalRotation(layout.extender.rotation);
  return root;
}

// Unlike the numbered segments, a start piece gets no traffic posts, cassette points, roadblock
// points or extender zone, so code that looks those up by name must not expect them here.
GameObject& buildStartPieceVisual(engine::Scene& scene, int scenery) {
  const SegmentLayout& layout = startPieceLayout(scenery);
  const HighwayMeshes& meshes = startPieceMeshes(scenery);
  GameObject& root = scene.createObject(layout.name);
  Transform& t = root.transform();
  attachPoint(scene, t, layout);
  // Must come straight after the attach point to be child 1.
  markerChild(scene, t, layout.carSpot);
  dressing(scene, t, meshes, layout);
  const StartDressing& start = startPieceDressing(scenery);
  meshChild(scene, t, "StartGantry", start.gantry, materials::lampPole());
  meshChild(scene, t, "StartNeonCyan", start.neonCyan, materials::neonCyan(), false);
  meshChild(scene, t, "StartNeonMagenta", start.neonMagenta, materials::neonMagenta(), false);
  meshChild(scene, t, "StartLine", start.startLine, materials::laneWhite(), false);
  markerGroup(scene, t, "IntroWaypoints", layout.introWaypoints);
  markerGroup(scene, t, "PropPoints", layout.propPoints);
  return root;
}

}  // namespace content
