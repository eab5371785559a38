#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class KVR_Drivetrain;

// Speedometer and rev-counter needles on a canvas, eased toward the car's
// speed and revs.
class KVR_Dashboard : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Dashboard)
 public:
  static constexpr float kReadingScale = 1.2f;  // degrees per km/h; rev degrees per 40 RPM
  static constexpr float kRpmPerDegree = 40.f;  // RPM (after the reading scale) per degree
  static constexpr float kNeedleEase = 2.f;     // slerp factor per second

  engine::Ref<KVR_Drivetrain> car;  // the car shown; set by whoever spawns it
  float rpm = 0.f;                  // displayed revs: engineRPM × 1.2
  float kmh = 0.f;                  // displayed speed: speed × 1.2
  engine::Ref<engine::GameObject> RPMNeedle;
  engine::Ref<engine::GameObject> KMHNeedle;
  float orgRPMNeedleAngle = 0.f;  // degrees about z at rest
  float orgKMHNeedleAngle = 0.f;  // degrees about z at rest

  void awake() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
