#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/KVR_Wheels.h"

namespace engine {
class WheelCollider;
}

namespace game {

class ScoreKeeping;
class GameController;

// The drive model of every car: pedal inputs become steer angles, motor and brake
// torques on the wheels each physics step. On the player's car it also
// runs the turbo and eases the top-speed limit.
class KVR_Drivetrain : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Drivetrain)
 public:
  engine::Ref<engine::Rigidbody> rigid;  // the car's body, found at start
  std::vector<KVR_Wheels> wheels;
  float inputGas = 0.f;                 // throttle, 0..1
  float inputBrake = 0.f;               // foot brake, 0..1 (more acts as 1)
  float inputSteering = 0.f;            // negative left, positive right
  float inputSteerdamp = 0.f;           // the steering target before smoothing, for readers
  float inputHandbrake = 0.f;           // handbrake strength, not limited to 1
  float inputTurbo = 0.f;               // 1 requests a turbo
  engine::Ref<engine::GameObject> COM;  // its local position becomes the centre of mass
  float speed = 0.f;                    // km/h
  float engineRPM = 0.f;                // revolutions per minute
  float minimumEngineRPM = 650.f;       // revolutions per minute at standstill
  float maximumEngineRPM = 7000.f;      // revolutions per minute at maximumSpeed
  float engineTorque = 1000.f;          // N·m before the final drive
  float brakeTorque = 1000.f;           // N·m, full foot brake of the whole car
  float maximumSpeed = 100.f;           // km/h, the nominal top speed
  float finalDriveRatio = 3.2f;         // multiplies the engine torque
  float highSpeedSteerAngle = 100.f;    // km/h at which steering has shrunk to a quarter
  bool turboIsOn = false;
  // The share of its sideways grip a handbraked wheel keeps at a full pull (1 and
  // more: the handbrake only brakes). A pulled handbrake makes the rear tyres slide
  // as locked wheels do, so the tail can step out even under the car's downforce.
  float handbrakeSideGrip = 1.f;

  // Throttle and brake limited to 0..1; a negative or non-number value gives 0.
  float processedGas() const;
  float processedBrake() const;

  void start() override;
  void fixedUpdate() override;
  void update() override;

  void Engine();
  void ApplySteering();
  void ApplyTraction();
  void ApplyBrake();
  void PlayerCarDrive();

  // Read-only views of the private state, for partners' tests and the trace.
  float actualMaximumSpeed() const { return actualmaximumspeed; }
  float currentExtraTorque() const { return extraTorque; }
  int turboTicks() const { return turbocount; }

  void fields(engine::FieldVisitor& v) override;

 private:
  engine::WheelCollider* physicsWheel(const KVR_Wheels& w) const;
  float roadSpeed(const KVR_Wheels& w) const;

  float actualmaximumspeed = 50.f;  // km/h, the limit in force
  float wVelocity = 0.f;            // smoothing state of actualmaximumspeed
  float extraTorque = 1.f;          // N·m added to the drive torque (turbo)
  engine::Ref<engine::GameObject> ScoreKeeperObj;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  int turbocount = 0;   // whole-second ticks since the last turbo started
  float elapsed = 0.f;  // seconds, the fraction of the current tick
  engine::Ref<engine::GameObject> GameController;
  engine::Ref<game::GameController> GameControllerScript;
  std::vector<float> sideStiffness_;  // each wheel's sideways grip stiffness, as the scene set it
};

}  // namespace game
