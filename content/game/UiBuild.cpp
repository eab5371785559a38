/*
 * Helpers for building UI from code: uiObject() makes a placed rectangle, uiFill() one that covers
 * its parent, and addText() puts a label on an object made by either. Each returns a reference, so
 * the caller can go on adding components or children.
 */
#include "content/game/UiBuild.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

engine::GameObject& uiObject(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                             engine::Vec2 size) {
  engine::GameObject& o = scene.createObject(name, parent);
  auto* rect = o.addComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return o;
}

engine::GameObject& uiFill(engine::Scene& scene, const std::string& name,
                           engine::Transform* parent) {
  engine::GameObject& o = scene.createObject(name, parent);
  // No anchors or size are passed in, as the rectangle takes its extent from the parent.
  o.addComponent<engine::RectTransform>()->fillParent();
  return o;
}

engine::Text& addText(engine::GameObject& o, const std::string& text, int fontSize,
                      engine::Color color, engine::TextAnchor alignment, const std::string& font) {
  auto* t = o.addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->font = font;
  // Labels take no pointer hits, so they don't block a control they lie on.
  t->raycastTarget = false;
  return *t;
}

}  // namespace content
