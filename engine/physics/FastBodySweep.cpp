#include "engine/physics/FastBodySweep.h"

#include <algorithm>

namespace engine {

void sweepFastBody(btDiscreteDynamicsWorld& world, BodyRecord& rec) {
  if (rec.sweepThreshold <= 0.f) return;
  auto* convex = dynamic_cast<btConvexShape*>(rec.shape.get());
  if (!convex) return;
  btRigidBody& bt = *rec.bt;
  const btTransform after = bt.getWorldTransform();
  const btVector3 motion = after.getOrigin() - rec.before.getOrigin();
  const float distance = motion.length();
  if (distance <= rec.sweepThreshold) return;

  struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    const btCollisionObject* self = nullptr;
    btVector3 motion;
    float depth = 0.f;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == self || !o->hasContactResponse()) return false;
      return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
      // Moving away, or along it, or into it by less than the body can overlap in
      // one step: the solver pushes it back out, so leave it to the solver.
      if (-n.dot(motion) < depth) return 1.f;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
  } sweep(rec.before.getOrigin(), after.getOrigin());
  sweep.self = &bt;
  sweep.motion = motion;
  sweep.depth = rec.sweepThreshold;
  sweep.m_collisionFilterGroup = bt.getBroadphaseHandle()->m_collisionFilterGroup;
  sweep.m_collisionFilterMask = bt.getBroadphaseHandle()->m_collisionFilterMask;
  btTransform from = after;
  from.setOrigin(rec.before.getOrigin());
  world.convexSweepTest(convex, from, after, sweep, 0.f);
  if (!sweep.hasHit()) return;
  const float backOff = std::min(1.f, 0.01f / distance);
  const float fraction = std::max(0.f, sweep.m_closestHitFraction - backOff);
  btTransform stopped = after;
  stopped.setOrigin(rec.before.getOrigin() + motion * fraction);
  bt.setWorldTransform(stopped);
  bt.setInterpolationWorldTransform(stopped);
  const btVector3 n = sweep.m_hitNormalWorld.normalized();
  const btVector3 v = bt.getLinearVelocity();
  const float into = v.dot(n);
  if (into < 0.f) bt.setLinearVelocity(v - n * into);
}

}  // namespace engine
