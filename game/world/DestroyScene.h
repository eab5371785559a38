#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Clears the road and the player's car away a while after the run has ended.
class DestroyScene : public engine::Behaviour {
  ENGINE_COMPONENT(DestroyScene)
 public:
  static constexpr int kDelay = 14;  // seconds of real time

  void start() override;
  // Waits n seconds of real time, then removes "RoadBuilder" and "MainCar".
  engine::Routine Destroy(int n);
};

}  // namespace game
