#include "game/traffic/AICar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/flow/LayersAndTags.h"
#include "support/AllocationCounter.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class AICarTest : public testing_support::TrafficFixture {
 protected:
  // A car of lane `tag` at the origin facing +z, started, with its first
  // decision still 0.1 s away. Its top speed offset is drawn from `speedRoll`.
  AICar& makeCar(const std::string& tag = "L2", double speedRoll = 0.0) {
    GameObject* car = nullptr;
    {
      BuildScope build(scene());
      car = &buildTrafficCar(scene(), "Traffic");
      car->setTag(tag);
      car->getComponent<KVR_Drivetrain>()->maximumSpeed = 100.f;
    }
    Random::queue({speedRoll});
    frames(1, 0.0);  // start, no time passes
    ai = car->getComponent<AICar>();
    drive = car->getComponent<KVR_Drivetrain>();
    return *ai;
  }
  // One decision: a tenth of a second of scaled time.
  void decide() { frames(1, 0.1); }

  AICar* ai = nullptr;
  KVR_Drivetrain* drive = nullptr;
};

TEST_F(AICarTest, WithNothingAheadItDrivesInPlayAndStandsOtherwise) {
  struct Case {
    const char* state;
    float gas, brake;
  };
  const Case cases[] = {
      {"playing", 1.f, 0.f}, {"inmenu", 0.f, 1.f}, {"introanim", 0.f, 1.f}, {"gameover", 0.f, 1.f}};
  makeCar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    controller->MainGameState = c.state;
    decide();
    EXPECT_EQ(drive->inputGas, c.gas);
    EXPECT_EQ(drive->inputBrake, c.brake);
  }
}

TEST_F(AICarTest, ItDecidesTenTimesASecond) {
  makeCar();
  controller->MainGameState = "inmenu";
  frames(1, 0.06);
  controller->MainGameState = "playing";
  frames(1, 0.03);  // 0.09 s: still the start's inputs
  EXPECT_EQ(drive->inputGas, 0.f);
  frames(1, 0.02);  // 0.11 s: the first decision
  EXPECT_EQ(drive->inputGas, 1.f);
  EXPECT_NEAR(ai->elTime, 0.01f, 1e-5f);
}

TEST_F(AICarTest, FollowsACarOfItsLaneAndBrakesInsideItsDistance) {
  struct Case {
    float ahead;  // metres to the car in front
    float gas, brake;
  };
  // The threshold drawn is 700 square metres (26.5 m).
  const Case cases[] = {{40.f, 0.25f, 0.f}, {20.f, 0.f, 5.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    AICar& car = makeCar();
    GameObject& front = placeCar("L2", Vec3(0.f, 0.f, c.ahead));
    Random::queue({700.0});
    car.onTriggerEnter(bodyOf(front));
    EXPECT_EQ(car.NextVehicle.get(), &front);
    EXPECT_EQ(car.maxBreakingDistance, 700.f);
    decide();
    EXPECT_EQ(drive->inputGas, c.gas);
    EXPECT_EQ(drive->inputBrake, c.brake);
    EXPECT_EQ(car.breakingDistance, c.ahead * c.ahead);
    Destroy(&car.gameObject());
    Destroy(&front);
    frames(1, 0.0);
  }
}

TEST_F(AICarTest, ThresholdsAreDrawnPerKindOfVehicle) {
  // Whole numbers from 600 up to 900 for a car, 2500 up to 4000 for police;
  // a queued value is truncated as an integer draw is.
  struct Case {
    bool police;
    double drawn;
    float threshold;
  };
  const Case cases[] = {
      {false, 600.0, 600.f}, {false, 899.9, 899.f}, {true, 2500.0, 2500.f}, {true, 3999.9, 3999.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    AICar& car = makeCar();
    Collider& other = c.police ? colliderOn("Police", 0, game::tags::kCop, Vec3(0.f, 0.f, 45.f))
                               : bodyOf(placeCar("L2", Vec3(0.f, 0.f, 45.f)));
    Random::queue({c.drawn});
    car.onTriggerEnter(other);
    EXPECT_EQ(car.maxBreakingDistance, c.threshold);
    // 45 m ahead (2025): police is braked for, a car only followed.
    decide();
    EXPECT_EQ(drive->inputBrake, c.police ? 5.f : 0.f);
    Destroy(&car.gameObject());
    frames(1, 0.0);
  }
}

TEST_F(AICarTest, OnlyItsOwnLaneAndPoliceCountAsVehicles) {
  AICar& car = makeCar("L2");
  car.onTriggerEnter(bodyOf(placeCar("L3", Vec3(0.f, 0.f, 20.f))));
  car.onTriggerEnter(colliderOn("Wall", game::layers::kCrash, "", Vec3(0.f, 0.f, 10.f)));
  EXPECT_TRUE(car.Vehicles.empty());
  GameObject& same = placeCar("L2", Vec3(0.f, 0.f, 30.f));
  car.onTriggerEnter(bodyOf(same));
  car.onTriggerEnter(bodyOf(same));  // a second collider of the same car
  ASSERT_EQ(car.Vehicles.size(), 1u);
  EXPECT_EQ(car.Vehicles[0].get(), &same);
  // The nearer one leads once it arrives.
  GameObject& nearer = placeCar("L2", Vec3(0.f, 0.f, 25.f));
  car.onTriggerEnter(bodyOf(nearer));
  EXPECT_EQ(car.NextVehicle.get(), &nearer);
  car.onTriggerExit(bodyOf(nearer));
  EXPECT_EQ(car.NextVehicle.get(), &same);
  car.onTriggerExit(bodyOf(same));
  EXPECT_TRUE(car.Vehicles.empty());
  decide();
  EXPECT_EQ(drive->inputGas, 1.f);
}

TEST_F(AICarTest, AVehicleGoneAtTheHeadKeepsTheLastDecision) {
  AICar& car = makeCar();
  GameObject& front = placeCar("L2", Vec3(0.f, 0.f, 15.f));
  Random::queue({800.0});
  car.onTriggerEnter(bodyOf(front));
  decide();
  EXPECT_EQ(drive->inputBrake, 5.f);
  Destroy(&front);  // no exit is sent for a removed object
  frames(1, 0.0);
  // A newcomer cannot displace the stale head: the car brakes on.
  car.onTriggerEnter(bodyOf(placeCar("L2", Vec3(0.f, 0.f, 80.f))));
  decide();
  decide();
  EXPECT_EQ(drive->inputBrake, 5.f);
  EXPECT_EQ(car.breakingDistance, 225.f);
}

TEST_F(AICarTest, SteersForTheNearestPostOfItsLaneButNeverItsMother) {
  AICar& car = makeCar("L2");
  Collider& mother =
      colliderOn("Mother", game::layers::kTrafficWaypoints, "L2", Vec3(0.f, 0.f, 2.f));
  car.MotherWaypoint = &mother.gameObject();
  car.onTriggerEnter(mother);
  car.onTriggerEnter(
      colliderOn("OtherLane", game::layers::kTrafficWaypoints, "L1", Vec3(-3.f, 0.f, 20.f)));
  car.onTriggerEnter(colliderOn("NotAPost", 0, "L2", Vec3(-3.f, 0.f, 20.f)));
  EXPECT_TRUE(car.Waypoints.empty());
  decide();
  EXPECT_EQ(drive->inputSteering, 0.f);

  Collider& far = colliderOn("Far", game::layers::kTrafficWaypoints, "L2", Vec3(-10.f, 0.f, 60.f));
  Collider& near = colliderOn("Near", game::layers::kTrafficWaypoints, "L2", Vec3(4.f, 0.f, 30.f));
  car.onTriggerEnter(far);
  car.onTriggerEnter(near);
  EXPECT_EQ(car.NextWaypoint, near.transform().position());
  // Smoothed toward 20 x sine of the angle to it: right, and not all at once.
  const float target = 20.f * 4.f / std::sqrt(4.f * 4.f + 30.f * 30.f);
  decide();
  EXPECT_GT(drive->inputSteering, 0.f);
  EXPECT_LT(drive->inputSteering, target);
  for (int i = 0; i < 20; ++i) decide();
  EXPECT_NEAR(drive->inputSteering, target, 1e-3f);
  car.onTriggerExit(near);
  EXPECT_EQ(car.NextWaypoint, far.transform().position());
  car.onTriggerExit(far);
  decide();
  EXPECT_EQ(drive->inputSteering, 0.f);
}

// A car among posts and traffic, once its lists have room: its sensor's enters and exits
// and its decisions allocate nothing.
TEST_F(AICarTest, ItsSensorAndDecisionsAllocateNothingOnceWarmedUp) {
  AICar& car = makeCar("L2");
  std::vector<Collider*> posts;
  for (int i = 0; i < 4; ++i)
    posts.push_back(&colliderOn("Post" + std::to_string(i), game::layers::kTrafficWaypoints, "L2",
                                Vec3(0.f, 0.f, 60.f - 10.f * float(i))));
  Collider* aheadBody = &bodyOf(placeCar("L2", Vec3(0.f, 0.f, 25.f)));
  auto passBy = [&] {
    for (Collider* p : posts) car.onTriggerEnter(*p);
    car.onTriggerEnter(*aheadBody);
    decide();
    for (Collider* p : posts) car.onTriggerExit(*p);
    car.onTriggerExit(*aheadBody);
    decide();
  };
  passBy();  // the lists grow to their size
  const long allocated = testing_support::allocationsDuring([&] {
    for (int i = 0; i < 3; ++i) passBy();
  });
  EXPECT_EQ(allocated, 0);
  EXPECT_EQ(car.NextWaypoint, posts.back()->transform().position());
}

TEST_F(AICarTest, TheFastLanesAddFifteenToTheTopSpeed) {
  struct Case {
    const char* tag;
    double offset;  // drawn from -5..5
    float top;
  };
  const Case cases[] = {{"L1", 5.0, 120.f},
                        {"L3", -5.0, 110.f},
                        {"L2", 5.0, 105.f},
                        {"L4", -5.0, 95.f},
                        {"L3", 0.0, 115.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " " << c.offset);
    AICar& car = makeCar(c.tag, c.offset);
    EXPECT_EQ(drive->maximumSpeed, c.top);
    EXPECT_EQ(car.extraRange,
              std::string(c.tag) == "L1" || std::string(c.tag) == "L3" ? 15.f : 0.f);
    Destroy(&car.gameObject());
    frames(1, 0.0);
  }
}

TEST_F(AICarTest, TheEngineSoundIsQuietAndStopsAtGameOver) {
  AICar& car = makeCar();
  AudioSource* engineSound = car.gameObject().getComponents<AudioSource>()[0];
  engineSound->volume = 1.f;
  frames(1, 0.01);
  EXPECT_EQ(engineSound->volume, 0.2f);
  EXPECT_TRUE(engineSound->enabled());
  controller->MainGameState = "gameover";
  decide();
  EXPECT_FALSE(engineSound->enabled());
}

}  // namespace
