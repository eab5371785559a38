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
constexpr int kStopIterations = 8;
// The bump stop's stiffness, in multiples of the suspension spring's.
constexpr float kStopStiffness = 100.f;
// Load (in shares of the body's weight per wheel) above which a tyre gets no stiffer.
constexpr float kStiffLoadShares = 1.5f;
// Passes over a body's tyres.
constexpr int kGripIterations = 6;

float sign(float v) {
  return v < 0.f ? -1.f : 1.f;
}

}  // namespace

struct WheelCollider::Contact {
  WheelCollider* wheel = nullptr;
  bool grounded = false;
  Vec3 up{0.f};
  Vec3 point{0.f};
  Vec3 normal{0.f};
  Vec3 push{0.f};         // where the tyre's forces act on the body
  float extension = 0.f;  // metres the wheel's centre hangs below full compression
  Collider* ground = nullptr;
  Rigidbody* groundBody = nullptr;
  float spring = 0.f;  // N, spring and damper
  float stop = 0.f;    // N·s, the hard stop's impulse this step
  float load = 0.f;    // N
  float radius = 0.f, inertia = 0.f;
  Vec3 forward{0.f}, side{0.f};
  float limitX = 0.f, limitY = 0.f;  // N·s, the most grip may pass this step
  float gripX = 0.f, gripY = 0.f;    // N·s, what it has passed so far
  float denomX = 0.f, denomY = 0.f;  // inverse effective masses along the two axes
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

float WheelCollider::rpm() const {
  return omega_ * 60.f / (2.f * Mathf::kPi);
}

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

void WheelCollider::onEnable() {
  scene().extension<PhysicsWorld>().addWheel(*this);
}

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
  const float stiffLoad = kStiffLoadShares * weightShare;

  // A car's few wheels keep their contacts on the stack: a step allocates nothing.
  constexpr size_t kStackWheels = 8;
  Contact onStack[kStackWheels];
  std::vector<Contact> onHeap(wheels.size() > kStackWheels ? wheels.size() : 0);
  Contact* contacts = onHeap.empty() ? onStack : onHeap.data();
  const size_t count = wheels.size();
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
    c.grounded = world.raycast(mount, -c.up, travel + r,
                               PhysicsLayers::mask(w.gameObject().layer()), ray, false, &body);
    if (!c.grounded) continue;
    c.point = ray.point;
    c.normal = ray.normal;
    c.ground = ray.collider;
    c.groundBody = ray.rigidbody;
    c.extension = ray.distance - r;
    c.push = c.point + c.up * w.forceAppPointDistance;
    const float compression =
        travel > 0.f ? 1.f - std::clamp(c.extension, 0.f, travel) / travel : 1.f;
    const Vec3 v = body.pointVelocity(c.point) - groundVelocity(c);
    const float closing = -glm::dot(v, c.up);
    const float force =
        weightShare +
        w.suspensionSpring.spring * travel * (compression - w.suspensionSpring.targetPosition) +
        w.suspensionSpring.damper * closing;
    c.spring = std::max(0.f, force);
  }
  // Applied together, so that no wheel's damper sees another wheel's push. The ground
  // pushes back along its normal: a body leaning on its springs (nose heavy, braking)
  // would otherwise be pushed along the ground by its own weight and creep away.
  for (size_t i = 0; i < count; ++i)
    if (contacts[i].grounded)
      applyImpulse(contacts[i].normal * (contacts[i].spring * dt), contacts[i]);

  // Hard stops: a wheel about to bottom out may reach its stop but not pass it in
  // this step; a bottomed-out wheel rests on a very stiff, critically damped bump stop, solved
  // implicitly with whatever forces (downforce, gravity) act on the body during the step. Being
  // slightly soft, it shares the load between the wheels by where they are, instead of arbitrarily.
  const Vec3 gravityAcc = fromBt(bt->getGravity());
  const float shareMass = body.mass / float(std::max<size_t>(1, wheels.size()));
  for (int pass = 0; pass < kStopIterations; ++pass) {
    for (size_t k = 0; k < count; ++k) {
      Contact& c = contacts[pass % 2 == 0 ? k : count - 1 - k];
      if (!c.grounded) continue;
      const float stiffness = kStopStiffness * std::max(1.f, c.wheel->suspensionSpring.spring);
      const float damping = 2.f * std::sqrt(stiffness * shareMass);
      const float softness = 1.f / (dt * (damping + dt * stiffness));
      const float bias = dt * stiffness / (damping + dt * stiffness);
      const Vec3 linear = fromBt(bt->getLinearVelocity()) +
                          dt * (fromBt(bt->getTotalForce()) * bt->getInvMass() + gravityAcc);
      const Vec3 spin = fromBt(bt->getAngularVelocity() +
                               bt->getInvInertiaTensorWorld() * bt->getTotalTorque() * dt);
      const Vec3 arm = fromBt(rel(c.push));
      const float along = glm::dot(linear + glm::cross(spin, arm) - groundVelocity(c), c.up);
      // Above the stop, it may close the gap but not pass it within this step; on it,
      // the stop pushes back as a spring would.
      const bool onStop = c.extension <= 0.f;
      const float wanted = onStop ? bias * -c.extension / dt : -c.extension / dt;
      const float give = onStop ? softness : 0.f;
      const float denominator = bt->computeImpulseDenominator(toBt(c.push), toBt(c.up));
      if (!(denominator > 0.f)) continue;
      const float total =
          std::max(0.f, c.stop + (wanted - along - give * c.stop) / (denominator + give));
      const float delta = total - c.stop;
      c.stop = total;
      if (delta != 0.f) applyImpulse(c.up * delta, c);
    }
  }

  // Tyre grip. Each grounded tyre may pass at most what its friction curve gives for
  // the slip it starts the step with, times its load, shared out by the friction
  // circle. Within that, the passes below drive tyre and ground toward the same speed,
  // alternating the order so that no wheel is favoured.
  for (size_t i = 0; i < count; ++i) {
    Contact& c = contacts[i];
    WheelCollider& w = *c.wheel;
    c.radius = std::max(0.01f, w.radius);
    c.inertia = std::max(1e-3f, 0.5f * std::max(0.f, w.mass) * c.radius * c.radius);
    w.omega_ += dt / c.inertia * w.motorTorque;
    if (!c.grounded) continue;
    c.load = c.spring + c.stop / dt;
    const Vec3 heading = QuatMath::AngleAxis(w.steerAngle, c.up) * w.transform().forward();
    Vec3 f = heading - c.normal * glm::dot(heading, c.normal);
    f = glm::length(f) > 1e-6f ? glm::normalize(f) : w.transform().forward();
    c.forward = f;
    c.side = glm::cross(c.normal, f);
    const Vec3 v = body.pointVelocity(c.push) - groundVelocity(c);
    const float along = glm::dot(v, c.forward);
    const float across = glm::dot(v, c.side);
    const float slipSpeed = along - w.omega_ * c.radius;
    const float reference = std::max(std::fabs(along), kSlipReferenceSpeed);
    // Tyre stiffness grows with load only up to a point, while the peak grip keeps
    // growing: heavy downforce makes the car sure-footed without making it twitchy.
    const float softening = stiffLoad > 0.f && c.load > stiffLoad ? stiffLoad / c.load : 1.f;
    float gripX = w.forwardFriction.evaluate(softening * slipSpeed / reference) * c.load;
    float gripY = w.sidewaysFriction.evaluate(softening * std::atan(across / reference)) * c.load;
    const float maxX = w.forwardFriction.peak() * c.load;
    const float maxY = w.sidewaysFriction.peak() * c.load;
    const float used = (maxX > 0.f ? (gripX / maxX) * (gripX / maxX) : 0.f) +
                       (maxY > 0.f ? (gripY / maxY) * (gripY / maxY) : 0.f);
    if (used > 1.f) {
      const float k = 1.f / std::sqrt(used);
      gripX *= k;
      gripY *= k;
    }
    c.limitX = gripX * dt;
    c.limitY = gripY * dt;
    c.denomX = bt->computeImpulseDenominator(toBt(c.push), toBt(c.forward)) +
               c.radius * c.radius / c.inertia;
    c.denomY = bt->computeImpulseDenominator(toBt(c.push), toBt(c.side));
  }
  for (int pass = 0; pass < kGripIterations; ++pass) {
    for (size_t k = 0; k < count; ++k) {
      Contact& c = contacts[pass % 2 == 0 ? k : count - 1 - k];
      if (!c.grounded) continue;
      WheelCollider& w = *c.wheel;
      const Vec3 v = body.pointVelocity(c.push) - groundVelocity(c);
      float dx = 0.f, dy = 0.f;
      if (c.denomX > 0.f) {
        const float slipSpeed = glm::dot(v, c.forward) - w.omega_ * c.radius;
        const float total = std::clamp(c.gripX - slipSpeed / c.denomX, -c.limitX, c.limitX);
        dx = total - c.gripX;
        c.gripX = total;
      }
      if (c.denomY > 0.f) {
        const float total =
            std::clamp(c.gripY - glm::dot(v, c.side) / c.denomY, -c.limitY, c.limitY);
        dy = total - c.gripY;
        c.gripY = total;
      }
      if (dx == 0.f && dy == 0.f) continue;
      applyImpulse(c.forward * dx + c.side * dy, c);
      w.omega_ -= dx * c.radius / c.inertia;
    }
  }

  for (size_t i = 0; i < count; ++i) {
    Contact& c = contacts[i];
    WheelCollider& w = *c.wheel;
    // Bearings, then the brake, which can stop the wheel but never turn it back.
    w.omega_ /= 1.f + std::max(0.f, w.wheelDampingRate) * dt / c.inertia;
    const float brake = dt / c.inertia * std::max(0.f, w.brakeTorque);
    if (std::fabs(w.omega_) <= brake)
      w.omega_ = 0.f;
    else
      w.omega_ -= sign(w.omega_) * brake;
    if (!std::isfinite(w.omega_)) w.omega_ = 0.f;
    w.grounded_ = c.grounded;
    if (!c.grounded) {
      w.hit_ = WheelHit{};
      continue;
    }
    // The slips the tyre is left with once grip and brake have acted.
    const Vec3 v = body.pointVelocity(c.push) - groundVelocity(c);
    const float along = glm::dot(v, c.forward);
    const float reference = std::max(std::fabs(along), kSlipReferenceSpeed);
    w.hit_.collider = c.ground;
    w.hit_.point = c.point;
    w.hit_.normal = c.normal;
    w.hit_.forwardDir = c.forward;
    w.hit_.sidewaysDir = c.side;
    w.hit_.force = c.load;
    w.hit_.forwardSlip = (along - w.omega_ * c.radius) / reference;
    w.hit_.sidewaysSlip = std::atan(glm::dot(v, c.side) / reference);
  }
}

}  // namespace engine
