#include "content/road/HighwaySegments.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/models/road/RoadSegmentVisual.h"
#include "content/models/road/SegmentCatalog.h"
#include "content/models/road/SegmentLayout.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "game/flow/IntroWaypointDestruct.h"
#include "game/score/CassetteSpawn.h"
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

// The drivable surface for the physics: a coarse strip along the centre line as
// wide as the asphalt reaches. The visible mesh has many small triangles (for the
// markings); the car's hull and wheels need only a few big ones. The width is taken
// across the road at each row, so that on a curve the strip ends where the asphalt
// does instead of reaching out over the verge.
void addCoarseSurface(RoadCollision& collision, const RoadPath& path, const engine::Mesh& surface) {
  constexpr float kStep = 8.f;   // metres along the road per quad
  constexpr float kReach = 6.f;  // metres along the road a row looks for asphalt: one section
  float from = 0.f;
  const float to = path.length();
  for (const Vec3& v : surface.vertices) from = std::min(from, v.x);
  for (float a = from; a < to + 1e-3f; a += kStep) {
    const float along = std::min(a, to);
    const RoadPath::Frame f = path.at(along);
    float left = 0.f, right = 0.f;
    for (const Vec3& v : surface.vertices) {
      const Vec3 d(v.x - f.position.x, v.y - f.position.y, 0.f);
      if (std::fabs(glm::dot(d, f.forward)) > kReach) continue;
      const float across = glm::dot(d, f.right);
      left = std::min(left, across);
      right = std::max(right, across);
    }
    collision.surfaceVertices.push_back(path.point(along, left));
    collision.surfaceVertices.push_back(path.point(along, right));
  }
  const auto rows = static_cast<uint32_t>(collision.surfaceVertices.size() / 2);
  for (uint32_t r = 0; r + 1 < rows; ++r) {
    const uint32_t a = 2 * r, b = a + 1, c = a + 2, d = a + 3;
    collision.surfaceIndices.insert(collision.surfaceIndices.end(), {a, c, b, b, c, d});
  }
}

RoadCollision buildCollision(const HighwayMeshes& meshes, const RoadPath& path) {
  RoadCollision collision;
  addCoarseSurface(collision, path, *meshes.surface);
  // The rails as one triangle mesh: a wall the car slides along, and one shape
  // (one tree) for every segment of the type.
  if (meshes.rails) {
    collision.railVertices = meshes.rails->vertices;
    collision.railIndices = meshes.rails->triangles;
  }
  return collision;
}

// Worked out once per piece: every segment of a type has the same meshes, so the
// physics can share one shape between them.
const RoadCollision& collisionOf(bool start, int type) {
  static std::map<std::pair<bool, int>, RoadCollision> pieces;
  const auto key = std::make_pair(start, type);
  auto it = pieces.find(key);
  if (it == pieces.end()) {
    RoadCollision c = start ? buildCollision(startPieceMeshes(type), startPiecePath(type))
                            : buildCollision(roadSegmentMeshes(type), roadSegmentPath(type));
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
    GameObject& rails = s.createObject("GuardRail", &root.transform());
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
    waypoint.setTag("IntroWaypoints");
    auto* sphere = waypoint.addComponent<engine::SphereCollider>();
    sphere->radius = 8.f;  // generous: the car only has to pass by
    sphere->isTrigger = true;
    waypoint.addComponent<game::IntroWaypointDestruct>();
  }
}

}  // namespace

engine::Template highwaySegment(int type) {
  return engine::Template{roadSegmentLayout(type).name, [type](engine::Scene& s) -> GameObject& {
                            GameObject& root = buildRoadSegmentVisual(s, type);
                            addRoadPhysics(s, root, collisionOf(false, type));
                            addExtender(root, roadSegmentLayout(type));
                            addCassetteSpawns(root);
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

}  // namespace content
