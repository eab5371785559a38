#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// The render demo's screen furniture: a neon rule across the top whose glow
// pulses, and a translucent tape label at the bottom left, pushed straight onto
// the screen-space draw list as quads (the demo has no canvas).
class DemoHud : public engine::Behaviour {
  ENGINE_COMPONENT(DemoHud)
 public:
  engine::Color accent{1.f, 0.2f, 0.7f, 1.f};
  float pulse = 0.f;  // 0..1, the rule's glow; follows time

  void update() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override {
    v.field("accent", accent);
    v.field("pulse", pulse);
  }
};

}  // namespace content
