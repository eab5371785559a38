/*
 * Plays a small intro scene in which an animation clip fades a black image while the component
 * under test waits to load the game scene. Both scenes are registered with builder functions
 * first, and the intro is then loaded at once, so each test starts at its first frame. Steps run
 * at 60 frames a second, which turns frame counts into times.
 */
#include "game/flow/IntroBlackScreen.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Lookup.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/FrameFixture.h"

using namespace engine;
using namespace game;

namespace {

class IntroBlackScreenTest : public testing_support::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    SceneManager::registerScene("Intro", [](Scene& s) {
      GameObject& black = s.createObject("BlackScreen");
      black.addComponent<RawImage>()->color = Color(0.1f, 0.2f, 0.3f, 1.f);
      auto clip = std::make_shared<AnimationClip>("introblackscreen");
      // Alpha falls in a straight line from 1 at 0 s to 0 at 2 s, so it is 0.5 after one second.
      clip->addCurve("", "IntroBlackScreen", "colorAlpha",
                     AnimationCurve::linear(0.f, 1.f, 2.f, 0.f));
      black.addComponent<Animator>()->addState("introblackscreen", clip);
      black.addComponent<IntroBlackScreen>();
    });
    SceneManager::registerScene(IntroBlackScreen::kGameScene,
                                [](Scene& s) { s.createObject("GameController"); });
    SceneManager::loadImmediately("Intro");
  }
};

TEST_F(IntroBlackScreenTest, TheClipFadesTheImageAndKeepsItsColour) {
  step(60);
  const RawImage& image = *Find("BlackScreen")->getComponent<RawImage>();
  EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
  EXPECT_EQ(Vec3(image.color), Vec3(0.1f, 0.2f, 0.3f));
  // 126 frames make 2.1 s: past the end of the clip but before the load at 3 s, which would
  // destroy the image referred to above.
  step(66);
  EXPECT_FLOAT_EQ(image.color.a, 0.f);
}

TEST_F(IntroBlackScreenTest, LoadsTheGameSceneAfterThreeSeconds) {
  step(174);  // 2.9 s
  EXPECT_EQ(SceneManager::activeScene().name(), "Intro");
  EXPECT_EQ(Find("GameController"), nullptr);
  // 186 frames in all, or 3.1 s.
  step(12);
  EXPECT_EQ(SceneManager::activeScene().name(), IntroBlackScreen::kGameScene);
  EXPECT_NE(Find("GameController"), nullptr);
  EXPECT_EQ(Find("BlackScreen"), nullptr) << "the intro is replaced";
  EXPECT_FALSE(loop.faulted());
}

}  // namespace
