#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace game {

class TimeOfDay;

// On a projector lamp: its pool of light follows the time of day's lamp level,
// full at night and out at the brightest dusk.
class LightSwitch : public engine::Behaviour {
  ENGINE_COMPONENT(LightSwitch)
 public:
  engine::MaterialPtr LightMat;  // the projector's material, found at start
  engine::Ref<game::TimeOfDay> TimeOfDay;
  float multiplier = 2.f;  // "_IntenceVal" at the full lamp level

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("multiplier", multiplier); }
};

}  // namespace game
