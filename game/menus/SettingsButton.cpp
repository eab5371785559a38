/*
 * Runs the menu's settings button from its delayed fade-in to its removal. The animations drive
 * alpha, which update copies to the label, while update also watches GameController for the intro
 * state that marks the start of a run. From then on gamePlaying blocks clicks and the button fades
 * out and is destroyed.
 */
#include "game/menus/SettingsButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/menus/MenuButtonParts.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(SettingsButton);

void SettingsButton::fields(FieldVisitor& v) {
  v.field("alpha", alpha);
  v.field("gamePlaying", gamePlaying);
}

void SettingsButton::start() {
  const char* who = "SettingsButton";
  alpha = 0.f;
  text1 = &LabelOfChild(gameObject(), 0, who);
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  RequireScenePart(Gradient, "Gradient", gameObject(), who);
  RequireScenePart(Clicker, "Clicker", gameObject(), who);
  RequireComponent<Animator>(gameObject(), who);
  // Gradient may be dereferenced here only because RequireScenePart has already checked it.
  RequireComponent<Animator>(*Gradient, who);
  startRoutine(LateFadeIn(3.f));
}

Routine SettingsButton::LateFadeIn(float n) {
  co_await WaitSeconds{n};
  if (Animator* a = gameObject().getComponent<Animator>())
    a->Play("settingscreenfadein", -1, 0.01f);
}

void SettingsButton::update() {
  // The label never gets the full fade value: alpha 0.5 gives an opacity of 0.2.
  if (Text* t = text1.get()) t->color.a = alpha * kLabelOpacity;
  GameController* gc = GameControllerScript.get();
  // gamePlaying works as a latch; without it each later frame of the intro would restart the fade
  // and queue another LateDestroy.
  if (gc && gc->MainGameState == states::kIntroAnim && !gamePlaying) {
    gamePlaying = true;
    if (Animator* a = gameObject().getComponent<Animator>())
      a->Play("settingscreenfadeout", -1, 0.01f);
    startRoutine(LateDestroy(1.5f));
  }
}

Routine SettingsButton::LateDestroy(float n) {
  // The wait leaves the fade-out time to show before the object goes.
  co_await WaitSeconds{n};
  Destroy(&gameObject());
}

void SettingsButton::OnPointerClick() {
  if (gamePlaying) return;
  GameObject* panel = Gradient.get();
  if (!panel) return;  // the panel went with its scene
  panel->setActive(true);
  if (Animator* a = panel->getComponent<Animator>()) a->Play("gradient3fadein", -1, 0.02f);
  if (GameObject* tapArea = Clicker.get()) tapArea->setActive(false);
}

}  // namespace game
