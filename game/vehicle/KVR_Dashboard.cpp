/*
 * Turns two needles toward angles computed from a car's speed and engine revs. awake() records
 * each needle's resting angle, which update() uses as the zero mark, so the needles must be in
 * their rest pose at that time.
 */
#include "game/vehicle/KVR_Dashboard.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;
using engine::QuatMath::Euler;
using engine::QuatMath::Slerp;

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Dashboard);

void KVR_Dashboard::fields(FieldVisitor& v) {
  v.field("rpm", rpm);
  v.field("kmh", kmh);
  v.field("orgRPMNeedleAngle", orgRPMNeedleAngle);
  v.field("orgKMHNeedleAngle", orgKMHNeedleAngle);
}

void KVR_Dashboard::awake() {
  if (RPMNeedle) orgRPMNeedleAngle = RPMNeedle->transform().localEulerAngles().z;
  if (KMHNeedle) orgKMHNeedleAngle = KMHNeedle->transform().localEulerAngles().z;
}

void KVR_Dashboard::update() {
  // Disabling the component here keeps the error from being logged every frame.
  if (!car) {
    Log::error("Car is not selected on your KVR UI Canvas " + gameObject().name());
    setEnabled(false);
    return;
  }
  // Checked after the car, so a missing needle only throws once a car has been assigned.
  if (!RPMNeedle || !KMHNeedle)
    throw SceneFault("KVR_Dashboard on '" + gameObject().name() + "': a needle is not set");
  rpm = car->engineRPM * kReadingScale;
  kmh = car->speed * kReadingScale;
  // The needles cover a share of the remaining angle each frame: 0.04 of it for a 0.02 s frame.
  const float ease = kNeedleEase * Time::deltaTime();
  Transform& speedNeedle = KMHNeedle->transform();
  // The reading is subtracted from the rest angle: 100 km/h becomes 120 degrees, and 4000 RPM
  // becomes 4800 / 40 = 120 degrees as well.
  speedNeedle.setRotation(
      Slerp(speedNeedle.rotation(), Euler(0.f, 0.f, orgKMHNeedleAngle - kmh), ease));
  Transform& revNeedle = RPMNeedle->transform();
  revNeedle.setRotation(
      Slerp(revNeedle.rotation(), Euler(0.f, 0.f, orgRPMNeedleAngle - rpm / kRpmPerDegree), ease));
}

}  // namespace game
