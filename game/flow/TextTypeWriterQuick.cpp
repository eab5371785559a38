#include "game/flow/TextTypeWriterQuick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(TextTypeWriterQuick);

void TextTypeWriterQuick::start() {
  const char* who = "TextTypeWriterQuick";
  GameController = &RequireObject("GameController", who);
  GameControllerScript = &RequireComponent<game::GameController>(*GameController, who);
  // `story` is the text the pop-up call put on this copy.
  takeText(/*hidden=*/false);
  readyToStart = true;
  secondsToRead = 2.f;
  ReadyToStart();
}

void TextTypeWriterQuick::update() {
  const game::GameController* gc = GameControllerScript.get();
  const bool runGoesOn = gc && (gc->MainGameState == "playing" || gc->MainGameState == "inmenu" ||
                                gc->MainGameState == "introanim");
  if (!runGoesOn) {
    Destroy(&gameObject());
    return;
  }
  TextTypeWriter::update();
}

void TextTypeWriterQuick::cleared() {
  Destroy(&gameObject());
}

}  // namespace game
