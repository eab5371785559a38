/*
 * Ties the click of the button on its own object to a save followed by a reload of the current
 * scene.
 */
#include "game/flow/RestartButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/flow/GameController.h"
#include "game/score/SavePreferences.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(RestartButton);

void RestartButton::start() {
  const char* who = "RestartButton";
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  RequireComponent<Button>(gameObject(), who).onClick.addListener([this] { TaskOnClick(); });
}

void RestartButton::TaskOnClick() {
  // The save runs first, so the preferences are handed over before the reload is even requested.
  SavePreferences();
  SceneManager::reloadCurrent();
}

}  // namespace game
