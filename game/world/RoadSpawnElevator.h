#pragma once
#include "engine/core/Behaviour.h"

// Lifts a freshly built piece of scenery 25 units above where it appeared.
class RoadSpawnElevator : public engine::Behaviour {
  ENGINE_COMPONENT(RoadSpawnElevator)
 public:
  float uVelocity = 0.f;             // smoothing velocity, units per second
  float pos = 0.f;                   // current lift, units
  engine::Vec3 placedPos{0.f};       // world position at start

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override {
    v.field("uVelocity", uVelocity);
    v.field("pos", pos);
    v.field("placedPos", placedPos);
  }
};
