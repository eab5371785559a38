/*
 * Takes speed along a guard rail from a car that hits it. fixedUpdate() keeps a short ring of past
 * velocities, and onCollisionEnter() finds in it the fastest approach to the rail, turns that into
 * a loss through lossFor() and shortens only the level part of the velocity that runs along the
 * rail.
 */
#include "game/vehicle/RailImpact.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/LayersAndTags.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RailImpact);

using engine::Vec3;

void RailImpact::fields(engine::FieldVisitor& v) {
  v.field("lossPerApproach", lossPerApproach);
  v.field("gentleApproach", gentleApproach);
  v.field("lastApproach", lastApproach);
  v.field("lastLoss", lastLoss);
}

void RailImpact::start() {
  rigid = &engine::RequireComponent<engine::Rigidbody>(
      gameObject(), "RailImpact on '" + gameObject().name() + "'");
}

float RailImpact::lossFor(float approach) const {
  // With the defaults an approach of 10 m/s costs 0.62 * 7 = 4.34 m/s, and 3 m/s or less costs
  // nothing. Clamping both factors keeps a hit from ever adding speed.
  return std::max(0.f, lossPerApproach) * std::max(0.f, approach - gentleApproach);
}

void RailImpact::fixedUpdate() {
  if (engine::Rigidbody* body = rigid.get()) {
    velocities_[next_] = body->velocity();
    next_ = (next_ + 1) % kRemembered;
  }
}

void RailImpact::onCollisionEnter(const engine::Collision& collision) {
  engine::Rigidbody* body = rigid.get();
  if (!body || !collision.collider || collision.contacts.empty() ||
      collision.collider->gameObject().name() != names::kGuardRail)
    return;
  // The rail's face, level: its normal points out of the rail toward the car.
  Vec3 n(0.f);
  for (const engine::ContactPoint& p : collision.contacts) n += p.normal;
  n.y = 0.f;
  // Normals that are vertical or cancel out leave no level direction to measure against.
  if (glm::length(n) < 1e-3f) return;
  n = glm::normalize(n);
  float approach = 0.f;
  // The normal points at the car, so moving into the rail gives a negative product; hence the
  // minus sign.
  for (const Vec3& v : velocities_) approach = std::max(approach, -glm::dot(v, n));
  lastApproach = approach;
  lastLoss = 0.f;
  const float loss = lossFor(approach);
  if (loss <= 0.f) return;
  const Vec3 v = body->velocity();
  const Vec3 across = n * glm::dot(v, n);
  const Vec3 along = v - across - Vec3(0.f, v.y, 0.f);
  const float speed = glm::length(along);
  if (speed < 1e-3f) return;
  // Capped at the speed along the rail, so the car can be stopped but not thrown backwards.
  lastLoss = std::min(loss, speed);
  body->setVelocity(v - along * (lastLoss / speed));
  // One hit, one loss: the next rail met (past a seam) counts from here.
  velocities_.fill(body->velocity());
}

}  // namespace game
