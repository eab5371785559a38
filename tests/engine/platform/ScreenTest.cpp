/*
 * Checks how screen settings react to requests: which size a caller sees, which requests are
 * refused and which values are clamped. The settings are static state shared by the whole process,
 * so the fixture resets them around each test. Logging is quiet meanwhile, yet warnings are still
 * counted, which the refusal test relies on.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Screen;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::reset();
    engine::Log::setQuiet(true);
  }
  void TearDown() override {
    Screen::reset();
    engine::Log::setQuiet(false);
  }
};

TEST_F(ScreenTest, ARequestedResolutionIsARenderSizeAndTheWindowKeepsItsOwn) {
  Screen::setSize(1920, 1080);
  EXPECT_EQ(Screen::width(), 1920);
  Screen::setResolution(1097, 617, true, 30);
  EXPECT_EQ(Screen::width(), 1097);
  EXPECT_EQ(Screen::height(), 617);
  EXPECT_EQ(Screen::windowWidth(), 1920);
  EXPECT_EQ(Screen::windowHeight(), 1080);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::preferredRefreshRate(), 30);
  // The desktop's mode is not changed by it.
  EXPECT_EQ(Screen::currentResolution().width, 1920);
  // A window resize after the request leaves the requested render size.
  Screen::setSize(1280, 720);
  EXPECT_EQ(Screen::width(), 1097);
  EXPECT_EQ(Screen::windowWidth(), 1280);
}

// One bad dimension is enough to refuse the whole request: the first call also asks for full
// screen, and that must not get through either. The unchanged version shows that a refusal does
// not count as a change of settings.
TEST_F(ScreenTest, SizesThatAreNoSizesAreRefusedWithAWarning) {
  Screen::setSize(800, 600);
  const uint64_t version = Screen::settingsVersion();
  const int warnings = engine::Log::warningCount();
  Screen::setResolution(0, 480, true, 60);
  Screen::setResolution(640, -1, false, 60);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(Screen::settingsVersion(), version);
  EXPECT_EQ(engine::Log::warningCount(), warnings + 2);
}

TEST_F(ScreenTest, FramePacingSettingsStayInTheirRanges) {
  Screen::setVSyncCount(2);
  EXPECT_EQ(Screen::vSyncCount(), 2);
  Screen::setVSyncCount(-3);
  EXPECT_EQ(Screen::vSyncCount(), 0);
  Screen::setTargetFrameRate(30);
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  // A target of 0 is stored as -1, the value for no target.
  Screen::setTargetFrameRate(0);
  EXPECT_EQ(Screen::targetFrameRate(), -1);
  // The interval's lowest value is 1, so 0 becomes 1.
  Screen::setRenderFrameInterval(0);
  EXPECT_EQ(Screen::renderFrameInterval(), 1);
  Screen::setRenderFrameInterval(3);
  EXPECT_EQ(Screen::renderFrameInterval(), 3);
}

}  // namespace
