#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Moves onto the player's car when it starts and rides along as its child.
class AttachToCar : public engine::Behaviour {
  ENGINE_COMPONENT(AttachToCar)
 public:
  engine::Ref<engine::GameObject> Car;  // "MainCar"

  void start() override;
};

}  // namespace game
