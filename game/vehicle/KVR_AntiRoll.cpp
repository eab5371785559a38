/*
 * Applies opposing forces to the two wheels of each axle to resist body roll. Each physics step,
 * level() compares how far the suspension of the left and right wheel is extended, and turns the
 * difference into a push along each grounded wheel's up axis.
 */
#include "game/vehicle/KVR_AntiRoll.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/KVR_Wheel.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_AntiRoll);

namespace {

// Share of the travel the wheel hangs down: 0 fully compressed, 1 fully extended.
float travel(engine::WheelCollider& wc, bool& grounded) {
  engine::WheelHit hit;
  grounded = wc.GetGroundHit(hit);
  // An airborne wheel counts as fully extended. The negated test also turns away a suspension
  // distance of zero or NaN before the division below.
  if (!grounded || !(wc.suspensionDistance > 0.f)) return 1.f;
  const float h = wc.transform().inverseTransformPoint(hit.point).y;
  // With the contact 0.4 below the wheel's origin, a radius of 0.3 and a suspension distance of
  // 0.2, this gives (0.4 - 0.3) / 0.2 = 0.5.
  return (-h - wc.radius) / wc.suspensionDistance;
}

}  // namespace

void KVR_AntiRoll::start() {
  rigid = &engine::RequireComponent<engine::Rigidbody>(
      gameObject(), "KVR_AntiRoll on '" + gameObject().name() + "'");
  // Disabled only when all four wheels are missing; level() skips an axle that lacks just one.
  if (!frontLeft && !frontRight && !rearLeft && !rearRight) setEnabled(false);
}

void KVR_AntiRoll::fixedUpdate() {
  if (!rigid) {
    setEnabled(false);
    return;
  }
  level(frontLeft.get(), frontRight.get());
  level(rearLeft.get(), rearRight.get());
}

void KVR_AntiRoll::level(KVR_Wheel* left, KVR_Wheel* right) {
  if (!left || !right) return;
  engine::WheelCollider* l = left->wheelCollider();
  engine::WheelCollider* r = right->wheelCollider();
  if (!l || !r) return;
  bool leftGrounded = false, rightGrounded = false;
  const float travelL = travel(*l, leftGrounded);
  const float travelR = travel(*r, rightGrounded);
  // With travel 0.3 on the left and 0.7 on the right, force is -0.4 * 5000 = -2000: the compressed
  // left side is pushed up by 2000 and the extended right side pulled down by 2000. A wheel off
  // the ground gets no force, so then only one side is acted on.
  const float force = (travelL - travelR) * antiRollHorizontal;
  if (leftGrounded)
    rigid->addForceAtPosition(-force * l->transform().up(), l->transform().position());
  if (rightGrounded)
    rigid->addForceAtPosition(force * r->transform().up(), r->transform().position());
}

}  // namespace game
