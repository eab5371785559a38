#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Switches its object back on once the camera can see where it stands: checked
// when it starts and then every half second, also while the object is off. It
// never switches anything off.
class VisibleActivate : public engine::Behaviour {
  ENGINE_COMPONENT(VisibleActivate)
 public:
  static constexpr float kInterval = 0.5f;  // seconds of scaled time between checks

  void start() override;
  void MakeVisible();
};

}  // namespace game
