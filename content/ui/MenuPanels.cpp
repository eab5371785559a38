#include "content/ui/MenuPanels.h"

#include "content/ui/InfoPanel.h"
#include "content/ui/Palette.h"
#include "content/ui/SettingsPanel.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menus/FPSCounter.h"
#include "game/menus/PlayerSettings.h"
#include "game/menus/SetResolution.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The frame rate, top left under the settings button, shown by SHOW FPS.
GameObject& buildFpsCounter(engine::Scene& s, engine::Transform* canvas) {
  GameObject& o = uiObject(s, "FPSCounter", canvas, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0.f, 1.f),
                           Vec2(48, -180), Vec2(320, 44));
  addText(o, "", 30, Color(1.f, 1.f, 1.f, 0.85f), engine::TextAnchor::UpperLeft, "DejaVu Sans");
  o.addComponent<game::FPSCounter>();
  o.setActive(false);
  return o;
}

}  // namespace

void buildMenuPanels(engine::Scene& s, engine::AudioMixerPtr mixer) {
  // The program's keeper of the reduced size comes first: the settings read it.
  s.createObject("Resolution").addComponent<game::SetResolution>();
  // Over the HUD's canvas, so that an open panel also covers the menu's pop-ups.
  GameObject& canvas = s.createObject("MenuCanvas");
  canvas.addComponent<engine::Canvas>()->sortingOrder = 1;
  auto* settings = s.createObject("PlayerSettings").addComponent<game::PlayerSettings>();
  buildSettingsPanel(s, &canvas.transform(), std::move(mixer));
  buildInfoPanel(s, &canvas.transform());
  // Last: drawn over the panels, so the rate shows while they are open too.
  settings->FPSCounter = &buildFpsCounter(s, &canvas.transform());
}

}  // namespace content
