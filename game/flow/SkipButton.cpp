/*
 * Resolves the score tally and the black screen at start and hooks the click. Each click then
 * makes the screen opaque in its own red, green and blue, and activates the listed objects. A
 * screen or list entry that is gone by then is passed over.
 */
#include "game/flow/SkipButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/score/CountUpNFlash.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(SkipButton);

void SkipButton::fields(FieldVisitor& v) {
  v.field("color", color);
}

void SkipButton::start() {
  const char* who = "SkipButton";
  // Tested before the dereference below, so an unset field is reported by name.
  if (!ScoreCounter) throw SceneFault("SkipButton: no ScoreCounter object is set");
  CountUpNFlash = &RequireComponent<game::CountUpNFlash>(*ScoreCounter, who);
  blackscreen = &RequireComponent<RawImage>("BlackScreen", who);
  RequireComponent<Button>(gameObject(), who).onClick.addListener([this] { TaskOnClick(); });
}

void SkipButton::TaskOnClick() {
  if (RawImage* black = blackscreen.get()) {
    // Alpha 255, not 1: it draws opaque either way, and the sirens, whose
    // volume follows this alpha, fall silent.
    color = Color(black->color.r, black->color.g, black->color.b, 255.f);
    black->color = color;
  }
  for (const Ref<GameObject>& go : GOs)
    if (go) go->setActive(true);
}

}  // namespace game
