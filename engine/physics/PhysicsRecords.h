#pragma once
// The Bullet side of colliders and bodies, shared by the physics world's parts;
// physics sources only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class WheelCollider;

// What a Bullet object's user index says its user pointer is.
constexpr int kOwnCollider = 1;  // a static or trigger collider
constexpr int kBody = 2;         // a body record

// One side a trigger, the other a body's own collider (kinematic or dynamic): a
// pair that must be tested even when neither side is dynamic.
inline bool bodyInTrigger(const btCollisionObject& a, const btCollisionObject& b) {
  const auto body = [](const btCollisionObject& o) { return o.getUserIndex() == kBody; };
  return (!a.hasContactResponse() && body(b)) || (!b.hasContactResponse() && body(a));
}

struct ObjectRecord {
  Collider* collider = nullptr;
  std::shared_ptr<btCollisionShape> shape;  // static meshes share theirs
  std::unique_ptr<btCollisionObject> object;
  uint64_t writtenVersion = 0;
  // The world scale the shape was made at; a shape of its own follows later
  // scale changes by Bullet's local scaling, a shared mesh keeps its size.
  Vec3 builtScale{1.f};
  bool followsScale = false;
  // Switched off, it stays in Bullet's world, out of every pair and query, until the
  // collider comes back as it was built: its designer values, its layer, whether it rides
  // on a body.
  bool parked = false;
  std::vector<float> builtValues;
  int builtLayer = 0;
  bool riding = false;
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

}  // namespace engine
