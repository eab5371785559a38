#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Calls its click listeners when tapped (pressed and released over it).
class Button : public Component, public PointerHandler {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  ClickEvent onClick;

  void OnPointerClick() override;
  void fields(FieldVisitor& v) override { v.field("interactable", interactable); }
};

}  // namespace engine
