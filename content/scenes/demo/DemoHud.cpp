/*
 * Draws the demo's overlay as plain quads: update sets the pulse, then lateUpdate pushes the rule,
 * its glow and the tape label onto the UI list again each frame. Sizes are scaled by the screen
 * height, so the label keeps its proportions at any resolution.
 */
#include "content/scenes/demo/DemoHud.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"

namespace content {

ENGINE_REGISTER_COMPONENT(DemoHud);

void DemoHud::update() {
  // Maps the sine from -1..1 to 0..1, one cycle in about 3.1 seconds. Unscaled time keeps it
  // pulsing at the same pace in slow motion.
  pulse = 0.5f + 0.5f * std::sin(engine::Time::unscaledTime() * 2.f);
}

void DemoHud::lateUpdate() {
  using engine::Vec2;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float u = h / 720.f;  // layout unit: pixels of a 720-line screen
  auto& ui = engine::DrawLists::ui();
  engine::UiQuad rule;
  rule.min = Vec2(w * 0.3f, h - 10.f * u);
  rule.max = Vec2(w * 0.7f, h - 7.f * u);
  rule.color = accent;
  rule.color.a = 0.6f + 0.4f * pulse;
  ui.push_back(rule);
  engine::UiQuad glow = rule;
  // Six units more on each side turn the 3-unit rule into a 15-unit band, whose top still lies one
  // unit inside the screen.
  glow.min.y -= 6.f * u;
  glow.max.y += 6.f * u;
  glow.color.a = 0.15f + 0.1f * pulse;
  glow.blend = engine::BlendMode::Additive;
  ui.push_back(glow);
  // A cassette label: dark body, two reels, a cyan stripe.
  engine::UiQuad body;
  body.min = Vec2(24.f * u, 24.f * u);
  body.max = Vec2(144.f * u, 100.f * u);
  body.color = engine::Color(0.02f, 0.02f, 0.06f, 0.65f);
  ui.push_back(body);
  engine::UiQuad stripe;
  stripe.min = Vec2(30.f * u, 84.f * u);
  stripe.max = Vec2(138.f * u, 90.f * u);
  stripe.color = engine::Color(0.1f, 0.9f, 1.f, 0.9f);
  ui.push_back(stripe);
  // The reel centres 60 and 108 lie evenly about 84, the middle of the label.
  for (float cx : {60.f, 108.f}) {
    engine::UiQuad reel;
    reel.min = Vec2((cx - 11.f) * u, 45.f * u);
    reel.max = Vec2((cx + 11.f) * u, 67.f * u);
    reel.color = accent;
    ui.push_back(reel);
  }
}

}  // namespace content
