/*
 * Runs a small text pop-up tied to the game state. Awake finds the text and the game controller
 * and sets the starting look; each update then counts time, eases alpha and scale, writes them to
 * the text and decides whether the pop-up must go.
 */
#include "game/flow/TextPopB.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(TextPopB);

void TextPopB::fields(FieldVisitor& v) {
  v.field("hVelocity", hVelocity);
  v.field("iVelocity", iVelocity);
  v.field("textColor", textColor);
  v.field("fontSliding", fontSliding);
  v.field("elapsed", elapsed);
  v.field("secelapsed", secelapsed);
}

void TextPopB::awake() {
  const char* who = "TextPopB";
  // The text sits on the pop-up's own object, or on a child of it.
  Text* label = gameObject().getComponentInChildren<Text>(/*includeInactive=*/true);
  if (!label) throw SceneFault("TextPopB: object '" + gameObject().name() + "' has no Text");
  txt = label;
  textColor = label->color;
  textColor.a = 0.8f;
  fontSliding = 0.8f;
  // Matches fontSliding, so the text already has its starting size before the first update.
  label->transform().setLocalScale(Vec3(0.8f));
  GameController = &RequireObject("GameController", who);
  // Must be set before the first update, which destroys the pop-up when there is no controller.
  GameControllerScript = &RequireComponent<game::GameController>(*GameController, who);
}

void TextPopB::update() {
  if (Mathf::Tick(elapsed, Time::deltaTime())) secelapsed += 1;
  textColor.a = Mathf::SmoothDamp(textColor.a, 0.f, hVelocity, 0.495f);
  // The longer smoothing time, 0.535 against 0.495, lets the growth trail slightly behind the
  // fade.
  fontSliding = Mathf::SmoothDamp(fontSliding, 1.3f, iVelocity, 0.535f);
  if (Text* label = txt.get()) {
    label->transform().setLocalScale(Vec3(fontSliding));
    label->color = textColor;
  }
  // Small pop-ups belong to the run: outside "playing" they go at once.
  const game::GameController* gc = GameControllerScript.get();
  if (secelapsed > 1 || !gc || gc->MainGameState != states::kPlaying) Destroy(&gameObject());
}

}  // namespace game
