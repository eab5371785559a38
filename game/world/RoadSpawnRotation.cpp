/*
 * Damps the tilt from rotValue towards 0, snaps it to exactly 0 once below 0.01 degrees and writes
 * that pose a last time; a tilt of 40 gives an x angle of -50, rest is -90.
 */
#include "game/world/RoadSpawnRotation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

ENGINE_REGISTER_COMPONENT(RoadSpawnRotation);

void RoadSpawnRotation::start() {
  startRot = rotValue;
  endRot = 0.f;
}

void RoadSpawnRotation::update() {
  if (startRot > 0.01f) {
    startRot = engine::Mathf::SmoothDamp(startRot, endRot, rotVelocity, 0.5f);
  } else if (startRot < 0.01f && startRot != 0.f) {
    startRot = 0.f;
  } else {
    return;  // at rest: the pose is no longer written
  }
  transform().setEulerAngles(engine::Vec3(startRot - 90.f, 0.f, 180.f));
}
