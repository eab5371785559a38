/*
 * Turns the car's up axis back toward the world's up with a torque in each physics step in which
 * no wheel reports ground contact, using the isGrounded flags that KVR_Wheel sets.
 */
#include "game/vehicle/KVR_RigidStabilizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "game/vehicle/KVR_Wheel.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_RigidStabilizer);

void KVR_RigidStabilizer::start() {
  rigid = &engine::RequireComponent<engine::Rigidbody>(
      gameObject(), "KVR_RigidStabilizer on '" + gameObject().name() + "'");
  wheels.clear();
  for (KVR_Wheel* w : gameObject().getComponentsInChildren<KVR_Wheel>())
    if (w->isActiveAndEnabled()) wheels.push_back(w);
}

void KVR_RigidStabilizer::fixedUpdate() {
  if (!rigid) {
    setEnabled(false);
    return;
  }
  // Built from the speed (m/s), not the spin: the faster the car, the further ahead.
  const float angle = glm::length(rigid->velocity()) * 57.29578f * stability / reflection;
  const engine::Vec3 spin = rigid->angularVelocity();
  engine::Vec3 predictedUp = transform().up();
  // A zero spin has no axis, and normalizing it would give non-numbers. At 20 m/s with the default
  // settings the angle is 5.73 degrees.
  if (glm::length(spin) > 0.f)
    predictedUp = engine::QuatMath::AngleAxis(angle, glm::normalize(spin)) * predictedUp;
  // The product is zero when the predicted up is vertical and grows with the sine of the tilt.
  const engine::Vec3 torque = glm::cross(predictedUp, engine::kVecUp);
  for (const auto& w : wheels)
    if (w && w->isGrounded) return;
  rigid->addTorque(torque * reflection * reflection);
}

}  // namespace game
