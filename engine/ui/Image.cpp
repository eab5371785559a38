/*
 * Turns the object's rectangle into one quad; the scale goes unused because the rectangle already
 * comes in screen pixels.
 */
#include "engine/ui/Image.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::fields(FieldVisitor& v) {
  v.field("color", color);
  v.field("raycastTarget", raycastTarget);
}

void Image::appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max, float) {
  UiQuad q;
  q.min = min;
  q.max = max;
  q.texture = texture;
  q.color = color;
  out.push_back(std::move(q));
}

}  // namespace engine
