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

// The menu's settings button: fades in a while after the scene starts, opens
// the settings panel, and fades out and removes itself once a run starts.
class SettingsButton : public engine::Behaviour, public engine::PointerHandler {
  ENGINE_COMPONENT(SettingsButton)
 public:
  static constexpr float kLabelOpacity = 0.4f;  // the label at full fade

  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::GameObject> Gradient;  // the settings panel
  engine::Ref<engine::GameObject> Clicker;   // the tap area, hidden while the panel is open
  float alpha = 0.f;                         // driven by the fade animations
  engine::Ref<engine::Text> text1;
  bool gamePlaying = false;

  void start() override;
  void update() override;
  void OnPointerClick() override;
  void fields(engine::FieldVisitor& v) override;

  engine::Routine LateFadeIn(float n);
  engine::Routine LateDestroy(float n);
};

}  // namespace game
