/*
 * Draws one line of recent frame figures on a dark strip over the game. The input stage flips
 * visibility, and the render stage rebuilds the string at most twice a second but appends the
 * quads on each shown frame.
 */
#include "app/FrameStatsOverlay.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "engine/render/FrameStats.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

constexpr double kRefreshSeconds = 0.5;
constexpr size_t kSummedFrames = 30;

}  // namespace

FrameStatsOverlay::FrameStatsOverlay(bool shown)
    : shown_(shown), text_(std::make_unique<engine::Text>()) {
  text_->fontSize = 30;
  text_->color = engine::Color(0.1f, 0.9f, 1.f, 1.f);
  text_->alignment = engine::TextAnchor::UpperLeft;
  text_->wrap = false;
}

FrameStatsOverlay::~FrameStatsOverlay() = default;

void FrameStatsOverlay::input() {
  if (engine::Input::keyPressedThisFrame("F3")) shown_ = !shown_;
}

void FrameStatsOverlay::render() {
  if (!shown_) return;
  const double now = engine::Time::realtimeExact();
  // nextRefresh_ starts at 0, so the first shown frame fills the text; until the next refresh the
  // old string is drawn again.
  if (now >= nextRefresh_) {
    nextRefresh_ = now + kRefreshSeconds;
    const engine::FrameSummary f =
        engine::summarizeFrames(engine::FrameStats::latest(kSummedFrames));
    char line[160];
    std::snprintf(line, sizeof line, "%.0f FPS  %.1f MS  WORK %.1f MS  %d DRAWS  SCALE %.2f", f.fps,
                  f.medianMs, f.medianWorkMs, f.drawCalls, f.renderScale);
    text_->text = line;
  }
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  // Sizes are in 1080ths of the window height: at 720 the 10-unit margin is about 6.7 pixels.
  const float unit = h / 1080.f;
  auto& ui = engine::DrawLists::ui();
  engine::UiQuad back;
  // y counts upwards, so the strip lies 10 to 60 units below the top.
  back.min = engine::Vec2(10.f * unit, h - 60.f * unit);
  back.max = engine::Vec2(w * 0.62f, h - 10.f * unit);
  back.color = engine::Color(0.f, 0.f, 0.f, 0.55f);
  ui.push_back(back);
  text_->appendQuads(ui, back.min + engine::Vec2(10.f * unit, 0.f), back.max, unit);
}

}  // namespace app
