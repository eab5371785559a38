// The display set-up: the resolution keeper, the battery-saving frame target and
// the fixed small picture.
#include <tuple>

#include "engine/core/Lookup.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderScale.h"
#include "game/menus/CameraResolution.h"
#include "game/menus/FPSTarget.h"
#include "game/menus/SetResolution.h"
#include "tests/engine/ui/FrameFixture.h"

using namespace engine;

namespace {

class DisplaySetUpTest : public testing_support::FrameFixture {
 protected:
  // The keeper's instance is static and outlives the scene. Left set, it would make the next
  // test's keeper a later copy, which removes itself.
  void TearDown() override {
    game::SetResolution::instance.reset();
    FrameFixture::TearDown();
  }
  // Set the screen size before calling this: the keeper reads it while being added, without
  // waiting for a frame.
  game::SetResolution& keeper() {
    return *scene().createObject("Resolution").addComponent<game::SetResolution>();
  }
};

// For example 1920 / 1.75 = 1097.14 gives 1097, while 768 / 1.75 = 438.86 goes up to 439, which
// cutting off would miss.
TEST_F(DisplaySetUpTest, TheKeeperDividesTheScreenBy175Rounded) {
  const std::tuple<int, int, int, int> cases[] = {
      {1920, 1080, 1097, 617},  // the common desktop screen
      {1280, 720, 731, 411},   {3840, 2160, 2194, 1234}, {1024, 768, 585, 439}, {7, 2, 4, 1},
  };
  for (auto [w, h, rw, rh] : cases) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // Makes this pass's keeper count as the first one again.
    game::SetResolution::instance.reset();
    Screen::setSize(w, h);
    game::SetResolution& r = keeper();
    EXPECT_EQ(r.widthorig, w);
    EXPECT_EQ(r.heightorig, h);
    EXPECT_EQ(r.width, rw);
    EXPECT_EQ(r.height, rh);
  }
}

TEST_F(DisplaySetUpTest, TheFirstKeeperSurvivesASceneLoadAndALaterCopyRemovesItself) {
  Screen::setSize(1920, 1080);
  game::SetResolution& first = keeper();
  Ref<game::SetResolution> kept = &first;
  SceneManager::registerScene(
      "Next", [](Scene& s) { s.createObject("Resolution").addComponent<game::SetResolution>(); });
  Screen::setSize(800, 600);  // a later copy must not take another size
  SceneManager::loadImmediately("Next");
  step(1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(game::SetResolution::instance.get(), kept.get());
  int keepers = 0;
  // Counted over all scenes, because a keeper that survives a load need not belong to the scene
  // just loaded.
  SceneManager::forEachScene([&](Scene& s) {
    keepers += static_cast<int>(s.findObjectsOfType<game::SetResolution>().size());
  });
  EXPECT_EQ(keepers, 1);
  // Still 1920 / 1.75; the later 800 pixel screen would have given 457.
  EXPECT_EQ(kept->width, 1097);
}

TEST_F(DisplaySetUpTest, TheFrameTargetAsks30FramesEverySecondRefreshWithTheSceneAtTheReducedSize) {
  Screen::setSize(1920, 1080);
  // Any value other than 1 will do here, so that the 1 expected below must have been written by
  // the frame target.
  Screen::setRenderFrameInterval(3);
  // The keeper has to come first, as FPSTarget takes the reduced size from it and faults without
  // it.
  keeper();
  scene().createObject("Display").addComponent<game::FPSTarget>();
  EXPECT_EQ(Screen::vSyncCount(), 2);
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  EXPECT_EQ(Screen::renderFrameInterval(), 1) << "every frame drawn";
  int w = 0, h = 0;
  RenderScale::sceneSize(Screen::windowWidth(), Screen::windowHeight(), w, h);
  EXPECT_EQ(w, 1097);
  EXPECT_EQ(h, 617);
  // The rest of the picture keeps its pixels and the window its mode.
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_FALSE(Screen::fullScreen()) << "a windowed player stays in the window";
}

// FPSTarget looks for the keeper while being added, so the fault comes straight out of
// addComponent and is caught here, not read from the loop after a step.
TEST_F(DisplaySetUpTest, AFrameTargetWithoutTheKeeperStopsNamingIt) {
  try {
    scene().createObject("Display").addComponent<game::FPSTarget>();
    FAIL() << "no scene fault";
  } catch (const SceneFault& fault) {
    EXPECT_NE(std::string(fault.what()).find("Resolution"), std::string::npos);
    EXPECT_NE(std::string(fault.what()).find("FPSTarget"), std::string::npos);
  }
}

// Unlike the keeper and the frame target, this component acts at its start, so the screen changes
// on the first step and not when it is added.
TEST_F(DisplaySetUpTest, TheSmallPictureAsksFor640By480FullScreenAt30) {
  scene().createObject("Camera").addComponent<game::CameraResolution>();
  EXPECT_EQ(Screen::width(), 1920) << "nothing before its start";
  step(1);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 480);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::preferredRefreshRate(), 30);
}

}  // namespace
