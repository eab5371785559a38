#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class KVR_Wheel;

// Rights the car while all of its wheels are off the ground.
class KVR_RigidStabilizer : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_RigidStabilizer)
 public:
  engine::Ref<engine::Rigidbody> rigid;        // the car's body, found at start
  std::vector<engine::Ref<KVR_Wheel>> wheels;  // the car's active wheels, found at start
  float reflection = 100.f;                    // strength of the righting torque (enters squared)
  float stability = 0.5f;                      // how far ahead the roll is predicted

  void start() override;
  void fixedUpdate() override;

  void fields(engine::FieldVisitor& v) override {
    v.field("reflection", reflection);
    v.field("stability", stability);
  }
};

}  // namespace game
