#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace content {

// Writes the player car's speed in km/h into the text on its object.
class SpeedReadout : public engine::Behaviour {
  ENGINE_COMPONENT(SpeedReadout)
 public:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Text> text_;
  int shown_ = -1;
};

// Removes its object a while after it appears (effects attached to the car).
class DestroyAfter : public engine::Behaviour {
  ENGINE_COMPONENT(DestroyAfter)
 public:
  float seconds = 2.f;  // scaled seconds
  void start() override;
  void fields(engine::FieldVisitor& v) override { v.field("seconds", seconds); }
};

}  // namespace content
