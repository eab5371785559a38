/*
 * Holds the building blocks for interface objects: create a child with a rectangle, either placed
 * or stretched, then add a text to it. The functions keep no state; objects go into the scene
 * passed in, and references come back so that the caller can add more components.
 */
#include "content/ui/UiBuild.h"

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
  o.addComponent<engine::RectTransform>()->fillParent();
  return o;
}

// One texel wide and eight high at four bytes each, so 32 bytes in all, made anew on each call.
engine::TexturePtr sunsetStripe() {
  auto stripe = std::make_shared<engine::Texture>();
  stripe->width = 1;
  stripe->height = 8;
  const engine::Color bands[8] = {{1.f, 0.85f, 0.3f, 0.f},  {1.f, 0.75f, 0.3f, 0.5f},
                                  {1.f, 0.55f, 0.35f, 0.6f}, {1.f, 0.35f, 0.45f, 0.6f},
                                  {0.95f, 0.2f, 0.6f, 0.6f}, {0.7f, 0.15f, 0.75f, 0.5f},
                                  {0.35f, 0.1f, 0.7f, 0.4f}, {0.1f, 0.05f, 0.4f, 0.f}};
  // The cast cuts off the fraction: 0.5 becomes 127.5 and then 127. Components must stay within 0
  // to 1 to fit a byte.
  for (const engine::Color& c : bands)
    for (float v : {c.r, c.g, c.b, c.a}) stripe->rgba.push_back(static_cast<uint8_t>(v * 255.f));
  return stripe;
}

engine::Text& addText(engine::GameObject& o, const std::string& text, int fontSize,
                      engine::Color color, engine::TextAnchor alignment, const std::string& font) {
  auto* t = o.addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->font = font;
  // A label lying on a button leaves the tap to the button.
  t->raycastTarget = false;
  return *t;
}

}  // namespace content
