#include "app/RoadblockSight.h"

#include <algorithm>
#include <vector>

#include "engine/core/Lookup.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/LayersAndTags.h"
#include "game/world/RoadPiece.h"

namespace app {

using engine::Vec3;

namespace {

constexpr float kCarHalfWidth = 1.f;    // metres, the player's car
constexpr float kMargin = 0.4f;         // metres kept from anything of the police
constexpr float kSameRoadblock = 12.f;  // metres along the road one roadblock spans

struct Part {
  float along;      // metres ahead
  float low, high;  // metres right of the road's centre line
};

}  // namespace

RoadblockAhead roadblockAhead(const Vec3& carPosition, const Vec3& roadForward, float reach) {
  namespace hw = game::highway;
  const Vec3 ahead = glm::normalize(Vec3(roadForward.x, 0.f, roadForward.z));
  const uint32_t ignore = game::layers::bit(game::layers::kPlayerCar);
  std::vector<Part> parts;
  for (engine::GameObject* o : engine::FindGameObjectsWithTag(game::tags::kCop)) {
    // What stands on the road; the dodge zone across it is no obstacle.
    if (o->layer() != game::layers::kCrash) continue;
    const auto* box = o->getComponent<engine::BoxCollider>();
    if (!box) continue;
    const Vec3 centre = o->transform().transformPoint(box->center);
    const float along = glm::dot(centre - carPosition, ahead);
    if (along <= 0.f || along > reach) continue;
    const game::RoadPiece* piece = game::RoadPiece::under(centre + Vec3(0.f, 1.f, 0.f), ignore);
    if (!piece) continue;
    Part p{along, 1e9f, -1e9f};
    // Its footprint: the box's corners at road height, across the road.
    for (float x : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const float across = piece->lateralOffset(
            o->transform().transformPoint(box->center + box->size * Vec3(x, 0.f, z)));
        p.low = std::min(p.low, across);
        p.high = std::max(p.high, across);
      }
    parts.push_back(p);
  }
  RoadblockAhead seen;
  if (parts.empty()) return seen;
  const float nearest =
      std::min_element(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.along < b.along;
      })->along;
  seen.seen = true;
  seen.distance = nearest;
  for (const Part& p : parts) {
    if (p.along > nearest + kSameRoadblock) continue;
    for (int lane = 1; lane <= hw::kLanes; ++lane) {
      const float c = hw::laneCentre(lane);
      if (p.high > c - kCarHalfWidth - kMargin && p.low < c + kCarHalfWidth + kMargin)
        seen.closed[static_cast<size_t>(lane)] = true;
    }
  }
  return seen;
}

}  // namespace app
