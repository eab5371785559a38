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
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    // The handbrake is what this is about: the road is kept empty of traffic.
    testing_support::keepTrafficOff(*FindObjectOfType<game::GameController>());
    loop.addSystem(&devices);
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

}  // namespace
