#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

class KVR_Drivetrain;
class GameController;

// Sits on each physics wheel: turns and spins the visible wheel to match it,
// measures the wheel's road speed for the drivetrain, and on the player's car
// presses the car down harder the more throttle is given.
class KVR_Wheel : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Wheel)
 public:
  engine::Ref<engine::Rigidbody> rigid;        // the car's body, found in the parents
  engine::Ref<KVR_Drivetrain> drivetrain;      // the car's drivetrain, found in the parents
  engine::Ref<engine::GameObject> wheelModel;  // the visible wheel; becomes its pivot
  float wheelRotation = 0.f;                   // degrees, the visible wheel's accumulated spin
  bool isGrounded = false;                     // touched the ground in the last physics step
  float rpm = 0.f;                             // revolutions per minute in the last physics step
  float wheelRPMToSpeed = 0.f;                 // km/h, the road speed estimated from the spin
  engine::Ref<game::GameController> GameControllerScript;

  // The physics wheel on this object, looked up once and again if it went.
  engine::WheelCollider* wheelCollider();

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  void fields(engine::FieldVisitor& v) override {
    v.field("wheelRotation", wheelRotation);
    v.field("isGrounded", isGrounded);
    v.field("rpm", rpm);
    v.field("wheelRPMToSpeed", wheelRPMToSpeed);
  }

 private:
  std::string missingModelText() const;
  bool drivetrainEnabled() const;

  engine::Ref<engine::WheelCollider> wheelCollider_;
};

}  // namespace game
