#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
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
#include "engine/physics/ContactReporter.h"
#include "engine/physics/FastBodySweep.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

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

// A contact with one triangle of a mesh pushes along that triangle's face normal,
// toward the other object. Where a body slides along a mesh, Bullet's closest points
// can meet the edge between two flat triangles edge on (a car's corner running along
// a wall meets every vertical edge of it so) and give a normal along the surface:
// the body would be stopped dead by a flat face. The mesh is the flat surfaces it is
// made of; nothing in it is meant to be caught on.
void faceNormalContact(btManifoldPoint& cp, const btCollisionObjectWrapper* mesh,
                       const btCollisionObjectWrapper* other, bool meshIsB) {
  if (mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return;
  const auto* triangle = static_cast<const btTriangleShape*>(mesh->getCollisionShape());
  const btVector3* v = triangle->m_vertices1;
  btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
  if (n.length2() < 1e-12f) return;
  n = mesh->getWorldTransform().getBasis() * n.normalized();
  const btVector3& onMesh = meshIsB ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
  if (n.dot(other->getWorldTransform().getOrigin() - onMesh) < 0.f) n = -n;
  // The normal on B points from B toward A.
  if (meshIsB) {
    cp.m_normalWorldOnB = n;
    cp.m_positionWorldOnB = cp.m_positionWorldOnA - n * cp.m_distance1;
    cp.m_localPointB = mesh->getWorldTransform().invXform(cp.m_positionWorldOnB);
  } else {
    cp.m_normalWorldOnB = -n;
    cp.m_positionWorldOnA = cp.m_positionWorldOnB - n * cp.m_distance1;
    cp.m_localPointA = mesh->getWorldTransform().invXform(cp.m_positionWorldOnA);
  }
}

bool smoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int /*partA*/,
                       int /*indexA*/, const btCollisionObjectWrapper* b, int /*partB*/,
                       int /*indexB*/) {
  faceNormalContact(cp, b, a, true);
  faceNormalContact(cp, a, b, false);
  return true;
}

// The inertia of one collider's shape about the body's centre: the shape's own,
// turned into the body's axes and moved by the parallel-axis rule (the diagonal is
// what Bullet keeps).
btVector3 singleShapeInertia(const Collider& c, const Mat4& toBody, float mass) {
  btVector3 own(0.f, 0.f, 0.f);
  const auto shape = c.createShape(c.transform().lossyScale());
  shape->calculateLocalInertia(mass, own);
  // Bullet takes a hull's inertia as that of its bounding box, about the box's centre.
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  const Mat3 turn(toBody);
  const Mat3 local(Vec3(own.x(), 0.f, 0.f), Vec3(0.f, own.y(), 0.f), Vec3(0.f, 0.f, own.z()));
  const Vec3 d(toBody * Vec4(fromBt((lo + hi) * 0.5f), 1.f));
  const Mat3 inertia = turn * local * glm::transpose(turn) +
                       mass * (glm::dot(d, d) * Mat3(1.f) - glm::outerProduct(d, d));
  return btVector3(inertia[0][0], inertia[1][1], inertia[2][2]);
}

// The normal of the box face nearest to a point on the box.
Vec3 boxFaceNormal(const btBoxShape& box, const btTransform& frame, const btVector3& worldPoint) {
  const btVector3 local = frame.invXform(worldPoint);
  const btVector3 half = box.getHalfExtentsWithMargin();
  int axis = 0;
  float nearest = 1e30f;
  for (int i = 0; i < 3; ++i) {
    const float gap = half[i] - std::fabs(local[i]);
    if (gap < nearest) {
      nearest = gap;
      axis = i;
    }
  }
  btVector3 n(0.f, 0.f, 0.f);
  n[axis] = local[axis] < 0.f ? -1.f : 1.f;
  return glm::normalize(fromBt(frame.getBasis() * n));
}

// A collider's designer values in their order, to tell whether a kept shape still fits.
class DesignerValues : public FieldVisitor {
 public:
  explicit DesignerValues(std::vector<float>& out) : out_(out) { out_.clear(); }
  void field(const char*, float& v) override { out_.push_back(v); }
  void field(const char*, int& v) override { out_.push_back(float(v)); }
  void field(const char*, bool& v) override { out_.push_back(v ? 1.f : 0.f); }
  void field(const char*, Vec2& v) override { out_.insert(out_.end(), {v.x, v.y}); }
  void field(const char*, Vec3& v) override { out_.insert(out_.end(), {v.x, v.y, v.z}); }
  void field(const char*, Vec4& v) override { out_.insert(out_.end(), {v.x, v.y, v.z, v.w}); }

 private:
  std::vector<float>& out_;
};

// The least world scale a collider's own shape is made at, per axis.
constexpr float kSmallestScale = 1e-3f;

// Pairs of two static objects (scenery, and the triggers laid on it) never meet:
// nothing can move them into each other, and the triangles of a road piece under its
// own trigger box would otherwise be tested against it every step. Bullet marks a
// kinematic body static as well, and it meets no scenery either; but a trigger must
// see every body that enters it, kinematic or dynamic.
struct MovingPairsOnly : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
      return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!oa || !ob) return true;
    return !(oa->isStaticObject() && ob->isStaticObject()) || bodyInTrigger(*oa, *ob);
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Scene& s)
      : scene(s),
        dispatcher(&configuration),
        world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0.f, kDefaultGravity, 0.f));
    world.getPairCache()->setOverlapFilterCallback(&movingPairsOnly);
    gContactAddedCallback = smoothMeshContact;
    values.reserve(32);  // room for any collider's designer values
  }

  Scene& scene;
  MovingPairsOnly movingPairsOnly;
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
  // What to rebuild at the next resolve; a collider is listed once (its internalChanged).
  std::vector<Collider*> changedColliders;
  std::vector<Rigidbody*> changedBodies;
  // The resolve's own lists, kept for their room.
  std::vector<Rigidbody*> rebuild;
  std::vector<Collider*> ownObjects;
  std::vector<float> values;
  bool dirty = false;
  uint64_t layersRevision = PhysicsLayers::revision();
  uint64_t nextColliderId = 1;
  ContactReporter contacts;
  MeshShapeCache meshShapes;

  // A collider leaves the world: switched off, it leaves its triggers; destroyed,
  // it goes without a word.
  void dropContacts(const Collider& c) {
    if (c.destroyed() || c.gameObject().destroyPending())
      contacts.forget(c);
    else
      contacts.leave(c);
  }

  // ---- building ----

  void markChanged(Collider& c) {
    if (!c.internalChanged) {
      c.internalChanged = true;
      changedColliders.push_back(&c);
    }
    dirty = true;
  }

  void unmarkChanged(Collider& c) {
    if (!c.internalChanged) return;
    c.internalChanged = false;
    std::erase(changedColliders, &c);
  }

  void markChanged(Rigidbody& b) {
    if (std::find(changedBodies.begin(), changedBodies.end(), &b) == changedBodies.end())
      changedBodies.push_back(&b);
    dirty = true;
  }

  void removeObject(Collider* c) {
    if (!c->internalRecord) return;
    auto it = objects.find(c);
    c->internalRecord = nullptr;
    if (it == objects.end()) return;
    world.removeCollisionObject(it->second->object.get());
    objects.erase(it);
  }

  // Every registered collider in the object's subtree, in registration order.
  void collidersBelow(GameObject& root, std::vector<Collider*>& out) const {
    const size_t first = out.size();
    std::vector<Transform*> open{&root.transform()};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      for (const auto& comp : t->gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->internalRegistered)
          out.push_back(c);
      for (Transform* child : t->children()) open.push_back(child);
    }
    std::sort(out.begin() + first, out.end(), [](const Collider* a, const Collider* b) {
      return a->internalId() < b->internalId();
    });
  }

  // A switched-off collider keeps its object, out of every pair and every query (group
  // and mask 0), so that switching it on again builds nothing. Meshes are built anew.
  void park(Collider& c) {
    ObjectRecord* rec = c.internalRecord;
    if (!rec) return;
    if (dynamic_cast<const MeshCollider*>(&c)) {
      removeObject(&c);
      return;
    }
    btBroadphaseProxy* proxy = rec->object->getBroadphaseHandle();
    world.getPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    rec->parked = true;
  }

  // Switches a parked object on again; false when the collider changed since it was built.
  bool unpark(Collider& c) {
    ObjectRecord* rec = c.internalRecord;
    if (!rec || !rec->parked) return false;
    DesignerValues visitor(values);
    c.fields(visitor);
    const int layer = c.gameObject().layer();
    if (values != rec->builtValues || layer != rec->builtLayer ||
        (c.attachedRigidbody() != nullptr) != rec->riding)
      return false;
    btCollisionObject& o = *rec->object;
    if (rec->followsScale) {
      const Vec3 scale = glm::max(glm::abs(c.transform().lossyScale()), Vec3(kSmallestScale));
      rec->shape->setLocalScaling(engine::toBt(scale / rec->builtScale));
    }
    o.setWorldTransform(toBt(colliderFrame(c)));
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = int(1u << layer);
    proxy->m_collisionFilterMask = int(PhysicsLayers::mask(layer));
    world.updateSingleAabb(&o);
    // Standing still, it would meet nothing until something moved: look for its pairs now.
    broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &dispatcher);
    rec->parked = false;
    rec->writtenVersion = c.transform().version();
    c.internalOwner = nullptr;
    return true;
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
    collidersBelow(body.gameObject(), rec->colliders);
    std::erase_if(rec->colliders, [&](Collider* c) { return ownerFor(*c) != &body; });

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
    } else if (!body.isKinematic && rec->colliders.size() == 1) {
      inertia =
          singleShapeInertia(*rec->colliders[0], toBody * colliderFrame(*rec->colliders[0]), mass);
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
    if (unpark(c)) return;
    removeObject(&c);
    auto rec = std::make_unique<ObjectRecord>();
    rec->collider = &c;
    DesignerValues visitor(rec->builtValues);
    c.fields(visitor);
    rec->builtLayer = c.gameObject().layer();
    rec->riding = c.attachedRigidbody() != nullptr;
    const Vec3 scale = c.transform().lossyScale();
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
      rec->shape = meshShapes.shape(mesh->vertices, mesh->indices, mesh->convex, scale);
    } else {
      // A collider that grows from nothing (a pickup popping up) is made at a
      // tiny size, so that its later scale is a finite factor of the made one.
      rec->builtScale = glm::max(glm::abs(scale), Vec3(kSmallestScale));
      rec->shape = c.createShape(rec->builtScale);
      rec->followsScale = true;
    }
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
    c.internalRecord = rec.get();
    objects[&c] = std::move(rec);
  }

  // A designer value changed on a live body: rebuild it.
  void checkBodies() {
    for (Rigidbody* b : bodies) {
      auto it = bodyRecords.find(b);
      if (it != bodyRecords.end() && it->second->outdated(*b)) markChanged(*b);
    }
  }

  // Rebuilds what changed: the colliders listed and the bodies they belong to, or
  // belonged to; everything else stays as Bullet has it.
  void resolve() {
    if (layersRevision != PhysicsLayers::revision()) {
      layersRevision = PhysicsLayers::revision();
      for (Collider* c : colliders) markChanged(*c);
      for (Rigidbody* b : bodies) markChanged(*b);
    }
    if (!dirty) return;
    dirty = false;
    rebuild.assign(changedBodies.begin(), changedBodies.end());
    const auto addRebuild = [&](Rigidbody* b) {
      if (std::find(rebuild.begin(), rebuild.end(), b) == rebuild.end()) rebuild.push_back(b);
    };
    ownObjects.clear();
    std::sort(
        changedColliders.begin(), changedColliders.end(),
        [](const Collider* a, const Collider* b) { return a->internalId() < b->internalId(); });
    for (Collider* c : changedColliders) {
      c->internalChanged = false;
      Rigidbody* want = ownerFor(*c);
      if (want) {
        addRebuild(want);
        if (c->internalOwner && c->internalOwner != want) addRebuild(c->internalOwner);
        removeObject(c);
      } else {
        if (c->internalOwner) addRebuild(c->internalOwner);
        ownObjects.push_back(c);
      }
    }
    changedColliders.clear();
    changedBodies.clear();
    for (Rigidbody* b : bodies)
      if (!b->internalBody || std::find(rebuild.begin(), rebuild.end(), b) != rebuild.end())
        buildBody(*b);
    for (Collider* c : ownObjects) buildObject(*c);
    for (auto& [body, rec] : bodyRecords) rec->wheels.clear();
    for (WheelCollider* w : wheels) {
      Rigidbody* b = w->attachedRigidbody();
      auto it = b ? bodyRecords.find(b) : bodyRecords.end();
      w->internalBody = it == bodyRecords.end() ? nullptr : b;
      if (it != bodyRecords.end()) it->second->wheels.push_back(w);
    }
  }

  static BodyRecord& recordOf(const Rigidbody& b) {
    return *static_cast<BodyRecord*>(b.internalBody->getUserPointer());
  }

  // ---- stepping ----

  // Game code may have moved objects since the last step: bodies teleport there.
  void readTransforms() {
    for (Rigidbody* b : bodies) {
      BodyRecord& rec = recordOf(*b);
      Transform& t = b->transform();
      if (!b->isKinematic && t.version() == b->internalWrittenVersion) continue;
      const Vec3 centre = t.position() + t.rotation() * rec.centreOffset;
      rec.bt->setWorldTransform(engine::toBt(t.rotation(), centre));
      rec.bt->setInterpolationWorldTransform(rec.bt->getWorldTransform());
      b->internalWrittenVersion = t.version();
    }
    for (Collider* c : colliders) {
      if (!c->internalRecord) continue;
      ObjectRecord& rec = *c->internalRecord;
      const uint64_t v = c->transform().version();
      if (v == rec.writtenVersion) continue;
      if (rec.followsScale) {
        const Vec3 scale = glm::max(glm::abs(c->transform().lossyScale()), Vec3(kSmallestScale));
        rec.shape->setLocalScaling(engine::toBt(scale / rec.builtScale));
      }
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

  // Fast bodies may not pass through anything within a step.
  void sweepFastBodies() {
    for (Rigidbody* b : bodies) {
      BodyRecord& rec = recordOf(*b);
      if (!b->isKinematic && b->continuousCollision) sweepFastBody(world, rec);
    }
  }

  void writeTransforms() {
    for (Rigidbody* b : bodies) {
      BodyRecord& rec = recordOf(*b);
      if (b->isKinematic) continue;
      limitSpin(rec);
      const btTransform& wt = rec.bt->getWorldTransform();
      const Quat q = glm::normalize(fromBt(wt.getRotation()));
      const Vec3 origin = fromBt(wt.getOrigin()) - q * rec.centreOffset;
      b->transform().setPositionAndRotation(origin, q);
      b->internalWrittenVersion = b->transform().version();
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
  if (c.internalRegistered) return;
  c.internalRegistered = true;
  c.internalSetId(impl_->nextColliderId++);
  impl_->colliders.push_back(&c);
  impl_->markChanged(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (c.internalRegistered) std::erase(impl_->colliders, &c);
  c.internalRegistered = false;
  impl_->unmarkChanged(c);
  if (c.destroyed() || c.gameObject().destroyPending())
    impl_->removeObject(&c);
  else
    impl_->park(c);
  impl_->dropContacts(c);
  if (c.internalOwner) {
    // The body is rebuilt without it; its record must not keep a collider that is gone.
    auto record = impl_->bodyRecords.find(c.internalOwner);
    if (record != impl_->bodyRecords.end()) std::erase(record->second->colliders, &c);
    impl_->markChanged(*c.internalOwner);
  }
  c.internalOwner = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (c.internalRegistered)
    impl_->markChanged(c);
  else
    impl_->removeObject(&c);  // kept while switched off: built anew when it comes back
}

void PhysicsWorld::forgetCollider(Collider& c) {
  if (c.internalRegistered) removeCollider(c);
  impl_->removeObject(&c);
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &b) != impl_->bodies.end()) return;
  impl_->bodies.push_back(&b);
  // Colliders below it that were static now belong to it; triggers below it ride on it.
  std::vector<Collider*> below;
  impl_->collidersBelow(b.gameObject(), below);
  for (Collider* c : below) impl_->markChanged(*c);
  impl_->markChanged(b);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  auto it = impl_->bodyRecords.find(&b);
  if (it != impl_->bodyRecords.end()) {
    for (Collider* c : it->second->colliders) {
      impl_->dropContacts(*c);
      impl_->markChanged(*c);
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
  std::erase(impl_->changedBodies, &b);
  for (WheelCollider* w : impl_->wheels)
    if (w->internalBody == &b) w->internalBody = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
  impl_->markChanged(b);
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

void PhysicsWorld::prepareMeshShape(const std::vector<Vec3>& vertices,
                                    const std::vector<uint32_t>& indices, const Vec3& scale) {
  impl_->meshShapes.shape(vertices, indices, false, scale);
}

void PhysicsWorld::fixedStep(float dt) {
  Impl& im = *impl_;
  im.checkBodies();
  im.resolve();
  im.readTransforms();
  for (Rigidbody* b : im.bodies) {
    BodyRecord& rec = Impl::recordOf(*b);
    if (!b->isKinematic) im.limitSpin(rec);
    if (!rec.wheels.empty() && !b->isKinematic)
      WheelCollider::stepWheels(*b, rec.wheels, *this, dt);
  }
  for (Rigidbody* b : im.bodies) {
    BodyRecord& rec = Impl::recordOf(*b);
    rec.before = rec.bt->getWorldTransform();
    rec.velocityBefore = rec.bt->getLinearVelocity();
  }
  im.world.stepSimulation(dt, 0);
  im.sweepFastBodies();
  im.writeTransforms();
  im.contacts.collect(im.dispatcher);
  im.contacts.deliver();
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
  // That ray test finds the point well but tilts a box's normal by up to a few
  // tenths of a milliradian; a wheel resting on a box would drift on it.
  if (const auto* box = dynamic_cast<const btBoxShape*>(cb.m_collisionObject->getCollisionShape()))
    hit.normal = boxFaceNormal(*box, cb.m_collisionObject->getWorldTransform(), cb.m_hitPointWorld);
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
  if (object->getUserIndex() == kOwnCollider) {
    auto* c = static_cast<Collider*>(object->getUserPointer());
    // Scenery rides on nothing (every wheel's ray meets it): no walk up its hierarchy.
    if (c->internalRecord && !c->internalRecord->riding) return nullptr;
    return c->attachedRigidbody();
  }
  return nullptr;
}

}  // namespace engine
