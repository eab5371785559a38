#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class GameController;
class KVR_Drivetrain;

// The player car's touch input: reads the relay fields of the game controller,
// smooths the steering, gives full throttle during the run and starts the run
// on a tap in the menu.
class KVR_Inputs : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Inputs)
 public:
  engine::Ref<KVR_Drivetrain> drivetrain;
  float gas = 0.f;        // throttle fed: 0 in the menu, 1 during the run
  float handbrake = 0.f;  // copy of the controller's handbrake
  float steering = 0.f;   // the steering fed: the smoothed hands plus the intro offset
  float turbo = 0.f;      // copy of the controller's turbo request
  float steerdamp = 0.f;  // the steering target
  float sVelocity = 0.f;
  float timeRef = 0.025f;  // seconds, the steering smooth time in use
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::Animator> CameraAnim;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

 private:
  // The smoothing's own state: the hands' steering eased toward steerdamp. The intro
  // offset is added on top when it is fed and never goes back into the smoothing, or
  // every frame would add it once more and the intro drive would steer the harder the
  // more frames a second the machine makes.
  float smoothedSteering_ = 0.f;
};

}  // namespace game
