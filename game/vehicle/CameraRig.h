#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class KVR_Drivetrain;

// Follows the car's position and heading with a lag; the chase camera's anchors
// ride on it, so they stay level and trail the car a little.
class CameraRig : public engine::Behaviour {
  ENGINE_COMPONENT(CameraRig)
 public:
  engine::Ref<engine::GameObject> playerCar;  // the followed car
  engine::Ref<KVR_Drivetrain> drivetrain;
  float followSpeed = 3.f;    // position catch-up rate, per second
  float rotationSpeed = 3.f;  // heading catch-up rate, per second
  float distance = 0.f;       // metres above the car
  engine::Vec3 position{0.f};
  engine::Vec3 newPos{0.f};
  engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
  engine::Quat newRot{1.f, 0.f, 0.f, 0.f};

  void start() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override;

 private:
  engine::Quat heading() const;
};

}  // namespace game
