#include "content/ui/SampleHud.h"

#include "content/scenes/SceneClips.h"
#include "content/ui/AlphaFollower.h"
#include "content/ui/CentralStack.h"
#include "content/ui/HideOnRunEnd.h"
#include "content/ui/Palette.h"
#include "content/ui/ResultsPanel.h"
#include "content/ui/SpeedReadout.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/CarButton.h"
#include "game/flow/RandomCar.h"
#include "game/flow/SceneryButton.h"
#include "game/flow/ScreenHalfControl.h"
#include "game/flow/TextFlash.h"
#include "game/flow/TextPopA.h"
#include "game/flow/TextPopB.h"
#include "game/flow/TextTypeWriter.h"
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
using palette::kWhite;

GameObject& overlay(engine::Scene& s, const std::string& name, engine::Transform* parent,
                    Color color) {
  GameObject& o = uiFill(s, name, parent);
  auto* image = o.addComponent<engine::RawImage>();
  image->color = color;
  image->raycastTarget = false;  // overlays never swallow taps
  return o;
}

GameObject& menuButton(engine::Scene& s, const std::string& name, engine::Transform* parent,
                       Vec2 anchor, Vec2 position, const std::string& label) {
  GameObject& o = uiObject(s, name, parent, anchor, anchor, Vec2(0.5f), position, Vec2(420, 96));
  o.addComponent<engine::Image>()->color = Color(0.03f, 0.02f, 0.08f, 0.72f);
  o.addComponent<engine::Button>();
  GameObject& edge = uiObject(s, "Edge", &o.transform(), Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0),
                              Vec2(0, 0), Vec2(0, 5));
  auto* line = edge.addComponent<engine::Image>();
  line->color = kCyan;
  line->raycastTarget = false;
  GameObject& text = uiFill(s, "Label", &o.transform());
  addText(text, label, 44, kWhite, TextAnchor::MiddleCenter);
  return o;
}

// The two halves of the screen: they step through the cars in the menu and
// steer during the run, so they stay when the menu goes.
void buildScreenHalves(engine::Scene& s, engine::Transform* canvas) {
  GameObject& left =
      uiObject(s, "LeftHalf", canvas, Vec2(0, 0), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0), Vec2(0));
  left.addComponent<engine::Image>()->color = Color(0.f);
  left.addComponent<game::Button1>();
  GameObject& right =
      uiObject(s, "RightHalf", canvas, Vec2(0.5f, 0), Vec2(1, 1), Vec2(0.5f), Vec2(0), Vec2(0));
  right.addComponent<engine::Image>()->color = Color(0.f);
  right.addComponent<game::Button2>();
}

// The menu's controls, removed when the run starts.
void buildSelectors(engine::Scene& s, engine::Transform* canvas) {
  GameObject& selectors = uiFill(s, "Selectors", canvas);
  // Chevrons that say the halves change the car.
  for (auto [name, x, glyph] : {std::tuple{"PrevHint", 0.06f, "<"}, {"NextHint", 0.94f, ">"}}) {
    GameObject& hint = uiObject(s, name, &selectors.transform(), Vec2(x, 0.5f), Vec2(x, 0.5f),
                                Vec2(0.5f), Vec2(0), Vec2(140, 220));
    addText(hint, glyph, 150, Color(1.f, 1.f, 1.f, 0.55f), TextAnchor::MiddleCenter);
  }
  GameObject& random = menuButton(s, "RandomCarButton", &selectors.transform(), Vec2(0.5f, 0.f),
                                  Vec2(-230, 150), "RANDOM CAR");
  random.addComponent<game::RandomCar>();
  GameObject& scenery = menuButton(s, "SceneryButton", &selectors.transform(), Vec2(0.5f, 0.f),
                                   Vec2(230, 150), "TEST TRACK");
  scenery.addComponent<game::SceneryButton>();
  GameObject& tapHint = uiObject(s, "TapHint", &selectors.transform(), Vec2(0.5f, 0.f),
                                 Vec2(0.5f, 0.f), Vec2(0.5f, 0), Vec2(0, 230), Vec2(1200, 70));
  addText(tapHint, "TAP THE CAR TO DRIVE", 52, kCyan, TextAnchor::MiddleCenter);
}

void buildDownButtons(engine::Scene& s, engine::Transform* canvas) {
  GameObject& down = uiFill(s, "DownButtons", canvas);
  for (auto [name, x, text] :
       {std::tuple{"SteerLeftHint", 0.08f, "< STEER"}, {"SteerRightHint", 0.92f, "STEER >"}}) {
    GameObject& hint = uiObject(s, name, &down.transform(), Vec2(x, 0.45f), Vec2(x, 0.45f),
                                Vec2(0.5f), Vec2(0), Vec2(300, 80));
    addText(hint, text, 46, Color(1.f, 1.f, 1.f, 0.35f), TextAnchor::MiddleCenter);
  }
  GameObject& turbo = uiObject(s, "TurboHint", &down.transform(), Vec2(0.5f, 0.f), Vec2(0.5f, 0.f),
                               Vec2(0.5f, 0), Vec2(0, 40), Vec2(1500, 60));
  addText(turbo, "TAP THE CAR FOR TURBO  ·  DOUBLE TAP A SIDE AND HOLD TO DRIFT", 32,
          Color(1.f, 1.f, 1.f, 0.35f), TextAnchor::MiddleCenter, "DejaVu Sans");
  down.addComponent<HideOnRunEnd>();
  down.setActive(false);
}

void buildLogo(engine::Scene& s, engine::Transform* canvas) {
  GameObject& logo = uiObject(s, "Logo", canvas, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                              Vec2(0, -60), Vec2(1100, 300));
  auto* backdrop = logo.addComponent<engine::RawImage>();
  backdrop->color = Color(1.f, 1.f, 1.f, 1.f);
  backdrop->raycastTarget = false;
  backdrop->texture = sunsetStripe();
  GameObject& top = uiObject(s, "LogoCassette", &logo.transform(), Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                             Vec2(0.5f, 1.f), Vec2(0, 0), Vec2(1100, 170));
  addText(top, "CASSETTE", 170, kWhite, TextAnchor::MiddleCenter);
  top.addComponent<AlphaFollower>();
  GameObject& bottom = uiObject(s, "LogoHighway", &logo.transform(), Vec2(0.5f, 0.f),
                                Vec2(0.5f, 0.f), Vec2(0.5f, 0.f), Vec2(0, 0), Vec2(1100, 140));
  addText(bottom, "H I G H W A Y", 110, kMagenta, TextAnchor::MiddleCenter);
  bottom.addComponent<AlphaFollower>();
}

void buildRunTexts(engine::Scene& s, engine::Transform* canvas) {
  GameObject& time = uiObject(s, "TextTimeLeft", canvas, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                              Vec2(0.5f, 1.f), Vec2(0, -24), Vec2(400, 170));
  addText(time, "", 160, kWhite, TextAnchor::MiddleCenter);
  addTextFlashState(*time.addComponent<engine::Animator>(), /*drivesTextFlash=*/false);

  GameObject& turbo = uiObject(s, "TurboText", canvas, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                               Vec2(0.5f, 1.f), Vec2(0, -190), Vec2(600, 80));
  addText(turbo, "", 64, kCyan, TextAnchor::MiddleCenter);
  auto* flash = turbo.addComponent<game::TextFlash>();
  flash->flashColor = kWhite;
  flash->flashScale = 1.5f;
  addTextFlashState(*turbo.addComponent<engine::Animator>(), /*drivesTextFlash=*/true);

  GameObject& speed = uiObject(s, "TestText", canvas, Vec2(1.f, 0.f), Vec2(1.f, 0.f),
                               Vec2(1.f, 0.f), Vec2(-60, 215), Vec2(520, 110));
  addText(speed, "0 KM/H", 96, Color(1.f, 1.f, 1.f, 0.9f), TextAnchor::MiddleRight);
  speed.addComponent<SpeedReadout>();

  GameObject& music = uiObject(s, "MusicText", canvas, Vec2(0.f, 0.f), Vec2(0.f, 0.f),
                               Vec2(0.f, 0.f), Vec2(60, 170), Vec2(900, 130));
  // The song title types itself here; the placeholder is replaced before it shows.
  addText(music, "\u266A\u266B", 40, kAmber, TextAnchor::LowerLeft, "DejaVu Sans");
  music.addComponent<game::TextTypeWriter>();

  // Where the pop-ups appear, measured from the top so that they keep clear of
  // the title and the countdown on a short wide screen (21:9 leaves the canvas
  // about 940 units high) as on a tall one: the big text between the results
  // heading and the results, the central ones in slots below the title.
  uiObject(s, "BigText", canvas, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0.5f), Vec2(0, -470),
           Vec2(1600, 260));
  uiObject(s, "SmallTextA", canvas, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0.5f), Vec2(280, -100),
           Vec2(300, 120));
  GameObject& central = uiObject(s, "CentralTextAorig", canvas, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
                                 Vec2(0.5f), Vec2(0, -420), Vec2(1500, 100));
  central.addComponent<CentralStack>()->slotHeight = 96.f;
}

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

GameObject& buildSampleHud(engine::Scene& s, engine::AudioMixerGroupPtr effectsGroup) {
  GameObject& canvasObject = s.createObject("Canvas");
  canvasObject.addComponent<engine::Canvas>();
  engine::Transform* canvas = &canvasObject.transform();
  buildScreenHalves(s, canvas);
  buildSelectors(s, canvas);
  buildDownButtons(s, canvas);
  buildRunTexts(s, canvas);
  buildLogo(s, canvas);
  overlay(s, "FlashAnim", canvas, Color(1.f, 1.f, 1.f, 0.f))
      .getComponent<engine::RawImage>()
      ->setEnabled(false);
  overlay(s, "BackFade", canvas, Color(0.02f, 0.f, 0.05f, 0.45f))
      .getComponent<engine::RawImage>()
      ->setEnabled(false);
  GameObject& black = overlay(s, "BlackScreen", canvas, Color(0.f, 0.f, 0.f, 1.f));
  addBlackScreenStates(*black.addComponent<engine::Animator>());
  buildResultsPanel(s, black, std::move(effectsGroup));
  return canvasObject;
}

}  // namespace content
