/*
 * Builds the settings panel and the corner button that belongs to it, and wires both to the game
 * components that run them. Small row helpers place a caption and a control at fixed offsets from
 * the panel's centre, and a SettingsOption on a row ties it to one setting. The volume sliders go
 * to the panel's SettingsText instead, together with the mixer. The panel is finished and hidden
 * before the button is made, because the button needs a reference to it, and both end up sharing
 * the button's tap area.
 */
#include "content/ui/SettingsPanel.h"

#include <string>

#include "content/ui/MenuPanelParts.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/SettingsButton.h"
#include "game/menus/SettingsOption.h"
#include "game/menus/SettingsText.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using game::SettingsOption;
using menu_parts::kUiFont;
using menu_parts::label;

using palette::kAmber;
using palette::kCyan;
using palette::kMagenta;
using palette::kWhite;

// The lowest sound level the slider reaches: far below hearing in the mixer,
// and never 0, whose level in decibels would be minus infinity.
constexpr float kQuietestSound = 0.01f;

// Two columns of rows, each within 1500 units: the width of a 4:3 screen here.
constexpr float kLeftColumn = -740.f;  // canvas units from the centre
// A row is 300 + 400 = 700 units long, so the left column ends at -740 + 700 = -40 and the right
// one runs from 40 to 740, with 80 units between them.
constexpr float kRightColumn = 40.f;
constexpr float kCaptionWidth = 300.f;
constexpr float kControlWidth = 400.f;
// Neighbouring rows sit 90 units apart, which leaves 24 free between two controls; a taller row
// eats into that gap.
constexpr float kRowHeight = 66.f;

// The pivot is the middle of the left edge, so x is where the words begin and y is the row's
// centre line. Captions and sliders are placed the same way, which keeps a column flush.
void heading(engine::Scene& s, engine::Transform* p, float x, float y, const std::string& text) {
  label(s, "Heading", p, Vec2(0.5f), Vec2(0.f, 0.5f), Vec2(x, y), Vec2(600, 60), text, 46, kCyan,
        TextAnchor::MiddleLeft);
}

void caption(engine::Scene& s, engine::Transform* p, const std::string& name, float x, float y,
             const std::string& text) {
  label(s, name + "Label", p, Vec2(0.5f), Vec2(0.f, 0.5f), Vec2(x, y), Vec2(kCaptionWidth, 70),
        text, 46, kWhite, TextAnchor::MiddleLeft);
}

// A slider `width` units long at (x, y): track, fill in `colour`, handle, and an
// invisible area over its whole height that takes the drag (being invisible, it
// keeps its own alpha in the fades).
engine::Slider& slider(engine::Scene& s, engine::Transform* p, const std::string& name, float x,
                       float y, float width, Color colour) {
  GameObject& o = uiObject(s, name, p, Vec2(0.5f), Vec2(0.5f), Vec2(0.f, 0.5f), Vec2(x, y),
                           Vec2(width, kRowHeight));
  auto* slider = o.addComponent<engine::Slider>();
  // Made first, so it lies beneath the visible parts, and it is the one image of the slider left
  // as a tap target. Its name is the marker for parts that the fades leave alone.
  uiFill(s, game::SettingsText::kKeepsOwnAlpha, &o.transform())
      .addComponent<engine::Image>()
      ->color = Color(0.f);
  GameObject& track = uiObject(s, "Track", &o.transform(), Vec2(0.f, 0.5f), Vec2(1.f, 0.5f),
                               Vec2(0.5f), Vec2(0), Vec2(0, 12));
  track.addComponent<engine::Image>()->color = Color(0.25f, 0.22f, 0.35f, 1.f);
  // The fill hangs from the track and shares its 12 units of height, while the handle hangs from
  // the slider itself and so stands as tall as the row.
  GameObject& fill =
      uiObject(s, "Fill", &track.transform(), Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0), Vec2(0));
  fill.addComponent<engine::Image>()->color = colour;
  GameObject& handle =
      uiObject(s, "Handle", &o.transform(), Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0), Vec2(26, 0));
  handle.addComponent<engine::Image>()->color = kWhite;
  // The visible parts let a drag through to the invisible area, so grabbing the handle and
  // grabbing the empty row beside the track act alike.
  for (GameObject* part : {&track, &fill, &handle})
    part->getComponent<engine::Image>()->raycastTarget = false;
  slider->fillRect = fill.getComponent<engine::RectTransform>();
  slider->handleRect = handle.getComponent<engine::RectTransform>();
  return *slider;
}

engine::Slider& volumeRow(engine::Scene& s, engine::Transform* p, const std::string& name, float y,
                          const std::string& text, Color colour) {
  caption(s, p, name, kLeftColumn, y, text);
  return slider(s, p, name, kLeftColumn + kCaptionWidth, y, kControlWidth, colour);
}

// A steering share: a slider and its value in per cent beside it.
void steeringRow(engine::Scene& s, engine::Transform* p, const std::string& name, float y,
                 const std::string& text, SettingsOption::Choice choice) {
  caption(s, p, name, kLeftColumn, y, text);
  // The slider gives up 110 units to the value: it runs from -440 to -150, and the 100 unit text,
  // pinned by its right edge at -40, starts at -140.
  engine::Slider& share =
      slider(s, p, name, kLeftColumn + kCaptionWidth, y, kControlWidth - 110.f, kMagenta);
  GameObject& value = label(s, name + "Value", p, Vec2(0.5f), Vec2(1.f, 0.5f),
                            Vec2(kLeftColumn + kCaptionWidth + kControlWidth, y), Vec2(100, 60), "",
                            40, kWhite, TextAnchor::MiddleRight);
  // The option sits on the slider's own object, not on the caption or the value text.
  auto* option = share.gameObject().addComponent<SettingsOption>();
  option->choice = choice;
  option->valueText = value.getComponent<engine::Text>();
}

// A choice: a plate with the current value that steps on at each tap.
SettingsOption& choiceRow(engine::Scene& s, engine::Transform* p, const std::string& name, float y,
                          const std::string& text, SettingsOption::Choice choice) {
  caption(s, p, name, kRightColumn, y, text);
  GameObject& o = uiObject(s, name, p, Vec2(0.5f), Vec2(0.5f), Vec2(0.f, 0.5f),
                           Vec2(kRightColumn + kCaptionWidth, y), Vec2(kControlWidth, kRowHeight));
  o.addComponent<engine::Image>()->color = Color(0.13f, 0.06f, 0.24f, 1.f);
  o.addComponent<engine::Button>();
  GameObject& edge = uiObject(s, "Edge", &o.transform(), Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0),
                              Vec2(0, 0), Vec2(0, 4));
  auto* line = edge.addComponent<engine::Image>();
  line->color = kCyan;
  line->raycastTarget = false;
  GameObject& value = uiFill(s, "Value", &o.transform());
  // Starts empty, as does the steering value; the option gets the text below and is what fills it.
  addText(value, "", 44, kWhite, TextAnchor::MiddleCenter);
  auto* option = o.addComponent<SettingsOption>();
  option->choice = choice;
  option->valueText = value.getComponent<engine::Text>();
  // Returned so that a caller can attach a detail text, which only the graphics row does.
  return *option;
}

}  // namespace

void buildSettingsPanel(engine::Scene& s, engine::Transform* canvas, engine::AudioMixerPtr mixer) {
  GameObject& panel = menu_parts::panelBackdrop(s, "SettingsPanel", canvas);
  engine::Transform* p = &panel.transform();
  auto* settings = panel.addComponent<game::SettingsText>();
  settings->audioMixer = std::move(mixer);
  auto& fades = *panel.addComponent<engine::Animator>();
  // These curves drive the alpha of the SettingsText on this same object, so the component name
  // has to match it. Opening takes 0.6 seconds, closing twice as long.
  menu_parts::addFade(fades, "gradient3fadein", "SettingsText", 0.f, 1.f, 0.6f);
  menu_parts::addFade(fades, "gradient3fadeout", "SettingsText", 1.f, 0.f, 1.2f);

  label(s, "SettingsTitle", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, 410), Vec2(1200, 140), "SETTINGS",
        120, kMagenta, TextAnchor::MiddleCenter);
  // The plate behind the controls keeps its own faint shade through the fades.
  GameObject& plate = uiObject(s, game::SettingsText::kKeepsOwnAlpha, p, Vec2(0.5f), Vec2(0.5f),
                               Vec2(0.5f), Vec2(0, 60), Vec2(1560, 560));
  auto* shade = plate.addComponent<engine::Image>();
  shade->color = Color(0.35f, 0.1f, 0.6f, 0.22f);
  // A tap between two controls passes through the plate to the backdrop, which closes the panel.
  shade->raycastTarget = false;

  heading(s, p, kLeftColumn, 290, "SOUND");
  engine::Slider& music = volumeRow(s, p, "MSlider", 210, "MUSIC", kCyan);
  engine::Slider& sound = volumeRow(s, p, "SSlider", 120, "SOUND", kAmber);
  // The floor is for the sound slider, whose value becomes the mixer's level; the music slider
  // keeps the minimum it was built with.
  sound.minValue = kQuietestSound;
  settings->MSlider = &music;
  settings->SSlider = &sound;
  heading(s, p, kLeftColumn, 10, "STEERING");
  steeringRow(s, p, "KeySteering", -70, "KEYS", SettingsOption::Choice::KeySteering);
  steeringRow(s, p, "PadSteering", -160, "GAMEPAD", SettingsOption::Choice::PadSteering);

  heading(s, p, kRightColumn, 290, "PICTURE");
  SettingsOption& quality =
      choiceRow(s, p, "Quality", 210, "GRAPHICS", SettingsOption::Choice::Quality);
  // Squeezed between two rows: at 36 units high it covers 134 to 170, under the graphics plate
  // that ends at 177 and above the next one, which begins at 123. Its right edge lines up with the
  // plates at 740.
  GameObject& detail = label(s, "QualityDetail", p, Vec2(0.5f), Vec2(1.f, 0.5f),
                             Vec2(kRightColumn + kCaptionWidth + kControlWidth, 152), Vec2(700, 36),
                             "", 24, Color(1.f, 1.f, 1.f, 0.8f), TextAnchor::MiddleRight, kUiFont);
  quality.detailText = detail.getComponent<engine::Text>();
  choiceRow(s, p, "FullScreen", 90, "FULL SCREEN", SettingsOption::Choice::FullScreen);
  choiceRow(s, p, "ShowFps", 0, "SHOW FPS", SettingsOption::Choice::ShowFps);
  choiceRow(s, p, "ReduceFlashing", -90, "REDUCE FLASHING", SettingsOption::Choice::ReduceFlashing);
  label(s, "ReduceFlashingDetail", p, Vec2(0.5f), Vec2(1.f, 0.5f),
        Vec2(kRightColumn + kCaptionWidth + kControlWidth, -148), Vec2(700, 36),
        "softer white flashes and turbo flash, a steady camera", 24, Color(1.f, 1.f, 1.f, 0.8f),
        TextAnchor::MiddleRight, kUiFont);

  label(s, "SettingsHint", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, -300), Vec2(1200, 60),
        "TAP OUTSIDE THE CONTROLS TO CLOSE", 40, Color(1.f, 1.f, 1.f, 0.7f),
        TextAnchor::MiddleCenter, kUiFont);
  // Hidden only once all its parts are wired; the references handed to the components stay good
  // while it is inactive.
  panel.setActive(false);

  // Made after the panel on the same canvas, so the button is drawn over it. Its label starts at
  // zero alpha and waits for the fade in.
  GameObject& button =
      menu_parts::cornerButton(s, "SettingsButton", canvas, 0.f, {{"SETTINGS", 64}});
  auto* b = button.addComponent<game::SettingsButton>();
  auto& buttonFades = *button.addComponent<engine::Animator>();
  menu_parts::addFade(buttonFades, "settingscreenfadein", "SettingsButton", 0.f, 1.f, 1.f);
  menu_parts::addFade(buttonFades, "settingscreenfadeout", "SettingsButton", 1.f, 0.f, 1.f);
  b->Gradient = &panel;
  // The name has to be the one cornerButton gives its tap area, since the result is used without a
  // check. The panel's component then gets the same object, so this line must come before the
  // next.
  b->Clicker = &button.transform().find("Clicker")->gameObject();
  settings->Clicker = b->Clicker;
}

}  // namespace content
