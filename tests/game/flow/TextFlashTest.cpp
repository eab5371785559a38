/*
 * Sets the flash fields by hand and checks the colour and scale that one frame makes of them.
 */
#include "game/flow/TextFlash.h"

#include "engine/ui/Text.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class TextFlashTest : public testing_support::GameFixture {};

TEST_F(TextFlashTest, FlashBlendsBetweenItsHeightAndTheRestLook) {
  GameObject& o = scene().createObject("TurboText");
  o.transform().setLocalScale(Vec3(2.f, 2.f, 3.f));
  Text* text = o.addComponent<Text>();
  text->color = Color(0.2f, 0.4f, 0.6f, 1.f);
  auto* flash = o.addComponent<TextFlash>();
  flash->flashColor = Color(1.f, 1.f, 0.f, 0.9f);
  flash->flashScale = 3.f;
  // Replaces the text's own alpha of 1 in the rest look, hence the 0.5 in the rest cases.
  flash->colorAlpha = 0.5f;
  loop.frame(0.0);  // start takes the rest look

  struct Case {
    const char* name;
    bool underway;
    float controller;
    Color color;
    float scale;
  };
  // The controller runs from 0, the full flash, to 1, the rest look. Half way, red is (0.2 + 1) /
  // 2 = 0.6, alpha (0.5 + 0.9) / 2 = 0.7 and scale (2 + 3) / 2 = 2.5.
  const Case cases[] = {
      {"at rest during a flash", true, 1.f, Color(0.2f, 0.4f, 0.6f, 0.5f), 2.f},
      {"at the height of a flash", true, 0.f, Color(1.f, 1.f, 0.f, 0.9f), 3.f},
      {"half way", true, 0.5f, Color(0.6f, 0.7f, 0.3f, 0.7f), 2.5f},
      {"no flash ignores the controller", false, 0.f, Color(0.2f, 0.4f, 0.6f, 0.5f), 2.f},
  };
  // One object serves all cases in order, so the last also shows the rest look coming back after a
  // half-way blend.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flash->flashUnderway = c.underway;
    flash->flashcontroller = c.controller;
    loop.frame(1.0 / 60.0);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(text->color[k], c.color[k], 1e-5f) << k;
    EXPECT_NEAR(o.transform().localScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(o.transform().localScale().y, c.scale, 1e-5f);
    // Depth is set to 1 whatever the blend, although it started at 3.
    EXPECT_EQ(o.transform().localScale().z, 1.f);
  }
}

}  // namespace
