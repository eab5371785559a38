#include "content/ui/PopUpTemplates.h"

#include <string>

#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/flow/TextPopA.h"
#include "game/flow/TextPopB.h"
#include "game/flow/TextTypeWriterQuick.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

using palette::kAmber;
using palette::kCyan;
using palette::kMagenta;
using palette::kRim;
using palette::kSignalRed;

// A pop-up: its text on the root, where the typewriter and the pop animations read
// it, on a dark rim so that it reads over the white car and the flash as well.
template <class Animation>
engine::Template popUpTemplate(const std::string& name, int fontSize, Color color, Vec2 size,
                               float rim = 3.f) {
  return engine::Template{name, [=](engine::Scene& s) -> GameObject& {
                            GameObject& o = uiObject(s, name, nullptr, Vec2(0.5f), Vec2(0.5f),
                                                     Vec2(0.5f), Vec2(0), size);
                            engine::Text& text =
                                addText(o, "", fontSize, color, TextAnchor::MiddleCenter);
                            text.outlineColor = kRim;
                            text.outlineWidth = rim;
                            o.addComponent<Animation>();
                            return o;
                          }};
}

}  // namespace

engine::Template bigTextTemplate() {
  // The run's end must read through the white flash and over the night alike:
  // a red apart from the flash, on a wide dark rim.
  return popUpTemplate<game::TextPopA>("BigTextPop", 220, kSignalRed, Vec2(1600, 280), 6.f);
}
engine::Template smallTextTemplate() {
  return popUpTemplate<game::TextPopB>("SmallTextPop", 96, kCyan, Vec2(400, 130));
}
engine::Template centralTextTemplate(int style) {
  // Cyan news, amber warnings, magenta celebrations.
  const Color colours[3] = {kCyan, kAmber, kMagenta};
  return popUpTemplate<game::TextTypeWriterQuick>("CentralTextPop" + std::to_string(style), 72,
                                                  colours[style % 3], Vec2(1500, 96));
}

}  // namespace content
