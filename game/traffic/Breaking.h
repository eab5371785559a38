#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class KVR_Drivetrain;

// A trigger on a traffic car's nose: police coming into it brake the car hard
// until its driver decides again.
class Breaking : public engine::Behaviour {
  ENGINE_COMPONENT(Breaking)
 public:
  engine::Ref<KVR_Drivetrain> drivetrain;  // the car's, found among the parents

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
