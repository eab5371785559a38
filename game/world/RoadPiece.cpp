/*
 * Answers lane questions for world points by carrying them into the piece's frame, finding the
 * nearest distance along the centre line and reading the path there. lateralOffset, and laneAt
 * through it, measure sideways from that spot, while lanePoint goes back from distance and lane to
 * a world point. These need road to be set, or path throws; under finds the piece for a point in
 * the first place.
 */
#include "game/world/RoadPiece.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/world/HighwayLayout.h"
#include "game/world/RoadPath.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RoadPiece);

using engine::Vec3;
using engine::Vec4;

const RoadPath& RoadPiece::path() const {
  if (!road) throw engine::SceneFault("RoadPiece: '" + gameObject().name() + "' has no road path");
  return *road;
}

float RoadPiece::nearestAlong(const Vec3& p) const {
  const RoadPath& road = path();
  // The nearest centre-line point, from a coarse walk refined once. The walk's
  // points are the same every time: worked out on the first call.
  if (coarseWalkPath_ != &road) {
    coarseWalk_.clear();
    for (float s = -20.f; s <= road.length() + 20.f; s += 4.f)
      coarseWalk_.push_back(Vec4(road.at(s).position, s));
    // Keyed by the path's address: pointing road at another path rebuilds the walk, changing a
    // path in place does not.
    coarseWalkPath_ = &road;
  }
  float best = 0.f, bestDistance = 1e30f;
  for (const Vec4& point : coarseWalk_) {
    const float dx = p.x - point.x, dy = p.y - point.y;
    const float dd = dx * dx + dy * dy;
    if (dd < bestDistance) {
      bestDistance = dd;
      best = point.w;
    }
  }
  // Quarter-metre steps over the 4 m either side of the coarse hit; distance is measured in plan,
  // so height does not sway it.
  for (float s = best - 4.f; s <= best + 4.f; s += 0.25f) {
    const Vec3 d = p - road.at(s).position;
    const float dd = d.x * d.x + d.y * d.y;
    if (dd < bestDistance) {
      bestDistance = dd;
      best = s;
    }
  }
  return best;
}

float RoadPiece::lateralOffset(const Vec3& world, Vec3* roadForward) const {
  const Vec3 p = transform().inverseTransformPoint(world);
  const RoadPath::Frame f = path().at(nearestAlong(p));
  if (roadForward) *roadForward = transform().transformDirection(f.forward);
  return glm::dot(p - f.position, f.right);
}

int RoadPiece::laneAt(const Vec3& world) const {
  const float offset = lateralOffset(world);
  int lane = 1;
  // The strict comparison keeps the lower lane number on a tie.
  for (int l = 2; l <= highway::kLanes; ++l)
    if (std::fabs(offset - highway::laneCentre(l)) < std::fabs(offset - highway::laneCentre(lane)))
      lane = l;
  return lane;
}

Vec3 RoadPiece::lanePoint(const Vec3& world, int lane, float ahead) const {
  const float s = nearestAlong(transform().inverseTransformPoint(world)) + ahead;
  return transform().transformPoint(path().point(s, highway::laneCentre(lane)));
}

RoadPiece* RoadPiece::under(const Vec3& world, uint32_t ignoreLayers) {
  engine::RaycastHit hit;
  const uint32_t mask = engine::PhysicsLayers::kAllLayers & ~ignoreLayers;
  // The ray starts 3 units above the point and is 8 long, so it reaches 5 units below it.
  if (!engine::Physics::raycast(world + Vec3(0.f, 3.f, 0.f), Vec3(0.f, -1.f, 0.f), 8.f, mask,
                                hit) ||
      !hit.collider)
    return nullptr;
  return hit.collider->gameObject().getComponentInParent<RoadPiece>();
}

}  // namespace game
