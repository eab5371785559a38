#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class KVR_Inputs;

// Turns the driver's hands on the wheel with the car's steering.
class KVR_DriverAnimator : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_DriverAnimator)
 public:
  static constexpr float kSteeringToParameter = 2.f;  // parameter units per unit of steering

  engine::Ref<KVR_Inputs> inputs;  // on the same object, found at start
  engine::Ref<engine::Animator> driverAnimator;
  std::string animatorParameter;  // a float parameter of driverAnimator

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("animatorParameter", animatorParameter); }
};

}  // namespace game
