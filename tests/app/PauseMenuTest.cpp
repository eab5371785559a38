// The windowed game's pause, without a window: Esc opens it, and its overlay's
// buttons take taps through the UI's own routing while every clock stands.
#include "app/PauseMenu.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

using namespace engine;

// Presses or lets go of the pointer, or a key, at the start of the next frame.
class Hand : public EngineSystem {
 public:
  void input() override {
    Input::beginFrame();
    if (press) Input::pointerDown(at);
    if (lift) Input::pointerUp();
    if (!key.empty()) Input::keyDown(key);
    press = lift = false;
    key.clear();
  }
  Vec2 at{0.f};
  bool press = false, lift = false;
  std::string key;
};

class PauseMenuTest : public testing_support::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    loop.addSystem(&hand);
    loop.addSystem(&pause);
    // A game button under the overlay, as the menu has them.
    GameObject& canvas = scene().createObject("GameCanvas");
    canvas.addComponent<Canvas>();
    GameObject& b = scene().createObject("GameButton", &canvas.transform());
    auto* rect = b.addComponent<RectTransform>();
    rect->sizeDelta = Vec2(1920, 1080);
    b.addComponent<Image>();
    b.addComponent<Button>()->onClick.addListener([this] { ++gameClicks; });
    frame();
  }
  void TearDown() override {
    loop.removeSystem(&pause);
    loop.removeSystem(&hand);
    Application::resetQuit();
    FrameFixture::TearDown();
  }
  // One frame as the windowed run has it: paused or running, then the pause's look.
  void frame() {
    if (pause.paused())
      loop.pausedFrame();
    else
      loop.frame(1.0 / 60.0);
    pause.afterFrame(false);
  }
  void tap(Vec2 p) {
    hand.at = p;
    hand.press = true;
    frame();
    hand.lift = true;
    frame();
  }
  void pressKey(const std::string& k) {
    hand.key = k;
    frame();
    Input::keyUp(k);
  }
  static Vec2 centreOf(const char* name) {
    GameObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return Vec2(-1.f);
    const auto* r = o->getComponent<RectTransform>();
    return (r->screenMin() + r->screenMax()) * 0.5f;
  }

  Hand hand;
  app::PauseMenu pause;
  int gameClicks = 0;
};

TEST_F(PauseMenuTest, EscPausesAndTheResumeButtonGoesOn) {
  tap(Vec2(960, 540));
  ASSERT_EQ(gameClicks, 1) << "the game's button works while running";
  pressKey("Escape");
  ASSERT_TRUE(pause.paused());
  const double stood = Time::time();
  ASSERT_TRUE(pause.panel().root && pause.panel().root->activeSelf());
  tap(Vec2(100, 100));  // the veil beside the buttons
  EXPECT_TRUE(pause.paused());
  EXPECT_EQ(gameClicks, 1) << "nothing of the game under the overlay gets the tap";
  EXPECT_EQ(Time::time(), stood) << "the clocks stand";
  tap(centreOf("ResumeButton"));
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(pause.panel().root->activeSelf());
  EXPECT_EQ(gameClicks, 1) << "the resuming tap does not reach the game";
  frame();
  EXPECT_GT(Time::time(), stood);
}

TEST_F(PauseMenuTest, TheQuitButtonEndsTheProgramAndEscClosesThePauseAgain) {
  pressKey("Escape");
  ASSERT_TRUE(pause.paused());
  pressKey("Escape");
  EXPECT_FALSE(pause.paused());
  pressKey("Escape");
  ASSERT_TRUE(pause.paused());
  EXPECT_FALSE(Application::quitRequested());
  tap(centreOf("QuitButton"));
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(PauseMenuTest, LosingTheWindowsFocusPausesAndTheOverlaySurvivesASceneLoad) {
  pause.afterFrame(/*focusLost=*/true);
  ASSERT_TRUE(pause.paused());
  tap(centreOf("ResumeButton"));
  ASSERT_FALSE(pause.paused());
  SceneManager::registerScene("Other", [](Scene&) {});
  SceneManager::loadImmediately("Other");
  frame();
  pressKey("Escape");
  ASSERT_TRUE(pause.paused());
  ASSERT_TRUE(pause.panel().root) << "kept with the objects that outlive loads";
  tap(centreOf("ResumeButton"));
  EXPECT_FALSE(pause.paused());
}

}  // namespace
