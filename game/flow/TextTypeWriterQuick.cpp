/*
 * Starts typing as soon as it has taken its text, and checks the game state before each base
 * update. A missing controller counts as the run being over.
 */
#include "game/flow/TextTypeWriterQuick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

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
  // The fade starts at count 2, and the text is cleared at count 4, the first above 2 + 1.
  secondsToRead = 2.f;
  ReadyToStart();
}

void TextTypeWriterQuick::update() {
  const game::GameController* gc = GameControllerScript.get();
  const bool runGoesOn =
      gc && (gc->MainGameState == states::kPlaying || gc->MainGameState == states::kInMenu ||
             gc->MainGameState == states::kIntroAnim);
  if (!runGoesOn) {
    Destroy(&gameObject());
    return;
  }
  TextTypeWriter::update();
}

void TextTypeWriterQuick::cleared() {
  // Called from the clearing step of the base update.
  Destroy(&gameObject());
}

}  // namespace game
