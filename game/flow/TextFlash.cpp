/*
 * Computes the scale and colour of a text afresh each frame from the look captured at start and
 * the animated fields, so nothing accumulates from frame to frame. During a flash the two looks
 * are blended; otherwise the resting look is written.
 */
#include "game/flow/TextFlash.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(TextFlash);

void TextFlash::fields(FieldVisitor& v) {
  v.field("flashColor", flashColor);
  v.field("flashScale", flashScale);
  v.field("flashcontroller", flashcontroller);
  v.field("flashUnderway", flashUnderway);
  v.field("colorAlpha", colorAlpha);
  v.field("finalScale", finalScale);
  v.field("finalColor", finalColor);
}

void TextFlash::start() {
  Text = gameObject().getComponent<engine::Text>();
  if (Text) flashColorOrig = finalColor = Text->color;
  // Only x is kept, and update writes it to both x and y, so the resting scale is uniform in the
  // plane.
  flashScaleOrig = transform().localScale().x;
}

void TextFlash::update() {
  if (flashUnderway) {
    finalColor = Color(Mathf::Lerp(flashColor.r, flashColorOrig.r, flashcontroller),
                       Mathf::Lerp(flashColor.g, flashColorOrig.g, flashcontroller),
                       Mathf::Lerp(flashColor.b, flashColorOrig.b, flashcontroller),
                       Mathf::Lerp(flashColor.a, colorAlpha, flashcontroller));
    // With the default scales 1.5 and 1, a flashcontroller of 0.5 gives 1.25.
    finalScale = Mathf::Lerp(flashScale, flashScaleOrig, flashcontroller);
  } else {
    finalColor = Color(flashColorOrig.r, flashColorOrig.g, flashColorOrig.b, colorAlpha);
    finalScale = flashScaleOrig;
  }
  transform().setLocalScale(Vec3(finalScale, finalScale, 1.f));
  if (Text) Text->color = finalColor;
}

}  // namespace game
