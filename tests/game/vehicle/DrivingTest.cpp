// The sample car on the test track, driven through its drivetrain's inputs on the
// virtual clock: speed limits, turbo, lane change, handbrake, righting, replay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "content/scenes/TestTrackScene.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Wheel.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::Vec3;
using game::KVR_Drivetrain;

constexpr double kFrame = 1.0 / 60.0;

class DrivingTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    load("TestTrack");
    engine::FindObjectOfType<content::TestTrackPilot>()->setEnabled(false);
    car = engine::FindObjectOfType<KVR_Drivetrain>();
    ASSERT_NE(car, nullptr);
  }

  // Runs `s` seconds of frames; `each` sets the inputs before every frame and may
  // look at the car after it.
  void drive(double s, const std::function<void()>& each = {}) {
    const int n = static_cast<int>(s / kFrame + 0.5);
    for (int i = 0; i < n; ++i) {
      if (each) each();
      frames(1, kFrame);
      if (HasFatalFailure()) return;
    }
  }

  // Full gas until the speed is within `margin` of `limit`; returns the time taken.
  double accelerateTo(float limit, float margin, double timeout) {
    car->maximumSpeed = limit;
    double t = 0.0;
    while (car->speed < limit - margin && t < timeout) {
      car->inputGas = 1.f;
      frames(1, kFrame);
      t += kFrame;
    }
    return t;
  }

  engine::Transform& body() { return car->transform(); }
  // Degrees of the car's nose above the horizon and of its right side above it.
  float pitch() {
    return std::asin(std::clamp(body().forward().y, -1.f, 1.f)) * engine::Mathf::kRad2Deg;
  }
  float roll() {
    return std::asin(std::clamp(body().right().y, -1.f, 1.f)) * engine::Mathf::kRad2Deg;
  }
  float yawRate() { return std::fabs(car->rigid->angularVelocity().y) * engine::Mathf::kRad2Deg; }
  engine::WheelCollider& wheel(size_t i) { return *car->wheels[i].wheelCollider->wheelCollider(); }

  KVR_Drivetrain* car = nullptr;
};

TEST_F(DrivingTest, FullGasReachesTheDefaultLimitAndHoldsIt) {
  drive(0.5);  // settle on the springs
  const double took = accelerateTo(100.f, 0.5f, 20.0);
  EXPECT_GE(took, 3.0);
  EXPECT_LE(took, 8.0);
  float lowest = 1e9f, highest = -1e9f;
  drive(10.0, [&] {
    car->inputGas = 1.f;
    lowest = std::min(lowest, car->speed);
    highest = std::max(highest, car->speed);
  });
  EXPECT_GE(lowest, 97.f);
  EXPECT_LE(highest, 103.f);
}

TEST_F(DrivingTest, RaisedLimitIsReachedAndHeldLevel) {
  drive(0.5);
  float worstTilt = 0.f;
  car->maximumSpeed = 295.f;
  double t = 0.0;
  while (car->speed < 294.f && t < 60.0) {
    car->inputGas = 1.f;
    frames(1, kFrame);
    t += kFrame;
    worstTilt = std::max({worstTilt, std::fabs(pitch()), std::fabs(roll())});
  }
  ASSERT_LT(t, 60.0) << "top speed only " << car->speed;
  float lowest = 1e9f, highest = -1e9f;
  drive(5.0, [&] {
    car->inputGas = 1.f;
    lowest = std::min(lowest, car->speed);
    highest = std::max(highest, car->speed);
    worstTilt = std::max({worstTilt, std::fabs(pitch()), std::fabs(roll())});
  });
  EXPECT_GE(lowest, 292.f);
  EXPECT_LE(highest, 298.f);
  EXPECT_LT(worstTilt, 5.f);
}

TEST_F(DrivingTest, TurboTakesTheCarPast400OnTheRoad) {
  auto* score = engine::FindObjectOfType<game::ScoreKeeping>();
  score->turboAmount = 1;
  // Six whole-second ticks must pass before the first turbo.
  drive(6.2, [&] { car->inputGas = 1.f; });
  ASSERT_GE(car->turboTicks(), 6);
  bool requested = false;
  float fastest = 0.f;
  drive(5.0, [&] {
    car->inputGas = 1.f;
    car->inputTurbo = requested ? 0.f : 1.f;
    requested = true;
    fastest = std::max(fastest, car->speed);
    const Vec3 p = body().position();
    ASSERT_LT(std::fabs(p.x), content::kTrackHalfWidth) << "left the road";
    ASSERT_GT(p.y, -0.5f) << "sank into the road";
  });
  EXPECT_EQ(score->turboAmount, 0);
  EXPECT_GE(fastest, 400.f);
}

TEST_F(DrivingTest, LaneChangeAtTopSpeedSettlesWithoutSpinning) {
  drive(0.5);
  ASSERT_LT(accelerateTo(295.f, 1.f, 60.0), 60.0);
  // Over to the left lane (a teleport at speed), then a lane change to the right.
  const Vec3 p = body().position();
  body().setPosition(Vec3(-content::kTrackHalfWidth + 2.f, p.y, p.z));
  const float startX = body().position().x;
  float worstRoll = 0.f, furthest = 0.f, nearestRail = 1e9f;
  auto watch = [&] {
    car->inputGas = 1.f;
    worstRoll = std::max(worstRoll, std::fabs(roll()));
    furthest = std::max(furthest, std::fabs(body().position().x - startX));
    nearestRail = std::min(nearestRail, content::kTrackHalfWidth - std::fabs(body().position().x));
  };
  drive(0.6, [&] {
    car->inputSteering = 0.8f;
    watch();
  });
  double settledAfter = -1.0, t = 0.0;
  drive(2.0, [&] {
    car->inputSteering = 0.f;
    watch();
    t += kFrame;
    if (yawRate() >= 2.f)
      settledAfter = -1.0;
    else if (settledAfter < 0.0)
      settledAfter = t;
  });
  EXPECT_GE(furthest, 3.5f);
  EXPECT_GT(nearestRail, 1.f) << "touched a guard rail";
  EXPECT_LT(worstRoll, 10.f);
  EXPECT_GE(settledAfter, 0.0) << "still turning at " << yawRate() << " deg/s";
  EXPECT_LE(settledAfter, 2.0);
}

TEST_F(DrivingTest, HandbrakeInATurnSlidesTheRear) {
  drive(0.5);
  ASSERT_LT(accelerateTo(150.f, 1.f, 30.0), 30.0);
  float mostSlip = 0.f;
  drive(2.0, [&] {
    car->inputGas = 0.f;
    car->inputHandbrake = 1.f;
    car->inputSteering = 1.f;
    for (size_t i = 0; i < car->wheels.size(); ++i) {
      if (!car->wheels[i].isHandbrake) continue;
      engine::WheelHit hit;
      if (wheel(i).GetGroundHit(hit)) mostSlip = std::max(mostSlip, std::fabs(hit.sidewaysSlip));
    }
  });
  EXPECT_GE(mostSlip, 0.25f);
}

TEST_F(DrivingTest, DroppedUpsideDownTheCarRightsItself) {
  drive(0.2);
  // Nearly on its roof: exactly upside down is a balance the stabilizer cannot leave.
  body().setPositionAndRotation(Vec3(0.f, 2.f, 20.f), engine::QuatMath::Euler(0.f, 0.f, 175.f));
  car->rigid->setVelocity(Vec3(0.f));
  car->rigid->setAngularVelocity(Vec3(0.f));
  drive(3.0);
  EXPECT_GT(body().up().y, 0.95f) << "up " << body().up().y;
  int grounded = 0;
  for (size_t i = 0; i < car->wheels.size(); ++i) grounded += wheel(i).isGrounded();
  EXPECT_EQ(grounded, 4);
}

// Two runs of the same inputs, compared to the last bit.
// Nose heavy, the car sits a little nose down on its springs; with no pedal pressed
// it stays where it stopped instead of creeping off.
TEST_F(DrivingTest, WithNoPedalPressedTheCarStaysWhereItStands) {
  drive(1.0);  // land and settle on the springs
  const Vec3 start = body().position();
  drive(10.0, [&] {
    car->inputGas = 0.f;
    car->inputBrake = 0.f;
  });
  const Vec3 moved = body().position() - start;
  EXPECT_LT(std::hypot(moved.x, moved.z), 0.03f);
  EXPECT_LT(car->speed, 0.1f);
}

TEST_F(DrivingTest, SameInputsGiveTheSamePositionsToTheLastBit) {
  auto run = [&] {
    std::vector<float> trace;
    int frame = 0;
    drive(8.0, [&] {
      car->inputGas = frame < 300 ? 1.f : 0.3f;
      car->inputSteering = frame > 200 && frame < 260 ? 0.6f : 0.f;
      car->inputHandbrake = frame > 320 && frame < 360 ? 1.f : 0.f;
      ++frame;
      const Vec3 p = body().position();
      const engine::Quat q = body().rotation();
      trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    });
    return trace;
  };
  const std::vector<float> first = run();
  restart();
  load("TestTrack");
  engine::FindObjectOfType<content::TestTrackPilot>()->setEnabled(false);
  car = engine::FindObjectOfType<KVR_Drivetrain>();
  const std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  size_t firstDifference = first.size();
  for (size_t i = 0; i < first.size(); ++i)
    if (std::memcmp(&first[i], &second[i], sizeof(float)) != 0) {
      firstDifference = i;
      break;
    }
  EXPECT_EQ(firstDifference, first.size())
      << "frame " << firstDifference / 7 << ": " << first[firstDifference] << " vs "
      << second[firstDifference];
}

}  // namespace
