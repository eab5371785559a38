#include "content/ui/MenuPanelParts.h"

#include <memory>

#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace content::menu_parts {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using palette::kWhite;

// A fade of `component`'s `alpha` from `from` to `to` over `seconds`.
void addFade(engine::Animator& a, const std::string& state, const std::string& component,
             float from, float to, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>(state);
  clip->addCurve("", component, "alpha", engine::AnimationCurve::smooth(0.f, from, seconds, to));
  a.addState(state, clip);
}

namespace {

// Dark night glass, deepest in the middle where the panel's words are: the
// panel's alpha multiplies it, so the open panel still lets the road show.
engine::TexturePtr panelGlass() {
  auto glass = std::make_shared<engine::Texture>();
  glass->width = 1;
  glass->height = 8;
  const float depth[8] = {0.8f, 0.9f, 0.94f, 0.95f, 0.95f, 0.94f, 0.9f, 0.8f};
  for (float d : depth)
    for (float v : {0.02f, 0.01f, 0.06f, d}) glass->rgba.push_back(static_cast<uint8_t>(v * 255.f));
  return glass;
}

}  // namespace

GameObject& panelBackdrop(engine::Scene& s, const std::string& name, engine::Transform* canvas) {
  GameObject& panel = uiFill(s, name, canvas);
  auto* glass = panel.addComponent<engine::RawImage>();
  glass->texture = panelGlass();
  glass->color = Color(1.f, 1.f, 1.f, 0.f);  // a tap anywhere on it closes the panel
  return panel;
}

GameObject& label(engine::Scene& s, const std::string& name, engine::Transform* parent, Vec2 anchor,
                  Vec2 pivot, Vec2 position, Vec2 size, const std::string& text, int fontSize,
                  Color color, TextAnchor alignment, const std::string& font) {
  GameObject& o = uiObject(s, name, parent, anchor, anchor, pivot, position, size);
  addText(o, text, fontSize, color, alignment, font);
  return o;
}

// A corner button: its labels first (the button reads them by child index),
// then the transparent tap area.
GameObject& cornerButton(engine::Scene& s, const std::string& name, engine::Transform* canvas,
                         float side, std::initializer_list<std::pair<std::string, int>> labels) {
  const Vec2 anchor(side, 1.f);
  GameObject& button = uiObject(s, name, canvas, anchor, anchor, anchor,
                                Vec2(side < 0.5f ? 48.f : -48.f, -40.f), Vec2(260, 130));
  const TextAnchor align = side < 0.5f ? TextAnchor::UpperLeft : TextAnchor::UpperRight;
  float y = 0.f;
  for (const auto& [text, size] : labels) {
    GameObject& l = uiObject(s, "Label", &button.transform(), Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                             Vec2(0.5f, 1.f), Vec2(0, y), Vec2(260, size + 8.f));
    addText(l, text, size, kWhite, align).color.a = 0.f;
    y -= size + 4.f;
  }
  GameObject& tap = uiFill(s, "Clicker", &button.transform());
  tap.addComponent<engine::Image>()->color = Color(0.f);
  return button;
}

}  // namespace content::menu_parts
