/*
 * Checks the grip a friction curve gives for a slip. Each curve is five numbers: slip and grip at
 * the peak, slip and grip where the fall ends, and a factor on the result. A table of cases goes
 * through evaluate, and two further tests look at the climb and at badly ordered slips.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::WheelFrictionCurve;

struct CurveCase {
  WheelFrictionCurve curve;
  float slip;
  float grip;
};

class WheelFrictionCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(WheelFrictionCurveTest, GivesTheGripForASlip) {
  EXPECT_NEAR(GetParam().curve.evaluate(GetParam().slip), GetParam().grip, 1e-5f);
}

// The game's tyre: peak 1 at 0.3, flat at 1 from there, all times 1.5.
const WheelFrictionCurve kGame{0.3f, 1.f, 1.f, 1.f, 1.5f};
// A tyre that loses grip past its peak: 1 at 0.2 down to 0.5 at 0.6.
const WheelFrictionCurve kFading{0.2f, 1.f, 0.6f, 0.5f, 1.f};

// The sign of the slip must not matter, so -0.15 expects the grip of 0.15. A zero factor gives no
// grip even at the peak.
INSTANTIATE_TEST_SUITE_P(
    Curves, WheelFrictionCurveTest,
    ::testing::Values(CurveCase{kGame, 0.f, 0.f},
                      CurveCase{kGame, 0.15f, 1.5f * 0.75f},  // halfway up: 2u - u² = 0.75
                      CurveCase{kGame, 0.3f, 1.5f}, CurveCase{kGame, 0.6f, 1.5f},
                      CurveCase{kGame, 5.f, 1.5f}, CurveCase{kGame, -0.15f, 1.5f * 0.75f},
                      CurveCase{kFading, 0.4f, 0.75f},  // halfway down the smooth fall
                      CurveCase{kFading, 0.6f, 0.5f}, CurveCase{kFading, 3.f, 0.5f},
                      CurveCase{WheelFrictionCurve{0.3f, 1.f, 1.f, 1.f, 0.f}, 0.3f, 0.f},
                      CurveCase{kGame, std::numeric_limits<float>::infinity(), 1.5f}));

TEST(WheelFrictionCurve, NeverFallsWhileRisingAndPeaksAtTheLargerValue) {
  float last = 0.f;
  for (float slip = 0.f; slip <= 0.3f; slip += 0.01f) {
    const float g = kGame.evaluate(slip);
    EXPECT_GE(g, last) << "at slip " << slip;
    last = g;
  }
  EXPECT_FLOAT_EQ(kGame.peak(), 1.5f);
  EXPECT_FLOAT_EQ(kFading.peak(), 1.f);
}

// Here the fall would span 0.2 - 0.5 = -0.3, so no blend is possible: slip 0.7 gets the
// asymptote's 0.4 outright, and a slip just past the peak must still give a finite number.
TEST(WheelFrictionCurve, AnAsymptoteBeforeTheExtremumStaysFlatPastThePeak) {
  const WheelFrictionCurve odd{0.5f, 1.f, 0.2f, 0.4f, 1.f};
  EXPECT_NEAR(odd.evaluate(0.5f), 1.f, 1e-6f);
  EXPECT_NEAR(odd.evaluate(0.7f), 0.4f, 1e-6f);
  EXPECT_TRUE(std::isfinite(odd.evaluate(0.50001f)));
}

}  // namespace
