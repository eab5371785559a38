/*
 * Runs a short-lived text pop-up: awake sets the starting look, then lateUpdate counts the
 * seconds, eases alpha and scale, writes both to the text and finally destroys the object.
 */
#include "game/flow/TextPopA.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(TextPopA);

void TextPopA::fields(FieldVisitor& v) {
  v.field("hVelocity", hVelocity);
  v.field("iVelocity", iVelocity);
  v.field("textColor", textColor);
  v.field("fontSizing", fontSizing);
  v.field("elapsed", elapsed);
  v.field("secelapsed", secelapsed);
}

void TextPopA::awake() {
  // The text sits on the pop-up's own object, or on a child of it.
  Text* label = gameObject().getComponentInChildren<Text>(/*includeInactive=*/true);
  if (!label) throw SceneFault("TextPopA: object '" + gameObject().name() + "' has no Text");
  txt = label;
  textColor = label->color;
  textColor.a = 0.8f;
  label->fontSize = 100;
  fontSizing = 1.f;
}

void TextPopA::lateUpdate() {
  if (Mathf::Tick(elapsed, Time::deltaTime())) secelapsed += 1;
  if (shown_) {
    // SmoothDamp keeps its speed in hVelocity between frames, so alpha and scale each need a
    // velocity of their own.
    textColor.a = Mathf::SmoothDamp(textColor.a, 0.f, hVelocity, 0.1f);
    fontSizing = Mathf::SmoothDamp(fontSizing, 1.3f, iVelocity, 0.1f);
  }
  // Set after the test, so the first call writes alpha 0.8 and scale 1 unchanged, although its
  // time already counts.
  shown_ = true;
  if (Text* label = txt.get()) {
    label->transform().setLocalScale(Vec3(fontSizing));
    label->color = textColor;
  }
  if (secelapsed > 1) Destroy(&gameObject());
}

}  // namespace game
