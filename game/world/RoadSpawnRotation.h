#pragma once
#include "engine/core/Behaviour.h"

// Tips a freshly built piece of scenery from a tilt into its rest pose.
class RoadSpawnRotation : public engine::Behaviour {
  ENGINE_COMPONENT(RoadSpawnRotation)
 public:
  float rotValue = 40.f;    // initial tilt, degrees
  float rotVelocity = 0.f;  // smoothing velocity, degrees per second
  float startRot = 0.f;     // current tilt, degrees
  float endRot = 0.f;       // target tilt, degrees

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override {
    v.field("rotValue", rotValue);
    v.field("rotVelocity", rotVelocity);
    v.field("startRot", startRot);
    v.field("endRot", endRot);
  }
};
