#include "content/road/HighwaySegments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/common/ModelMaterials.h"
#include "content/common/ShapeBuilder.h"
#include "content/props/PropDressing.h"
#include "content/road/RoadSegmentVisual.h"
#include "content/road/SegmentCatalog.h"
#include "content/road/SegmentLayout.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/LightSwitch.h"
#include "game/flow/IntroWaypointDestruct.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/CassetteSpawn.h"
#include "game/traffic/AIControl.h"
#include "game/traffic/RoadblockSpawn.h"
#include "game/world/HighwayLayout.h"
#include "game/world/RoadExtender.h"
#include "game/world/RoadPath.h"
#include "game/world/RoadPiece.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using game::RoadPath;

// A road piece's collision meshes, in its frame.
struct RoadCollision {
  std::vector<Vec3> surfaceVertices;
  std::vector<uint32_t> surfaceIndices;
  std::vector<Vec3> railVertices;
  std::vector<uint32_t> railIndices;
};

// Where a piece's guard rails stand: from `from` to `to` metres along its path,
// the left face at the left rail line, the right face where `rightFace` says.
struct RailLine {
  float from = 0.f;                       // metres
  float to = 0.f;                         // metres
  std::function<float(float)> rightFace;  // metres right of the centre line
};

// The guard rails are one solid wall per side for the physics, from below the road
// up past any car's roof, so that a car meets nothing but one smooth face: no beam
// edge for the body to catch under, no gap for a wheel to drop into, nothing low to
// ride up on. The drivable strip reaches under the wall and out behind it.
constexpr float kWallBottom = -0.5f;                     // metres below the road
constexpr float kWallTop = game::highway::kRailWallTop;  // metres above the road
constexpr float kWallThickness = 0.6f;                   // metres from the face back
constexpr float kStripPastWall = 0.4f;                   // metres of strip behind the wall's back
constexpr float kWallStep = 6.f;                         // metres along the road per wall section
// Two pieces' walls meet at a seam in one line, and the end edge of a wall would
// catch a car sliding across it. So each wall runs on past its piece's ends and
// steps back there: across a seam the car slides from one face onto the other
// while the two end edges stand back out of its reach.
constexpr float kSeamOverlap = 3.f;   // metres each wall reaches past its piece's end
constexpr float kSeamSetBack = 0.2f;  // metres an end edge stands behind the face
constexpr float kSeamStep = 0.75f;    // metres per wall section where it steps back

// The drivable surface for the physics: a coarse strip along the centre line as
// wide as the asphalt reaches and on under the rails. The visible mesh has many
// small triangles (for the markings); the car's hull and wheels need only a few
// big ones. The asphalt's width is taken across the road at each row, so that on a
// curve the strip follows the asphalt's edge.
void addCoarseSurface(RoadCollision& collision, const RoadPath& path, const engine::Mesh& surface,
                      const RailLine& rails) {
  constexpr float kStep = 8.f;      // metres along the road per quad
  constexpr float kReach = 6.f;     // metres along the road a row looks for asphalt: one section
  constexpr float kOverlap = 0.5f;  // metres past each end: no crack at a seam for a wheel's ray
  const float pastRail = kWallThickness + kStripPastWall;
  float from = 0.f;
  const float to = path.length();
  for (const Vec3& v : surface.vertices) from = std::min(from, v.x);
  std::vector<float> rows;
  for (float a = from; a < to - 1e-3f; a += kStep) rows.push_back(a);
  rows.push_back(to);
  rows.front() -= kOverlap;
  rows.back() += kOverlap;
  for (const float along : rows) {
    const RoadPath::Frame f = path.at(along);
    float left = 0.f, right = 0.f;
    for (const Vec3& v : surface.vertices) {
      const Vec3 d(v.x - f.position.x, v.y - f.position.y, 0.f);
      if (std::fabs(glm::dot(d, f.forward)) > kReach) continue;
      const float across = glm::dot(d, f.right);
      left = std::min(left, across);
      right = std::max(right, across);
    }
    left = std::min(left, game::highway::kRailLeft) - pastRail;
    right = std::max(right, rails.rightFace(along)) + pastRail;
    collision.surfaceVertices.push_back(path.point(along, left));
    collision.surfaceVertices.push_back(path.point(along, right));
  }
  const auto count = static_cast<uint32_t>(collision.surfaceVertices.size() / 2);
  for (uint32_t r = 0; r + 1 < count; ++r) {
    const uint32_t a = 2 * r, b = a + 1, c = a + 2, d = a + 3;
    collision.surfaceIndices.insert(collision.surfaceIndices.end(), {a, c, b, b, c, d});
  }
}

// How far a wall's face stands back from its rail line, `along` metres along.
float seamSetBack(const RailLine& rails, float along) {
  const float past = std::max(rails.from - along, along - rails.to);
  if (past <= 0.f) return 0.f;
  const float t = std::min(past / kSeamOverlap, 1.f);
  return kSeamSetBack * t * t * (3.f - 2.f * t);
}

// Both walls as one closed mesh per side: the face toward the road, the top, the
// back and the two ends.
void addRailWalls(RoadCollision& collision, const RoadPath& path, const RailLine& rails) {
  std::vector<float> stations;
  for (float s = rails.from - kSeamOverlap; s < rails.from; s += kSeamStep) stations.push_back(s);
  for (float s = rails.from; s < rails.to - 1e-3f; s += kWallStep) stations.push_back(s);
  for (float s = rails.to; s < rails.to + kSeamOverlap - 1e-3f; s += kSeamStep)
    stations.push_back(s);
  stations.push_back(rails.to + kSeamOverlap);
  for (int side : {-1, 1}) {
    const auto first = static_cast<uint32_t>(collision.railVertices.size());
    const float outward = static_cast<float>(side);
    for (const float s : stations) {
      const float face = (side < 0 ? game::highway::kRailLeft : rails.rightFace(s)) +
                         outward * seamSetBack(rails, s);
      const float back = face + outward * kWallThickness;
      for (const float across : {face, back})
        for (const float height : {kWallBottom, kWallTop})
          collision.railVertices.push_back(path.point(s, across, height));
    }
    // Four corners per station: face bottom, face top, back bottom, back top.
    const auto count = static_cast<uint32_t>(stations.size());
    auto corner = [&](uint32_t station, uint32_t k) { return first + 4 * station + k; };
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
      collision.railIndices.insert(collision.railIndices.end(), {a, b, c, a, c, d});
    };
    for (uint32_t i = 0; i + 1 < count; ++i) {
      quad(corner(i, 0), corner(i + 1, 0), corner(i + 1, 1), corner(i, 1));  // face
      quad(corner(i, 1), corner(i + 1, 1), corner(i + 1, 3), corner(i, 3));  // top
      quad(corner(i, 3), corner(i + 1, 3), corner(i + 1, 2), corner(i, 2));  // back
    }
    quad(corner(0, 0), corner(0, 1), corner(0, 3), corner(0, 2));
    quad(corner(count - 1, 2), corner(count - 1, 3), corner(count - 1, 1), corner(count - 1, 0));
  }
}

RoadCollision buildCollision(const HighwayMeshes& meshes, const RoadPath& path,
                             const RailLine& rails) {
  RoadCollision collision;
  addCoarseSurface(collision, path, *meshes.surface, rails);
  if (meshes.rails) addRailWalls(collision, path, rails);
  return collision;
}

// Worked out once per piece: every segment of a type has the same meshes, so the
// physics can share one shape between them.
const RoadCollision& collisionOf(bool start, int type) {
  static std::map<std::pair<bool, int>, RoadCollision> pieces;
  const auto key = std::make_pair(start, type);
  auto it = pieces.find(key);
  if (it == pieces.end()) {
    RoadCollision c =
        start ? buildCollision(startPieceMeshes(type), startPiecePath(type),
                               RailLine{-kStartPieceLeadIn, startPiecePath(type).length(),
                                        [type](float s) { return startPieceRightRail(type, s); }})
              : buildCollision(roadSegmentMeshes(type), roadSegmentPath(type),
                               RailLine{0.f, roadSegmentPath(type).length(),
                                        [type](float s) { return roadSegmentRightRail(type, s); }});
    it = pieces.emplace(key, std::move(c)).first;
  }
  return it->second;
}

void addRoadPhysics(engine::Scene& s, GameObject& root, const RoadCollision& collision) {
  engine::Transform* surfaceObject = root.transform().find("RoadSurface");
  GameObject& surface = surfaceObject ? surfaceObject->gameObject() : root;
  auto* collider = surface.addComponent<engine::MeshCollider>();
  collider->vertices = collision.surfaceVertices;
  collider->indices = collision.surfaceIndices;
  if (!collision.railVertices.empty()) {
    GameObject& rails = s.createObject(game::names::kGuardRail, &root.transform());
    auto* railCollider = rails.addComponent<engine::MeshCollider>();
    railCollider->vertices = collision.railVertices;
    railCollider->indices = collision.railIndices;
  }
}

// Every segment's meshes and collision shapes, made before the drive: the first
// segment of a type laid at speed then costs no more than any other.
void prepareSegments(engine::Scene& s) {
  engine::PhysicsWorld& physics = s.extension<engine::PhysicsWorld>();
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    const RoadCollision& c = collisionOf(false, type);
    physics.prepareMeshShape(c.surfaceVertices, c.surfaceIndices);
    if (!c.railVertices.empty()) physics.prepareMeshShape(c.railVertices, c.railIndices);
  }
}

void addExtender(GameObject& root, const SegmentLayout& layout) {
  engine::Transform* zone = root.transform().find("RoadExtenderZone");
  if (!zone) return;
  auto* box = zone->gameObject().addComponent<engine::BoxCollider>();
  box->size = layout.extender.halfSize * 2.f;
  box->isTrigger = true;
  zone->gameObject().addComponent<game::RoadExtender>();
}

// The small cone a designer sees at a post; hidden once the post runs.
engine::MeshPtr postMarker() {
  static const engine::MeshPtr mesh = [] {
    ShapeBuilder b;
    b.box(Vec3(0.f, 0.f, 0.5f), Vec3(0.15f, 0.15f, 0.5f));
    return b.build("TrafficPostMarker");
  }();
  return mesh;
}

void addTrafficPosts(GameObject& root, const LaneCars& traffic) {
  engine::Transform* group = root.transform().find("TrafficPosts");
  if (!group) return;
  for (engine::Transform* post : group->children()) {
    const std::string& tag = post->gameObject().tag();
    const int lane = tag.size() == 2 && tag[0] == 'L' ? tag[1] - '0' : 0;
    if (lane < 1 || lane > game::highway::kLanes || traffic[lane - 1].empty()) continue;
    GameObject& o = post->gameObject();
    o.addComponent<engine::MeshFilter>()->sharedMesh = postMarker();
    o.addComponent<engine::MeshRenderer>()->sharedMaterial = materials::laneWhite();
    auto* box = o.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(2.5f);  // a cube: the post's own turn does not matter
    o.addComponent<game::AIControl>()->Cars = traffic[lane - 1];
  }
}

// Traffic born just before a roadblock's spot would stand in the closed lanes, or
// in the police, when the roadblock appears: the posts there only guide cars.
constexpr float kNoTrafficBefore = 45.f;  // metres before a roadblock point
constexpr float kNoTrafficAfter = 8.f;    // metres past it

void addRoadblockSpawns(GameObject& root, const SegmentLayout& layout,
                        const std::vector<engine::Template>& roadblocks) {
  engine::Transform* group = root.transform().find("RoadblockPoints");
  if (!group || roadblocks.empty()) return;
  for (engine::Transform* point : group->children()) {
    GameObject& o = point->gameObject();
    o.addComponent<engine::MeshFilter>()->sharedMesh = postMarker();
    o.addComponent<engine::MeshRenderer>()->sharedMaterial = materials::edgeYellow();
    o.addComponent<game::RoadblockSpawn>()->Roadblocks = roadblocks;
  }
  engine::Transform* posts = root.transform().find("TrafficPosts");
  if (!posts) return;
  const int count = std::min(static_cast<int>(layout.trafficPosts.size()), posts->childCount());
  for (int i = 0; i < count; ++i) {
    const float along = layout.trafficPosts[static_cast<size_t>(i)].along;
    for (const RoadMarker& block : layout.roadblockPoints)
      if (along > block.along - kNoTrafficBefore && along < block.along + kNoTrafficAfter)
        if (auto* post = posts->child(i)->gameObject().getComponent<game::AIControl>())
          post->Spawnable = false;
  }
}

// Each cassette point rolls once, when its segment is laid, whether it gives a
// cassette. With a point every 48 m a car at 295 km/h meets one about every
// 2 s, and about every 1.4 s once fewer than 16 seconds are left.
constexpr int kCassetteSpawnChance = 30;  // percent, less one

void addCassetteSpawns(GameObject& root) {
  engine::Transform* group = root.transform().find("CassettePoints");
  if (!group) return;
  for (engine::Transform* point : group->children())
    point->gameObject().addComponent<game::CassetteSpawn>()->SpawnChance = kCassetteSpawnChance;
}

void addIntroWaypoints(engine::Scene& s, GameObject& root) {
  engine::Transform* group = root.transform().find("IntroWaypoints");
  if (!group || group->childCount() == 0) return;
  // One more waypoint straight ahead of the last, so the car is lined up with
  // its lane when the intro hands it to the player.
  const engine::Transform& last = *group->child(group->childCount() - 1);
  GameObject& settle = s.createObject("IntroWaypointSettle", group);
  settle.transform().setLocalPosition(last.localPosition() + Vec3(40.f, 0.f, 0.f));
  for (engine::Transform* w : group->children()) {
    GameObject& waypoint = w->gameObject();
    waypoint.setTag(game::tags::kIntroWaypoints);
    auto* sphere = waypoint.addComponent<engine::SphereCollider>();
    sphere->radius = 8.f;  // generous: the car only has to pass by
    sphere->isTrigger = true;
    waypoint.addComponent<game::IntroWaypointDestruct>();
  }
}

// The street lamps' pools dim with the time of day; at night they shine at the
// strength their material is made with.
void addLampSwitches(GameObject& root) {
  engine::Transform* lamps = root.transform().find("StreetLamps");
  if (!lamps) return;
  for (engine::Transform* lamp : lamps->children())
    if (engine::Transform* pool = lamp->find("LampPool"))
      pool->gameObject().addComponent<game::LightSwitch>()->multiplier =
          materials::kLampPoolStrength;
}

}  // namespace

engine::Template highwaySegment(int type, LaneCars traffic,
                                std::vector<engine::Template> roadblocks) {
  return engine::Template{roadSegmentLayout(type).name,
                          [type, traffic, roadblocks](engine::Scene& s) -> GameObject& {
                            GameObject& root = buildRoadSegmentVisual(s, type);
                            addTrafficPosts(root, traffic);
                            addRoadblockSpawns(root, roadSegmentLayout(type), roadblocks);
                            addRoadPhysics(s, root, collisionOf(false, type));
                            addExtender(root, roadSegmentLayout(type));
                            addCassetteSpawns(root);
                            props::addPropSpawns(root);
                            addLampSwitches(root);
                            auto* piece = root.addComponent<game::RoadPiece>();
                            piece->type = type;
                            piece->road = &roadSegmentPath(type);
                            return root;
                          }};
}

engine::Template startPiece(int scenery) {
  return engine::Template{startPieceLayout(scenery).name,
                          [scenery](engine::Scene& s) -> GameObject& {
                            GameObject& root = buildStartPieceVisual(s, scenery);
                            addRoadPhysics(s, root, collisionOf(true, scenery));
                            prepareSegments(s);
                            addIntroWaypoints(s, root);
                            props::addPropSpawns(root);
                            addLampSwitches(root);
                            auto* piece = root.addComponent<game::RoadPiece>();
                            piece->type = scenery;
                            piece->road = &startPiecePath(scenery);
                            piece->start = true;
                            return root;
                          }};
}

GameObject& buildHighwayLooks(engine::Scene& scene, int type) {
  return buildRoadSegmentVisual(scene, type);
}

void buildStraightHighwayLooks(engine::Scene& scene) {
  GameObject& near = buildHighwayLooks(scene, 1);
  near.transform().setEulerAngles(engine::Vec3(-90.f, 0.f, -90.f));
  GameObject& far = buildHighwayLooks(scene, 2);
  const engine::Transform& attach = *near.transform().child(0);
  far.transform().setEulerAngles(attach.eulerAngles());
  far.transform().setPosition(attach.position());
}

}  // namespace content
