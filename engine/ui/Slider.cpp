/*
 * Keeps a number within a range and lets the pointer move it. Pointer events turn the position
 * along the rectangle into a 0..1 fraction, then into a value through setValue, which calls the
 * listeners on a change. internalPlaceParts turns the value back into anchors for the fill and the
 * handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::fields(FieldVisitor& v) {
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("wholeNumbers", wholeNumbers);
  v.field("interactable", interactable);
  v.field("value", value_);
}

float Slider::limit(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // clamp would let NaN through, since ordered comparisons with it are false.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? Mathf::Round(v) : v;
}

float Slider::value() const {
  // The range fields are public and may have changed since value_ was stored, so it is limited on
  // reading too.
  return limit(value_);
}

void Slider::setValue(float v) {
  const float before = value();
  value_ = limit(v);
  if (value_ != before) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float t) {
  setValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

void Slider::followPointer() {
  if (!interactable) return;
  const RectTransform* rt = gameObject().getComponent<RectTransform>();
  if (!rt) return;
  const float w = rt->screenMax().x - rt->screenMin().x;
  // Also guards the division before the first layout, when the screen rectangle is still empty.
  if (w <= 0.f) return;
  setNormalizedValue((Input::pointerPosition().x - rt->screenMin().x) / w);
}

void Slider::internalPlaceParts() {
  const float t = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin = {0.f, 0.f};
    f->anchorMax = {t, 1.f};
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {t, 0.f};
    h->anchorMax = {t, 1.f};
  }
}

}  // namespace engine
