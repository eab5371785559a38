/*
 * Builds the pause overlay as an inactive canvas of its own and hands back references to its root
 * and its two buttons. Nothing here reacts to a tap or changes the pause state; the returned
 * references are what a caller needs for that. Children are created back to front, the veil first,
 * so the title, buttons and hint are drawn over it.
 */
#include "content/ui/PauseMenuPanel.h"

#include <string>

#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

// Far over the menu's canvas, which sorts at 1, so an open settings or info panel stays beneath
// the pause.
constexpr int kAboveEverything = 100;  // the canvas's sorting order

engine::Button& pauseButton(engine::Scene& s, engine::Transform* parent, const std::string& name,
                            float x, const std::string& text, Color colour) {
  // The pivot is the centre and the width 300 units, so the calls with -180 and 180 leave 60 units
  // between the buttons.
  GameObject& o = uiObject(s, name, parent, Vec2(0.5f, 0.36f), Vec2(0.5f, 0.36f), Vec2(0.5f),
                           Vec2(x, 0), Vec2(300, 120));
  o.addComponent<engine::Image>()->color = Color(0.03f, 0.02f, 0.08f, 0.9f);
  auto* button = o.addComponent<engine::Button>();
  GameObject& edge = uiObject(s, "Edge", &o.transform(), Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0),
                              Vec2(0, 0), Vec2(0, 5));
  auto* line = edge.addComponent<engine::Image>();
  line->color = colour;
  line->raycastTarget = false;
  addText(uiFill(s, "Label", &o.transform()), text, 64, colour, TextAnchor::MiddleCenter);
  return *button;
}

}  // namespace

PauseMenuPanel buildPauseMenuPanel(engine::Scene& s) {
  GameObject& canvas = s.createObject("PauseCanvas");
  // Switched off before its children exist, so the overlay cannot show half built.
  canvas.setActive(false);
  canvas.addComponent<engine::Canvas>()->sortingOrder = kAboveEverything;
  // Over the whole screen: a tap beside the buttons reaches nothing of the game.
  GameObject& veil = uiFill(s, "PauseVeil", &canvas.transform());
  veil.addComponent<engine::Image>()->color = Color(0.02f, 0.f, 0.06f, 0.7f);
  // Anchored from half to three quarters of the height, so the text centres at 62.5% of it
  // whatever the screen's shape.
  GameObject& title = uiObject(s, "PausedTitle", &canvas.transform(), Vec2(0.5f, 0.5f),
                               Vec2(0.5f, 0.75f), Vec2(0.5f), Vec2(0), Vec2(1600, 0));
  addText(title, "PAUSED", 180, palette::kWhite, TextAnchor::MiddleCenter);
  PauseMenuPanel panel;
  panel.root = &canvas;
  panel.resume =
      &pauseButton(s, &canvas.transform(), "ResumeButton", -180.f, "RESUME", palette::kCyan);
  panel.quit = &pauseButton(s, &canvas.transform(), "QuitButton", 180.f, "QUIT", palette::kMagenta);
  GameObject& hint = uiObject(s, "PauseHint", &canvas.transform(), Vec2(0.5f, 0.36f),
                              Vec2(0.5f, 0.36f), Vec2(0.5f), Vec2(0, -120), Vec2(1200, 50));
  addText(hint, "ESC OR START GOES ON", 34, Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleCenter,
          "DejaVu Sans");
  return panel;
}

}  // namespace content
