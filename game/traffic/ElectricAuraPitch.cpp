/*
 * Starts the object's sound in awake and then sets its pitch every frame from the game's time
 * factor, once start has found the controller.
 */
#include "game/traffic/ElectricAuraPitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(ElectricAuraPitch);

void ElectricAuraPitch::awake() {
  sound = gameObject().getComponent<AudioSource>();
  if (!sound)
    throw SceneFault("ElectricAuraPitch: '" + gameObject().name() + "' has no AudioSource");
  sound->play();
}

void ElectricAuraPitch::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "ElectricAuraPitch");
}

void ElectricAuraPitch::update() {
  // At a TimeControl of 0.5 the pitch is 0.425.
  if (sound && GameControllerScript) sound->pitch = GameControllerScript->TimeControl * kPitch;
}

}  // namespace game
