#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// Shows the measured frame rate on the text of its own object.
class FPSCounter : public engine::Behaviour {
  ENGINE_COMPONENT(FPSCounter)
 public:
  static constexpr const char* kPrefix = "EVBEEZS: ";

  engine::Ref<engine::Text> text;
  float velocity = 0.f;  // kept for the scene; not used
  float fps = 0.f;       // the latest measured frame rate

  void awake() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
