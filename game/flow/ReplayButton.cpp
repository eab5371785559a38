/*
 * Ties the click of the button on its own object to a replay request, which is made only while no
 * replay is running.
 */
#include "game/flow/ReplayButton.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(ReplayButton);

void ReplayButton::start() {
  RequireComponent<Button>(gameObject(), "ReplayButton").onClick.addListener([this] {
    TaskOnClick();
  });
}

void ReplayButton::TaskOnClick() {
  if (!Application::isReplay()) Application::requestReplay();
}

}  // namespace game
