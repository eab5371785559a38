#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Text;
}

namespace game {

class GameController;

// The small pop-up ("+2"): grows from 0.8 to 1.3 and fades over about two
// seconds; it never outlives the run.
class TextPopB : public engine::Behaviour {
  ENGINE_COMPONENT(TextPopB)
 public:
  float hVelocity = 0.f;  // alpha fade velocity, per second
  float iVelocity = 0.f;  // scale velocity, per second
  engine::Ref<engine::Text> txt;
  engine::Color textColor{1.f};
  float fontSliding = 0.8f;  // uniform scale of the text object
  float elapsed = 0.f;       // scaled seconds since the last whole second
  int secelapsed = 0;        // whole seconds lived
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::GameObject> GameController;

  void awake() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
