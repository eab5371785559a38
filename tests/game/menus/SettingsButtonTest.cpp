/*
 * Drives the menu's settings and info buttons through their life: the delayed fade-in, the tap
 * that opens a panel, the fade-out and removal once a run starts, and the fault raised when a
 * panel is not assigned. Each test builds the menu with the fixture and then moves time on with
 * run() in seconds or step() in frames. The buttons act on state changes and taps during those
 * frames, so a step stands between a cause and most of the checks on it.
 */
#include "game/menus/SettingsButton.h"

#include "engine/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

using namespace engine;

namespace {

using MenuButtonTest = testing_support::MenuFixture;

// Both buttons: hidden for three seconds, then faded in; a tap opens their panel.
TEST_F(MenuButtonTest, FadeInAfterThreeSecondsAndOpenTheirPanel) {
  build();
  run(2.9f);
  const Text* settingsLabel = settingsButton->text1.get();
  ASSERT_NE(settingsLabel, nullptr);
  EXPECT_FLOAT_EQ(settingsButton->alpha, 0.f);
  EXPECT_FLOAT_EQ(infoButton->alpha, 0.f);
  // 4.1 seconds in all, enough for the three-second wait and the whole fade.
  run(1.2f);
  EXPECT_FLOAT_EQ(settingsButton->alpha, 1.f);
  EXPECT_FLOAT_EQ(infoButton->alpha, 1.f);
  // The label's own strength is 0.4, so a fully shown button gives 0.4 and not 1.
  EXPECT_FLOAT_EQ(settingsLabel->color.a, 0.4f);
  EXPECT_FLOAT_EQ(settingsLabel->color.r, 1.f) << "its own colour stays";
  EXPECT_FLOAT_EQ(settingsLabel->color.g, 0.5f);

  struct Case {
    const char* button;
    engine::PointerHandler* tap;
    GameObject* panel;
  };
  const Case cases[] = {
      {"settings", settingsButton.get(), settingsButton->Gradient.get()},
      {"info", infoButton.get(), infoButton->Gradient.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Shows that the panel is opened by this tap and not by the one in the previous case.
    ASSERT_FALSE(c.panel->activeSelf());
    c.tap->OnPointerClick();
    step(1);
    EXPECT_TRUE(c.panel->activeSelf());
  }
  EXPECT_FALSE(settingsButton->Clicker->activeSelf());
  EXPECT_FALSE(infoButton->Clicker->activeSelf());
}

TEST_F(MenuButtonTest, InfoLabelsAtPointFourAndPointTwoInTheFirstLabelsColour) {
  build();
  step(1);
  // Sets the fade to its end directly instead of waiting for it; the next step carries it over to
  // the labels.
  infoButton->alpha = 1.f;
  step(1);
  const Color first = infoButton->text1->color, second = infoButton->text2->color;
  EXPECT_FLOAT_EQ(first.a, 0.4f);
  EXPECT_FLOAT_EQ(second.a, 0.2f);
  EXPECT_FLOAT_EQ(second.r, first.r);
  EXPECT_FLOAT_EQ(second.g, first.g);
  EXPECT_FLOAT_EQ(second.b, first.b);
  EXPECT_FLOAT_EQ(first.g, 0.9f);
}

TEST_F(MenuButtonTest, TheStartOfARunFadesTheButtonsOutAndTheyNoLongerReact) {
  build();
  run(4.f);
  // The buttons notice the new state in their next frame, so the taps come after the step that
  // sets gamePlaying.
  gc->MainGameState = std::string(game::states::kIntroAnim);
  step(1);
  EXPECT_TRUE(settingsButton->gamePlaying);
  EXPECT_TRUE(infoButton->gamePlaying);
  settingsButton->OnPointerClick();
  infoButton->OnPointerClick();
  step(1);
  EXPECT_FALSE(settings->gameObject().activeSelf()) << "a tap after the start opens nothing";
  EXPECT_FALSE(info->gameObject().activeSelf());
  EXPECT_TRUE(settingsButton->Clicker->activeSelf());
  run(1.f);
  EXPECT_FLOAT_EQ(settingsButton->alpha, 0.f) << "faded out";
  // Brings the time since the start just past 1.6 seconds, beyond the removal at 1.5, and the
  // handles then test as empty.
  run(0.6f);
  EXPECT_FALSE(settingsButton) << "removed 1.5 s after the start";
  EXPECT_FALSE(infoButton);
  EXPECT_TRUE(settings) << "the panel is left as it was";
  EXPECT_TRUE(info);
}

TEST_F(MenuButtonTest, AButtonWithoutItsPanelStopsTheGameNamingIt) {
  build();
  // Cleared before the first frame, so the button meets the gap as soon as it runs.
  settingsButton->Gradient = nullptr;
  step(1);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("SettingsButton"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("Gradient"), std::string::npos);
}

}  // namespace
