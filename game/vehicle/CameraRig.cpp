/*
 * Eases this object toward the car's position and yaw. start() snaps the stored pose onto the car,
 * then lateUpdate() closes part of the remaining gap each frame and copies the result to the
 * transform.
 */
#include "game/vehicle/CameraRig.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Time.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(CameraRig);

void CameraRig::fields(FieldVisitor& v) {
  v.field("followSpeed", followSpeed);
  v.field("rotationSpeed", rotationSpeed);
  v.field("distance", distance);
  v.field("position", position);
}

// Keeps only the yaw, so the car's pitch and roll do not tilt the rig.
Quat CameraRig::heading() const {
  return QuatMath::Euler(0.f, playerCar->transform().eulerAngles().y, 0.f);
}

void CameraRig::start() {
  distance = 0.f;
  if (!playerCar) return;
  position = playerCar->transform().position() + Vec3(0.f, distance, 0.f);
  rotation = heading();
}

void CameraRig::lateUpdate() {
  if (!playerCar) return;
  newPos = playerCar->transform().position() + Vec3(0.f, distance, 0.f);
  newRot = heading();
  const float dt = Time::deltaTime();
  // At a rate of 3, a 0.02 s frame closes 6% of the gap; the clamp keeps a very long frame from
  // overshooting the car.
  position = Mathf::Lerp(position, newPos, Mathf::Clamp01(followSpeed * dt));
  rotation = QuatMath::NLerp(rotation, newRot, rotationSpeed * dt);
  transform().setPositionAndRotation(position, rotation);
}

}  // namespace game
