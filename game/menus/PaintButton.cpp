/*
 * A click moves GameController on to the next paint of the current car and spawns that car again,
 * with a mild screen flash when the controller has an animator.
 */
#include "game/menus/PaintButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"
#include "game/flow/GameController.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(PaintButton);

void PaintButton::start() {
  GameControllerScript = &RequireComponent<game::GameController>("GameController", "PaintButton");
  RequireComponent<Button>(gameObject(), "PaintButton").onClick.addListener([this] {
    TaskOnClick();
  });
}

void PaintButton::TaskOnClick() {
  game::GameController& gc = *GameControllerScript;
  // Paint runs from 0 to 4 and then wraps: car 2 at paint 4 goes back to paint 0, so entry 0 + 5 x
  // 2 = 10 is spawned.
  gc.selectedPaint = gc.selectedPaint >= 4 ? 0 : gc.selectedPaint + 1;
  if (gc.AnimatorComp) gc.AnimatorComp->Play("screenflashmild", -1, 0.01f);
  gc.SpawnTheCar(gc.selectedPaint + 5 * gc.selectedCar);
}

}  // namespace game
