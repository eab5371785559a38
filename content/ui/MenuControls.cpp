/*
 * Builds the controls that lie over the menu and the run, as three groups on one canvas. Two
 * invisible screen halves take touches throughout, the selectors belong to the menu, and the
 * driving hints start inactive. The groups are separate objects so that each can be shown or
 * removed as a whole without touching the others.
 */
#include "content/ui/MenuControls.h"

#include <string>
#include <tuple>

#include "content/ui/HideOnRunEnd.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/ScreenHalfControl.h"
#include "game/menus/CarButton.h"
#include "game/menus/RandomCar.h"
#include "game/menus/SceneryButton.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

using palette::kCyan;
using palette::kWhite;

// A dark, see-through panel that takes the tap, with a coloured line and a centred label as
// children. The given position is the button's centre, measured from the anchor.
GameObject& menuButton(engine::Scene& s, const std::string& name, engine::Transform* parent,
                       Vec2 anchor, Vec2 position, const std::string& label) {
  GameObject& o = uiObject(s, name, parent, anchor, anchor, Vec2(0.5f), position, Vec2(420, 96));
  o.addComponent<engine::Image>()->color = Color(0.03f, 0.02f, 0.08f, 0.72f);
  o.addComponent<engine::Button>();
  // Anchored to both bottom corners, so the zero width means the full width of the button, and 5
  // is the line's height.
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
  // The anchors alone give the size: from the left edge to the middle at full height, whatever the
  // screen's shape.
  GameObject& left =
      uiObject(s, "LeftHalf", canvas, Vec2(0, 0), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0), Vec2(0));
  // Fully transparent: the image is there to be touched, not seen.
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
    // Both anchors are the same point, a share of the canvas, so the chevrons keep 6% from either
    // side at any width.
    GameObject& hint = uiObject(s, name, &selectors.transform(), Vec2(x, 0.5f), Vec2(x, 0.5f),
                                Vec2(0.5f), Vec2(0), Vec2(140, 220));
    addText(hint, glyph, 150, Color(1.f, 1.f, 1.f, 0.55f), TextAnchor::MiddleCenter);
  }
  // The two buttons are 420 wide about -230 and 230, so they span -440 to -20 and 20 to 440 with
  // 40 between them.
  GameObject& random = menuButton(s, "RandomCarButton", &selectors.transform(), Vec2(0.5f, 0.f),
                                  Vec2(-230, 150), "RANDOM CAR");
  random.addComponent<game::RandomCar>();
  GameObject& scenery = menuButton(s, "SceneryButton", &selectors.transform(), Vec2(0.5f, 0.f),
                                   Vec2(230, 150), "TEST TRACK");
  scenery.addComponent<game::SceneryButton>();
  // Its lower edge is at 230, which is 32 above the buttons' top at 150 + 48 = 198.
  GameObject& tapHint = uiObject(s, "TapHint", &selectors.transform(), Vec2(0.5f, 0.f),
                                 Vec2(0.5f, 0.f), Vec2(0.5f, 0), Vec2(0, 230), Vec2(1200, 70));
  addText(tapHint, "TAP THE CAR TO DRIVE", 52, kCyan, TextAnchor::MiddleCenter);
}

// The hints for the run, faint so that the road shows through.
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
  // On the group's root, so one deactivation at game over hides all the hints together.
  down.addComponent<HideOnRunEnd>();
  down.setActive(false);
}

}  // namespace

void buildMenuControls(engine::Scene& s, engine::Transform* canvas) {
  // The halves come first, so the menu buttons that overlap them are later children of the canvas.
  buildScreenHalves(s, canvas);
  buildSelectors(s, canvas);
  buildDownButtons(s, canvas);
}

}  // namespace content
