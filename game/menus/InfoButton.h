#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Text;
}

namespace game {

class GameController;

// The menu's info button, built as the settings button: fades in a while after
// the scene starts, opens the info panel, and goes when a run starts. Its second
// label always takes the first label's colour at half its opacity.
class InfoButton : public engine::Behaviour, public engine::PointerHandler {
  ENGINE_COMPONENT(InfoButton)
 public:
  static constexpr float kLabelOpacity = 0.4f;        // the first label at full fade
  static constexpr float kSecondLabelOpacity = 0.2f;  // the second label at full fade

  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::GameObject> Gradient;  // the info panel
  engine::Ref<engine::GameObject> Clicker;   // the tap area, hidden while the panel is open
  float alpha = 0.f;                         // driven by the fade animations
  engine::Ref<engine::Text> text1;
  engine::Ref<engine::Text> text2;
  bool gamePlaying = false;

  void start() override;
  void update() override;
  void OnPointerClick() override;
  void fields(engine::FieldVisitor& v) override;

  engine::Routine LateFadeIn(float n);
  engine::Routine LateDestroy(float n);
};

}  // namespace game
