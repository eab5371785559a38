/*
 * Builds the how-to-play panel, left inactive, and then the corner button that goes with it. Text
 * runs down two columns: infoLine draws one entry and returns the y for the next, so each call
 * takes the result of the one before. The cassette rows share one kind index between words, colour
 * and picture. The panel's and the button's behaviours are linked last, once both objects exist.
 */
#include "content/ui/InfoPanel.h"

#include <string>
#include <tuple>

#include "content/pickups/CassettePalette.h"
#include "content/ui/CassettePictures.h"
#include "content/ui/MenuPanelParts.h"
#include "content/ui/Palette.h"
#include "content/ui/StatsPage.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/menus/InfoButton.h"
#include "game/menus/InfoText.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using menu_parts::kUiFont;
using menu_parts::label;

using palette::kAmber;
using palette::kCyan;
using palette::kMagenta;
using palette::kWhite;

// One entry of the info panel: a coloured tag and what it means, `height` units
// tall. Returns where the next entry starts.
float infoLine(engine::Scene& s, engine::Transform* column, float y, float height,
               const std::string& tag, Color colour, const std::string& text, float textX = 180.f) {
  // y counts from the column's top, so it is negative and falls down the page. The tag box is 170
  // wide, 10 short of the default text start.
  label(s, "Tag", column, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0, y), Vec2(170, 60), tag, 40,
        colour, TextAnchor::UpperLeft);
  // The text gets what is left of the 760-unit column, so a later start narrows it and the right
  // edge stays put: 580 wide from 180, 502 from 258.
  label(s, "Line", column, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(textX, y - 4),
        Vec2(760.f - textX, height), text, 26, kWhite, TextAnchor::UpperLeft, kUiFont);
  // Steps by the height passed in, not by measured text, so longer wording needs a larger height.
  // From -90 with 125 the next entry starts at -90 - 125 - 18 = -233.
  return y - height - 18.f;
}

// A cassette kind's picture, in the kind's colour, between its name and its line.
void cassetteIcon(engine::Scene& s, engine::Transform* column, float y, int kind) {
  // One unit per picture pixel. It spans x 152 to 248, 10 short of the cassette rows' text, and y
  // + 10 down to y - 54, within a row's step of 62 + 18 = 80.
  GameObject& icon = uiObject(s, "Cassette", column, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0.f, 1.f),
                              Vec2(152, y + 10), Vec2(96, 64));
  auto* picture = icon.addComponent<engine::RawImage>();
  picture->texture = cassettePicture(kind);
  picture->color = cassettes::kKindColour[kind];
  picture->raycastTarget = false;
}

}  // namespace

void buildInfoPanel(engine::Scene& s, engine::Transform* canvas) {
  GameObject& panel = menu_parts::panelBackdrop(s, "InfoPanel", canvas);
  engine::Transform* p = &panel.transform();
  auto* info = panel.addComponent<game::InfoText>();
  auto& fades = *panel.addComponent<engine::Animator>();
  menu_parts::addFade(fades, "gradientfadein", "InfoText", 0.f, 1.f, 0.6f);
  menu_parts::addFade(fades, "gradientfadeout", "InfoText", 1.f, 0.f, 1.2f);

  label(s, "InfoTitle", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, 420), Vec2(1200, 120), "HOW TO PLAY",
        104, kMagenta, TextAnchor::MiddleCenter);
  // Two columns within 1560 units: the width of a 4:3 screen on this canvas.
  GameObject& controls = uiObject(s, "Controls", p, Vec2(0.5f), Vec2(0.5f), Vec2(0.f, 1.f),
                                  Vec2(-780, 330), Vec2(760, 700));
  // Starts at 20 where the left column ends at -780 + 760 = -20, a gutter of 40.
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
  // The times here are fixed text, not read from the game's rules, so a changed rule needs a
  // changed line.
  infoLine(s, c, y, 95, "THE CLOCK", kAmber,
           "13 seconds in, a countdown from 10 starts. All you earn adds seconds; at 0 the "
           "run ends: OUT OF TIME!");

  engine::Transform* r = &road.transform();
  label(s, "Heading", r, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0), Vec2(740, 70), "ON THE ROAD", 56,
        kCyan, TextAnchor::UpperLeft);
  // The order is the kind number that cassettePicture takes, 1 being gold; swapped rows would pair
  // words with the wrong picture.
  const std::tuple<const char*, const char*> kinds[cassettes::kKinds] = {
      {"CASSETTE", "+1 second and 1 point."},
      {"GOLD", "+2, and a turbo for your stock. A turbo doubles what you earn."},
      {"NEON", "+5, and a new car unlocked in the menu (up to 18)."},
      {"ELECTRO", "+1, and for 11 seconds a shield that wrecks what it hits."},
  };
  y = -90.f;
  for (int kind = 0; kind < cassettes::kKinds; ++kind) {
    const auto& [tag, text] = kinds[kind];
    cassetteIcon(s, r, y, kind);
    y = infoLine(s, r, y, 62, tag, cassettes::kKindColour[kind], text, 258.f);
  }
  y = infoLine(s, r, y, 62, "NEAR MISS!", kMagenta,
               "Pass traffic closely: +1 second and 1 point. Touch it: CRASHED!");
  infoLine(s, r, y, 95, "ROAD BLOCK", kMagenta,
           "Slip past a police road block: +1 second, and it scores as three near misses. "
           "Caught: BUSTED!");

  // Sits clear of the columns, whose boxes end at 330 - 700 = -370: 50 tall about -420, it spans
  // -395 to -445.
  label(s, "Credits", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, -420), Vec2(1560, 50),
        "CASSETTE HIGHWAY  ·  code, cars, road, music and sound made for the game  ·  "
        "fonts Bebas Neue and DejaVu Sans",
        26, Color(1.f, 1.f, 1.f, 0.6f), TextAnchor::MiddleCenter, kUiFont);
  buildStatsPage(s, panel);
  label(s, "InfoHint", p, Vec2(0.5f), Vec2(0.5f), Vec2(0, -475), Vec2(1200, 50), "TAP TO CLOSE", 34,
        Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleCenter, kUiFont);
  panel.setActive(false);

  GameObject& button =
      menu_parts::cornerButton(s, "InfoButton", canvas, 1.f, {{"INFO", 64}, {"HOW TO PLAY", 34}});
  auto* b = button.addComponent<game::InfoButton>();
  auto& buttonFades = *button.addComponent<engine::Animator>();
  menu_parts::addFade(buttonFades, "infoscreenfadein", "InfoButton", 0.f, 1.f, 1.f);
  menu_parts::addFade(buttonFades, "infoscreenfadeout", "InfoButton", 1.f, 0.f, 1.f);
  b->Gradient = &panel;
  // The result is used unchecked, so cornerButton must give the button a child named Clicker.
  b->Clicker = &button.transform().find("Clicker")->gameObject();
  // Both behaviours hold the same clicker object, so this link has to wait until the button is
  // built.
  info->Clicker = b->Clicker;
}

}  // namespace content
