/*
 * Keeps a body's motion state in step with Bullet. While a Bullet body exists, velocities and
 * gathered forces are read from and written to it; without one, fields of the component stand in.
 * The force calls all end in applyLinear or applyAngular, which first have the physics world build
 * a missing body of an enabled component. Enabling, disabling and changes of layer or mass centre
 * are passed on to that world.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

namespace {

// The Bullet body, built on demand so that calls made before the first step work.
btRigidBody* bodyOf(Rigidbody& r) {
  // The result is still null for a disabled component without a body, so callers must check it.
  if (!r.internalBody && r.liveEnabled()) r.scene().extension<PhysicsWorld>().resolve();
  return r.internalBody;
}

}  // namespace

void Rigidbody::onEnable() {
  scene().extension<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->removeBody(*this);
}

void Rigidbody::onLayerChanged() {
  if (!liveEnabled()) return;
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->bodyChanged(*this);
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  centerOfMass_ = local;
  // Tells a centre set to zero apart from the zero the field starts with.
  internalHasCenterOfMass = true;
  if (!liveEnabled()) return;
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->bodyChanged(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (internalBody) return fromBt(internalBody->getCenterOfMassPosition());
  return transform().transformPoint(centerOfMass_);
}

Vec3 Rigidbody::velocity() const {
  return internalBody ? fromBt(internalBody->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  // Stored here too, so that velocity() has an answer when there is no Bullet body.
  velocity_ = v;
  if (internalBody) internalBody->setLinearVelocity(toBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
  return internalBody ? fromBt(internalBody->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (internalBody) internalBody->setAngularVelocity(toBt(w));
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
  if (!internalBody)
    return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
  // Despite its name, the Bullet call takes an offset from the mass centre in world axes. It adds
  // spin × offset: 2 rad/s about y at 3 m along x gives -6 m/s along z.
  const btVector3 rel = toBt(worldPoint) - internalBody->getCenterOfMassPosition();
  return fromBt(internalBody->getVelocityInLocalPoint(rel));
}

Vec3 Rigidbody::accumulatedForce() const {
  return internalBody ? fromBt(internalBody->getTotalForce()) : internalPendingForce;
}

Vec3 Rigidbody::accumulatedTorque() const {
  return internalBody ? fromBt(internalBody->getTotalTorque()) : internalPendingTorque;
}

void Rigidbody::applyLinear(const Vec3& force, const Vec3& relativePoint, ForceMode mode,
                            bool atPoint) {
  btRigidBody* bt = bodyOf(*this);
  const bool scaleByMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  // Bullet divides by the mass again, which cancels this factor: an acceleration of 3 on 2 kg
  // becomes 6 N, and so 3 m/s².
  const Vec3 f = scaleByMass ? force * mass : force;
  const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (!bt) {
    // An impulse of 10 N·s on 2 kg adds 5 m/s at once. The floor keeps a zero mass from dividing
    // by zero.
    if (instant)
      velocity_ += f / std::max(mass, 1e-4f);
    else
      internalPendingForce += f;
    return;
  }
  // A kinematic body follows its transform only, so forces on it are dropped.
  if (isKinematic) return;
  if (instant) {
    if (atPoint)
      bt->applyImpulse(toBt(f), toBt(relativePoint));
    else
      bt->applyCentralImpulse(toBt(f));
  } else {
    if (atPoint)
      bt->applyForce(toBt(f), toBt(relativePoint));
    else
      bt->applyCentralForce(toBt(f));
  }
}

void Rigidbody::applyAngular(const Vec3& torque, ForceMode mode) {
  btRigidBody* bt = bodyOf(*this);
  if (!bt) {
    if (mode == ForceMode::Force) internalPendingTorque += torque;
    return;
  }
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      bt->applyTorque(toBt(torque));
      break;
    case ForceMode::Impulse:
      bt->applyTorqueImpulse(toBt(torque));
      break;
    // Acceleration ignores the inertia: an angular acceleration as given.
    case ForceMode::Acceleration: {
      // Torque is inertia times angular acceleration, and Bullet keeps only the inverse inertia,
      // so it is inverted back. Bullet's own multiplication by the inverse then leaves the
      // acceleration given.
      const btMatrix3x3& invI = bt->getInvInertiaTensorWorld();
      bt->applyTorque(invI.inverse() * toBt(torque));
      break;
    }
    case ForceMode::VelocityChange:
      bt->setAngularVelocity(bt->getAngularVelocity() + toBt(torque));
      break;
  }
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  applyLinear(force, Vec3(0.f), mode, false);
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
  addForce(transform().transformDirection(localForce), mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  applyAngular(torque, mode);
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  addTorque(transform().transformDirection(localTorque), mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  // Fetched before the offset is worked out, since that is measured from the Bullet body's mass
  // centre.
  btRigidBody* bt = bodyOf(*this);
  if (!bt) {
    applyLinear(force, Vec3(0.f), mode, false);
    return;
  }
  // The offset is the lever arm: 10 N along y applied 2 m along x from the centre also gives 20
  // N·m about z.
  applyLinear(force, worldPoint - fromBt(bt->getCenterOfMassPosition()), mode, true);
}

}  // namespace engine
