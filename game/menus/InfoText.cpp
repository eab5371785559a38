/*
 * Applies one animated alpha to the panel's graphics, which are collected once at start. A tap
 * plays the fade-out and starts the routine that closes the panel.
 */
#include "game/menus/InfoText.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuGraphics.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(InfoText);

void InfoText::fields(FieldVisitor& v) {
  v.field("alpha", alpha);
  v.field("faded", faded);
}

void InfoText::start() {
  alpha = 0.f;
  texts = CollectGraphics<Text>(gameObject());
  images = CollectGraphics<RawImage>(gameObject());
}

void InfoText::update() {
  for (const Ref<Text>& t : texts)
    if (t) t->color.a = alpha;
  for (const Ref<RawImage>& i : images)
    if (i) i->color.a = alpha;
}

void InfoText::OnPointerClick() {
  // Further taps during the fade must not start a second closing routine.
  if (!faded) {
    if (Animator* a = gameObject().getComponent<Animator>()) a->Play("gradientfadeout", -1, 0.01f);
    startRoutine(LateDeactivate(2.f));
  }
  faded = true;
}

Routine InfoText::LateDeactivate(float n) {
  co_await WaitSeconds{n};
  if (GameObject* tapArea = Clicker.get()) tapArea->setActive(true);
  // Cleared before the panel goes inactive, so a tap can close it again after the next opening.
  faded = false;
  gameObject().setActive(false);
}

}  // namespace game
