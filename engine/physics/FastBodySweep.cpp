#include "engine/physics/FastBodySweep.h"

#include <algorithm>

namespace engine {

namespace {

// The face normal of the triangle a sweep met, in the world, turned toward where
// the body came from. A sweep's own normal comes from the closest points within the shapes'
// margins: where a body passes close along a mesh, it can be the normal of an edge
// between two of the mesh's flat triangles, pointing back along the way it came.
bool meshFaceNormal(const btCollisionObject& o, const btCollisionWorld::LocalShapeInfo* info,
                    const btVector3& hitPoint, const btVector3& from, btVector3& normal) {
  const auto* mesh = dynamic_cast<const btTriangleMeshShape*>(o.getCollisionShape());
  if (!info || !mesh) return false;
  const btStridingMeshInterface& triangles = *mesh->getMeshInterface();
  if (info->m_shapePart < 0 || info->m_shapePart >= triangles.getNumSubParts()) return false;
  const unsigned char* vertexBase = nullptr;
  const unsigned char* indexBase = nullptr;
  int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
  PHY_ScalarType vertexType, indexType;
  triangles.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride,
                                             &indexBase, indexStride, faceCount, indexType,
                                             info->m_shapePart);
  bool found = false;
  if (info->m_triangleIndex >= 0 && info->m_triangleIndex < faceCount && vertexType == PHY_FLOAT &&
      (indexType == PHY_INTEGER || indexType == PHY_SHORT)) {
    btVector3 corner[3];
    const unsigned char* face = indexBase + info->m_triangleIndex * indexStride;
    for (int k = 0; k < 3; ++k) {
      const int index = indexType == PHY_INTEGER ? reinterpret_cast<const int*>(face)[k]
                                                 : reinterpret_cast<const unsigned short*>(face)[k];
      const auto* v = reinterpret_cast<const float*>(vertexBase + index * vertexStride);
      corner[k] = btVector3(v[0], v[1], v[2]) * triangles.getScaling();
    }
    const btVector3 n = (corner[1] - corner[0]).cross(corner[2] - corner[0]);
    if (n.length2() > 1e-12f) {
      normal = o.getWorldTransform().getBasis() * n.normalized();
      if (normal.dot(from - hitPoint) < 0.f) normal = -normal;
      found = true;
    }
  }
  triangles.unLockReadOnlyVertexBase(info->m_shapePart);
  return found;
}

}  // namespace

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
    btVector3 from;  // the body's centre when the step began
    btVector3 motion;
    float depth = 0.f;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == self || !o->hasContactResponse()) return false;
      return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                        r.m_hitNormalLocal;
      if (meshFaceNormal(*r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitPointLocal, from, n)) {
        r.m_hitNormalLocal = n;
        normalInWorld = true;
      }
      // Moving away, or along it, or into it by less than the body can overlap in
      // one step: the solver pushes it back out, so leave it to the solver.
      if (-n.dot(motion) < depth) return 1.f;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
  } sweep(rec.before.getOrigin(), after.getOrigin());
  sweep.self = &bt;
  sweep.from = rec.before.getOrigin();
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
