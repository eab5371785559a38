#include "content/road/SegmentCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "game/flow/LayersAndTags.h"
#include "game/world/HighwayLayout.h"

namespace content {

using engine::Quat;
using engine::Vec3;
namespace hw = game::highway;

namespace {

constexpr float kExtenderBack = 15.f;      // metres before a piece's end
constexpr float kApronWidth = 24.f;        // metres right of the centre line
constexpr float kApronEnd = 60.f;          // metres along the start piece
constexpr float kApronTaperEnd = 108.f;    // metres
constexpr float kRailBoxThickness = 0.3f;  // metres
constexpr float kRailBoxHeight = 1.f;      // metres

const Vec3 kUp(0.f, 0.f, 1.f);

Quat turnedAbout(float degrees) {
  return engine::QuatMath::AngleAxis(degrees, kUp);
}

void checkType(int type) {
  if (type < 0 || type >= kRoadSegmentTypes)
    throw std::out_of_range("road segment type " + std::to_string(type) + " is not one of the " +
                            std::to_string(kRoadSegmentTypes) + " types");
}

RoadPath makeSegmentPath(int type) {
  using P = RoadPath::Piece;
  switch (type) {
    case 0:
      return RoadPath({P{192.f, 0.f}}, 0.f);
    case 1:
      return RoadPath({P{240.f, 0.f}}, 0.f);
    case 2:
      return RoadPath({P{288.f, 0.f}}, 0.f);
    case 3:
      return RoadPath({P{336.f, -8.f}}, 0.f);
    case 4:
      return RoadPath({P{336.f, 8.f}}, 0.f);
    case 5:
      return RoadPath({P{480.f, -12.f}}, 0.f);
    case 6:
      return RoadPath({P{480.f, 12.f}}, 0.f);
    case 7:
      return RoadPath({P{240.f, 6.f}, P{240.f, -6.f}}, 0.f);
    case 8:
      return RoadPath({P{240.f, -6.f}, P{240.f, 6.f}}, 0.f);
    case 9:
      return RoadPath({P{240.f, 0.f}}, 3.f);
    case 10:
      return RoadPath({P{240.f, 0.f}}, -3.f);
    default:
      checkType(type);
      return RoadPath({}, 0.f);
  }
}

void checkScenery(int scenery) {
  if (scenery < 0 || scenery >= kStartSceneries)
    throw std::out_of_range("scenery " + std::to_string(scenery) + " has no start piece");
}

float apronEdge(float s) {
  if (s <= kApronEnd) return kApronWidth;
  if (s >= kApronTaperEnd) return hw::kSurfaceRight;
  const float t = (s - kApronEnd) / (kApronTaperEnd - kApronEnd);
  const float smooth = t * t * (3.f - 2.f * t);
  return kApronWidth + (hw::kSurfaceRight - kApronWidth) * smooth;
}

RoadMarker marker(const RoadPath& path, std::string name, float along, float offset,
                  float extraTurn) {
  RoadMarker m;
  m.name = std::move(name);
  m.along = along;
  m.offset = offset;
  m.position = path.point(along, offset);
  m.rotation = turnedAbout(path.at(along).heading + extraTurn);
  return m;
}

// A car spawned at a marker takes its world Euler angles with 90 degrees added to
// the first. The piece's root stands at (-90, heading, -90); a quarter turn about
// the piece's up axis on top of the road's own heading makes that car face along
// the road, upright.
constexpr float kSpawnFacing = 90.f;
// Metres between the posts of a lane: a traffic car's sensor always holds two or
// three, and the density of traffic follows from it.
constexpr float kTrafficPostSpacing = 24.f;  // degrees about the piece's up axis

// Where a piece's roadblock stands, metres along it. A player must see it from far
// enough at top speed whatever piece came before, also out of a crest: on a crest
// it stands at the top, seen from the climb; elsewhere far enough along that a
// crest just before has fallen away behind it.
float roadblockAlong(int type) {
  const RoadPath& path = roadSegmentPath(type);
  if (path.rise() > 0.f) return 0.5f * path.length();
  return std::min(192.f, path.length() - 24.f);
}

// Street lamps every lamp spacing, on alternate sides, their arms over the road.
void addLamps(const RoadPath& path, float from, float to,
              const std::function<float(float)>& rightEdge, SegmentLayout& layout) {
  const float first = std::ceil((from - 24.f) / hw::kLampSpacing) * hw::kLampSpacing + 24.f;
  for (float s = first; s < to - 1e-3f; s += hw::kLampSpacing) {
    const bool left = static_cast<int>(std::lround((s - 24.f) / hw::kLampSpacing)) % 2 == 0;
    const float offset = left ? hw::kRailLeft - 0.6f : rightEdge(s) + 1.1f;
    layout.lamps.push_back(marker(path, "StreetLamp", s, offset, left ? 0.f : 180.f));
  }
}

void addRails(const RoadPath& path, float from, float to,
              const std::function<float(float)>& rightEdge, SegmentLayout& layout) {
  constexpr float kPiece = 6.f;  // metres of rail per box
  for (float a = from; a < to - 1e-3f; a += kPiece) {
    const float b = std::min(a + kPiece, to);
    for (int side : {-1, 1}) {
      auto face = [&](float s) { return side < 0 ? hw::kRailLeft : rightEdge(s) + 0.5f; };
      const float outward = 0.5f * kRailBoxThickness * static_cast<float>(side);
      const Vec3 pa = path.point(a, face(a) + outward), pb = path.point(b, face(b) + outward);
      const Vec3 along = pb - pa;
      const float level = std::sqrt(along.x * along.x + along.y * along.y);
      const float heading = std::atan2(along.y, along.x) * engine::Mathf::kRad2Deg;
      const float pitch = std::atan2(along.z, level) * engine::Mathf::kRad2Deg;
      RoadBox box;
      box.centre = 0.5f * (pa + pb) + Vec3(0.f, 0.f, 0.5f * kRailBoxHeight);
      box.rotation =
          turnedAbout(heading) * engine::QuatMath::AngleAxis(-pitch, Vec3(0.f, 1.f, 0.f));
      box.halfSize =
          Vec3(0.5f * glm::length(along) + 0.05f, 0.5f * kRailBoxThickness, 0.5f * kRailBoxHeight);
      layout.guardRails.push_back(box);
    }
  }
}

SegmentLayout makeSegmentLayout(int type) {
  const RoadPath& path = roadSegmentPath(type);
  const float L = path.length();
  SegmentLayout l;
  l.name = "RoadSegment" + std::to_string(type);
  l.length = L;
  l.turn = path.totalTurn();
  l.end = path.at(L).position;

  for (int lane = 1; lane <= hw::kLanes; ++lane)
    // Staggered lane by lane, so that cars are never born four abreast.
    for (float s = 6.f + 6.f * static_cast<float>(lane); s < L; s += kTrafficPostSpacing) {
      RoadMarker m = marker(path, "TrafficPost", s, hw::laneCentre(lane), kSpawnFacing);
      m.tag = game::tags::kLanePrefix + std::to_string(lane);
      m.layer = game::layers::kTrafficWaypoints;
      m.lane = lane;
      l.trafficPosts.push_back(m);
    }
  // A cassette point every lamp spacing, each on another lane than the last.
  int k = 0;
  for (float s = 0.5f * hw::kLampSpacing; s < L; s += hw::kLampSpacing, ++k) {
    const int lane = (type + k * 3) % hw::kLanes + 1;
    RoadMarker m = marker(path, "CassetteSpawn", s, hw::laneCentre(lane), 0.f);
    m.lane = lane;
    l.cassettePoints.push_back(m);
  }
  for (float s = 36.f; s < L; s += hw::kLampSpacing) {
    l.propPoints.push_back(marker(path, "PropSpawnLeft", s, hw::kRailLeft - 4.f, 0.f));
    l.propPoints.push_back(marker(path, "PropSpawnRight", s, hw::kRailRight + 5.f, 0.f));
  }
  l.roadblockPoints.push_back(
      marker(path, "RoadblockSpawn", roadblockAlong(type), 0.f, kSpawnFacing));

  const float e = L - kExtenderBack;
  l.extender.centre = path.point(e, 0.5f * (hw::kSurfaceLeft + hw::kSurfaceRight), 4.f);
  l.extender.rotation = turnedAbout(path.at(e).heading);
  l.extender.halfSize = Vec3(3.f, 0.5f * (hw::kSurfaceRight - hw::kSurfaceLeft) + 1.f, 4.f);
  addRails(
      path, 0.f, L, [](float) { return hw::kSurfaceRight; }, l);
  addLamps(
      path, 0.f, L, [](float) { return hw::kSurfaceRight; }, l);
  return l;
}

SegmentLayout makeStartLayout(int scenery) {
  const RoadPath& path = startPiecePath(scenery);
  const float L = path.length();
  SegmentLayout l;
  l.name = "StartPiece" + std::to_string(scenery);
  l.length = L;
  l.turn = path.totalTurn();
  l.end = path.at(L).position;
  // The car's spot faces along the road once the piece has its (-90, heading, -90)
  // turn: the inverse of that turn without the heading.
  l.carSpot = marker(path, "CarSpot", 12.f, 16.f, 0.f);
  l.carSpot.rotation = glm::inverse(engine::QuatMath::Euler(-90.f, 0.f, -90.f));
  const float waypoints[][2] = {{40.f, 15.f}, {68.f, 11.f}, {96.f, hw::laneCentre(4)}};
  int n = 1;
  for (const auto& w : waypoints)
    l.introWaypoints.push_back(
        marker(path, "IntroWaypoint" + std::to_string(n++), w[0], w[1], 0.f));
  for (float s = 36.f - kStartPieceLeadIn; s < L; s += hw::kLampSpacing) {
    l.propPoints.push_back(marker(path, "PropSpawnLeft", s, hw::kRailLeft - 4.f, 0.f));
    l.propPoints.push_back(marker(path, "PropSpawnRight", s, apronEdge(s) + 5.5f, 0.f));
  }
  addRails(path, -kStartPieceLeadIn, L, apronEdge, l);
  addLamps(path, -kStartPieceLeadIn, L, apronEdge, l);
  // A lamp over the car's spot, so the car stands in light in the menu.
  l.lamps.push_back(marker(path, "StreetLamp", l.carSpot.along - 4.f, kApronWidth + 1.1f, 180.f));
  return l;
}

}  // namespace

const RoadPath& roadSegmentPath(int type) {
  static std::array<std::unique_ptr<RoadPath>, kRoadSegmentTypes> paths;
  checkType(type);
  if (!paths[type]) paths[type] = std::make_unique<RoadPath>(makeSegmentPath(type));
  return *paths[type];
}

const SegmentLayout& roadSegmentLayout(int type) {
  static std::array<std::unique_ptr<SegmentLayout>, kRoadSegmentTypes> layouts;
  roadSegmentPath(type);  // throws for an unknown type
  if (!layouts[type]) layouts[type] = std::make_unique<SegmentLayout>(makeSegmentLayout(type));
  return *layouts[type];
}

const RoadPath& startPiecePath(int scenery) {
  checkScenery(scenery);
  static const RoadPath path({RoadPath::Piece{kStartPieceLength, 0.f}}, 0.f);
  return path;
}

const SegmentLayout& startPieceLayout(int scenery) {
  checkScenery(scenery);
  static const SegmentLayout layout = makeStartLayout(scenery);
  return layout;
}

float roadSegmentRightRail(int type, float /*along*/) {
  checkType(type);
  return hw::kRailRight;
}

float startPieceRightRail(int scenery, float along) {
  checkScenery(scenery);
  return apronEdge(along) + (hw::kRailRight - hw::kSurfaceRight);
}

const HighwayMeshes& roadSegmentMeshes(int type) {
  static std::array<std::unique_ptr<HighwayMeshes>, kRoadSegmentTypes> meshes;
  const RoadPath& path = roadSegmentPath(type);
  if (!meshes[type])
    meshes[type] = std::make_unique<HighwayMeshes>(buildHighwayMeshes(
        path, HighwayStretch{0.f, path.length(), {}}, "RoadSegment" + std::to_string(type)));
  return *meshes[type];
}

const HighwayMeshes& startPieceMeshes(int scenery) {
  const RoadPath& path = startPiecePath(scenery);
  static const HighwayMeshes meshes = buildHighwayMeshes(
      path, HighwayStretch{-kStartPieceLeadIn, path.length(), apronEdge}, "StartPiece");
  return meshes;
}

const StartDressing& startPieceDressing(int scenery) {
  const RoadPath& path = startPiecePath(scenery);
  static const StartDressing dressing = buildStartDressing(
      path, startPieceLayout(scenery).carSpot.along - 9.f,
      startPieceLayout(scenery).carSpot.along + 5.f, hw::kSurfaceRight + 0.4f, kApronWidth - 0.4f);
  return dressing;
}

}  // namespace content
