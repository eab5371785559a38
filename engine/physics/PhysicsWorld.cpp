#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

// What a Bullet object's user index says its user pointer is.
constexpr int kOwnCollider = 1;  // a static or trigger collider
constexpr int kBody = 2;         // a body record

// Overlaps closer than this count as touching (metres). Solid pairs count from a
// little further: the solver already acts on contacts that are about to touch, so
// the step in which they meet is the one that sees them this close.
constexpr float kTouchDistance = 0.f;
constexpr float kSolidTouchDistance = 0.02f;

struct ObjectRecord {
  Collider* collider = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  uint64_t writtenVersion = 0;
};

struct BodyRecord {
  Rigidbody* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::unique_ptr<btRigidBody> bt;
  std::vector<Collider*> colliders;  // in the order of the compound's children
  std::vector<WheelCollider*> wheels;
  Vec3 centreOffset{0.f};  // from the object's origin to the centre of mass, object axes, scaled
  // The designer values it was built with; a change rebuilds it.
  float mass = 0.f, drag = 0.f, angularDrag = 0.f;
  bool kinematic = false, gravity = true, continuous = false;
  // Continuous collision: a step longer than this (metres) is swept.
  float sweepThreshold = 0.f;
  btTransform before;                       // the centre's placement when the step began
  btVector3 velocityBefore{0.f, 0.f, 0.f};  // m/s when the step began

  bool outdated(const Rigidbody& b) const {
    return b.mass != mass || b.drag != drag || b.angularDrag != angularDrag ||
           b.isKinematic != kinematic || b.useGravity != gravity ||
           b.continuousCollision != continuous;
  }
};

struct TouchingPair {
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
};

struct ContactEvent {
  enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
  Ref<Collider> a;
  Ref<Collider> b;
  Vec3 relativeVelocity{0.f};          // velocity of a relative to b
  std::vector<ContactPoint> contacts;  // normals from b toward a
};

// A collider's frame in the world: its object's placement, moved by `center`.
Mat4 colliderFrame(const Collider& c) {
  const Transform& t = c.transform();
  const Vec3 scale = t.lossyScale();
  const Vec3 origin = t.position() + t.rotation() * (c.center * scale);
  return glm::translate(Mat4(1.f), origin) * glm::mat4_cast(t.rotation());
}

btTransform toBt(const Mat4& m) {
  const Quat q = glm::quat_cast(Mat3(m));
  return btTransform(engine::toBt(glm::normalize(q)), engine::toBt(Vec3(m[3])));
}

// Contacts with a triangle mesh take the mesh's face normal across the edges inside
// it (Bullet asks objects flagged for it).
bool smoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA,
                       int indexA, const btCollisionObjectWrapper* b, int partB, int indexB) {
  btAdjustInternalEdgeContacts(cp, b, a, partB, indexB);
  btAdjustInternalEdgeContacts(cp, a, b, partA, indexA);
  return true;
}

uint64_t pairKey(uint64_t a, uint64_t b) {
  return a < b ? (a << 32) | b : (b << 32) | a;
}

bool usable(const Component* c) {
  return c && c->liveEnabled() && !c->destroyed() && !c->gameObject().destroyPending();
}

// Calls `fn` on every live component of the collider's object and, when the
// collider belongs to a body on another object, on that object's too.
template <class Fn>
void forReceivers(Collider& c, Fn&& fn) {
  GameObject* objects[2] = {&c.gameObject(), nullptr};
  if (Rigidbody* body = c.internalOwner)
    if (&body->gameObject() != &c.gameObject()) objects[1] = &body->gameObject();
  for (GameObject* o : objects) {
    if (!o || o->destroyPending()) continue;
    Ref<GameObject> alive(o);
    for (size_t i = 0; i < o->components().size(); ++i) {
      if (!alive || alive->destroyPending()) break;
      Component* comp = o->components()[i].get();
      if (comp->liveEnabled() && !comp->destroyed()) fn(*comp);
    }
  }
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Scene& s)
      : scene(s),
        dispatcher(&configuration),
        world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0.f, kDefaultGravity, 0.f));
    gContactAddedCallback = smoothMeshContact;
  }

  Scene& scene;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  std::vector<Collider*> colliders;  // registration order keeps Bullet's order fixed
  std::vector<Rigidbody*> bodies;
  std::vector<WheelCollider*> wheels;
  std::unordered_map<const Collider*, std::unique_ptr<ObjectRecord>> objects;
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodyRecord>> bodyRecords;
  std::unordered_set<const Collider*> changedColliders;
  std::unordered_set<const Rigidbody*> changedBodies;
  bool dirty = false;
  uint64_t layersRevision = PhysicsLayers::revision();
  uint64_t nextColliderId = 1;
  std::map<uint64_t, TouchingPair> touching;  // ordered: callbacks come in a fixed order

  // ---- building ----

  void removeObject(const Collider* c) {
    auto it = objects.find(c);
    if (it == objects.end()) return;
    world.removeCollisionObject(it->second->object.get());
    objects.erase(it);
  }

  void removeBodyRecord(const Rigidbody* b) {
    auto it = bodyRecords.find(b);
    if (it == bodyRecords.end()) return;
    BodyRecord& rec = *it->second;
    if (rec.bt) world.removeRigidBody(rec.bt.get());
    for (Collider* c : rec.colliders)
      if (c->internalOwner == b) c->internalOwner = nullptr;
    rec.body->internalBody = nullptr;
    bodyRecords.erase(it);
  }

  void forgetPairsOf(const Collider* c) {
    const uint64_t id = c->internalId();
    std::erase_if(touching, [&](const auto& kv) {
      return (kv.first >> 32) == id || (kv.first & 0xffffffffu) == id;
    });
  }

  // The body a collider belongs to: the nearest registered body above it.
  Rigidbody* ownerFor(const Collider& c) const {
    if (c.isTrigger) return nullptr;
    Rigidbody* b = c.attachedRigidbody();
    if (!b || std::find(bodies.begin(), bodies.end(), b) == bodies.end()) return nullptr;
    return b;
  }

  void buildBody(Rigidbody& body) {
    Vec3 velocity = body.velocity();
    Vec3 spin = body.angularVelocity();
    removeBodyRecord(&body);
    auto rec = std::make_unique<BodyRecord>();
    rec->body = &body;
    for (Collider* c : colliders)
      if (ownerFor(*c) == &body) rec->colliders.push_back(c);

    Transform& t = body.transform();
    Vec3 centreLocal = body.centerOfMass();
    if (!body.internalHasCenterOfMass) {
      Vec3 sum(0.f);
      for (Collider* c : rec->colliders) sum += t.inverseTransformPoint(Vec3(colliderFrame(*c)[3]));
      centreLocal = rec->colliders.empty() ? Vec3(0.f) : sum / float(rec->colliders.size());
    }
    const Vec3 centreWorld = t.transformPoint(centreLocal);
    rec->centreOffset = glm::inverse(t.rotation()) * (centreWorld - t.position());
    const Mat4 bodyFrame = glm::translate(Mat4(1.f), centreWorld) * glm::mat4_cast(t.rotation());
    const Mat4 toBody = glm::inverse(bodyFrame);

    // One convex collider becomes one convex shape, which continuous collision can sweep.
    if (rec->colliders.size() == 1) {
      Collider& c = *rec->colliders[0];
      ConvexOutline outline;
      const Vec3 s = c.transform().lossyScale();
      if (c.convexOutline(toBody * colliderFrame(c), s, outline)) {
        if (outline.spheres.empty()) {
          auto hull = std::make_unique<btConvexHullShape>();
          for (const Vec3& p : outline.points) hull->addPoint(engine::toBt(p), false);
          hull->recalcLocalAabb();
          hull->setMargin(0.01f);
          rec->shape = std::move(hull);
        } else if (outline.points.empty()) {
          std::vector<btVector3> centres;
          std::vector<btScalar> radii;
          for (const Vec4& sph : outline.spheres) {
            centres.push_back(engine::toBt(Vec3(sph)));
            radii.push_back(sph.w);
          }
          rec->shape = std::make_unique<btMultiSphereShape>(centres.data(), radii.data(),
                                                            int(centres.size()));
        }
      }
    }
    if (!rec->shape && !rec->colliders.empty()) {
      auto compound = std::make_unique<btCompoundShape>();
      for (Collider* c : rec->colliders) {
        const Vec3 s = c->transform().lossyScale();
        std::unique_ptr<btCollisionShape> part;
        if (auto* mesh = dynamic_cast<MeshCollider*>(c); mesh && !mesh->convex) {
          Log::warning("MeshCollider on '" + c->gameObject().name() +
                       "': a moving body cannot use triangles; its convex hull is used");
          part = mesh->createHullShape(s);
        } else {
          part = c->createShape(s);
        }
        compound->addChildShape(toBt(toBody * colliderFrame(*c)), part.get());
        rec->parts.push_back(std::move(part));
      }
      rec->shape = std::move(compound);
    }
    const float mass = std::max(body.mass, 1e-4f);
    btVector3 inertia(0.f, 0.f, 0.f);
    if (!rec->shape) {
      rec->shape = std::make_unique<btEmptyShape>();
      inertia = btVector3(1.f, 1.f, 1.f) * (0.1f * mass);
    } else if (!body.isKinematic) {
      rec->shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(body.isKinematic ? 0.f : mass, nullptr,
                                                  rec->shape.get(), inertia);
    info.m_startWorldTransform = toBt(bodyFrame);
    info.m_friction = 0.6f;
    info.m_restitution = 0.f;
    rec->bt = std::make_unique<btRigidBody>(info);
    btRigidBody& bt = *rec->bt;
    bt.setUserPointer(rec.get());
    bt.setUserIndex(kBody);
    bt.setActivationState(DISABLE_DEACTIVATION);
    bt.setDamping(std::clamp(1.f - std::exp(-body.drag), 0.f, 1.f),
                  std::clamp(1.f - std::exp(-body.angularDrag), 0.f, 1.f));
    if (body.isKinematic)
      bt.setCollisionFlags(bt.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (!body.useGravity) bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (body.continuousCollision) {
      btVector3 lo, hi;
      rec->shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      rec->sweepThreshold =
          std::max(0.01f, std::min(half.x(), std::min(half.y(), half.z()))) * 0.5f;
    }
    const int layer = body.gameObject().layer();
    world.addRigidBody(&bt, int(1u << layer), int(PhysicsLayers::mask(layer)));
    if (!body.useGravity) bt.setGravity(btVector3(0.f, 0.f, 0.f));
    for (Collider* c : rec->colliders) c->internalOwner = &body;
    rec->mass = body.mass;
    rec->drag = body.drag;
    rec->angularDrag = body.angularDrag;
    rec->kinematic = body.isKinematic;
    rec->gravity = body.useGravity;
    rec->continuous = body.continuousCollision;
    body.internalBody = &bt;
    body.internalWrittenVersion = t.version();
    if (!body.isKinematic) {
      bt.setLinearVelocity(engine::toBt(velocity));
      bt.setAngularVelocity(engine::toBt(spin));
      bt.applyCentralForce(engine::toBt(body.internalPendingForce));
      bt.applyTorque(engine::toBt(body.internalPendingTorque));
    }
    body.internalPendingForce = Vec3(0.f);
    body.internalPendingTorque = Vec3(0.f);
    bodyRecords[&body] = std::move(rec);
  }

  void buildObject(Collider& c) {
    removeObject(&c);
    auto rec = std::make_unique<ObjectRecord>();
    rec->collider = &c;
    rec->shape = c.createShape(c.transform().lossyScale());
    rec->object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *rec->object;
    o.setCollisionShape(rec->shape.get());
    o.setWorldTransform(toBt(colliderFrame(c)));
    o.setUserPointer(&c);
    o.setUserIndex(kOwnCollider);
    int flags = o.getCollisionFlags();
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rec->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
      flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // A trigger riding on a body is kinematic: it moves, so it must stay awake.
    if (c.attachedRigidbody()) {
      flags =
          (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
      o.setActivationState(DISABLE_DEACTIVATION);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    o.setCollisionFlags(flags);
    const int layer = c.gameObject().layer();
    world.addCollisionObject(&o, int(1u << layer), int(PhysicsLayers::mask(layer)));
    c.internalOwner = nullptr;
    rec->writtenVersion = c.transform().version();
    objects[&c] = std::move(rec);
  }

  // A designer value changed on a live body: rebuild it.
  void checkBodies() {
    for (Rigidbody* b : bodies) {
      auto it = bodyRecords.find(b);
      if (it != bodyRecords.end() && it->second->outdated(*b)) {
        changedBodies.insert(b);
        dirty = true;
      }
    }
  }

  void resolve() {
    if (layersRevision != PhysicsLayers::revision()) {
      layersRevision = PhysicsLayers::revision();
      for (Collider* c : colliders) changedColliders.insert(c);
      for (Rigidbody* b : bodies) changedBodies.insert(b);
      dirty = true;
    }
    if (!dirty) return;
    dirty = false;
    std::unordered_set<const Rigidbody*> rebuild(changedBodies.begin(), changedBodies.end());
    std::vector<Collider*> ownObjects;
    for (Collider* c : colliders) {
      Rigidbody* want = ownerFor(*c);
      const bool changed = changedColliders.count(c) != 0;
      if (want) {
        if (changed || c->internalOwner != want) rebuild.insert(want);
        if (c->internalOwner && c->internalOwner != want) rebuild.insert(c->internalOwner);
        removeObject(c);
      } else {
        if (c->internalOwner) rebuild.insert(c->internalOwner);
        if (changed || !objects.count(c)) ownObjects.push_back(c);
      }
    }
    for (Rigidbody* b : bodies)
      if (rebuild.count(b) || !bodyRecords.count(b)) buildBody(*b);
    for (Collider* c : ownObjects) buildObject(*c);
    for (auto& [body, rec] : bodyRecords) rec->wheels.clear();
    for (WheelCollider* w : wheels) {
      Rigidbody* b = w->attachedRigidbody();
      auto it = b ? bodyRecords.find(b) : bodyRecords.end();
      w->internalBody = it == bodyRecords.end() ? nullptr : b;
      if (it != bodyRecords.end()) it->second->wheels.push_back(w);
    }
    changedColliders.clear();
    changedBodies.clear();
  }

  // ---- stepping ----

  // Game code may have moved objects since the last step: bodies teleport there.
  void readTransforms() {
    for (Rigidbody* b : bodies) {
      BodyRecord& rec = *bodyRecords.at(b);
      Transform& t = b->transform();
      if (!b->isKinematic && t.version() == b->internalWrittenVersion) continue;
      const Vec3 centre = t.position() + t.rotation() * rec.centreOffset;
      rec.bt->setWorldTransform(engine::toBt(t.rotation(), centre));
      rec.bt->setInterpolationWorldTransform(rec.bt->getWorldTransform());
      b->internalWrittenVersion = t.version();
    }
    for (Collider* c : colliders) {
      auto it = objects.find(c);
      if (it == objects.end()) continue;
      ObjectRecord& rec = *it->second;
      const uint64_t v = c->transform().version();
      if (v == rec.writtenVersion) continue;
      rec.object->setWorldTransform(toBt(colliderFrame(*c)));
      world.updateSingleAabb(rec.object.get());
      rec.writtenVersion = v;
    }
  }

  void limitSpin(BodyRecord& rec) {
    const btVector3 w = rec.bt->getAngularVelocity();
    const float limit = std::max(0.f, rec.body->maxAngularVelocity);
    const float len = w.length();
    if (len > limit && len > 0.f) rec.bt->setAngularVelocity(w * (limit / len));
  }

  // Fast bodies: sweep the body's own shape along the step's motion, and stop it
  // where it first meets something it would otherwise have passed through.
  void sweepFastBodies() {
    for (Rigidbody* b : bodies) {
      BodyRecord& rec = *bodyRecords.at(b);
      if (b->isKinematic || !b->continuousCollision || rec.sweepThreshold <= 0.f) continue;
      auto* convex = dynamic_cast<btConvexShape*>(rec.shape.get());
      if (!convex) continue;
      btRigidBody& bt = *rec.bt;
      const btTransform after = bt.getWorldTransform();
      const btVector3 motion = after.getOrigin() - rec.before.getOrigin();
      const float distance = motion.length();
      if (distance <= rec.sweepThreshold) continue;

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
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool normalInWorld) override {
          const btVector3 n =
              normalInWorld
                  ? r.m_hitNormalLocal
                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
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
      if (!sweep.hasHit()) continue;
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
  }

  void writeTransforms() {
    for (Rigidbody* b : bodies) {
      BodyRecord& rec = *bodyRecords.at(b);
      if (b->isKinematic) continue;
      limitSpin(rec);
      const btTransform& wt = rec.bt->getWorldTransform();
      const Quat q = glm::normalize(fromBt(wt.getRotation()));
      const Vec3 origin = fromBt(wt.getOrigin()) - q * rec.centreOffset;
      b->transform().setPositionAndRotation(origin, q);
      b->internalWrittenVersion = b->transform().version();
    }
  }

  void collectContacts(std::vector<ContactEvent>& events) {
    std::map<uint64_t, TouchingPair> now;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      const bool trigger =
          !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
      const float reach = trigger ? kTouchDistance : kSolidTouchDistance;
      int touch = -1;
      for (int p = 0; p < points; ++p)
        if (m->getContactPoint(p).getDistance() <= reach) {
          touch = p;
          break;
        }
      if (touch < 0) continue;
      const btManifoldPoint& first = m->getContactPoint(touch);
      Collider* a = colliderOf(m->getBody0(), first.m_index0);
      Collider* b = colliderOf(m->getBody1(), first.m_index1);
      if (!a || !b || a == b) continue;
      // Scenery touching scenery is nobody's news, and neither is a body touching a
      // trigger it carries.
      if (m->getBody0()->isStaticObject() && m->getBody1()->isStaticObject()) continue;
      if (Rigidbody* own = bodyOf(m->getBody0()); own && own == bodyOf(m->getBody1())) continue;
      const uint64_t key = pairKey(a->internalId(), b->internalId());
      if (now.count(key)) continue;
      now[key] = TouchingPair{a, b, trigger};
      if (touching.count(key)) continue;
      ContactEvent e{
          trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, a, b, Vec3(0.f), {}};
      if (!trigger) {
        // The speeds they met with, before this step's contact stopped them.
        auto approach = [](const btCollisionObject* o) {
          return o->getUserIndex() == kBody
                     ? static_cast<BodyRecord*>(o->getUserPointer())->velocityBefore
                     : btVector3(0, 0, 0);
        };
        e.relativeVelocity = fromBt(approach(m->getBody0()) - approach(m->getBody1()));
        for (int p = 0; p < points; ++p) {
          const btManifoldPoint& cp = m->getContactPoint(p);
          if (cp.getDistance() > reach) continue;
          e.contacts.push_back(ContactPoint{fromBt(cp.getPositionWorldOnB()),
                                            fromBt(cp.m_normalWorldOnB), cp.getDistance()});
        }
      }
      events.push_back(std::move(e));
    }
    for (auto& [key, pair] : touching)
      if (!now.count(key) && pair.trigger && pair.a && pair.b)
        events.push_back(ContactEvent{ContactEvent::TriggerExit, pair.a, pair.b, Vec3(0.f), {}});
    touching = std::move(now);
  }

  static void deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
      for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? e.a.get() : e.b.get();
        if (!usable(self)) continue;
        Ref<Collider> other = side == 0 ? e.b : e.a;
        if (!usable(other.get())) continue;
        if (e.kind == ContactEvent::CollisionEnter) {
          Collision collision;
          collision.collider = other.get();
          collision.gameObject = &other->gameObject();
          collision.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
          collision.contacts = e.contacts;
          if (side == 1)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
          forReceivers(*self, [&](Component& c) {
            if (usable(other.get())) c.onCollisionEnter(collision);
          });
        } else {
          const bool enter = e.kind == ContactEvent::TriggerEnter;
          forReceivers(*self, [&](Component& c) {
            Collider* o = other.get();
            if (!usable(o)) return;
            if (enter)
              c.onTriggerEnter(*o);
            else
              c.onTriggerExit(*o);
          });
        }
      }
    }
  }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components normally unregistered already; whatever is left goes quietly.
  for (auto& [c, rec] : impl_->objects) impl_->world.removeCollisionObject(rec->object.get());
  for (auto& [b, rec] : impl_->bodyRecords) {
    impl_->world.removeRigidBody(rec->bt.get());
    rec->body->internalBody = nullptr;
  }
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
  return impl_->world;
}

void PhysicsWorld::addCollider(Collider& c) {
  if (std::find(impl_->colliders.begin(), impl_->colliders.end(), &c) != impl_->colliders.end())
    return;
  c.internalSetId(impl_->nextColliderId++);
  impl_->colliders.push_back(&c);
  impl_->changedColliders.insert(&c);
  impl_->dirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  std::erase(impl_->colliders, &c);
  impl_->changedColliders.erase(&c);
  impl_->removeObject(&c);
  impl_->forgetPairsOf(&c);
  if (c.internalOwner) impl_->changedBodies.insert(c.internalOwner);
  c.internalOwner = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::colliderChanged(Collider& c) {
  impl_->changedColliders.insert(&c);
  impl_->dirty = true;
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &b) != impl_->bodies.end()) return;
  impl_->bodies.push_back(&b);
  // Colliders below it that were static now belong to it.
  for (Collider* c : impl_->colliders) impl_->changedColliders.insert(c);
  impl_->changedBodies.insert(&b);
  impl_->dirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  auto it = impl_->bodyRecords.find(&b);
  if (it != impl_->bodyRecords.end()) {
    for (Collider* c : it->second->colliders) {
      impl_->forgetPairsOf(c);
      impl_->changedColliders.insert(c);
    }
    // Keep the motion, should the body come back.
    if (it->second->bt && !b.isKinematic) {
      const Vec3 v = fromBt(it->second->bt->getLinearVelocity());
      const Vec3 w = fromBt(it->second->bt->getAngularVelocity());
      impl_->removeBodyRecord(&b);
      b.setVelocity(v);
      b.setAngularVelocity(w);
    } else {
      impl_->removeBodyRecord(&b);
    }
  }
  std::erase(impl_->bodies, &b);
  impl_->changedBodies.erase(&b);
  for (WheelCollider* w : impl_->wheels)
    if (w->internalBody == &b) w->internalBody = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
  impl_->changedBodies.insert(&b);
  impl_->dirty = true;
}

void PhysicsWorld::addWheel(WheelCollider& w) {
  if (std::find(impl_->wheels.begin(), impl_->wheels.end(), &w) != impl_->wheels.end()) return;
  impl_->wheels.push_back(&w);
  impl_->dirty = true;
}

void PhysicsWorld::removeWheel(WheelCollider& w) {
  std::erase(impl_->wheels, &w);
  for (auto& [b, rec] : impl_->bodyRecords) std::erase(rec->wheels, &w);
  w.internalBody = nullptr;
}

void PhysicsWorld::resolve() {
  impl_->resolve();
}

void PhysicsWorld::fixedStep(float dt) {
  Impl& im = *impl_;
  im.checkBodies();
  im.resolve();
  im.readTransforms();
  for (Rigidbody* b : im.bodies) {
    BodyRecord& rec = *im.bodyRecords.at(b);
    if (!b->isKinematic) im.limitSpin(rec);
    if (!rec.wheels.empty() && !b->isKinematic)
      WheelCollider::stepWheels(*b, rec.wheels, *this, dt);
  }
  for (Rigidbody* b : im.bodies) {
    BodyRecord& rec = *im.bodyRecords.at(b);
    rec.before = rec.bt->getWorldTransform();
    rec.velocityBefore = rec.bt->getLinearVelocity();
  }
  im.world.stepSimulation(dt, 0);
  im.sweepFastBodies();
  im.writeTransforms();
  std::vector<ContactEvent> events;
  im.collectContacts(events);
  Impl::deliver(events);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool hitTriggers,
                           const Rigidbody* ignore) {
  hit = RaycastHit{};
  const float len = glm::length(direction);
  if (!(len > 0.f) || !(maxDistance > 0.f) || !std::isfinite(maxDistance)) return false;
  impl_->resolve();
  const Vec3 dir = direction / len;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * maxDistance);

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
    uint32_t mask = 0;
    bool triggers = false;
    const btCollisionObject* skip = nullptr;
    int childIndex = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == skip) return false;
      if (!triggers && !o->hasContactResponse()) return false;
      return (uint32_t(proxy->m_collisionFilterGroup) & mask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  } cb(from, to);
  // The exact ray test against convex shapes; the default one is off by centimetres
  // on long boxes.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.skip = ignore ? ignore->internalBody : nullptr;
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  const bool compound = cb.m_collisionObject->getCollisionShape()->isCompound();
  hit.collider = colliderOf(cb.m_collisionObject, compound ? cb.childIndex : -1);
  hit.rigidbody = bodyOf(cb.m_collisionObject);
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return true;
}

Vec3 PhysicsWorld::gravity() const {
  return fromBt(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->world.setGravity(toBt(g));
  for (Rigidbody* b : impl_->bodies)
    if (!b->useGravity && b->internalBody) b->internalBody->setGravity(btVector3(0, 0, 0));
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kOwnCollider)
    return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() == kBody) {
    auto* rec = static_cast<BodyRecord*>(object->getUserPointer());
    if (rec->colliders.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < int(rec->colliders.size()))
      return rec->colliders[childIndex];
    return rec->colliders.front();
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* object) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kBody)
    return static_cast<BodyRecord*>(object->getUserPointer())->body;
  if (object->getUserIndex() == kOwnCollider)
    return static_cast<Collider*>(object->getUserPointer())->attachedRigidbody();
  return nullptr;
}

}  // namespace engine
