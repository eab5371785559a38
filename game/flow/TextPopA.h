#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Text;
}

namespace game {

// The big pop-up ("CRASHED!"): swells from 1 to 1.3 and fades out from alpha 0.8,
// then removes itself after two whole seconds of scaled time. It is first drawn
// at its full alpha: the frame it is made in still runs at the speed before the
// game-over slow motion, and at a low frame rate that one frame alone would
// fade it to nothing before anyone saw it.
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

 private:
  bool shown_ = false;  // drawn once: the fade runs from the next frame
};

}  // namespace game
