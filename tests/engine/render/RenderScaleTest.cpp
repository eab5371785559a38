#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderScale;

class RenderScaleTest : public ::testing::Test {
 protected:
  void SetUp() override { RenderScale::reset(); }
  void TearDown() override { RenderScale::reset(); }
  // Frames of `seconds` work each, as the window's loop reports them.
  static void work(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) RenderScale::frameWorked(seconds);
  }
  static std::pair<int, int> size(int w, int h) {
    int sw = 0, sh = 0;
    RenderScale::sceneSize(w, h, sw, sh);
    return {sw, sh};
  }
};

TEST_F(RenderScaleTest, FixedScalesAndSizes) {
  EXPECT_EQ(size(1280, 720), std::make_pair(1280, 720));
  const std::pair<float, std::pair<int, int>> scales[] = {
      {0.5f, {640, 360}},
      {0.75f, {960, 540}},
      {0.01f, {320, 180}},  // clamped to a quarter
      {3.f, {1280, 720}},   // never above the window
  };
  for (const auto& [scale, expected] : scales) {
    RenderScale::setScale(scale);
    EXPECT_EQ(size(1280, 720), expected) << scale;
  }
  RenderScale::setScale(0.5f);
  RenderScale::setFixedSize(800, 450);
  EXPECT_EQ(size(1280, 720), std::make_pair(800, 450));
  EXPECT_EQ(size(640, 360), std::make_pair(640, 360));  // a smaller window than asked for
  RenderScale::setFixedSize(0, 0);                      // back to the scale set last
  EXPECT_EQ(size(1280, 720), std::make_pair(640, 360));
  // A window of no size still gets a target.
  EXPECT_EQ(size(0, 0), std::make_pair(1, 1));
}

TEST_F(RenderScaleTest, DynamicStepsDownWhenSlowAndUpWithRoom) {
  RenderScale::setDynamic(60);
  const double budget = 1.0 / 60.0;
  EXPECT_EQ(RenderScale::current(), 1.f);
  // A few slow frames among quick ones are hiccups, not a reason to step.
  for (int i = 0; i < 30; ++i) RenderScale::frameWorked(i % 6 == 0 ? budget * 2 : budget * 0.7);
  EXPECT_EQ(RenderScale::current(), 1.f);
  // Steady overload walks down the steps, one per judged run, and stops at the lowest.
  float last = RenderScale::current();
  for (float step : {0.875f, 0.75f, 0.65f, RenderScale::kLowestDynamicScale}) {
    work(30, budget * 1.5);
    EXPECT_FLOAT_EQ(RenderScale::current(), step);
    EXPECT_LT(RenderScale::current(), last);
    last = RenderScale::current();
  }
  work(60, budget * 1.5);
  EXPECT_FLOAT_EQ(RenderScale::current(), RenderScale::kLowestDynamicScale);
  EXPECT_EQ(size(1280, 720), std::make_pair(731, 411));
  // Frames that would just fit at the next step are not room enough.
  const double toNext = RenderScale::kLowestDynamicScale / 0.65;
  work(60, budget * 0.9 * toNext * toNext);
  EXPECT_FLOAT_EQ(RenderScale::current(), RenderScale::kLowestDynamicScale);
  // Plenty of room: back up step by step, never above the highest.
  work(30, budget * 0.3);
  EXPECT_FLOAT_EQ(RenderScale::current(), 0.65f);
  work(200, budget * 0.1);
  EXPECT_FLOAT_EQ(RenderScale::current(), 1.f);
}

TEST_F(RenderScaleTest, DynamicKeepsItsLimitsAndAFixedScaleEndsIt) {
  RenderScale::setDynamic(30, 0.7f, 0.9f);
  EXPECT_FLOAT_EQ(RenderScale::current(), 0.9f);
  work(300, 0.5);
  EXPECT_FLOAT_EQ(RenderScale::current(), 0.7f);
  work(300, 0.001);
  EXPECT_FLOAT_EQ(RenderScale::current(), 0.9f);
  // A budget of 30 fps: 25 ms frames are in it.
  RenderScale::setDynamic(30);
  work(300, 0.025);
  EXPECT_EQ(RenderScale::current(), 1.f);
  RenderScale::setScale(0.5f);
  EXPECT_FALSE(RenderScale::dynamic());
  work(300, 0.5);
  EXPECT_EQ(RenderScale::current(), 0.5f);
}

}  // namespace
