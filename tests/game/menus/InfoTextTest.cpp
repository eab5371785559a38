/*
 * Opens and closes the info panel by taps and checks its fade, its timing and that nothing is
 * written to the preferences.
 */
#include "game/menus/InfoText.h"

#include "engine/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

using namespace engine;

namespace {

using InfoTextTest = testing_support::MenuFixture;

TEST_F(InfoTextTest, FadesItsTextsAndPicturesAndASecondTapWhileClosingDoesNothing) {
  build();
  step(1);
  infoButton->OnPointerClick();
  // The fade-in clip is linear over one second, so half a second leaves alpha near 0.5.
  run(0.5f);
  GameObject& panel = info->gameObject();
  const float a = info->alpha;
  EXPECT_GT(a, 0.3f);
  EXPECT_LT(a, 0.7f);
  step(1);  // the fade moves on after the panel has copied its alpha
  EXPECT_FLOAT_EQ(panel.getComponent<RawImage>()->color.a, a);
  EXPECT_FLOAT_EQ(panel.transform().find("HowTo")->gameObject().getComponent<Text>()->color.a, a);
  run(1.f);

  info->OnPointerClick();
  EXPECT_EQ(panel.getComponent<Animator>()->currentState(), "gradientfadeout");
  run(1.f);
  info->OnPointerClick();  // while it fades out
  // 1 + 0.9 = 1.9 s since the first closing tap; the next run passes 2 s.
  run(0.9f);
  EXPECT_TRUE(panel.activeSelf());
  run(0.2f);
  EXPECT_FALSE(panel.activeSelf()) << "closed 2 s after the first tap, not the second";
  EXPECT_TRUE(infoButton->Clicker->activeSelf());
  EXPECT_FALSE(info->faded);
  EXPECT_TRUE(traced("prefs").empty()) << "the info panel stores nothing";
}

}  // namespace
