/*
 * Writes the controller's turbo on pointer events, 1 on press and 0 on release, and does nothing
 * while the controller reference is null.
 */
#include "game/vehicle/Button3.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Button3);

void Button3::start() {
  GameControllerScript = &engine::RequireComponent<GameController>("GameController", "Button3");
}

void Button3::OnPointerDown() {
  if (GameControllerScript) GameControllerScript->turbo = 1.f;
}

void Button3::OnPointerUp() {
  if (GameControllerScript) GameControllerScript->turbo = 0.f;
}

}  // namespace game
