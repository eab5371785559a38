#include "content/ui/MenuPanels.h"

#include <memory>
#include <string>
#include <tuple>

#include "content/pickups/CassettePalette.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/InfoButton.h"
#include "game/menus/InfoText.h"
#include "game/menus/SettingsButton.h"
#include "game/menus/SettingsText.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

using palette::kAmber;
using palette::kCyan;
using palette::kMagenta;
using palette::kWhite;

// The lowest sound level the slider reaches: far below hearing in the mixer,
// and never 0, whose level in decibels would be minus infinity.
constexpr float kQuietestSound = 0.01f;

const char* kUiFont = "DejaVu Sans";

// A fade of `component`'s `alpha` from `from` to `to` over `seconds`.
void addFade(engine::Animator& a, const std::string& state, const std::string& component,
             float from, float to, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>(state);
  clip->addCurve("", component, "alpha", engine::AnimationCurve::smooth(0.f, from, seconds, to));
  a.addState(state, clip);
}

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

GameObject& panelBackdrop(engine::Scene& s, const std::string& name, engine::Transform* canvas) {
  GameObject& panel = uiFill(s, name, canvas);
  auto* glass = panel.addComponent<engine::RawImage>();
  glass->texture = panelGlass();
  glass->color = Color(1.f, 1.f, 1.f, 0.f);  // a tap anywhere on it closes the panel
  return panel;
}

GameObject& label(engine::Scene& s, const std::string& name, engine::Transform* parent, Vec2 anchor,
                  Vec2 pivot, Vec2 position, Vec2 size, const std::string& text, int fontSize,
                  Color color, TextAnchor alignment, const std::string& font = "Bebas Neue") {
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

engine::Slider& volumeSlider(engine::Scene& s, const std::string& name, engine::Transform* parent,
                             float y, const std::string& caption, Color colour) {
  label(s, name + "Label", parent, Vec2(0.5f), Vec2(0.f, 0.5f), Vec2(-480, y), Vec2(300, 80),
        caption, 64, kWhite, TextAnchor::MiddleLeft);
  GameObject& o = uiObject(s, name, parent, Vec2(0.5f), Vec2(0.5f), Vec2(0.f, 0.5f), Vec2(-160, y),
                           Vec2(640, 70));
  auto* slider = o.addComponent<engine::Slider>();
  // The whole height takes the drag; being invisible, it keeps its own alpha in the fades.
  uiFill(s, game::SettingsText::kKeepsOwnAlpha, &o.transform())
      .addComponent<engine::Image>()
      ->color = Color(0.f);
  GameObject& track = uiObject(s, "Track", &o.transform(), Vec2(0.f, 0.5f), Vec2(1.f, 0.5f),
                               Vec2(0.5f), Vec2(0), Vec2(0, 12));
  track.addComponent<engine::Image>()->color = Color(0.25f, 0.22f, 0.35f, 1.f);
  GameObject& fill =
      uiObject(s, "Fill", &track.transform(), Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0), Vec2(0));
  fill.addComponent<engine::Image>()->color = colour;
  GameObject& handle =
      uiObject(s, "Handle", &o.transform(), Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0), Vec2(26, 0));
  handle.addComponent<engine::Image>()->color = kWhite;
  for (GameObject* part : {&track, &fill, &handle})
    part->getComponent<engine::Image>()->raycastTarget = false;
  slider->fillRect = fill.getComponent<engine::RectTransform>();
  slider->handleRect = handle.getComponent<engine::RectTransform>();
  return *slider;
}

void buildSettings(engine::Scene& s, engine::Transform* canvas, engine::AudioMixerPtr mixer) {
  GameObject& panel = panelBackdrop(s, "SettingsPanel", canvas);
  engine::Transform* p = &panel.transform();
  auto* settings = panel.addComponent<game::SettingsText>();
  settings->audioMixer = std::move(mixer);
  auto& fades = *panel.addComponent<engine::Animator>();
  addFade(fades, "gradient3fadein", "SettingsText", 0.f, 1.f, 0.6f);
  addFade(fades, "gradient3fadeout", "SettingsText", 1.f, 0.f, 1.2f);

  label(s, "SettingsTitle", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, 250), Vec2(1200, 150), "SETTINGS",
        130, kMagenta, TextAnchor::MiddleCenter);
  // The plate behind the sliders keeps its own faint shade through the fades.
  GameObject& plate = uiObject(s, game::SettingsText::kKeepsOwnAlpha, p, Vec2(0.5f), Vec2(0.5f),
                               Vec2(0.5f), Vec2(0, -20), Vec2(1100, 330));
  auto* shade = plate.addComponent<engine::Image>();
  shade->color = Color(0.35f, 0.1f, 0.6f, 0.22f);
  shade->raycastTarget = false;
  engine::Slider& music = volumeSlider(s, "MSlider", p, 60, "MUSIC", kCyan);
  engine::Slider& sound = volumeSlider(s, "SSlider", p, -100, "SOUND", kAmber);
  sound.minValue = kQuietestSound;
  settings->MSlider = &music;
  settings->SSlider = &sound;
  label(s, "SettingsHint", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, -300), Vec2(1200, 60),
        "TAP OUTSIDE THE SLIDERS TO CLOSE", 40, Color(1.f, 1.f, 1.f, 0.7f),
        TextAnchor::MiddleCenter, kUiFont);
  panel.setActive(false);

  GameObject& button = cornerButton(s, "SettingsButton", canvas, 0.f, {{"SETTINGS", 64}});
  auto* b = button.addComponent<game::SettingsButton>();
  auto& buttonFades = *button.addComponent<engine::Animator>();
  addFade(buttonFades, "settingscreenfadein", "SettingsButton", 0.f, 1.f, 1.f);
  addFade(buttonFades, "settingscreenfadeout", "SettingsButton", 1.f, 0.f, 1.f);
  b->Gradient = &panel;
  b->Clicker = &button.transform().find("Clicker")->gameObject();
  settings->Clicker = b->Clicker;
}

// One entry of the info panel: a coloured tag and what it means, `height` units
// tall. Returns where the next entry starts.
float infoLine(engine::Scene& s, engine::Transform* column, float y, float height,
               const std::string& tag, Color colour, const std::string& text, float textX = 180.f) {
  label(s, "Tag", column, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0, y), Vec2(170, 60), tag, 40,
        colour, TextAnchor::UpperLeft);
  label(s, "Line", column, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(textX, y - 4),
        Vec2(760.f - textX, height), text, 26, kWhite, TextAnchor::UpperLeft, kUiFont);
  return y - height - 18.f;
}

// A cassette drawn flat: its shell in the kind's colour with two dark reels.
void cassetteIcon(engine::Scene& s, engine::Transform* column, float y, Color colour) {
  GameObject& shell = uiObject(s, "Cassette", column, Vec2(0.f, 1.f), Vec2(0.f, 1.f),
                               Vec2(0.f, 1.f), Vec2(165, y - 2), Vec2(66, 42));
  auto* body = shell.addComponent<engine::RawImage>();
  body->color = colour;
  body->raycastTarget = false;
  for (float x : {-15.f, 15.f}) {
    GameObject& reel = uiObject(s, "Reel", &shell.transform(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f),
                                Vec2(x, 2), Vec2(16, 16));
    auto* r = reel.addComponent<engine::RawImage>();
    r->color = Color(0.05f, 0.03f, 0.1f, 1.f);
    r->raycastTarget = false;
  }
}

void buildInfo(engine::Scene& s, engine::Transform* canvas) {
  GameObject& panel = panelBackdrop(s, "InfoPanel", canvas);
  engine::Transform* p = &panel.transform();
  auto* info = panel.addComponent<game::InfoText>();
  auto& fades = *panel.addComponent<engine::Animator>();
  addFade(fades, "gradientfadein", "InfoText", 0.f, 1.f, 0.6f);
  addFade(fades, "gradientfadeout", "InfoText", 1.f, 0.f, 1.2f);

  label(s, "InfoTitle", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, 420), Vec2(1200, 120), "HOW TO PLAY",
        104, kMagenta, TextAnchor::MiddleCenter);
  // Two columns within 1560 units: the width of a 4:3 screen on this canvas.
  GameObject& controls = uiObject(s, "Controls", p, Vec2(0.5f), Vec2(0.5f), Vec2(0.f, 1.f),
                                  Vec2(-780, 330), Vec2(760, 700));
  GameObject& road = uiObject(s, "OnTheRoad", p, Vec2(0.5f), Vec2(0.5f), Vec2(0.f, 1.f),
                              Vec2(20, 330), Vec2(760, 700));
  engine::Transform* c = &controls.transform();
  label(s, "Heading", c, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0), Vec2(740, 70), "DRIVING", 56,
        kCyan, TextAnchor::UpperLeft);
  float y = -90.f;
  y = infoLine(s, c, y, 125, "TOUCH", kWhite,
               "Hold a half of the screen to steer. Tap the car to start, and for a turbo once "
               "you have one. Tap a half twice quickly for the handbrake.");
  y = infoLine(s, c, y, 40, "MOUSE", kWhite, "Click and hold, just as you would touch.");
  y = infoLine(s, c, y, 95, "KEYS", kWhite,
               "Left/A and Right/D steer, twice for the handbrake. Space, W or Up start and "
               "fire a turbo. Esc pauses.");
  y = infoLine(s, c, y, 95, "GAMEPAD", kWhite,
               "D-pad or left stick steers, twice for the handbrake. A starts and fires a "
               "turbo. Start pauses.");
  infoLine(s, c, y, 95, "THE CLOCK", kAmber,
           "13 seconds in, a countdown from 10 starts. All you earn adds seconds; at 0 the "
           "run ends: OUT OF TIME!");

  engine::Transform* r = &road.transform();
  label(s, "Heading", r, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0), Vec2(740, 70), "ON THE ROAD", 56,
        kCyan, TextAnchor::UpperLeft);
  const std::tuple<const char*, const char*> kinds[cassettes::kKinds] = {
      {"CASSETTE", "+1 second and 1 point."},
      {"GOLD", "+2, and a turbo for your stock. A turbo doubles what you earn."},
      {"NEON", "+5, and a new car unlocked in the menu (up to 18)."},
      {"ELECTRO", "+1, and for 11 seconds a shield that wrecks what it hits."},
  };
  y = -90.f;
  for (int kind = 0; kind < cassettes::kKinds; ++kind) {
    const auto& [tag, text] = kinds[kind];
    cassetteIcon(s, r, y, cassettes::kKindColour[kind]);
    y = infoLine(s, r, y, 62, tag, cassettes::kKindColour[kind], text, 250.f);
  }
  y = infoLine(s, r, y, 62, "NEAR MISS!", kMagenta,
               "Pass traffic closely: +1 second and 1 point. Touch it: CRASHED!");
  infoLine(s, r, y, 62, "ROAD BLOCK", kMagenta,
           "Slip past a police road block for seconds and points. Caught: BUSTED!");

  label(s, "Credits", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, -420), Vec2(1560, 50),
        "CASSETTE HIGHWAY  ·  code, cars, road, music and sound made for the game  ·  "
        "fonts Bebas Neue and DejaVu Sans",
        26, Color(1.f, 1.f, 1.f, 0.6f), TextAnchor::MiddleCenter, kUiFont);
  label(s, "InfoHint", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, -475), Vec2(1200, 50), "TAP TO CLOSE", 34,
        Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleCenter, kUiFont);
  panel.setActive(false);

  GameObject& button =
      cornerButton(s, "InfoButton", canvas, 1.f, {{"INFO", 64}, {"HOW TO PLAY", 34}});
  auto* b = button.addComponent<game::InfoButton>();
  auto& buttonFades = *button.addComponent<engine::Animator>();
  addFade(buttonFades, "infoscreenfadein", "InfoButton", 0.f, 1.f, 1.f);
  addFade(buttonFades, "infoscreenfadeout", "InfoButton", 1.f, 0.f, 1.f);
  b->Gradient = &panel;
  b->Clicker = &button.transform().find("Clicker")->gameObject();
  info->Clicker = b->Clicker;
}

}  // namespace

void buildMenuPanels(engine::Scene& s, engine::AudioMixerPtr mixer) {
  // Over the HUD's canvas, so that an open panel also covers the menu's pop-ups.
  GameObject& canvas = s.createObject("MenuCanvas");
  canvas.addComponent<engine::Canvas>()->sortingOrder = 1;
  buildSettings(s, &canvas.transform(), std::move(mixer));
  buildInfo(s, &canvas.transform());
}

}  // namespace content
