/*
 * Presses the car's foot brake each frame in the menu, then releases it once and switches itself
 * off.
 */
#include "content/cars/MenuParkingBrake.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/vehicle/KVR_Drivetrain.h"

namespace content {

ENGINE_REGISTER_COMPONENT(MenuParkingBrake);

void MenuParkingBrake::start() {
  drivetrain_ = gameObject().getComponent<game::KVR_Drivetrain>();
  if (engine::GameObject* gc = engine::Find("GameController"))
    controller_ = gc->getComponent<game::GameController>();
}

void MenuParkingBrake::update() {
  game::KVR_Drivetrain* drive = drivetrain_.get();
  // Until both are found, nothing is written and the component stays enabled.
  if (!drive || !controller_) return;
  if (controller_->MainGameState == game::states::kInMenu) {
    drive->inputBrake = 1.f;
    return;
  }
  drive->inputBrake = 0.f;
  // Disabling ends the updates, so coming back to the menu does not brake again.
  setEnabled(false);
}

}  // namespace content
