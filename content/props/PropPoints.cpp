#include "content/props/PropPoints.h"

#include <cmath>
#include <string>

#include "content/props/PropDressing.h"
#include "engine/core/QuatMath.h"
#include "game/world/HighwayLayout.h"

namespace content::props {

namespace {

namespace hw = game::highway;

constexpr float kGroundLift = -0.3f;  // metres: props stand on the ground beside the road
constexpr float kNearSpacing = 20.f;  // metres between the small props' points
constexpr float kPlotSpacing = 56.f;  // metres between the building plots
constexpr float kSignSpacing = 96.f;  // metres between sign points on one side
constexpr float kFenceSpacing = 26.f;
constexpr float kLampSpacing = 48.f;

void add(const game::RoadPath& path, const char* name, float along, float offset,
         std::vector<RoadMarker>& out) {
  RoadMarker m;
  m.name = name;
  m.along = along;
  m.offset = offset;
  m.position = path.point(along, offset, kGroundLift);
  m.rotation = engine::QuatMath::AngleAxis(path.at(along).heading, engine::Vec3(0.f, 0.f, 1.f));
  out.push_back(m);
}

// The first point at or after `from` on a grid of `spacing` shifted by `phase`.
float firstOnGrid(float from, float spacing, float phase) {
  return std::ceil((from - phase) / spacing) * spacing + phase;
}

}  // namespace

void addPropPoints(const game::RoadPath& path, float from, float to,
                   const std::function<float(float)>& rightRail, std::vector<RoadMarker>& out) {
  // Small props both sides, staggered so that the two sides do not mirror.
  for (float s = firstOnGrid(from, kNearSpacing, 4.f); s < to; s += kNearSpacing) {
    add(path, kPoolNearLeft, s, hw::kRailLeft - 3.5f, out);
    add(path, kPoolNearRight, s + 0.5f * kNearSpacing, rightRail(s) + 4.f, out);
    add(path, kPoolFarLeft, s + 5.f, kCliffEdge + 2.5f, out);
  }
  for (float s = firstOnGrid(from, kLampSpacing, 12.f); s < to; s += kLampSpacing)
    add(path, kLampLeft, s, hw::kRailLeft - 7.5f, out);
  for (float s = firstOnGrid(from, kFenceSpacing, 0.f); s < to; s += kFenceSpacing)
    add(path, kFenceLeft, s, kCliffEdge + 0.8f, out);
  for (float s = firstOnGrid(from, kSignSpacing, 30.f); s < to; s += kSignSpacing) {
    add(path, kSignRight, s, rightRail(s) + 11.f, out);
    add(path, kSignLeft, s + 0.5f * kSignSpacing, hw::kRailLeft - 8.f, out);
  }
  for (float s = firstOnGrid(from, kPlotSpacing, 20.f); s < to; s += kPlotSpacing)
    add(path, kPlotRight, s, rightRail(s) + 9.f, out);
  const float middle = 0.5f * (from + to);
  add(path, kLighthouseLeft, middle, kCliffEdge + 1.f, out);
}

}  // namespace content::props
