#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace content {

// Hands the trigger contacts of a volume riding on a car to a behaviour of the
// car: a car's sensor is its own object, its driver sits on the car's root.
class TriggerRelay : public engine::Behaviour {
  ENGINE_COMPONENT(TriggerRelay)
 public:
  engine::Ref<engine::Component> target;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace content
