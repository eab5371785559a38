// The graphics and comfort settings: read from the preferences file, applied at
// once, put back on the panel's close; a value that cannot be used costs only itself.
#include "game/menus/PlayerSettings.h"

#include <fstream>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "game/menus/SetResolution.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using game::GraphicsQuality;
using game::PlayerSettings;
using game::SettingsPreferences;

namespace {

class PlayerSettingsTest : public testing_support::HudFixture {
 protected:
  // The keeper's static instance would otherwise reach into the next test, whose own keeper would
  // then give way to it.
  void TearDown() override {
    game::SetResolution::instance.reset();
    HudFixture::TearDown();
  }
  // The preferences file as a player's earlier session (or a careless hand) left it.
  void storeFile(const std::string& json) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before open reads it. Earlier contents are dropped, not merged.
    std::ofstream(prefsFile, std::ios::trunc) << json;
    Preferences::open(prefsFile);
  }
  // The scene's pieces in the order the game makes them.
  PlayerSettings& make() {
    // The keeper takes the screen size here, so a test that needs a certain size must set it
    // before calling make. The settings come last because applying them uses the keeper, the light
    // and the counter.
    scene().createObject("Resolution").addComponent<game::SetResolution>();
    sun = scene().createObject("Moon").addComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    scene().extension<RenderSettings>().sun = sun;
    counter = &scene().createObject("FPSCounter");
    counter->setActive(false);
    GameObject& o = scene().createObject("PlayerSettings");
    // Inactive while it is put together: otherwise the component would wake as it is added and
    // apply the stored settings before it had its FPSCounter.
    o.setActive(false);
    auto* s = o.addComponent<PlayerSettings>();
    s->FPSCounter = counter;
    o.setActive(true);  // awake: read and apply
    return *s;
  }

  // Both point into the current scene. Loading a scene leaves them dangling until make sets them
  // again.
  Light* sun = nullptr;
  GameObject* counter = nullptr;
};

// The 3D scene's size for the window as it is now.
std::pair<int, int> sceneSize() {
  // The two sizes are filled in by reference and start at 0, so a call that wrote nothing would
  // show as 0 by 0.
  int w = 0, h = 0;
  RenderScale::sceneSize(Screen::windowWidth(), Screen::windowHeight(), w, h);
  return {w, h};
}

TEST_F(PlayerSettingsTest, EachQualityAppliesItsSizeFrameRateAndShadows) {
  struct Case {
    int stored;
    std::pair<int, int> scene;
    bool dynamic;
    int vsync, target;
    LightShadows shadows;
  };
  const Case cases[] = {
      {0, {1097, 617}, false, 2, 30, LightShadows::Hard},   // BATTERY SAVER
      {1, {1920, 1080}, true, 1, 60, LightShadows::Hard},   // BALANCED: gives way to hold 60
      {2, {1920, 1080}, false, 1, -1, LightShadows::Soft},  // HIGH: the display's own rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // All passes share one test, so the state left by the last quality is cleared by hand: the
    // scene's objects, the keeper, the screen and the render scale. The size is set after
    // Screen::reset, which would undo it, and before make, where the keeper reads it.
    SceneManager::loadImmediately("FrameFixture");
    game::SetResolution::instance.reset();
    Screen::reset();
    RenderScale::reset();
    Screen::setSize(1920, 1080);
    storeFile("{\"quality\": " + std::to_string(c.stored) + "}");
    PlayerSettings& s = make();
    EXPECT_EQ(static_cast<int>(s.values.quality), c.stored);
    EXPECT_EQ(sceneSize(), c.scene);
    EXPECT_EQ(RenderScale::dynamic(), c.dynamic);
    EXPECT_EQ(Screen::width(), 1920) << "the HUD keeps every pixel";
    EXPECT_EQ(Screen::windowWidth(), 1920) << "never a change of the window";
    EXPECT_EQ(Screen::vSyncCount(), c.vsync);
    EXPECT_EQ(Screen::targetFrameRate(), c.target);
    EXPECT_EQ(sun->shadows, c.shadows);
  }
}

TEST_F(PlayerSettingsTest, BalancedGivesWayDownToTheBatterySaversSizeToHold60Frames) {
  storeFile("{\"quality\": 1}");
  make();
  EXPECT_EQ(RenderScale::dynamicFrameRate(), 60);
  // Each frame reports 0.05 s of work where 60 frames a second allow about 0.017 s, so the scale
  // keeps being pushed down. 600 of them are plenty to reach the floor of 1 / 1.75 = 0.571 and
  // show that it stops there.
  for (int i = 0; i < 600; ++i) RenderScale::frameWorked(0.05);  // 20 frames a second
  EXPECT_NEAR(RenderScale::current(), 1.f / 1.75f, 1e-4f) << "no smaller than the battery saver";
}

// The same quality behaves differently by its origin: read at the start, High leaves a scale that
// is already set; picked through SetQuality, it sets the scale to 1.
TEST_F(PlayerSettingsTest, AtTheStartHighLeavesTheCommandLinesScaleAndAChoiceOfHighGoesToFullSize) {
  RenderScale::setScale(0.5f);  // --render-scale 0.5
  storeFile("{\"quality\": 2}");
  PlayerSettings& s = make();
  EXPECT_FLOAT_EQ(RenderScale::current(), 0.5f);
  s.SetQuality(GraphicsQuality::High);
  EXPECT_FLOAT_EQ(RenderScale::current(), 1.f);
}

TEST_F(PlayerSettingsTest, LeavingTheBatterySaverGivesTheFullSizeBackAtOnce) {
  Screen::setSize(1920, 1080);
  storeFile("{\"quality\": 0}");
  PlayerSettings& s = make();
  ASSERT_EQ(sceneSize(), std::make_pair(1097, 617));
  s.SetQuality(GraphicsQuality::High);
  EXPECT_EQ(sceneSize(), std::make_pair(1920, 1080));
  EXPECT_EQ(Screen::targetFrameRate(), -1);
  EXPECT_EQ(sun->shadows, LightShadows::Soft);
  // Resized after the change to High: a scene size still fixed by the battery saver, or copied
  // from the old window, would not become 1280 by 720.
  Screen::setSize(1280, 720);
  EXPECT_EQ(sceneSize(), std::make_pair(1280, 720)) << "the scene follows the window again";
  s.SetQuality(GraphicsQuality::BatterySaver);
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  EXPECT_EQ(Screen::vSyncCount(), 2);
}

TEST_F(PlayerSettingsTest, ASceneWithoutShadowsGetsNoneFromAnyQuality) {
  storeFile("{\"quality\": 2}");
  PlayerSettings& s = make();
  // Taken away after make has already seen soft shadows, so the settings must respect the light as
  // it is now and not bring back what they found at first.
  sun->shadows = LightShadows::None;
  s.SetQuality(GraphicsQuality::Balanced);
  s.SetQuality(GraphicsQuality::High);
  EXPECT_EQ(sun->shadows, LightShadows::None);
}

TEST_F(PlayerSettingsTest, FullScreenShowFpsAndReduceFlashingApplyAtOnce) {
  PlayerSettings& s = make();
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_FALSE(counter->activeSelf());
  // FlashStrength and CameraShake are static, so callers need no reference to the settings object.
  // Reduced flashing leaves a quarter of the flash but no shake at all.
  EXPECT_FLOAT_EQ(PlayerSettings::FlashStrength(), 1.f);
  EXPECT_FLOAT_EQ(PlayerSettings::CameraShake(), 1.f);

  s.SetFullScreen(true);
  EXPECT_TRUE(Screen::fullScreen());
  s.SetShowFps(true);
  EXPECT_TRUE(counter->activeSelf());
  s.SetReduceFlashing(true);
  EXPECT_FLOAT_EQ(PlayerSettings::FlashStrength(), 0.25f);
  EXPECT_FLOAT_EQ(PlayerSettings::CameraShake(), 0.f);

  s.SetShowFps(false);
  EXPECT_FALSE(counter->activeSelf());
  // F11 changes the window's mode behind the panel's back; the setting follows.
  Screen::setFullScreen(false);
  // The setting is compared with the screen once a frame, so it catches up on the next step and
  // not at the moment of the change.
  step(1);
  EXPECT_FALSE(s.values.fullScreen);
}

TEST_F(PlayerSettingsTest, StoredSettingsComeBackInTheNextSession) {
  PlayerSettings& s = make();
  s.SetQuality(GraphicsQuality::BatterySaver);
  s.SetFullScreen(true);
  s.SetShowFps(true);
  s.SetReduceFlashing(true);
  s.SetKeySteering(0.6f);
  s.SetPadSteering(1.2f);
  // Two stages: Store hands the values to Preferences, and save writes those to the file. Without
  // the second, reopening the file below would bring back nothing new.
  s.Store();
  ASSERT_TRUE(Preferences::save());
  // A copy, because s is destroyed with its scene before the comparison.
  const SettingsPreferences left = s.values;

  Preferences::open(prefsFile);
  // Back to a windowed screen, so that full screen below can come from nothing but the stored
  // setting.
  Screen::reset();
  game::SetResolution::instance.reset();
  SceneManager::loadImmediately("FrameFixture");
  PlayerSettings& again = make();
  EXPECT_EQ(again.values, left);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_EQ(Screen::targetFrameRate(), 30);
}

TEST_F(PlayerSettingsTest, SteeringSharesStayInTheirRange) {
  PlayerSettings& s = make();
  // Pairs of the value asked for and the value kept. The range is 0.5 to 1.25: 0.1 is raised to
  // 0.5, 3 is lowered to 1.25, and 0.6 passes unchanged.
  const std::tuple<float, float> cases[] = {{0.6f, 0.6f}, {0.1f, 0.5f}, {3.f, 1.25f}, {1.f, 1.f}};
  for (auto [asked, kept] : cases) {
    s.SetKeySteering(asked);
    s.SetPadSteering(asked);
    EXPECT_FLOAT_EQ(s.values.keySteering, kept);
    EXPECT_FLOAT_EQ(s.values.padSteering, kept);
  }
}

TEST_F(PlayerSettingsTest, TheDeviceHoldingTheSteeringPicksItsShare) {
  EXPECT_FLOAT_EQ(PlayerSettings::SteeringShare(), 1.f) << "no settings: full steering";
  PlayerSettings& s = make();
  // The two shares sit at opposite ends of the range and differ from touch's fixed 1, so taking
  // the wrong device's share cannot pass.
  s.SetKeySteering(0.5f);
  s.SetPadSteering(1.25f);
  const std::tuple<game::SteeringDevice, float> cases[] = {
      {game::SteeringDevice::Touch, 1.f},
      {game::SteeringDevice::Keys, 0.5f},
      {game::SteeringDevice::Gamepad, 1.25f},
  };
  for (auto [device, share] : cases) {
    s.steeringDevice = device;
    EXPECT_FLOAT_EQ(PlayerSettings::SteeringShare(), share);
  }
}

// Each bad value is reported by its key and reads as its default; every other
// stored value, the settings' and the game's, is kept, in memory and in the file.
TEST_F(PlayerSettingsTest, ACorruptValueIsNamedAndCostsOnlyItself) {
  // The stored text goes into the JSON as it stands, without quotes, so these are all valid
  // numbers that their setting cannot use.
  struct Case {
    const char* key;
    const char* stored;
  };
  // Values outside the range, and fractions where a whole number is needed. A stored steering
  // share of 40 is not lowered to 1.25 as SetKeySteering would do; it is refused and the default
  // is used.
  const Case cases[] = {
      {"quality", "7"},      {"quality", "1.5"},   {"quality", "-1"},
      {"fullscreen", "2"},   {"showfps", "0.5"},   {"reduceflashing", "-3"},
      {"keysteering", "40"}, {"padsteering", "0"}, {"keysteering", "-1e30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    SceneManager::loadImmediately("FrameFixture");
    game::SetResolution::instance.reset();
    Screen::reset();
    Screen::setSize(1920, 1080);
    // Every other setting away from its default, so that a lost one shows.
    std::string json =
        "{\"highscore\": 4321, \"mv\": 0.25, \"quality\": 0, \"fullscreen\": 1, "
        "\"showfps\": 1, \"reduceflashing\": 1, \"keysteering\": 0.75, "
        "\"padsteering\": 1.1";
    json += std::string(", \"") + c.key + "\": " + c.stored + "}";  // the later key wins
    storeFile(json);
    // Counting starts after the file is opened and before make, so the one warning expected is the
    // one from reading the settings.
    Log::resetCounts();
    PlayerSettings& s = make();
    EXPECT_EQ(Log::warningCount(), 1);
    EXPECT_NE(Log::lastMessage().find(std::string("\"") + c.key + "\""), std::string::npos)
        << Log::lastMessage();
    // Starts as the file's good values; the key under test is then put back to its default. A bad
    // "quality" thus expects the default quality with full screen, the frame counter and both
    // steering shares as stored.
    SettingsPreferences expected;
    expected.quality = GraphicsQuality::BatterySaver;
    expected.fullScreen = expected.showFps = expected.reduceFlashing = true;
    expected.keySteering = 0.75f;
    expected.padSteering = 1.1f;
    const SettingsPreferences defaults;
    const std::string key = c.key;
    if (key == "quality") expected.quality = defaults.quality;
    if (key == "fullscreen") expected.fullScreen = defaults.fullScreen;
    if (key == "showfps") expected.showFps = defaults.showFps;
    if (key == "reduceflashing") expected.reduceFlashing = defaults.reduceFlashing;
    if (key == "keysteering") expected.keySteering = defaults.keySteering;
    if (key == "padsteering") expected.padSteering = defaults.padSteering;
    EXPECT_EQ(s.values, expected);
    EXPECT_EQ(Preferences::getInt("highscore"), 4321);
    EXPECT_FLOAT_EQ(Preferences::getFloat("mv"), 0.25f);
    // Reading changed nothing stored: the file is as the player left it.
    Preferences::open(prefsFile);
    // Opening the file again drops what is in memory, so this reads the bad value from the file
    // itself. Both sides turn the same text into a float, which is why an exact comparison works.
    EXPECT_EQ(Preferences::getFloat(c.key), std::stof(c.stored));
  }
}

// Here the value has the wrong type, a string, where the cases above are numbers out of bounds.
// The settings and the game's high score in the same file must still be read.
TEST_F(PlayerSettingsTest, AValueThatIsNoNumberReadsAsItsDefaultAndKeepsTheOthers) {
  storeFile("{\"quality\": \"ultra\", \"showfps\": 1, \"highscore\": 99}");
  PlayerSettings& s = make();
  EXPECT_EQ(s.values.quality, SettingsPreferences{}.quality);
  EXPECT_TRUE(s.values.showFps);
  EXPECT_EQ(Preferences::getInt("highscore"), 99);
  EXPECT_GE(Log::warningCount(), 1);
}

}  // namespace
