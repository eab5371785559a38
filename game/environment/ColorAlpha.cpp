/*
 * Writes the colour read at start, with the animated alpha, to the raw image each frame.
 */
#include "game/environment/ColorAlpha.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(ColorAlpha);

void ColorAlpha::fields(FieldVisitor& v) {
  v.field("colorAlpha", colorAlpha);
  v.field("color", color);
}

void ColorAlpha::start() {
  rawimage = &RequireComponent<RawImage>(gameObject(), "ColorAlpha");
  colorAlpha = 1.f;
  // Read once, so later changes made directly to the image's red, green or blue are overwritten.
  color = rawimage->color;
}

void ColorAlpha::update() {
  if (!rawimage) return;
  color = Color(color.r, color.g, color.b, colorAlpha);
  rawimage->color = color;
}

}  // namespace game
