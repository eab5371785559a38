#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Sweeps the lighthouse's beam: turns its object about its own up axis.
class Lighthouse : public engine::Behaviour {
  ENGINE_COMPONENT(Lighthouse)
 public:
  static constexpr float kTurnRate = 40.f;  // degrees per second of scaled time

  engine::Transform* tr = nullptr;  // its own transform

  void awake() override;
  void lateUpdate() override;
};

}  // namespace game
