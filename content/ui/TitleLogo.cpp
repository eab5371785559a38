/*
 * Builds the title as one parent object with a sunset texture and two text children. Each child
 * carries its own AlphaFollower; the parent hangs from the top centre of the canvas, 60 units
 * down.
 */
#include "content/ui/TitleLogo.h"

#include "content/ui/AlphaFollower.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

using palette::kMagenta;
using palette::kWhite;

void buildTitleLogo(engine::Scene& s, engine::Transform* canvas) {
  GameObject& logo = uiObject(s, "Logo", canvas, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                              Vec2(0, -60), Vec2(1100, 300));
  auto* backdrop = logo.addComponent<engine::RawImage>();
  backdrop->color = Color(1.f, 1.f, 1.f, 1.f);
  backdrop->raycastTarget = false;
  backdrop->texture = sunsetStripe();
  // This word hangs from the band's top edge and the other stands on its bottom edge: 170 and 140
  // units in a height of 300, so the two rectangles overlap by 10.
  GameObject& top = uiObject(s, "LogoCassette", &logo.transform(), Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                             Vec2(0.5f, 1.f), Vec2(0, 0), Vec2(1100, 170));
  addText(top, "CASSETTE", 170, kWhite, TextAnchor::MiddleCenter);
  top.addComponent<AlphaFollower>();
  GameObject& bottom = uiObject(s, "LogoHighway", &logo.transform(), Vec2(0.5f, 0.f),
                                Vec2(0.5f, 0.f), Vec2(0.5f, 0.f), Vec2(0, 0), Vec2(1100, 140));
  addText(bottom, "H I G H W A Y", 110, kMagenta, TextAnchor::MiddleCenter);
  bottom.addComponent<AlphaFollower>();
}

}  // namespace content
