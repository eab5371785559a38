/*
 * Pins the numeric behaviour of the Mathf helpers, from damping and rounding to range checks,
 * picks and periodic ticks. Several tests run through a table of inputs and expected outputs and
 * stream the inputs or a label into the failure message. SmoothDamp and Tick keep their state in a
 * variable of the caller, so the tests pass a local and check both the return value and what was
 * left in that local.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"

using namespace engine;

namespace {

TEST(SmoothDamp, FollowsTheCriticallyDampedSteps) {
  struct Case {
    const char* what;
    float current, target, velocity, smoothTime, maxSpeed, dt;
    float result, newVelocity;
  };
  // Worked by hand: omega = 2/smoothTime, x = omega*dt,
  // e = 1/(1 + x + 0.48x^2 + 0.235x^3), change limited to maxSpeed*smoothTime.
  const Case cases[] = {
      {"plain step", 0.f, 10.f, 0.f, 1.f, Mathf::kInfinity, 0.1f, 0.172624f, 3.275792f},
      {"rate limit clamps the change", 0.f, 100.f, 0.f, 1.f, 10.f, 0.1f, 0.172624f, 3.275792f},
      {"overshoot upward lands on target", 9.9f, 10.f, 50.f, 0.3f, Mathf::kInfinity, 0.1f, 10.f,
       0.f},
      {"overshoot downward lands on target", 0.1f, 0.f, -50.f, 0.3f, Mathf::kInfinity, 0.1f, 0.f,
       0.f},
  };
  // First row: omega is 2 and x is 0.2, so e is about 0.818948; the velocity becomes 4e = 3.275792
  // and the position 10 - 12e = 0.172624. In the second row the change of 100 is cut to 10 x 1 =
  // 10, hence the same figures. The overshoot rows would pass the target within the step, so they
  // end on it with zero velocity.
  for (const Case& c : cases) {
    // A copy, because the call writes the new velocity back and the table is const.
    float v = c.velocity;
    const float r = Mathf::SmoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
    EXPECT_NEAR(r, c.result, 2e-5f) << c.what;
    EXPECT_NEAR(v, c.newVelocity, 2e-5f) << c.what;
  }
}

TEST(SmoothDamp, ZeroSmoothTimeJumpsAlmostToTheTarget) {
  float v = 0.f;
  // With omega = 2/smoothTime a zero would divide by zero, yet the velocity must come out finite.
  const float r = Mathf::SmoothDamp(0.f, 1.f, v, 0.f, Mathf::kInfinity, 0.02f);
  EXPECT_NEAR(r, 1.f, 1e-4f);
  EXPECT_TRUE(std::isfinite(v));
}

TEST(SmoothDamp, AngleFormTakesTheShortWayRound) {
  float v = 0.f;
  // 350 -> 10 is +20 degrees, not -340: the same step as 0 -> 20.
  const float r = Mathf::SmoothDampAngle(350.f, 10.f, v, 1.f, Mathf::kInfinity, 0.1f);
  // Twice the plain 10-unit step: 2 x 0.172624 = 0.345248, and for the velocity 2 x 3.275792 =
  // 6.551584.
  EXPECT_NEAR(r, 350.f + 0.345248f, 1e-4f);
  EXPECT_NEAR(v, 6.551584f, 1e-4f);
  float w = 0.f;
  const float down = Mathf::SmoothDampAngle(10.f, 350.f, w, 1.f, Mathf::kInfinity, 0.1f);
  EXPECT_NEAR(down, 10.f - 0.345248f, 1e-4f);
}

TEST(SmoothDamp, VectorFormLimitsByLengthAndGuardsAsAWhole) {
  Vec3 v(0.f);
  const Vec3 r = Mathf::SmoothDamp(Vec3(0.f), Vec3(10.f, 0.f, 0.f), v, 1.f, Mathf::kInfinity, 0.1f);
  EXPECT_NEAR(r.x, 0.172624f, 2e-5f);
  EXPECT_NEAR(v.x, 3.275792f, 2e-5f);
  EXPECT_EQ(r.y, 0.f);

  // Rate limit by length: a (30, 40, 0) change is scaled to length 10 = (6, 8, 0).
  Vec3 lv(0.f);
  const Vec3 limited = Mathf::SmoothDamp(Vec3(0.f), Vec3(30.f, 40.f, 0.f), lv, 1.f, 10.f, 0.1f);
  EXPECT_NEAR(limited.x, 0.6f * 0.172624f, 2e-5f);
  EXPECT_NEAR(limited.y, 0.8f * 0.172624f, 2e-5f);

  // Overshoot along the path: the whole result becomes the target.
  Vec3 fast(50.f, 1.f, 0.f);
  const Vec3 target(10.f, 0.f, 0.f);
  const Vec3 g =
      Mathf::SmoothDamp(Vec3(9.9f, 0.f, 0.f), target, fast, 0.3f, Mathf::kInfinity, 0.1f);
  EXPECT_EQ(g, target);
  // The sideways velocity of 1 is cleared too, not just the x part that overshot.
  EXPECT_EQ(fast, Vec3(0.f));
}

// Adding a half and truncating would fail here: it turns 0.5 into 1 and 2.5 into 3, where 0 and 2
// are expected.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<float, int> cases[] = {{0.5f, 0},      {1.5f, 2},   {2.5f, 2}, {3.5f, 4},
                                         {-0.5f, 0},     {-1.5f, -2}, {2.4f, 2}, {2.6f, 3},
                                         {999.5f, 1000}, {0.6f, 1}};
  for (auto [v, expected] : cases) EXPECT_EQ(Mathf::RoundToInt(v), expected) << v;
}

TEST(Interpolation, LerpSmoothstepPingPong) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.f, 4.f, 0.5f), 3.f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.f, 4.f, 1.5f), 4.f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.f, 4.f, -1.f), 2.f);
  // At t = 0.25 the curve 3t^2 - 2t^3 is 0.1875 - 0.03125 = 0.15625, so the result is 1.5625.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.25f), 10.f * (3 * 0.0625f - 2 * 0.015625f));
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.f, 10.f, 2.f), 10.f);
  const std::pair<float, float> pingPong[] = {{0.f, 0.f}, {1.f, 1.f}, {2.f, 2.f},
                                              {3.f, 1.f}, {4.f, 0.f}, {5.5f, 1.5f}};
  // With length 2 the wave repeats every 4: 3 is on the way back down at 1, and 5.5 reads the same
  // as 1.5.
  for (auto [t, expected] : pingPong) EXPECT_NEAR(Mathf::PingPong(t, 2.f), expected, 1e-6f) << t;
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.f, 10.f), 20.f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.f, 350.f), -20.f);
}

TEST(IsBetween, BothEndsIncludedWhicheverIsLarger) {
  EXPECT_TRUE(Mathf::IsBetween(1.f, 1.f, 100.f));
  EXPECT_TRUE(Mathf::IsBetween(100.f, 1.f, 100.f));
  EXPECT_TRUE(Mathf::IsBetween(50.f, 100.f, 1.f));
  EXPECT_FALSE(Mathf::IsBetween(100.5f, 1.f, 100.f));
  EXPECT_FALSE(Mathf::IsBetween(0.f, 100.f, 1.f));
}

TEST(EqualSharePick, RangesAndBoundaries) {
  struct Case {
    int roll, howMany, previous, expected;
  };
  // With three choices a share is 333 wide, so index 1 starts at 333 and index 2 at 666, while 999
  // still belongs to index 2.
  const Case cases[] = {
      {1, 3, 0, 0},    {332, 3, 0, 0}, {333, 3, 0, 1},  {665, 3, 0, 1},
      {666, 3, 0, 2},  {999, 3, 0, 2}, {1000, 3, 0, 0},  // above 3 x 333: no range, keeps the
                                                         // previous pick
      {1000, 3, 2, 2}, {500, 2, 0, 1},                   // a boundary roll takes the later index
      {1000, 1, 0, 0}, {1, 4, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mathf::EqualSharePick(c.roll, c.howMany, c.previous), c.expected)
        << "roll " << c.roll << " of " << c.howMany;
}

// Green values 0.000005 apart give a squared distance of 2.5e-11, which counts as equal. An alpha
// difference of 0.001 gives 1e-6, which does not, so alpha takes part in the comparison.
TEST(ColorEquality, SquaredDistanceBelowTheThreshold) {
  EXPECT_TRUE(Mathf::ColorEquals(Color(1, 0.5f, 0, 1), Color(1, 0.5f, 0, 1)));
  EXPECT_TRUE(Mathf::ColorEquals(Color(1, 0.5f, 0, 1), Color(1, 0.500005f, 0, 1)));
  EXPECT_FALSE(Mathf::ColorEquals(Color(1, 0.5f, 0, 1), Color(1, 0.5f, 0, 0.999f)));
}

// The counters fire once per whole period and carry the rest, but never more than
// once in a frame: a long frame loses the extra periods.
TEST(MathfTest, TickFiresOncePerPeriodAndCarriesTheRemainder) {
  struct Case {
    float elapsed, dt, period;
    bool fires;
    float after;
  };
  const Case cases[] = {
      {0.f, 0.5f, 1.f, false, 0.5f},   {0.75f, 0.25f, 1.f, true, 0.f},
      {0.75f, 0.5f, 1.f, true, 0.25f}, {0.25f, 2.5f, 1.f, true, 0.75f},  // one tick only
      {0.25f, 0.25f, 0.5f, true, 0.f}, {0.f, 0.f, 1.f, false, 0.f},
  };
  // For example 0.25 + 2.5 = 2.75 holds two whole periods, but fires once and leaves 0.75.
  for (const Case& c : cases) {
    float elapsed = c.elapsed;
    EXPECT_EQ(Mathf::Tick(elapsed, c.dt, c.period), c.fires) << c.elapsed << " + " << c.dt;
    EXPECT_FLOAT_EQ(elapsed, c.after) << c.elapsed << " + " << c.dt;
  }
  // Sixty frames of a sixtieth fire once, like the counters' seconds.
  float elapsed = 0.f;
  int ticks = 0;
  // One frame more than sixty, since sixty rounded additions of 1/60 may stop just short of 1.
  for (int frame = 0; frame < 61; ++frame) ticks += Mathf::Tick(elapsed, 1.f / 60.f);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
