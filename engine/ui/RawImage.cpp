/*
 * Emits one quad over the object's rectangle, turning the uv window from position and size into
 * two corners: (0.25, 0, 0.5, 1) gives (0.25, 0) to (0.75, 1).
 */
#include "engine/ui/RawImage.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage);

void RawImage::fields(FieldVisitor& v) {
  v.field("color", color);
  v.field("raycastTarget", raycastTarget);
  v.field("uvRect", uvRect);
}

void RawImage::appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max, float) {
  UiQuad q;
  q.min = min;
  q.max = max;
  q.uvMin = {uvRect.x, uvRect.y};
  q.uvMax = {uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  q.texture = texture;
  q.color = color;
  out.push_back(std::move(q));
}

}  // namespace engine
