#include "engine/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WheelCollider);

namespace {

// Below this ground speed slips are measured against it instead (m/s), so that a
// car at rest does not see huge slip ratios from tiny velocities.
constexpr float kSlipReferenceSpeed = 1.f;
// Passes over a body's hard stops; each pass corrects what the others changed.
constexpr int kStopIterations = 4;
// Share of a bottomed-out wheel's overlap with the ground removed per step.
constexpr float kStopCorrection = 0.2f;
constexpr float kMaxStopCorrectionSpeed = 2.f;  // m/s

float sign(float v) { return v < 0.f ? -1.f : 1.f; }

}  // namespace

struct WheelCollider::Contact {
  WheelCollider* wheel = nullptr;
  bool grounded = false;
  Vec3 up{0.f};
  Vec3 point{0.f};
  Vec3 normal{0.f};
  Vec3 push{0.f};          // where the tyre's forces act on the body
  float extension = 0.f;   // metres the wheel's centre hangs below full compression
  Collider* ground = nullptr;
  Rigidbody* groundBody = nullptr;
  float spring = 0.f;      // N, spring and damper
  float stop = 0.f;        // N·s, the hard stop's impulse this step
};

void WheelCollider::fields(FieldVisitor& v) {
  v.field("mass", mass);
  v.field("radius", radius);
  v.field("wheelDampingRate", wheelDampingRate);
  v.field("suspensionDistance", suspensionDistance);
  v.field("forceAppPointDistance", forceAppPointDistance);
  v.field("suspensionSpring.spring", suspensionSpring.spring);
  v.field("suspensionSpring.damper", suspensionSpring.damper);
  v.field("suspensionSpring.targetPosition", suspensionSpring.targetPosition);
  v.field("forwardFriction.extremumSlip", forwardFriction.extremumSlip);
  v.field("forwardFriction.extremumValue", forwardFriction.extremumValue);
  v.field("forwardFriction.asymptoteSlip", forwardFriction.asymptoteSlip);
  v.field("forwardFriction.asymptoteValue", forwardFriction.asymptoteValue);
  v.field("forwardFriction.stiffness", forwardFriction.stiffness);
  v.field("sidewaysFriction.extremumSlip", sidewaysFriction.extremumSlip);
  v.field("sidewaysFriction.extremumValue", sidewaysFriction.extremumValue);
  v.field("sidewaysFriction.asymptoteSlip", sidewaysFriction.asymptoteSlip);
  v.field("sidewaysFriction.asymptoteValue", sidewaysFriction.asymptoteValue);
  v.field("sidewaysFriction.stiffness", sidewaysFriction.stiffness);
  v.field("motorTorque", motorTorque);
  v.field("brakeTorque", brakeTorque);
  v.field("steerAngle", steerAngle);
}

float WheelCollider::rpm() const { return omega_ * 60.f / (2.f * Mathf::kPi); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  hit = grounded_ ? hit_ : WheelHit{};
  return grounded_;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().getComponent<Rigidbody>())
      if (body->liveEnabled()) return body;
  return nullptr;
}

void WheelCollider::onEnable() { scene().extension<PhysicsWorld>().addWheel(*this); }

void WheelCollider::onDisable() {
  grounded_ = false;
  hit_ = WheelHit{};
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->removeWheel(*this);
}

void WheelCollider::stepWheels(Rigidbody& body, std::vector<WheelCollider*>& wheels,
                               PhysicsWorld& world, float dt) {
  btRigidBody* bt = body.internalBody;
  if (!bt || !(dt > 0.f) || wheels.empty()) return;
  const btVector3 centre = bt->getCenterOfMassPosition();
  auto rel = [&](const Vec3& p) { return toBt(p) - centre; };
  auto applyImpulse = [&](const Vec3& impulse, const Contact& c) {
    bt->applyImpulse(toBt(impulse), rel(c.push));
    if (c.groundBody && c.groundBody->internalBody && !c.groundBody->isKinematic)
      c.groundBody->addForceAtPosition(-impulse, c.point, ForceMode::Impulse);
  };
  auto groundVelocity = [&](const Contact& c) {
    return c.groundBody ? c.groundBody->pointVelocity(c.point) : Vec3(0.f);
  };

  // The spring carries the body's weight at the target position: each wheel's share.
  const float weightShare =
      body.mass * glm::length(world.gravity()) / float(std::max<size_t>(1, wheels.size()));

  Contact contacts[16];
  const size_t count = std::min<size_t>(wheels.size(), 16);
  for (size_t i = 0; i < count; ++i) {
    WheelCollider& w = *wheels[i];
    Contact& c = contacts[i];
    c.wheel = &w;
    const Transform& t = w.transform();
    c.up = t.up();
    const Vec3 mount = t.position();
    const float travel = std::max(0.f, w.suspensionDistance);
    const float r = std::max(0.01f, w.radius);
    RaycastHit ray;
    c.grounded = world.raycast(mount, -c.up, travel + r, PhysicsLayers::mask(w.gameObject().layer()),
                               ray, false, &body);
    if (!c.grounded) continue;
    c.point = ray.point;
    c.normal = ray.normal;
    c.ground = ray.collider;
    c.groundBody = ray.rigidbody;
    c.extension = ray.distance - r;
    c.push = c.point + c.up * w.forceAppPointDistance;
    const float compression = travel > 0.f ? 1.f - std::clamp(c.extension, 0.f, travel) / travel : 1.f;
    const Vec3 v = body.pointVelocity(c.point) - groundVelocity(c);
    const float closing = -glm::dot(v, c.up);
    const float force = weightShare +
                        w.suspensionSpring.spring * travel *
                            (compression - w.suspensionSpring.targetPosition) +
                        w.suspensionSpring.damper * closing;
    c.spring = std::max(0.f, force);
    applyImpulse(c.up * (c.spring * dt), c);
  }

  // Hard stops: a bottomed-out wheel may not move further into the ground this step,
  // whatever forces (downforce, gravity) act on the body during it.
  const Vec3 gravityAcc = fromBt(bt->getGravity());
  for (int pass = 0; pass < kStopIterations; ++pass) {
    for (size_t i = 0; i < count; ++i) {
      Contact& c = contacts[i];
      if (!c.grounded || c.extension > 0.f) continue;
      const Vec3 linear = fromBt(bt->getLinearVelocity()) +
                          dt * (fromBt(bt->getTotalForce()) * bt->getInvMass() + gravityAcc);
      const Vec3 spin = fromBt(bt->getAngularVelocity() +
                               bt->getInvInertiaTensorWorld() * bt->getTotalTorque() * dt);
      const Vec3 arm = fromBt(rel(c.push));
      const float along = glm::dot(linear + glm::cross(spin, arm) - groundVelocity(c), c.up);
      const float wanted =
          std::min(kMaxStopCorrectionSpeed, -c.extension * kStopCorrection / dt);
      const float denominator = bt->computeImpulseDenominator(toBt(c.push), toBt(c.up));
      if (!(denominator > 0.f)) continue;
      const float total = std::max(0.f, c.stop + (wanted - along) / denominator);
      const float delta = total - c.stop;
      c.stop = total;
      if (delta != 0.f) applyImpulse(c.up * delta, c);
    }
  }

  for (size_t i = 0; i < count; ++i) {
    Contact& c = contacts[i];
    WheelCollider& w = *c.wheel;
    const float r = std::max(0.01f, w.radius);
    const float inertia = std::max(1e-3f, 0.5f * std::max(0.f, w.mass) * r * r);
    w.omega_ += dt / inertia * w.motorTorque;
    if (c.grounded) {
      const float load = c.spring + c.stop / dt;
      const Vec3 heading =
          QuatMath::AngleAxis(w.steerAngle, c.up) * w.transform().forward();
      Vec3 f = heading - c.normal * glm::dot(heading, c.normal);
      f = glm::length(f) > 1e-6f ? glm::normalize(f) : w.transform().forward();
      const Vec3 s = glm::cross(c.normal, f);
      const Vec3 v = body.pointVelocity(c.point) - groundVelocity(c);
      const float along = glm::dot(v, f);
      const float across = glm::dot(v, s);
      const float slipSpeed = along - w.omega_ * r;
      const float reference = std::max(std::fabs(along), kSlipReferenceSpeed);
      float fx = -sign(slipSpeed) * w.forwardFriction.evaluate(slipSpeed / reference) * load;
      float fy = -sign(across) * w.sidewaysFriction.evaluate(std::atan(across / reference)) * load;
      // Friction circle: grip used along one axis is not there for the other.
      const float maxX = w.forwardFriction.peak() * load;
      const float maxY = w.sidewaysFriction.peak() * load;
      const float used = (maxX > 0.f ? (fx / maxX) * (fx / maxX) : 0.f) +
                         (maxY > 0.f ? (fy / maxY) * (fy / maxY) : 0.f);
      if (used > 1.f) {
        const float k = 1.f / std::sqrt(used);
        fx *= k;
        fy *= k;
      }
      // Never more than what brings tyre and ground to the same speed in this step.
      const float denomX =
          bt->computeImpulseDenominator(toBt(c.point), toBt(f)) + r * r / inertia;
      const float denomY = bt->computeImpulseDenominator(toBt(c.point), toBt(s));
      float jx = fx * dt;
      float jy = fy * dt;
      if (denomX > 0.f) jx = std::clamp(jx, -std::fabs(slipSpeed) / denomX, std::fabs(slipSpeed) / denomX);
      if (denomY > 0.f) jy = std::clamp(jy, -std::fabs(across) / denomY, std::fabs(across) / denomY);
      applyImpulse(f * jx + s * jy, c);
      w.omega_ -= jx * r / inertia;
      // The slips the tyre is left with once its grip has acted.
      const Vec3 after = body.pointVelocity(c.point) - groundVelocity(c);
      const float alongAfter = glm::dot(after, f);
      const float referenceAfter = std::max(std::fabs(alongAfter), kSlipReferenceSpeed);
      const float forwardSlip = (alongAfter - w.omega_ * r) / referenceAfter;
      const float sidewaysSlip = std::atan(glm::dot(after, s) / referenceAfter);

      w.hit_.collider = c.ground;
      w.hit_.point = c.point;
      w.hit_.normal = c.normal;
      w.hit_.forwardDir = f;
      w.hit_.sidewaysDir = s;
      w.hit_.force = load;
      w.hit_.forwardSlip = forwardSlip;
      w.hit_.sidewaysSlip = sidewaysSlip;
    } else {
      w.hit_ = WheelHit{};
    }
    w.grounded_ = c.grounded;
    // Bearings, then the brake, which can stop the wheel but never turn it back.
    w.omega_ /= 1.f + std::max(0.f, w.wheelDampingRate) * dt / inertia;
    const float brake = dt / inertia * std::max(0.f, w.brakeTorque);
    if (std::fabs(w.omega_) <= brake) w.omega_ = 0.f;
    else w.omega_ -= sign(w.omega_) * brake;
    if (!std::isfinite(w.omega_)) w.omega_ = 0.f;
  }
}

}  // namespace engine
