/*
 * Switches the car choice held by the game controller on each click, then refreshes the name,
 * resets the paint and spawns the car.
 */
#include "game/menus/CarButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(CarButton);

void CarButton::start() {
  GameControllerScript = &RequireComponent<game::GameController>("GameController", "CarButton");
  RequireComponent<Button>(gameObject(), "CarButton").onClick.addListener([this] {
    TaskOnClick();
  });
}

void CarButton::TaskOnClick() {
  game::GameController& gc = *GameControllerScript;
  // Car 0 goes to 1, and a higher index goes back to 0.
  gc.selectedCar = gc.selectedCar > 0 ? 0 : gc.selectedCar + 1;
  if (gc.AnimatorComp) gc.AnimatorComp->Play("screenflashmild", -1, 0.01f);
  if (gc.carText) gc.carText->text = gc.carList[gc.selectedCar][1];
  gc.selectedPaint = 0;
  // Car 1 with paint 0 is entry 5.
  gc.SpawnTheCar(5 * gc.selectedCar);
}

}  // namespace game
