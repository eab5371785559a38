#include "app/ReplayPlayer.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Input;

ReplayPlayer::ReplayPlayer(Replay replay, bool watchDevices)
    : replay_(std::move(replay)),
      watchDevices_(watchDevices),
      label_(std::make_unique<engine::Text>()) {
  label_->text = "REPLAY";
  label_->fontSize = 72;
  label_->color = engine::Color(1.f, 0.72f, 0.25f, 1.f);  // the tape deck's amber
  label_->alignment = engine::TextAnchor::LowerLeft;
  label_->wrap = false;
}

ReplayPlayer::~ReplayPlayer() = default;

void ReplayPlayer::input() {
  if (finished()) return;
  // The devices were read first in this frame: a press of any of them is the
  // player taking over.
  if (watchDevices_) {
    const engine::InputState devices = Input::capture();
    if (devices.pressed || !devices.keysPressed.empty() || !devices.buttonsPressed.empty()) {
      interrupted_ = true;
      return;
    }
  }
  const ReplayFrame& f = frame();
  engine::Screen::setSize(f.width, f.height);
  Input::restore(replay_.inputs[f.input]);
}

void ReplayPlayer::render() {
  if (!watchDevices_ || beforeShownPart()) return;
  const float h = static_cast<float>(engine::Screen::height());
  // The bottom left corner: clear of the HUD's texts, the headings and the
  // results' buttons on every screen shape.
  const float unit = h / 1080.f;
  label_->appendQuads(engine::DrawLists::ui(), engine::Vec2(40.f * unit, 30.f * unit),
                      engine::Vec2(300.f * unit, 120.f * unit), unit);
}

}  // namespace app
