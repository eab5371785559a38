// The settings panel's controls for the picture and the steering: a tap steps a
// choice on and applies it, a slider sets a share, and each shows its value.
#include "game/menus/SettingsOption.h"

#include <string>
#include <vector>

#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/PlayerSettings.h"
#include "game/menus/SetResolution.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using game::SettingsOption;
using Choice = game::SettingsOption::Choice;

namespace {

// Puts the resolution and player settings objects in the scene before any option exists, since the
// options read and change the stored values through them. Tests make their options with option()
// and then step once, so that each one starts and shows its value.
class SettingsOptionTest : public testing_support::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    scene().createObject("Resolution").addComponent<game::SetResolution>();
    settings = scene().createObject("PlayerSettings").addComponent<game::PlayerSettings>();
  }
  void TearDown() override {
    // The instance is static and would outlast this test's scene, so it is cleared before the base
    // fixture takes the scene down.
    game::SetResolution::instance.reset();
    HudFixture::TearDown();
  }
  // Makes one option with its label. The slider or button goes on first, so that it is there when
  // the option starts, and the choice and label are set before the caller's first step.
  SettingsOption& option(Choice choice, bool slider = false) {
    GameObject& o = scene().createObject("Option");
    if (slider)
      o.addComponent<Slider>();
    else
      o.addComponent<Button>();
    auto* opt = o.addComponent<SettingsOption>();
    opt->choice = choice;
    opt->valueText = &testing_support::addText(scene().createObject("Value"), "");
    return *opt;
  }

  game::PlayerSettings* settings = nullptr;
};

TEST_F(SettingsOptionTest, EachTapStepsAChoiceOnAppliesItAndShowsIt) {
  struct Case {
    Choice choice;
    // With n entries the test taps n - 1 times. Each list ends on its first entry, so the choice
    // has to wrap round and is left as it was found.
    std::vector<std::string> shown;  // at the start, then after each tap
  };
  const Case cases[] = {
      {Choice::Quality, {"HIGH", "BATTERY SAVER", "BALANCED", "HIGH"}},
      {Choice::FullScreen, {"OFF", "ON", "OFF"}},
      {Choice::ShowFps, {"OFF", "ON", "OFF"}},
      {Choice::ReduceFlashing, {"OFF", "ON", "OFF"}},
  };
  for (const Case& c : cases) {
    SettingsOption& o = option(c.choice);
    step(1);
    SCOPED_TRACE(c.shown.front());
    EXPECT_EQ(o.valueText->text, c.shown[0]);
    for (size_t i = 1; i < c.shown.size(); ++i) {
      o.gameObject().getComponent<Button>()->OnPointerClick();
      // Read straight after the tap with no frame between, so the label has to change within the
      // tap.
      EXPECT_EQ(o.valueText->text, c.shown[i]) << "tap " << i;
      if (c.choice == Choice::FullScreen) {
        EXPECT_EQ(Screen::fullScreen(), c.shown[i] == "ON");
      }
      if (c.choice == Choice::ReduceFlashing) {
        // Reduced flashing leaves a quarter of the full strength, and switching it off brings back
        // 1.
        EXPECT_EQ(game::PlayerSettings::FlashStrength(), c.shown[i] == "ON" ? 0.25f : 1.f);
      }
    }
  }
  // Three taps go High, battery saver, balanced and High again, so the stored value is back where
  // it began, as the label is.
  EXPECT_EQ(settings->values.quality, game::GraphicsQuality::High);
}

TEST_F(SettingsOptionTest, ASteeringSliderSetsItsShareAndShowsItInPerCent) {
  SettingsOption& keys = option(Choice::KeySteering, /*slider=*/true);
  // Both sliders are in the scene together and get different values, so an option that wrote to
  // the other's share would be caught.
  SettingsOption& pad = option(Choice::PadSteering, /*slider=*/true);
  step(1);
  Slider& keySlider = *keys.gameObject().getComponent<Slider>();
  EXPECT_FLOAT_EQ(keySlider.minValue, 0.5f);
  EXPECT_FLOAT_EQ(keySlider.maxValue, 1.25f);
  EXPECT_FLOAT_EQ(keySlider.value(), 1.f) << "opens at the stored share";
  EXPECT_EQ(keys.valueText->text, "100%");
  keySlider.setValue(0.62f);
  // 1.2 lies inside the range up to 1.25, so it is kept as it is and shown as 120%.
  pad.gameObject().getComponent<Slider>()->setValue(1.2f);
  step(1);
  EXPECT_FLOAT_EQ(settings->values.keySteering, 0.62f);
  EXPECT_FLOAT_EQ(settings->values.padSteering, 1.2f);
  EXPECT_EQ(keys.valueText->text, "62%");
  EXPECT_EQ(pad.valueText->text, "120%");
}

TEST_F(SettingsOptionTest, AnOptionWithoutTheSettingsStopsNamingThem) {
  Destroy(&settings->gameObject());
  // Lets the settings object go before the option is made, so the option finds none when it
  // starts.
  step(1);
  option(Choice::ShowFps);
  step(1);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("PlayerSettings"), std::string::npos) << loop.faultMessage();
  EXPECT_NE(loop.faultMessage().find("SettingsOption"), std::string::npos);
}

}  // namespace
