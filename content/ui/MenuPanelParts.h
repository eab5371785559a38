#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Animator;
class Scene;
}  // namespace engine

// What the menu's panels and corner buttons are made of.
namespace content::menu_parts {

inline constexpr const char* kUiFont = "DejaVu Sans";

// A fade of `component`'s `alpha` from `from` to `to` over `seconds`.
void addFade(engine::Animator& a, const std::string& state, const std::string& component,
             float from, float to, float seconds);

// A panel over the whole canvas: dark night glass that a tap anywhere closes.
engine::GameObject& panelBackdrop(engine::Scene& s, const std::string& name,
                                  engine::Transform* canvas);

engine::GameObject& label(engine::Scene& s, const std::string& name, engine::Transform* parent,
                          engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                          engine::Vec2 size, const std::string& text, int fontSize,
                          engine::Color color, engine::TextAnchor alignment,
                          const std::string& font = "Bebas Neue");

// A corner button (`side` 0 left, 1 right): its labels first (the button reads them
// by child index), then the transparent tap area "Clicker".
engine::GameObject& cornerButton(engine::Scene& s, const std::string& name,
                                 engine::Transform* canvas, float side,
                                 std::initializer_list<std::pair<std::string, int>> labels);

}  // namespace content::menu_parts
