/*
 * Works out the canvas scale from the current screen size on every call, so there is nothing to
 * refresh after a resize, and registers the canvas with UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(std::max(1, Screen::width()));
  const float h = static_cast<float>(std::max(1, Screen::height()));
  const float rw = std::max(1.f, referenceResolution.x);
  const float rh = std::max(1.f, referenceResolution.y);
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending in log space makes opposite ratios cancel: twice the width and half the height at 0.5
  // give log2 values 1 and -1, so a scale of 1, where a plain average gives 1.25.
  return std::exp2(Mathf::LerpUnclamped(std::log2(w / rw), std::log2(h / rh), m));
}

Vec2 Canvas::size() const {
  return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
         scaleFactor();
}

void Canvas::fields(FieldVisitor& v) {
  v.field("referenceResolution", referenceResolution);
  v.field("matchWidthOrHeight", matchWidthOrHeight);
  v.field("sortingOrder", sortingOrder);
}

void Canvas::onEnable() {
  UiSystem::add(this);
  registered_ = true;
  scene().extension<UiSystem>();
}

void Canvas::onDisable() {
  UiSystem::remove(this);
  registered_ = false;
}

Canvas::~Canvas() {
  // Covers destruction without onDisable first, which would leave UiSystem with a pointer to a
  // dead canvas.
  if (registered_) UiSystem::remove(this);
}

}  // namespace engine
