#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// Drifts its camera slowly around where it was placed, looking at a point, so the
// demo's light plays over the road.
class DemoCameraSway : public engine::Behaviour {
  ENGINE_COMPONENT(DemoCameraSway)
 public:
  engine::Vec3 lookAt{0.f, 1.f, 20.f};  // world point
  float amplitude = 0.8f;               // metres
  float period = 14.f;                  // seconds

  void start() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override {
    v.field("lookAt", lookAt);
    v.field("amplitude", amplitude);
    v.field("period", period);
  }

 private:
  engine::Vec3 home_{0.f};
};

}  // namespace content
