/*
 * Places a rectangle in its parent's from anchors, pivot and offsets, and writes the result to the
 * object's local position. The last written position is kept, so a change made elsewhere is
 * noticed at the next layout and becomes the new anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::fields(FieldVisitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("anchoredPosition", anchoredPosition);
  v.field("sizeDelta", sizeDelta);
}

// The pivot is left alone: it moves the local origin, not the area covered.
void RectTransform::fillParent() {
  anchorMin = Vec2(0.f);
  anchorMax = Vec2(1.f);
  sizeDelta = Vec2(0.f);
  anchoredPosition = Vec2(0.f);
}

void RectTransform::internalLayout(const Vec2& parentMin, const Vec2& parentMax) {
  const Vec2 span = parentMax - parentMin;
  const Vec2 aMin = parentMin + anchorMin * span;
  const Vec2 aMax = parentMin + anchorMax * span;
  const Vec2 size = (aMax - aMin) + sizeDelta;
  // In a parent 0..1920 wide, both anchors at 0.5 put the reference at 960; a sizeDelta of 100
  // with pivot 0.5 then spans -50..50 locally.
  const Vec2 reference = aMin + (aMax - aMin) * pivot;
  Vec3 local = transform().localPosition();
  // Someone placed the object (a copy put at an anchor, a script): keep it there.
  const bool placed = laidOut_ ? (local.x != written_.x || local.y != written_.y)
                               : (local.x != 0.f || local.y != 0.f);
  if (placed) anchoredPosition = Vec2(local) - reference;
  const Vec2 p = reference + anchoredPosition;
  if (local.x != p.x || local.y != p.y) transform().setLocalPosition({p.x, p.y, local.z});
  written_ = p;
  laidOut_ = true;
  rectMin_ = -pivot * size;
  rectMax_ = (Vec2(1.f) - pivot) * size;
}

}  // namespace engine
