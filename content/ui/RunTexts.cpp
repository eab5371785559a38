#include "content/ui/RunTexts.h"

#include "content/scenes/SceneClips.h"
#include "content/ui/CentralStack.h"
#include "content/ui/Palette.h"
#include "content/ui/SpeedReadout.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/flow/TextFlash.h"
#include "game/flow/TextTypeWriter.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

using palette::kAmber;
using palette::kCyan;
using palette::kWhite;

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

}  // namespace content
