/*
 * Times how long the menu goes without input, then hands the pointer to the driver bot until
 * something other than the bot touches a control. While a demo runs, input() compares the devices
 * with what the bot left last frame before letting it act again; otherwise the key controls get
 * the frame and the idle clock runs. Ending a demo reloads the scene.
 */
#include "app/AttractMode.h"

#include "content/ui/SampleHud.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

namespace app {

using engine::Input;

bool AttractMode::touchedThisFrame() {
  return Input::pointerPressedThisFrame() || Input::pointerReleasedThisFrame() ||
         Input::anyKeyPressedThisFrame() || Input::anyGamepadButtonPressedThisFrame();
}

void AttractMode::input() {
  if (releasePreferences_) {
    engine::Preferences::setHeld(false);
    releasePreferences_ = false;
  }
  const bool touched = touchedThisFrame();
  if (demo_) {
    const bool moved = Input::pointerPosition() != botPointer_ || Input::pointerHeld() != botHeld_;
    if (touched || moved) {
      endDemo();
      return;
    }
    showLabel();
    bot_.input();
    // Read after the bot has acted; taken earlier, its own press would look like a player's next
    // frame.
    botPointer_ = Input::pointerPosition();
    botHeld_ = Input::pointerHeld();
    return;
  }
  keys_.input();
  const auto* gc = engine::FindObjectOfType<game::GameController>();
  if (!gc || gc->MainGameState != game::states::kInMenu || touched || Input::pointerHeld()) {
    // The wait starts over: a tap after 59 s costs another full 60 s.
    idle_ = 0.0;
    return;
  }
  idle_ += engine::Time::unscaledDeltaTime();
  if (idle_ >= kIdleBeforeDemo) startDemo();
}

void AttractMode::startDemo() {
  demo_ = true;
  idle_ = 0.0;
  // A new bot forgets the last demo's lane, holds and frame counts.
  bot_ = Autopilot();
  botPointer_ = Input::pointerPosition();
  botHeld_ = Input::pointerHeld();
  engine::Preferences::setHeld(true);
  engine::Trace::write({{"type", "demo"}, {"event", "start"}});
  showLabel();
}

void AttractMode::endDemo() {
  demo_ = false;
  // What the bot holds goes, and the press that ended the demo is spent here:
  // the fresh menu must not take it as a choice of car.
  Input::releaseAll();
  Input::beginFrame();
  releasePreferences_ = true;
  engine::Trace::write({{"type", "demo"}, {"event", "end"}});
  engine::SceneManager::reloadCurrent();
}

void AttractMode::showLabel() {
  engine::GameObject* canvas = engine::Find("Canvas");
  engine::Transform* label = canvas ? canvas->transform().find(content::kDemoLabel) : nullptr;
  if (label && !label->gameObject().activeSelf()) label->gameObject().setActive(true);
}

}  // namespace app
