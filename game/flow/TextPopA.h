#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Text;
}

namespace game {

// The big pop-up ("CRASHED!"): swells from 1 to 1.3 and fades out from alpha 0.8,
// then removes itself after two whole seconds of scaled time.
class TextPopA : public engine::Behaviour {
  ENGINE_COMPONENT(TextPopA)
 public:
  float hVelocity = 0.f;  // alpha fade velocity, per second
  float iVelocity = 0.f;  // scale velocity, per second
  engine::Ref<engine::Text> txt;
  engine::Color textColor{1.f};
  float fontSizing = 1.f;  // uniform scale of the text object
  float elapsed = 0.f;     // scaled seconds since the last whole second
  int secelapsed = 0;      // whole seconds lived

  void awake() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
