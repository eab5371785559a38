// The settings and info panels of the real game scene, headless: opened and
// closed by taps routed through the widgets as a finger's would be.
#include "content/ui/MenuPanels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScale.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/menus/PlayerSettings.h"
#include "game/menus/SettingsText.h"
#include "support/EngineFixture.h"
#include "tests/support/NoTraffic.h"

namespace {

using namespace engine;

// Presses the pointer at a screen point for one frame, as a finger's tap.
class PointTap : public EngineSystem {
 public:
  void input() override {
    if (down_) {
      Input::pointerUp();
      down_ = false;
    } else if (wanted) {
      wanted = false;
      Input::pointerDown(at);
      down_ = true;
    }
  }
  bool wanted = false;
  Vec2 at{0.f};

 private:
  bool down_ = false;
};

// The 3D scene's size for the window as it is now.
std::pair<int, int> sceneSize() {
  int w = 0, h = 0;
  RenderScale::sceneSize(Screen::windowWidth(), Screen::windowHeight(), w, h);
  return {w, h};
}

Vec2 centreOf(const GameObject& o) {
  const auto* rect = o.getComponent<RectTransform>();
  return (rect->screenMin() + rect->screenMax()) * 0.5f;
}

class MenuPanelsTest : public testing_support::EngineFixture {
 protected:
  void open(int width, int height) {
    prefs = std::filesystem::temp_directory_path() /
            ("ch-menu-panels-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Screen::setSize(width, height);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    loop.addSystem(&tap);
    gc = FindObjectOfType<game::GameController>();
    ASSERT_TRUE(gc);
    testing_support::keepTrafficOff(*gc);
  }
  void close(bool keepPrefs = false) {
    loop.removeSystem(&tap);
    loop.removeSystem(&devices);
    SceneManager::shutdown();
    if (!keepPrefs) std::filesystem::remove(prefs);
  }
  void runFor(double seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0 + 0.5); ++f) {
      loop.frame(1.0 / 60.0);
      ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    }
  }
  void tapAt(Vec2 p) {
    tap.at = p;
    tap.wanted = true;
    runFor(0.1);
  }
  // Where the camera sees the car: a tap there in the menu starts a run.
  Vec2 theCar(float up = 0.7f) {
    GameObject* target = Find("CarClickTarget");
    EXPECT_TRUE(target && Camera::main());
    if (!target || !Camera::main()) return Vec2(0.f);
    const Vec3 s = Camera::main()->worldToScreenPoint(target->transform().position() +
                                                      target->transform().up() * up);
    return Vec2(s.x, s.y);
  }

  std::filesystem::path prefs;
  app::HeadlessDevices devices;
  PointTap tap;
  game::GameController* gc = nullptr;
};

TEST_F(MenuPanelsTest, ATapOnTheOpenPanelOverTheCarClosesItAndStartsNoRun) {
  open(1920, 1080);
  runFor(4.5);  // the buttons have faded in
  tapAt(centreOf(*Find("SettingsButton")));
  runFor(1.0);
  GameObject* panel = Find("SettingsPanel");
  ASSERT_NE(panel, nullptr) << "the settings button opens its panel";
  auto* settings = panel->getComponent<game::SettingsText>();
  // Drag the music slider to its left quarter.
  GameObject& music = *Find("MSlider");
  const auto* rect = music.getComponent<RectTransform>();
  tapAt(Vec2(rect->screenMin().x + 0.25f * (rect->screenMax().x - rect->screenMin().x),
             centreOf(music).y));
  EXPECT_NEAR(settings->MSlider->value(), 0.25f, 0.02f);
  EXPECT_EQ(gc->MainGameState, game::states::kInMenu);

  // Low on the car, between the two sliders.
  const Vec2 car = theCar(0.f);
  ASSERT_EQ(UiSystem::handlerAt(car), panel);
  tapAt(car);
  EXPECT_EQ(gc->MainGameState, game::states::kInMenu) << "the panel took the tap";
  EXPECT_TRUE(settings->faded);
  runFor(2.2);
  EXPECT_FALSE(panel->activeSelf());
  Preferences::open(prefs.string());
  EXPECT_NEAR(Preferences::getFloat("mv"), 0.75f, 0.02f) << "stored on disk";

  tapAt(theCar());  // the panel closed, the car takes its tap again
  EXPECT_EQ(gc->MainGameState, game::states::kIntroAnim);
  close();
}

// The picture's choices on the real panel: each tap applies at once, the close
// stores them on disk, and the next session starts with them.
TEST_F(MenuPanelsTest, ThePicturesChoicesApplyAtOnceAndComeBackInTheNextSession) {
  open(1920, 1080);
  runFor(4.5);
  tapAt(centreOf(*Find("SettingsButton")));
  runFor(1.0);
  GameObject* panel = Find("SettingsPanel");
  ASSERT_NE(panel, nullptr);
  const auto shown = [](const char* option) {
    return Find(option)->transform().find("Value")->gameObject().getComponent<Text>()->text;
  };
  EXPECT_EQ(shown("Quality"), "HIGH");
  EXPECT_EQ(Screen::targetFrameRate(), -1);

  tapAt(centreOf(*Find("Quality")));  // HIGH steps on to BATTERY SAVER
  EXPECT_EQ(shown("Quality"), "BATTERY SAVER");
  EXPECT_EQ(sceneSize(), std::make_pair(1097, 617));
  EXPECT_EQ(Screen::width(), 1920) << "the HUD keeps every pixel";
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  EXPECT_EQ(Screen::vSyncCount(), 2);
  tapAt(centreOf(*Find("ShowFps")));
  EXPECT_EQ(shown("ShowFps"), "ON");
  runFor(0.1);
  GameObject* counter = Find("FPSCounter");
  ASSERT_NE(counter, nullptr) << "SHOW FPS shows the counter";
  EXPECT_EQ(counter->getComponent<Text>()->text, "EVBEEZS: 60");
  tapAt(centreOf(*Find("ReduceFlashing")));
  EXPECT_EQ(shown("ReduceFlashing"), "ON");
  EXPECT_FLOAT_EQ(game::PlayerSettings::FlashStrength(), 0.25f);
  EXPECT_EQ(gc->MainGameState, game::states::kInMenu);
  EXPECT_FALSE(panel->getComponent<game::SettingsText>()->faded) << "a choice does not close";

  tapAt(Vec2(960.f, 40.f));  // the panel's lower edge: closes and stores
  runFor(2.2);
  EXPECT_FALSE(panel->activeSelf());
  close(/*keepPrefs=*/true);

  // The next session: the preferences as the close left them on disk.
  EngineServices::resetAll();
  Preferences::open(prefs.string());
  EXPECT_EQ(Preferences::getInt("quality"), 0);
  EXPECT_EQ(Preferences::getInt("showfps"), 1);
  EXPECT_EQ(Preferences::getInt("reduceflashing"), 1);
  Screen::setSize(1920, 1080);
  content::registerScenes();
  SceneManager::loadImmediately("KVR_SampleScene");
  runFor(0.1);
  EXPECT_NE(Find("FPSCounter"), nullptr);
  EXPECT_EQ(sceneSize(), std::make_pair(1097, 617));
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  EXPECT_FLOAT_EQ(game::PlayerSettings::FlashStrength(), 0.25f);
  SceneManager::shutdown();
  std::filesystem::remove(prefs);
}

// Every text of each panel stays on the screen, within its own box, and clear of
// the others, at 16:9 and at 4:3.
TEST_F(MenuPanelsTest, EachPanelFitsOnOneScreen) {
  const std::pair<int, int> shapes[] = {{1920, 1080}, {1280, 720}, {1024, 768}};
  const std::pair<const char*, const char*> panels[] = {{"InfoButton", "InfoPanel"},
                                                        {"SettingsButton", "SettingsPanel"}};
  for (auto [button, panelName] : panels)
    for (auto [w, h] : shapes) {
      SCOPED_TRACE(testing::Message() << panelName << " at " << w << " x " << h);
      open(w, h);
      runFor(4.5);
      tapAt(centreOf(*Find(button)));
      runFor(1.0);
      GameObject* panel = Find(panelName);
      ASSERT_NE(panel, nullptr);
      struct Ink {
        std::string text;
        Vec2 min, max;
      };
      std::vector<Ink> inks;
      for (Text* t : panel->getComponentsInChildren<Text>()) {
        const TextLayoutResult& layout = t->lastLayout();
        ASSERT_FALSE(layout.lines.empty()) << t->text;
        const auto* rect = t->gameObject().getComponent<RectTransform>();
        const float px = static_cast<float>(t->fontSize) * t->transform().lossyScale().x;
        const float lowest = layout.lines.back().baseline - 0.25f * px;
        EXPECT_GE(lowest, rect->screenMin().y - 1.f) << "\"" << t->text << "\" overflows its box";
        float widest = 0.f;
        for (const TextLine& line : layout.lines) widest = std::max(widest, line.width);
        const float left = layout.glyphs.front().pen.x;
        Ink ink{t->text.substr(0, 30), Vec2(left, lowest),
                Vec2(left + widest, layout.lines.front().baseline + 0.75f * px)};
        EXPECT_GE(ink.min.x, 0.f) << ink.text;
        EXPECT_GE(ink.min.y, 0.f) << ink.text;
        EXPECT_LE(ink.max.x, static_cast<float>(w)) << ink.text;
        EXPECT_LE(ink.max.y, static_cast<float>(h)) << ink.text;
        inks.push_back(ink);
      }
      for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
          const float dx =
              std::min(inks[i].max.x, inks[j].max.x) - std::max(inks[i].min.x, inks[j].min.x);
          const float dy =
              std::min(inks[i].max.y, inks[j].max.y) - std::max(inks[i].min.y, inks[j].min.y);
          EXPECT_FALSE(dx > 1.f && dy > 1.f)
              << "\"" << inks[i].text << "\" covers \"" << inks[j].text << "\"";
        }
      close();
    }
}

}  // namespace
