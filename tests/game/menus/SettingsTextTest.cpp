/*
 * Checks how the settings panel ties its two sliders to the soundtrack, the effects mixer and the
 * stored preferences. The stored numbers run opposite to the sliders: "mv" and "sv" hold 1 minus
 * the slider's value, so 0 means full level. Moving a slider changes the sound within a frame,
 * while the preferences are written only when the panel is closed. The panel opens through the
 * settings button, and both it and the button's tap area change over once its fade is done.
 */
#include "game/menus/SettingsText.h"

#include <cmath>

#include "engine/core/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

using namespace engine;

namespace {

class SettingsTextTest : public testing_support::MenuFixture {
 protected:
  // Opens the panel as a player does, by a tap on the settings button, and gives it one frame to
  // start before its sliders are read.
  void open() {
    settingsButton->OnPointerClick();
    step(1);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  }
};

TEST_F(SettingsTextTest, OpensWithTheSlidersAtTheStoredLevels) {
  struct Case {
    bool stored;
    float mv, sv;
    float music, sound;  // the sliders' values
    // The level is 20 times the natural logarithm of the slider's value, so 1 gives 0 and 0.5
    // gives about -13.86.
    float volumeDb;      // the effects level the panel then sets
  };
  const Case cases[] = {
      {true, 0.25f, 0.f, 0.75f, 1.f, 0.f},
      {false, 0.f, 0.f, 1.f, 1.f, 0.f},  // nothing stored yet: both at full
      {true, 0.6f, 0.5f, 0.4f, 0.5f, 20.f * std::log(0.5f)},
      // A stored "sv" of 1 would be a slider at 0: it stops at its lowest, silent level.
      {true, 1.f, 1.f, 0.f, kQuietest, AudioMixer::kMinDecibels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mv " << c.mv << ", sv " << c.sv);
    // Starts every case with a new scene and new preferences, so that the case with nothing stored
    // doesn't see the levels of the one before.
    TearDown();
    SetUp();
    if (c.stored) {
      // Written before the menu is built, because the sliders take their places from the stored
      // levels when the panel opens.
      Preferences::setFloat("mv", c.mv);
      Preferences::setFloat("sv", c.sv);
    }
    build();
    step(1);
    open();
    EXPECT_FLOAT_EQ(music->value(), c.music);
    EXPECT_FLOAT_EQ(sound->value(), c.sound);
    EXPECT_NEAR(volumeDb(), c.volumeDb, 1e-3f);
    EXPECT_FLOAT_EQ(ost->MusicVolume, c.music);
  }
}

TEST_F(SettingsTextTest, TheMusicSliderSetsTheSoundtrackLevelAtOnceAndACloseStoresIt) {
  Preferences::setFloat("mv", 0.25f);
  build();
  step(1);
  open();
  music->setValue(0.4f);
  step(1);
  EXPECT_FLOAT_EQ(ost->MusicVolume, 0.4f);
  EXPECT_FLOAT_EQ(settings->MVol, 0.6f);
  EXPECT_TRUE(traced("prefs").empty()) << "moving a slider stores nothing";

  settings->OnPointerClick();
  const auto saves = traced("prefs");
  ASSERT_EQ(saves.size(), 1u);
  // One save carries both levels: 1 - 0.4 = 0.6 for the music, and 0 for the sound, whose slider
  // still stands at full.
  EXPECT_FLOAT_EQ(saves[0]["mv"].get<float>(), 0.6f);
  EXPECT_FLOAT_EQ(saves[0]["sv"].get<float>(), 0.f);
  // Reads the file again, so the next check sees what was written and not a value still held in
  // memory.
  Preferences::open(prefsFile);
  EXPECT_FLOAT_EQ(Preferences::getFloat("mv"), 0.6f) << "on disk";
}

TEST_F(SettingsTextTest, ASoundtrackThatArrivesAfterThePanelOpensGetsTheSlidersLevel) {
  build(/*withSoundtrack=*/false);  // its songs are still being made
  step(1);
  open();
  music->setValue(0.3f);
  step(1);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  // The slider was moved while there was no soundtrack to set, so the level has to be handed over
  // in a later frame.
  addSoundtrack();
  step(1);
  EXPECT_FLOAT_EQ(ost->MusicVolume, 0.3f);
}

TEST_F(SettingsTextTest, TheSoundSliderSetsTheMixerInDecibels) {
  const std::pair<float, float> cases[] = {
      {1.f, 0.f}, {0.5f, -13.863f}, {0.1f, -46.052f}, {kQuietest, AudioMixer::kMinDecibels}};
  build();
  step(1);
  open();
  for (auto [value, db] : cases) {
    SCOPED_TRACE(testing::Message() << "slider at " << value);
    sound->setValue(value);
    step(1);
    EXPECT_NEAR(volumeDb(), db, 1e-2f);
    EXPECT_FLOAT_EQ(settings->SVol, 1.f - value);
  }
  // The logarithm of 0 is minus infinity, so the slider must stop above it for the mixer to get a
  // finite level.
  sound->setValue(0.f);  // below its range: it stays above 0
  step(1);
  EXPECT_GT(sound->value(), 0.f);
  EXPECT_TRUE(std::isfinite(volumeDb()));
}

TEST_F(SettingsTextTest, TwoQuickClosesStoreOnceAndThePanelClosesAfterItsFade) {
  build();
  step(1);
  open();
  GameObject& panel = settings->gameObject();
  EXPECT_FALSE(settingsButton->Clicker->activeSelf()) << "the button's tap area hides";
  run(1.f);
  settings->OnPointerClick();
  run(0.5f);
  sound->setValue(0.5f);
  // Comes half a second into the closing fade. It must neither store the new sound level nor start
  // the fade again.
  settings->OnPointerClick();
  EXPECT_EQ(traced("prefs").size(), 1u);
  EXPECT_TRUE(settings->faded);
  // 1.9 seconds after the first tap; the 0.2 below makes 2.1, so the panel has to close in
  // between. Counted from the second tap, that is only 1.6 seconds.
  run(1.4f);
  EXPECT_TRUE(panel.activeSelf()) << "still fading out";
  run(0.2f);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(settingsButton->Clicker->activeSelf());
  EXPECT_FALSE(settings->faded);

  // Opened again, the sliders stay where the player left them and a close stores again.
  open();
  EXPECT_FLOAT_EQ(sound->value(), 0.5f);
  settings->OnPointerClick();
  const auto saves = traced("prefs");
  ASSERT_EQ(saves.size(), 2u);
  // The level set during the first fade reaches the preferences only with this second close, as 1
  // - 0.5.
  EXPECT_FLOAT_EQ(saves[1]["sv"].get<float>(), 0.5f);
}

TEST_F(SettingsTextTest, FadesEverythingButButtonE) {
  build();
  step(1);
  open();
  run(0.5f);
  // Taken before the extra step, because that frame's copy uses the alpha from before it moves on.
  const float a = settings->alpha;
  EXPECT_GT(a, 0.3f);
  EXPECT_LT(a, 0.7f) << "half way through the fade-in";
  step(1);  // the fade moves on after the panel has copied its alpha
  GameObject& panel = settings->gameObject();
  EXPECT_FLOAT_EQ(panel.getComponent<RawImage>()->color.a, a);
  EXPECT_FLOAT_EQ(panel.transform().find("Title")->gameObject().getComponent<Text>()->color.a, a);
  const Image* track = panel.transform().find("Track")->gameObject().getComponent<Image>();
  EXPECT_FLOAT_EQ(track->color.a, a);
  EXPECT_FLOAT_EQ(track->color.r, 0.3f) << "the colour stays its own";
  // The same 0.35 during the fade and after it shows that the panel's alpha never reaches this
  // image.
  EXPECT_FLOAT_EQ(buttonE->color.a, 0.35f);
  run(1.f);
  EXPECT_FLOAT_EQ(settings->alpha, 1.f);
  EXPECT_FLOAT_EQ(buttonE->color.a, 0.35f);
}

}  // namespace
