// The real game scene, headless: the handbrake pulse of a double tap, pulled at
// 200 km/h while the player turns the car on the highway. The rear wheels take
// it and the car sheds speed without touching a rail; once the pulse is over and
// the steering let go, the car runs straight again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Preferences.h"
#include "engine/core/QuatMath.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Wheel.h"
#include "game/vehicle/RailScrape.h"
#include "game/world/HighwayLayout.h"
#include "game/world/RoadBuilding.h"
#include "game/world/RoadPath.h"
#include "game/world/RoadPiece.h"
#include "support/EngineFixture.h"
#include "tests/support/NoTraffic.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

class HandbrakeTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefs = std::filesystem::temp_directory_path() /
            ("ch-handbrake-test-prefs-" + std::to_string(::getpid()) + ".json");
    loop.addSystem(&devices);
    loadTheScene();
  }
  // A fresh game scene, on the same seed: every load lays the same road.
  void loadTheScene() {
    EngineServices::resetAll();
    Random::seed(1234);
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    // The handbrake is what this is about: the road is kept empty of traffic.
    testing_support::keepTrafficOff(*FindObjectOfType<game::GameController>());
    frames(5, kFrame);
    gc = FindObjectOfType<game::GameController>();
    road = FindObjectOfType<game::RoadBuilding>();
    keeper = FindObjectOfType<game::ScoreKeeping>();
    ASSERT_TRUE(gc && road && keeper && gc->drivetrain);
    drive = gc->drivetrain.get();
    gc->MainGameState = std::string(game::states::kPlaying);
  }
  void TearDown() override {
    loop.removeSystem(&devices);
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
  }
  // Degrees between where the car points and where it goes, positive with the
  // tail out to the left (the nose turned right of the way it travels).
  float slipAngle() {
    const Vec3 v = drive->rigid->velocity();
    const Vec3 f = drive->transform().forward();
    const Vec3 level(v.x, 0.f, v.z);
    if (glm::length(level) < 1.f) return 0.f;
    const Vec3 d = glm::normalize(level);
    return std::asin(std::clamp(d.z * f.x - d.x * f.z, -1.f, 1.f)) * Mathf::kRad2Deg;
  }

  // The steering a player gives to run on along the road: against the heading's
  // error, as the road bends.
  float holdTheRoad() {
    const Vec3 p = drive->transform().position();
    game::RoadPiece* under = game::RoadPiece::under(p, game::layers::bit(game::layers::kPlayerCar));
    if (!under) return 0.f;
    Vec3 roadForward;
    under->lateralOffset(p, &roadForward);
    const Vec3 f = drive->transform().forward();
    const float error = std::asin(std::clamp(roadForward.z * f.x - roadForward.x * f.z, -1.f, 1.f));
    return std::clamp(-20.f * error, -1.2f, 1.2f);
  }

  // Lined up in the left lane of the piece in slot 1, at speed, wheels spinning with
  // the road, and settled on its springs for a moment.
  void lineUp(float kmh) {
    game::RoadPiece* piece = road->roadBuilt[1]->getComponent<game::RoadPiece>();
    ASSERT_NE(piece, nullptr);
    drive->maximumSpeed = kmh;
    const float along = 20.f;
    const Vec3 at =
        piece->transform().transformPoint(piece->path().point(along, game::highway::laneCentre(1)));
    const Vec3 forward = piece->transform().transformDirection(piece->path().at(along).forward);
    drive->transform().setPositionAndRotation(at,
                                              QuatMath::LookRotation(forward, Vec3(0.f, 1.f, 0.f)));
    drive->rigid->setVelocity(forward * (kmh / 3.6f));
    drive->rigid->setAngularVelocity(Vec3(0.f));
    for (const game::KVR_Wheels& w : drive->wheels)
      if (WheelCollider* wc = w.wheelCollider->wheelCollider())
        wc->setAngularVelocity(kmh / 3.6f / wc->radius);
    for (int f = 0; f < 40; ++f) {
      keeper->TimeLeft = 10;
      gc->steering = 0.f;
      frames(1, kFrame);
    }
  }
  // Degrees the car's heading has turned, positive to the right.
  static float headingDegrees(const Vec3& f) { return std::atan2(f.x, f.z) * Mathf::kRad2Deg; }

  std::filesystem::path prefs;
  app::HeadlessDevices devices;
  game::GameController* gc = nullptr;
  game::RoadBuilding* road = nullptr;
  game::ScoreKeeping* keeper = nullptr;
  game::KVR_Drivetrain* drive = nullptr;
};

// Only the rear wheels take the handbrake; the front ones keep rolling and steering.
TEST_F(HandbrakeTest, OnlyTheRearWheelsTakeIt) {
  int rear = 0;
  for (const game::KVR_Wheels& w : drive->wheels) {
    const bool front = w.wheelCollider->transform().localPosition().z > 0.f;
    EXPECT_EQ(w.isHandbrake, !front) << w.wheelCollider->gameObject().name();
    rear += w.isHandbrake;
  }
  EXPECT_EQ(rear, 2);
}

TEST_F(HandbrakeTest, ADoubleTapWhileTurningCostsSpeedAndTheCarStaysControllable) {
  game::RoadPiece* piece = road->roadBuilt[1]->getComponent<game::RoadPiece>();
  ASSERT_NE(piece, nullptr);
  const float kmh = 200.f;
  drive->maximumSpeed = kmh;
  // Lined up in the left lane, at speed, wheels spinning with the road.
  Vec3 forward;
  const float along = 20.f;
  const Vec3 at =
      piece->transform().transformPoint(piece->path().point(along, game::highway::laneCentre(1)));
  forward = piece->transform().transformDirection(piece->path().at(along).forward);
  drive->transform().setPositionAndRotation(at,
                                            QuatMath::LookRotation(forward, Vec3(0.f, 1.f, 0.f)));
  drive->rigid->setVelocity(forward * (kmh / 3.6f));
  drive->rigid->setAngularVelocity(Vec3(0.f));
  for (const game::KVR_Wheels& w : drive->wheels)
    if (WheelCollider* wc = w.wheelCollider->wheelCollider())
      wc->setAngularVelocity(kmh / 3.6f / wc->radius);
  for (int f = 0; f < 40; ++f) {
    keeper->TimeLeft = 10;
    gc->steering = 0.f;
    frames(1, kFrame);
  }
  const float before = drive->speed;
  // The second tap of a double tap on the right half: the pulse, the half held.
  gc->HandbrakeInit();
  auto* scrape = drive->gameObject().getComponent<game::RailScrape>();
  ASSERT_NE(scrape, nullptr);
  bool touchedRail = false;
  float mostSlip = 0.f, lowestUp = 1.f;
  const double pulledAt = Time::timeExact();
  while (Time::timeExact() - pulledAt < 1.8) {
    keeper->TimeLeft = 10;
    // Turned in for the first 0.4 s, then along the road: held longer, the car would
    // reach the far rail within the pulse.
    gc->steering = Time::timeExact() - pulledAt < 0.4 ? 1.2f : holdTheRoad();
    frames(1, kFrame);
    touchedRail = touchedRail || scrape->scraping;
    mostSlip = std::max(mostSlip, std::fabs(slipAngle()));
    lowestUp = std::min(lowestUp, drive->transform().up().y);
  }
  const float afterPulse = drive->speed;
  EXPECT_FALSE(gc->handbrakeIn) << "the pulse lasts 1.8 s";
  // Let go: the car straightens up and drives on.
  float lastSlip = 0.f;
  for (int f = 0; f < 150; ++f) {
    keeper->TimeLeft = 10;
    gc->steering = holdTheRoad();
    frames(1, kFrame);
    lastSlip = std::fabs(slipAngle());
    touchedRail = touchedRail || scrape->scraping;
    lowestUp = std::min(lowestUp, drive->transform().up().y);
  }
  std::printf(
      "handbrake at %.0f km/h: %.1f km/h after the 1.8 s pulse, most slip %.1f deg, "
      "%.1f deg 2.5 s after letting go\n",
      before, afterPulse, mostSlip, lastSlip);
  EXPECT_FALSE(touchedRail) << "the manoeuvre met a rail: it measures the rail, not the brake";
  EXPECT_GE(before - afterPulse, 30.f);
  EXPECT_LT(mostSlip, 30.f) << "the car spun";
  EXPECT_LT(lastSlip, 3.f) << "still sliding after letting go";
  EXPECT_GT(lowestUp, 0.8f) << "the car tipped";
  EXPECT_EQ(gc->MainGameState, game::states::kPlaying);
}

// What a double tap does, against the same drive without it: the rear tyres let go
// sideways, the tail steps out and the car turns in harder, and the pulse sheds
// speed; driven straight, the car stays straight; afterwards it settles again.
struct Pull {
  float kmh;     // speed when the pulse starts
  bool turn;     // the tapped half is held at first, else the car is driven straight
  float turnIn;  // seconds the half is held, short of the far rail
};

std::string pullName(const testing::TestParamInfo<Pull>& info) {
  return std::to_string(static_cast<int>(info.param.kmh)) + "kmh_" +
         (info.param.turn ? "turning" : "straight");
}

struct PulseRun {
  float before = 0.f, afterPulse = 0.f;  // km/h
  float mostSlip = 0.f;                  // degrees between heading and travel
  float mostYawRate = 0.f;               // degrees a second
  float turnedIn = 0.f;                  // degrees turned while the half is held
  float lastSlip = 0.f;                  // degrees, 2.5 s after the pulse
  float lowestUp = 1.f;
  bool touchedRail = false;
};

class HandbrakePullTest : public HandbrakeTest, public testing::WithParamInterface<Pull> {
 protected:
  PulseRun run(const Pull& p, bool pulled) {
    PulseRun r;
    loadTheScene();
    lineUp(p.kmh);
    r.before = drive->speed;
    auto* scrape = drive->gameObject().getComponent<game::RailScrape>();
    if (!scrape) return r;
    const float startHeading = headingDegrees(drive->transform().forward());
    if (pulled) gc->HandbrakeInit();
    const double pulledAt = Time::timeExact();
    while (Time::timeExact() - pulledAt < 1.8) {
      keeper->TimeLeft = 10;
      const double t = Time::timeExact() - pulledAt;
      gc->steering = t < p.turnIn ? (p.turn ? 1.2f : 0.f) : holdTheRoad();
      frames(1, kFrame);
      if (Time::timeExact() - pulledAt <= p.turnIn)
        r.turnedIn = headingDegrees(drive->transform().forward()) - startHeading;
      r.touchedRail = r.touchedRail || scrape->scraping;
      r.mostSlip = std::max(r.mostSlip, std::fabs(slipAngle()));
      r.mostYawRate =
          std::max(r.mostYawRate, std::fabs(drive->rigid->angularVelocity().y) * Mathf::kRad2Deg);
      r.lowestUp = std::min(r.lowestUp, drive->transform().up().y);
    }
    r.afterPulse = drive->speed;
    for (int f = 0; f < 150; ++f) {
      keeper->TimeLeft = 10;
      gc->steering = holdTheRoad();
      frames(1, kFrame);
      r.lastSlip = std::fabs(slipAngle());
      r.touchedRail = r.touchedRail || scrape->scraping;
      r.lowestUp = std::min(r.lowestUp, drive->transform().up().y);
    }
    EXPECT_EQ(gc->MainGameState, game::states::kPlaying);
    return r;
  }
};

TEST_P(HandbrakePullTest, TheTailStepsOutAndTheCarSlows) {
  const Pull p = GetParam();
  const PulseRun without = run(p, false);
  const PulseRun with = run(p, true);
  for (const PulseRun* r : {&without, &with})
    std::printf(
        "%3.0f km/h %-8s %-9s: after the pulse %5.1f km/h, most slip %4.1f deg, yaw rate %5.1f "
        "deg/s, turned in %5.1f deg, slip 2.5 s later %.1f deg\n",
        r->before, p.turn ? "turning" : "straight", r == &with ? "handbrake" : "without",
        r->afterPulse, r->mostSlip, r->mostYawRate, r->turnedIn, r->lastSlip);
  EXPECT_FALSE(with.touchedRail || without.touchedRail) << "the manoeuvre met a rail";
  if (p.turn) {
    // The tail out: the car points well past where it goes, and turns in harder.
    EXPECT_GE(with.mostSlip, without.mostSlip + 4.f) << "the tail stays in line";
    EXPECT_GE(with.mostYawRate, 1.3f * without.mostYawRate);
    EXPECT_GE(with.turnedIn, 1.25f * without.turnedIn);
  } else {
    EXPECT_LT(with.mostSlip, 2.f) << "driven straight, the car slews";
  }
  EXPECT_GE(with.before - with.afterPulse, 30.f) << "too little bite";
  EXPECT_LT(with.mostSlip, 30.f) << "the car spun";
  EXPECT_LT(with.lastSlip, 3.f) << "still sliding after the pulse";
  EXPECT_GT(with.lowestUp, 0.8f) << "the car tipped";
}

constexpr Pull kPulls[] = {{120.f, false, 0.5f}, {120.f, true, 0.5f},  {200.f, false, 0.5f},
                           {200.f, true, 0.5f},  {295.f, false, 0.4f}, {295.f, true, 0.4f}};

INSTANTIATE_TEST_SUITE_P(Speeds, HandbrakePullTest, testing::ValuesIn(kPulls), pullName);

}  // namespace
