#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A volume that a traffic car of its own lane removes by driving into it, and with
// it whatever is under it (a post's pending car).
class CarSpawnControl : public engine::Behaviour {
  ENGINE_COMPONENT(CarSpawnControl)
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
