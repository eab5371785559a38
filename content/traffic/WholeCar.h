#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace content {

// A traffic car whose body has been taken away (by the clean-up behind the player)
// leaves with it, wheels, lamps and sounds: nothing of it drives on as a ghost.
class WholeCar : public engine::Behaviour {
  ENGINE_COMPONENT(WholeCar)
 public:
  engine::Ref<engine::GameObject> body;

  void update() override;
};

}  // namespace content
