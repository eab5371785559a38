#pragma once
#include "game/flow/TextTypeWriter.h"

namespace game {

class GameController;

// The central pop-up's typewriter: types about one character a frame, holds the
// text two whole seconds, fades it and removes its pop-up; the pop-up also goes
// at once when the run is over.
class TextTypeWriterQuick : public TextTypeWriter {
  ENGINE_COMPONENT(TextTypeWriterQuick)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::GameObject> GameController;

  void start() override;
  void update() override;

 protected:
  float characterPause() const override { return 0.01f; }
  float fadeWindow() const override { return 2.f; }
  float fadeSmoothTime() const override { return 0.6f; }
  float clearAfter() const override { return 1.f; }
  void cleared() override;
};

}  // namespace game
