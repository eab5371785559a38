#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The intro picture grows slowly and steadily for as long as the intro lasts.
class IntroPicScaling : public engine::Behaviour {
  ENGINE_COMPONENT(IntroPicScaling)
 public:
  static constexpr float kGrowthPerStep = 0.0005f;  // scale added per physics step, each axis

  void fixedUpdate() override;
};

}  // namespace game
