#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// The demo's screen furniture until the UI lands: a neon rule across the top and
// a translucent tape label at the bottom left, as screen-space quads.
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
