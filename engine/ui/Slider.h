#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A horizontal value picker: tap or drag along it. Its fill stretches from
// the left to the value and its handle sits at the value.
class Slider : public Component, public PointerHandler {
  ENGINE_COMPONENT(Slider)
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const;  // always within minValue..maxValue
  void setValue(float v);
  float normalizedValue() const;  // 0 at minValue, 1 at maxValue
  void setNormalizedValue(float t);

  void OnPointerDown() override { followPointer(); }
  void OnDrag() override { followPointer(); }
  void fields(FieldVisitor& v) override;

  // Layout: moves the fill and the handle to the value.
  void internalPlaceParts();

 private:
  float limit(float v) const;
  void followPointer();
  float value_ = 0.f;
};

}  // namespace engine
