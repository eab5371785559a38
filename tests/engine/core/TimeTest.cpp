#include <gtest/gtest.h>

#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(Time, ClampsScalesAndCounts) {
  Time::reset();
  Time::setTimeScale(0.5f);
  Time::beginFrame(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  Time::beginFrame(2.0);  // a long hitch is clamped to 0.333 s before scaling
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1665f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.333f);
  EXPECT_FLOAT_EQ(Time::time(), 0.2165f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.1f);  // the wall clock is not clamped
  EXPECT_EQ(Time::frameCount(), 2u);
  Time::setInFixedStep(true);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  Time::setInFixedStep(false);
  Time::beginPausedFrame();  // pausing stops every clock
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
  EXPECT_FLOAT_EQ(Time::time(), 0.2165f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.1f);
  Time::reset();
}

}  // namespace
