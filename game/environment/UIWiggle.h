#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A slow sway of an interface element about the screen's axis. The sway adds up
// frame by frame, so its size follows the frame rate (about 1.45 degrees from
// side to side at 60 frames a second).
class UIWiggle : public engine::Behaviour {
  ENGINE_COMPONENT(UIWiggle)
 public:
  float zRot = 0.f;  // the accumulated sway, degrees

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("zRot", zRot); }
};

}  // namespace game
