#include "app/PauseMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/DrawLists.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace app {

using engine::Input;

PauseMenu::PauseMenu() = default;
PauseMenu::~PauseMenu() = default;

void PauseMenu::show(bool on) {
  if (on && !panel_.root) {
    panel_ = content::buildPauseMenuPanel(engine::SceneManager::persistentScene());
    panel_.resume->onClick.addListener([this] { resumeAsked_ = true; });
    panel_.quit->onClick.addListener([] { engine::Application::quit(); });
  }
  if (engine::GameObject* root = panel_.root.get()) root->setActive(on);
}

void PauseMenu::input() {
  if (paused_) engine::UiSystem::routeNow();
}

void PauseMenu::afterFrame(bool focusLost) {
  const bool toggle =
      Input::keyPressedThisFrame("Escape") || Input::gamepadButtonPressedThisFrame("start");
  if (!paused_) {
    if (toggle || focusLost) {
      paused_ = true;
      resumeAsked_ = false;
      Input::releaseAll();  // nothing stays held across the pause
      show(true);
      // Laid out at once, so that the first paused frame's taps meet the overlay;
      // its picture is drawn by the paused frames.
      engine::UiSystem::layoutAll();
      engine::DrawLists::ui().clear();
    }
    return;
  }
  if (toggle || resumeAsked_) {
    paused_ = false;
    show(false);
    Input::releaseAll();  // the resuming press does not reach the game
  }
}

void PauseMenu::render() {
  // The frame stages lay the canvases out in a running frame; a paused one has none.
  if (paused_) engine::UiSystem::layoutAll();
}

}  // namespace app
