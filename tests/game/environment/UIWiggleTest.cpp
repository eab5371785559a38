/*
 * Steps a UIWiggle through frames of fixed length and tracks the lowest and highest angle it
 * reaches. One test reads the angle that arrives on the transform, the other the component's own
 * zRot. Together they hold that the width of the sway depends on the frame rate.
 */
#include "game/environment/UIWiggle.h"

#include <gtest/gtest.h>

#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class UIWiggleTest : public testing_environment::EnvironmentFixture {};

TEST_F(UIWiggleTest, SwaysAboutOneAndAHalfDegreesAtSixtyFramesASecond) {
  game::UIWiggle& w = make<game::UIWiggle>("Logo");
  frames(1);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 60 * 9; ++i) {  // a couple of periods of the 1.5 rad/s clock
    frames(1);
    const float z = w.transform().localEulerAngles().z;
    // Brings a reading above 180 to its negative equal, so 359 counts as -1.
    const float signedZ = z > 180.f ? z - 360.f : z;
    EXPECT_NEAR(signedZ, w.zRot - 1.1f, 1e-3f);
    lowest = std::min(lowest, signedZ);
    highest = std::max(highest, signedZ);
  }
  EXPECT_NEAR(highest - lowest, 1.45f, 0.05f);
}

TEST_F(UIWiggleTest, AtHalfTheFrameRateTheSwayIsHalfAsWide) {
  game::UIWiggle& w = make<game::UIWiggle>("Logo");
  frames(1, 1.0 / 30.0);
  float lowest = 1e9f, highest = -1e9f;
  // 270 frames of 1/30 s make the same nine seconds as above.
  for (int i = 0; i < 30 * 9; ++i) {
    frames(1, 1.0 / 30.0);
    lowest = std::min(lowest, w.zRot);
    highest = std::max(highest, w.zRot);
  }
  EXPECT_NEAR(highest - lowest, 1.45f / 2.f, 0.05f);
}

}  // namespace
