/*
 * Checks how a drivetrain turns its public inputs into motor torque, brake torque, steer angle,
 * sideways grip, engine revs and turbo. The tests of single effects write the inputs and wheel
 * road speeds, call one Apply method or Engine by hand, and read the result back at once, so no
 * physics step can change the values in between. The turbo tests run whole frames and also read
 * the trace file written during the run. The fault tests build a scene with one partner left out
 * and expect the first frame to stop the loop with a telling message.
 */
#include "game/vehicle/KVR_Drivetrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/cars/CarBuilder.h"
#include "content/scenes/TestTrackScene.h"
#include "engine/core/Lookup.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Wheel.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::Vec3;
using game::KVR_Drivetrain;

// The test track's player car, and a traffic-like car (layer 0) beside it.
class KVR_DrivetrainTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    load("TestTrack");
    // With the pilot disabled, the tests set the player car's inputs themselves.
    engine::FindObjectOfType<content::TestTrackPilot>()->setEnabled(false);
    player = engine::Find("SampleCar")->getComponent<KVR_Drivetrain>();
    content::CarOptions traffic{"TrafficCar", 0, "trafficCar", 1500.f};
    engine::GameObject* t = engine::Instantiate(content::carTemplate(traffic), Vec3(4.f, 0.f, 30.f),
                                                engine::identityQuat());
    other = t->getComponent<KVR_Drivetrain>();
    score = engine::FindObjectOfType<game::ScoreKeeping>();
    frames(2);
  }

  // The reference leads through the wheel entry and its KVR_Wheel to the physics collider, where
  // the drivetrain leaves its torques and angles. Both pointers must be set, as neither is
  // checked.
  engine::WheelCollider& wheel(KVR_Drivetrain& d, size_t i) {
    return *d.wheels[i].wheelCollider->wheelCollider();
  }
  // Overwrites the road speed stored on the wheels without moving the car. The callers run
  // ApplyTraction or Engine directly afterwards, before a frame could replace the value.
  void setRoadSpeeds(KVR_Drivetrain& d, float kmh) {
    for (auto& w : d.wheels) w.wheelCollider->wheelRPMToSpeed = kmh;
  }

  KVR_Drivetrain* player = nullptr;
  KVR_Drivetrain* other = nullptr;
  game::ScoreKeeping* score = nullptr;
};

struct GasCase {
  float gas;
  float perDrivenWheel;  // N·m, two driven wheels, no turbo (extra torque 1)
};

class TractionTest : public KVR_DrivetrainTest, public ::testing::WithParamInterface<GasCase> {};

TEST_P(TractionTest, DriveTorqueFollowsTheThrottle) {
  other->inputGas = GetParam().gas;
  other->speed = 0.f;
  setRoadSpeeds(*other, 0.f);
  // The expected torques below hold only for an extra torque of 1, so the test stops here if the
  // car starts with another value.
  ASSERT_EQ(other->currentExtraTorque(), 1.f);
  other->ApplyTraction();
  for (size_t i = 0; i < other->wheels.size(); ++i) {
    const float expected = other->wheels[i].isTraction ? GetParam().perDrivenWheel : 0.f;
    EXPECT_FLOAT_EQ(wheel(*other, i).motorTorque, expected) << "wheel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Throttle, TractionTest,
                         ::testing::Values(GasCase{0.25f, 400.5f}, GasCase{1.f, 1600.5f},
                                           GasCase{3.f, 1600.5f}, GasCase{-0.5f, 0.5f},
                                           GasCase{0.f, 0.5f},
                                           GasCase{std::numeric_limits<float>::quiet_NaN(), 0.5f}));

struct LimitCase {
  const char* name;
  float speed;          // km/h
  float firstWheelKmh;  // the first driven wheel's road speed
  bool firstDriven, secondDriven;
};

class LimiterTest : public KVR_DrivetrainTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimiterTest, CutsTheDriveAtTheLimitOutright) {
  const LimitCase& c = GetParam();
  // The speeds in the cases are chosen around a limit of 100 km/h, so another limit would make
  // them meaningless.
  ASSERT_FLOAT_EQ(other->actualMaximumSpeed(), 100.f);
  other->inputGas = 1.f;
  other->speed = c.speed;
  // Every wheel gets a harmless 50 km/h before wheel 0 is overwritten, so a cut on wheel 1 can
  // come only from the speed of the car as a whole.
  setRoadSpeeds(*other, 50.f);
  other->wheels[0].wheelCollider->wheelRPMToSpeed = c.firstWheelKmh;
  other->ApplyTraction();
  ASSERT_TRUE(other->wheels[0].isTraction && other->wheels[1].isTraction);
  EXPECT_FLOAT_EQ(wheel(*other, 0).motorTorque, c.firstDriven ? 1600.5f : 0.f);
  EXPECT_FLOAT_EQ(wheel(*other, 1).motorTorque, c.secondDriven ? 1600.5f : 0.f);
}

// The limit itself already cuts the drive: 99.99 km/h still gives 1600.5, exactly 100 gives 0. The
// car's speed cuts both driven wheels, while a wheel's own road speed cuts that wheel alone. In
// the last row the car does 60 but wheel 0 reads 100, so wheel 0 gets 0 and wheel 1 keeps 1600.5.
INSTANTIATE_TEST_SUITE_P(Limits, LimiterTest,
                         ::testing::Values(LimitCase{"BelowTheLimit", 99.99f, 50.f, true, true},
                                           LimitCase{"AtTheLimit", 100.f, 50.f, false, false},
                                           LimitCase{"AboveTheLimit", 180.f, 50.f, false, false},
                                           LimitCase{"OneWheelAtTheLimit", 60.f, 100.f, false,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SteerCase {
  float input;
  float speed;  // km/h
  float angle;  // degrees
};

class SteeringTest : public KVR_DrivetrainTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, NarrowsWithSpeedToAQuarter) {
  other->inputSteering = GetParam().input;
  other->speed = GetParam().speed;
  other->ApplySteering();
  for (size_t i = 0; i < other->wheels.size(); ++i)
    EXPECT_FLOAT_EQ(wheel(*other, i).steerAngle,
                    other->wheels[i].isSteering ? GetParam().angle : 0.f);
}

// The rows fit 25 degrees times the input times a factor that falls evenly from 1 at standstill to
// 0.25 at 100 km/h and then stays there. At 50 km/h the factor is 0.625, so an input of 0.8 gives
// 20 * 0.625 = 12.5 degrees; at 150 km/h it is still 0.25, which gives 5.
INSTANTIATE_TEST_SUITE_P(Speeds, SteeringTest,
                         ::testing::Values(SteerCase{0.8f, 50.f, 12.5f},
                                           SteerCase{0.8f, 150.f, 5.f}, SteerCase{0.8f, 0.f, 20.f},
                                           SteerCase{-1.f, 100.f, -6.25f},
                                           SteerCase{0.f, 30.f, 0.f}));

TEST_F(KVR_DrivetrainTest, FootBrakeAndHandbrakeShareTheBrakeTorque) {
  // Every wheel on the foot brake, the rear ones on the handbrake as well.
  for (auto& w : other->wheels) w.isBrake = true;
  other->inputBrake = 5.f;  // the traffic driver's hard brake acts as 1
  // The four brake wheels share a foot brake torque of 1000, hence 250 each. Without the cap on
  // the input, 5 would give 1250.
  other->ApplyBrake();
  for (size_t i = 0; i < other->wheels.size(); ++i)
    EXPECT_FLOAT_EQ(wheel(*other, i).brakeTorque, 250.f);
  other->inputBrake = 0.f;
  other->inputHandbrake = 1.f;
  // The handbrake's 5000 is also divided by the number of brake wheels, not of handbrake wheels:
  // 5000 / 4 = 1250 on the rear ones. The front wheels fall back to 0 in the same call because the
  // foot brake is released.
  other->ApplyBrake();
  for (size_t i = 0; i < other->wheels.size(); ++i)
    EXPECT_FLOAT_EQ(wheel(*other, i).brakeTorque, other->wheels[i].isHandbrake ? 1250.f : 0.f);
}

TEST_F(KVR_DrivetrainTest, AHandbrakeOnlyWheelSettlesOnItsFixedPointAndReleasesAtOnce) {
  // Rear wheels on the handbrake only: two brake wheels remain, so the torque tends
  // to (t + 5000) / 2 = t, that is 5000.
  for (auto& w : other->wheels) w.isBrake = !w.isHandbrake;
  other->inputHandbrake = 1.f;
  std::vector<float> seen;
  // Each call averages the torque left by the call before with 5000, so the gap halves: 2500,
  // 3750, 4375 and so on. After 30 calls it is far below the tolerance of 0.01.
  for (int i = 0; i < 30; ++i) {
    other->ApplyBrake();
    seen.push_back(wheel(*other, 0).brakeTorque);
  }
  EXPECT_FLOAT_EQ(seen[0], 2500.f);
  EXPECT_FLOAT_EQ(seen[1], 3750.f);
  EXPECT_NEAR(seen.back(), 5000.f, 0.01f);
  other->inputHandbrake = 0.f;
  other->ApplyBrake();
  // Release does not halve its way back down: one call without handbrake must bring the torque
  // from about 5000 to exactly 0.
  EXPECT_EQ(wheel(*other, 0).brakeTorque, 0.f);
}

// A pulled handbrake leaves its wheels a share of their sideways grip, the less the
// harder the pull; the other wheels keep theirs, and letting go gives it all back.
struct SideGripCase {
  float handbrake;  // inputHandbrake
  float share;      // of the scene's sideways stiffness left on a handbraked wheel
};

class HandbrakeSideGripTest : public KVR_DrivetrainTest,
                              public ::testing::WithParamInterface<SideGripCase> {};

TEST_P(HandbrakeSideGripTest, EasesTheHandbrakedWheelsSidewaysGrip) {
  const SideGripCase c = GetParam();
  ASSERT_FLOAT_EQ(player->handbrakeSideGrip, 0.3f);
  // The starting stiffness is saved per wheel before the first pull, so that the expected values
  // are shares of the scene's own grip and the release can be compared with it.
  std::vector<float> scene;
  for (size_t i = 0; i < player->wheels.size(); ++i)
    scene.push_back(wheel(*player, i).sidewaysFriction.stiffness);
  for (int pull = 0; pull < 2; ++pull) {  // twice: a held pull does not compound
    player->inputHandbrake = c.handbrake;
    player->ApplyBrake();
  }
  for (size_t i = 0; i < player->wheels.size(); ++i) {
    const float expected = player->wheels[i].isHandbrake ? scene[i] * c.share : scene[i];
    EXPECT_FLOAT_EQ(wheel(*player, i).sidewaysFriction.stiffness, expected) << "wheel " << i;
    // Forward grip is compared with the saved sideways value, so this relies on both stiffnesses
    // being equal on each wheel of the scene's car.
    EXPECT_FLOAT_EQ(wheel(*player, i).forwardFriction.stiffness, scene[i]) << "wheel " << i;
  }
  player->inputHandbrake = 0.f;
  player->ApplyBrake();
  for (size_t i = 0; i < player->wheels.size(); ++i)
    EXPECT_FLOAT_EQ(wheel(*player, i).sidewaysFriction.stiffness, scene[i]) << "wheel " << i;
}

// The share falls evenly from 1 with no pull to handbrakeSideGrip at a full pull: half a pull
// leaves 1 - 0.5 * (1 - 0.3) = 0.65. Pulls outside 0 to 1 are held to that range, so 1.42 leaves
// 0.3 and -1 takes nothing away.
INSTANTIATE_TEST_SUITE_P(Pulls, HandbrakeSideGripTest,
                         ::testing::Values(SideGripCase{0.f, 1.f}, SideGripCase{0.5f, 0.65f},
                                           SideGripCase{1.f, 0.3f}, SideGripCase{1.42f, 0.3f},
                                           SideGripCase{-1.f, 1.f}));

TEST_F(KVR_DrivetrainTest, EngineRevsFollowTheFirstTwoWheels) {
  setRoadSpeeds(*other, 0.f);
  // The two speeds differ so that their average counts, not either one alone: 50 km/h is half of
  // this car's limit of 100, which puts the revs halfway between 650 and 7000, at 3825. If wheel 2
  // were averaged in, its 500 would push the result to the 7000 cap.
  other->wheels[0].wheelCollider->wheelRPMToSpeed = 40.f;
  other->wheels[1].wheelCollider->wheelRPMToSpeed = 60.f;
  other->wheels[2].wheelCollider->wheelRPMToSpeed = 500.f;  // not one of the first two
  other->Engine();
  EXPECT_FLOAT_EQ(other->engineRPM, 650.f + (7000.f - 650.f) * 0.5f);
  setRoadSpeeds(*other, 250.f);
  // At 250 km/h the wheels are far beyond the limit, and the revs must stop at 7000 instead of
  // growing with them.
  other->Engine();
  EXPECT_FLOAT_EQ(other->engineRPM, 7000.f);
}

TEST_F(KVR_DrivetrainTest, CarsOutsideThePlayerLayerNeverTurbo) {
  // With turbos in stock and 15 seconds of constant requests, neither an empty stock nor the wait
  // at the start of the car's life can explain a missing turbo.
  score->turboAmount = 5;
  other->maximumSpeed = 130.f;
  double t = 0.0;
  while (t < 15.0) {
    other->inputTurbo = 1.f;
    frames(1);
    t += 1.0 / 60.0;
    ASSERT_FALSE(other->turboIsOn);
    ASSERT_FLOAT_EQ(other->actualMaximumSpeed(), 130.f);
    ASSERT_FLOAT_EQ(other->currentExtraTorque(), 1.f);
  }
  EXPECT_EQ(score->turboAmount, 5);
}

TEST_F(KVR_DrivetrainTest, ATrafficCarDrivesUnderItsOwnTopSpeedFromItsFirstStep) {
  // Spawned at 80 km/h with a top speed of 120, as traffic joins the road: the very
  // first physics step, before any frame update, already drives it.
  content::CarOptions traffic{"FreshTrafficCar", 0, "freshTrafficCar", 1500.f};
  engine::GameObject* t = engine::Instantiate(content::carTemplate(traffic), Vec3(-4.f, 0.5f, 30.f),
                                              engine::identityQuat());
  auto* fresh = t->getComponent<KVR_Drivetrain>();
  fresh->maximumSpeed = 120.f;
  fresh->inputGas = 1.f;
  // The velocity is in metres per second, so 80 km/h becomes about 22.2.
  t->getComponent<engine::Rigidbody>()->setVelocity(Vec3(0.f, 0.f, 80.f / 3.6f));
  loop.frame(engine::Time::fixedDeltaTime());  // start, then exactly one step
  ASSERT_NEAR(fresh->speed, 80.f, 2.f);
  EXPECT_FLOAT_EQ(fresh->actualMaximumSpeed(), 120.f);
  for (size_t i = 0; i < fresh->wheels.size(); ++i)
    if (fresh->wheels[i].isTraction) {
      EXPECT_FLOAT_EQ(wheel(*fresh, i).motorTorque, 1600.5f) << "wheel " << i;
    }
  // A top speed changed between two frames holds from the next step on.
  fresh->maximumSpeed = 60.f;
  // The car still rolls at about 80 km/h, above the new limit of 60, so this single step must take
  // the drive off entirely.
  loop.frame(engine::Time::fixedDeltaTime());
  for (size_t i = 0; i < fresh->wheels.size(); ++i)
    if (fresh->wheels[i].isTraction) {
      EXPECT_FLOAT_EQ(wheel(*fresh, i).motorTorque, 0.f) << "wheel " << i;
    }
}

// Runs the player car with the turbo button held and reads the run's trace.
class TurboTest : public KVR_DrivetrainTest {
 protected:
  // The trace opens after the base set-up, so the frames run there are not recorded. The file is
  // named after the test to keep runs apart, and the slash that gtest puts into the names of
  // parameterized tests is replaced because it would read as a folder.
  void SetUp() override {
    KVR_DrivetrainTest::SetUp();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
      if (ch == '/') ch = '-';
    tracePath = (std::filesystem::temp_directory_path() / ("turbo-" + name + ".jsonl")).string();
    ASSERT_TRUE(engine::Trace::open(tracePath));
  }
  void TearDown() override {
    // The trace is closed before its file is removed, since some platforms refuse to delete an
    // open file.
    engine::Trace::close();
    std::filesystem::remove(tracePath);
    KVR_DrivetrainTest::TearDown();
  }
  std::vector<nlohmann::json> traced(const std::string& type) {
    // Records may still be buffered while the trace is open, so they are flushed before the file
    // is read. Each line is parsed as a JSON value of its own, and a record without a type simply
    // does not match.
    engine::Trace::flush();
    std::ifstream in(tracePath);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["type"] == type) out.push_back(j);
    }
    return out;
  }
  // Seconds of play with the turbo requested at `request` every frame.
  void hold(double seconds, float request) {
    // Adding 0.5 rounds to the nearest frame count. Without it, a request for 1/60 second could
    // come out just under 1 and be cut down to no frame at all.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      player->inputTurbo = request;
      const bool before = player->turboIsOn;
      frames(1);
      // The start is noticed only after the frame has run, when the tick count may have changed
      // already. lastTicks still holds the count from the end of the previous frame, so that is
      // what gets stored.
      if (!before && player->turboIsOn) startTicks.push_back(lastTicks);
      lastTicks = player->turboTicks();
    }
  }
  std::string tracePath;
  std::vector<int> startTicks;  // the tick count seen just before each turbo started
  int lastTicks = 0;
};

TEST_F(TurboTest, ThreeTurbosRaiseTheMultiplierTo1Point3WithTheirMessages) {
  score->turboAmount = 3;
  // Thirty seconds leave room for the wait at the start and for three turbos of up to five seconds
  // each, with the button held throughout.
  hold(30.0, 1.f);
  EXPECT_EQ(score->turboAmount, 0);
  EXPECT_EQ(score->TurbosUsed, 3);
  EXPECT_FLOAT_EQ(score->ScoreMultiplier, 1.3f);
  // The first after six ticks of the car's life; each later one a tick after the last ended.
  EXPECT_EQ(startTicks, (std::vector<int>{6, 6, 6}));
  std::vector<std::string> texts;
  int plusFive = 0;  // each turbo start pops "+5"
  for (const auto& p : traced("popup")) {
    if (p["kind"] == "small" && p["text"] == "+5") ++plusFive;
    if (p["kind"] != "central") continue;
    EXPECT_EQ(p["style"], 2);
    texts.push_back(p["text"]);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"SCORE MULTIPLIER: 1.1x", "SCORE MULTIPLIER: 1.2x",
                                             "SCORE MULTIPLIER: 1.3x"}));
  EXPECT_EQ(plusFive, 3);
  EXPECT_EQ(score->turboText(), "");
}

TEST_F(TurboTest, ATurboRunsFourToFiveSecondsAtTheTurboLimitThenEasesBack) {
  score->turboAmount = 2;
  // Six and a half seconds without a request outlast the opening wait, so the single frame of
  // request that follows is enough to start a turbo.
  hold(6.5, 0.f);
  hold(1.0 / 60.0, 1.f);
  ASSERT_TRUE(player->turboIsOn);
  EXPECT_EQ(score->turboAmount, 1);
  EXPECT_EQ(score->turboText(), "TURBO x1");
  double on = 0.0;
  // The bound of 10 seconds ends the loop if the turbo never does; the checks after the loop then
  // fail instead of the test hanging.
  while (player->turboIsOn && on < 10.0) {
    hold(1.0 / 60.0, 0.f);
    on += 1.0 / 60.0;
    // The turbo may have ended in the frame just run, so the limits are checked only while it is
    // still on.
    if (player->turboIsOn) {
      ASSERT_FLOAT_EQ(player->actualMaximumSpeed(), 450.f);
      ASSERT_FLOAT_EQ(player->currentExtraTorque(), 100000.f);
    }
  }
  EXPECT_GT(on, 4.0);
  EXPECT_LE(on, 5.0 + 1e-6);
  hold(0.5, 0.f);
  EXPECT_NEAR(player->actualMaximumSpeed(), player->maximumSpeed, 0.5f);
  // Extra torque ends at exactly 0 after a turbo, not at the 1 that a car without turbo has in the
  // traction test.
  EXPECT_EQ(player->currentExtraTorque(), 0.f);
}

struct RefusedCase {
  const char* name;
  float request;
  int stock;
  double waitFirst;  // seconds of the car's life before the request
};

class RefusedTurboTest : public TurboTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTurboTest, IsIgnoredSilently) {
  score->turboAmount = GetParam().stock;
  hold(GetParam().waitFirst, 0.f);
  hold(0.5, GetParam().request);
  EXPECT_FALSE(player->turboIsOn);
  EXPECT_EQ(score->turboAmount, GetParam().stock);
  // A refused request must leave no record of type turbo. Any that turns up fails the test and is
  // printed in full.
  for (const auto& t : traced("turbo")) ADD_FAILURE() << t.dump();
}

// Each row breaks one condition and meets the others: 0.99 falls short of a full request, the
// second has nothing in stock, and the third asks between 4 and 4.5 seconds, before the opening
// wait is over.
INSTANTIATE_TEST_SUITE_P(Requests, RefusedTurboTest,
                         ::testing::Values(RefusedCase{"AlmostOne", 0.99f, 3, 7.0},
                                           RefusedCase{"EmptyStock", 1.f, 0, 7.0},
                                           RefusedCase{"CoolingDown", 1.f, 3, 4.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cars built into a scene that lacks one of their partners.
struct FaultCase {
  const char* name;
  bool scoreKeeper, gameController, com, wheels;
  const char* mentions;
};

// Built on the plain physics fixture because the test track would bring along the partners that
// these cases leave out.
class DrivetrainFaultTest : public physics_test::PhysicsFixture,
                            public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DrivetrainFaultTest, StopsTheGameWithOneLineNamingWhatIsMissing) {
  const FaultCase& c = GetParam();
  engine::Scene& s = emptyScene();
  {
    // The block closes the build scope before the frame below, so the car's fields are already
    // changed when its components first run.
    engine::BuildScope build(s);
    // The partners are added disabled: the cases vary only in whether they are present.
    if (c.scoreKeeper)
      s.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>()->setEnabled(false);
    if (c.gameController)
      s.createObject("GameController").addComponent<game::GameController>()->setEnabled(false);
    engine::GameObject& car = content::buildCar(s);
    auto* d = car.getComponent<KVR_Drivetrain>();
    if (!c.com) d->COM = nullptr;
    if (!c.wheels)
      for (auto& w : d->wheels) w.isBrake = false;
  }
  loop.frame(1.0 / 60.0);
  ASSERT_TRUE(loop.faulted());
  // The message has to name both the failing component with its object and the missing partner, so
  // that a fault from elsewhere cannot pass.
  EXPECT_NE(loop.faultMessage().find("KVR_Drivetrain on 'SampleCar'"), std::string::npos)
      << loop.faultMessage();
  EXPECT_NE(loop.faultMessage().find(c.mentions), std::string::npos) << loop.faultMessage();
}

INSTANTIATE_TEST_SUITE_P(
    Partners, DrivetrainFaultTest,
    ::testing::Values(FaultCase{"NoScoreKeeper", false, true, true, true, "'ScoreKeeper'"},
                      FaultCase{"NoGameController", true, false, true, true, "'GameController'"},
                      FaultCase{"NoCentreOfMass", true, true, false, true, "COM"},
                      FaultCase{"NoBrakeWheel", true, true, true, false, "isBrake"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
