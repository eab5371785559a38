/*
 * Drives the info button from its delayed fade-in to its removal when the intro animation begins.
 * The animated alpha is copied to both labels each frame, and a click opens the panel and hides
 * the tap area.
 */
#include "game/menus/InfoButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/menus/MenuButtonParts.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(InfoButton);

void InfoButton::fields(FieldVisitor& v) {
  v.field("alpha", alpha);
  v.field("gamePlaying", gamePlaying);
}

void InfoButton::start() {
  const char* who = "InfoButton";
  alpha = 0.f;
  text1 = &LabelOfChild(gameObject(), 0, who);
  text2 = &LabelOfChild(gameObject(), 1, who);
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  RequireScenePart(Gradient, "Gradient", gameObject(), who);
  RequireScenePart(Clicker, "Clicker", gameObject(), who);
  // The returned animators are not kept: these two calls check the set-up at start, and later code
  // looks the animators up again and skips a null one.
  RequireComponent<Animator>(gameObject(), who);
  RequireComponent<Animator>(*Gradient, who);
  startRoutine(LateFadeIn(3.f));
}

Routine InfoButton::LateFadeIn(float n) {
  co_await WaitSeconds{n};
  if (Animator* a = gameObject().getComponent<Animator>()) a->Play("infoscreenfadein", -1, 0.01f);
}

void InfoButton::update() {
  Text* first = text1.get();
  // At alpha 0.5 the labels get 0.2 and 0.1.
  if (first) first->color.a = alpha * kLabelOpacity;
  if (Text* second = text2.get(); second && first) {
    Color c = first->color;
    c.a = alpha * kSecondLabelOpacity;
    second->color = c;
  }
  GameController* gc = GameControllerScript.get();
  if (gc && gc->MainGameState == states::kIntroAnim && !gamePlaying) {
    // Keeps the fade-out and the removal from being started again on each frame of the intro, and
    // makes OnPointerClick ignore further taps.
    gamePlaying = true;
    if (Animator* a = gameObject().getComponent<Animator>())
      a->Play("infoscreenfadeout", -1, 0.01f);
    startRoutine(LateDestroy(1.5f));
  }
}

Routine InfoButton::LateDestroy(float n) {
  co_await WaitSeconds{n};
  Destroy(&gameObject());
}

void InfoButton::OnPointerClick() {
  if (gamePlaying) return;
  GameObject* panel = Gradient.get();
  if (!panel) return;  // the panel went with its scene
  panel->setActive(true);
  if (Animator* a = panel->getComponent<Animator>()) a->Play("gradientfadein", -1, 0.02f);
  // InfoText::LateDeactivate switches the tap area on again when the panel closes.
  if (GameObject* tapArea = Clicker.get()) tapArea->setActive(false);
}

}  // namespace game
