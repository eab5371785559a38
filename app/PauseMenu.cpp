#include "app/PauseMenu.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Input;
using engine::Vec2;

namespace {

std::unique_ptr<engine::Text> label(const std::string& text, int size, engine::Color color) {
  auto t = std::make_unique<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->wrap = false;
  return t;
}

float unit() {
  return static_cast<float>(engine::Screen::height()) / 1080.f;
}

}  // namespace

PauseMenu::PauseMenu()
    : title_(label("PAUSED", 180, engine::Color(1.f, 1.f, 1.f, 1.f))),
      resume_(label("RESUME", 64, engine::Color(0.1f, 0.9f, 1.f, 1.f))),
      quit_(label("QUIT", 64, engine::Color(1.f, 0.2f, 0.7f, 1.f))) {}

PauseMenu::~PauseMenu() = default;

PauseMenu::Rect PauseMenu::resumeRect() const {
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  const float u = unit();
  return {Vec2(w * 0.5f - 330.f * u, h * 0.36f - 60.f * u),
          Vec2(w * 0.5f - 30.f * u, h * 0.36f + 60.f * u)};
}

PauseMenu::Rect PauseMenu::quitRect() const {
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  const float u = unit();
  return {Vec2(w * 0.5f + 30.f * u, h * 0.36f - 60.f * u),
          Vec2(w * 0.5f + 330.f * u, h * 0.36f + 60.f * u)};
}

void PauseMenu::afterFrame(bool focusLost) {
  const bool toggle =
      Input::keyPressedThisFrame("Escape") || Input::gamepadButtonPressedThisFrame("start");
  if (!paused_) {
    if (toggle || focusLost) {
      paused_ = true;
      Input::releaseAll();  // nothing stays held across the pause
    }
    return;
  }
  if (toggle) {
    paused_ = false;
  } else if (Input::pointerPressedThisFrame()) {
    const Vec2 p = Input::pointerPosition();
    if (resumeRect().contains(p))
      paused_ = false;
    else if (quitRect().contains(p))
      engine::Application::quit();
  }
  if (!paused_) Input::releaseAll();  // the resuming press does not reach the game
}

void PauseMenu::render() {
  if (!paused_) return;
  auto& ui = engine::DrawLists::ui();
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  const float ppu = unit();
  engine::UiQuad dim;
  dim.min = Vec2(0.f);
  dim.max = Vec2(w, h);
  dim.color = engine::Color(0.02f, 0.f, 0.06f, 0.7f);
  ui.push_back(dim);
  title_->appendQuads(ui, Vec2(0.f, h * 0.5f), Vec2(w, h * 0.75f), ppu);
  for (auto [rect, text] : {std::pair{resumeRect(), resume_.get()}, {quitRect(), quit_.get()}}) {
    engine::UiQuad box;
    box.min = rect.min;
    box.max = rect.max;
    box.color = engine::Color(0.03f, 0.02f, 0.08f, 0.9f);
    ui.push_back(box);
    text->appendQuads(ui, rect.min, rect.max, ppu);
  }
}

}  // namespace app
