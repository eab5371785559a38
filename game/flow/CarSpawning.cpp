/*
 * Registers the component whose templates GameController::SpawnTheCar copies into the scene.
 */
#include "game/flow/CarSpawning.h"

#include "engine/core/ComponentRegistry.h"
namespace game {

ENGINE_REGISTER_COMPONENT(CarSpawning);

}  // namespace game
