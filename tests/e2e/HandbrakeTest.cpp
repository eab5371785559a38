// The real game scene, headless: the handbrake pulse of a double tap, pulled at
// 200 km/h while the player holds the car into a bend on the highway. The rear
// wheels lock, the tail steps out and the car sheds speed; once the pulse is over
// and the steering let go, the car straightens up again.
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
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Wheel.h"
#include "game/world/HighwayLayout.h"
#include "game/world/RoadBuilding.h"
#include "game/world/RoadPath.h"
#include "game/world/RoadPiece.h"
#include "support/EngineFixture.h"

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

TEST_F(HandbrakeTest, ADoubleTapInABendSlidesTheTailAndCostsSpeed) {
  game::RoadPiece* piece = road->roadBuilt[1]->getComponent<game::RoadPiece>();
  ASSERT_NE(piece, nullptr);
  const float kmh = 200.f;
  drive->maximumSpeed = kmh;
  // Lined up in the second lane, at speed, wheels spinning with the road.
  Vec3 forward;
  const float along = 20.f;
  const Vec3 at =
      piece->transform().transformPoint(piece->path().point(along, game::highway::laneCentre(2)));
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
  float mostSlip = 0.f, lowestUp = 1.f;
  const double pulledAt = Time::timeExact();
  while (Time::timeExact() - pulledAt < 1.8) {
    keeper->TimeLeft = 10;
    gc->steering = 1.2f;
    frames(1, kFrame);
    mostSlip = std::max(mostSlip, std::fabs(slipAngle()));
    lowestUp = std::min(lowestUp, drive->transform().up().y);
  }
  const float afterPulse = drive->speed;
  EXPECT_FALSE(gc->handbrakeIn) << "the pulse lasts 1.8 s";
  // Let go: the car straightens up and drives on.
  float lastSlip = 0.f;
  for (int f = 0; f < 150; ++f) {
    keeper->TimeLeft = 10;
    gc->steering = 0.f;
    frames(1, kFrame);
    lastSlip = std::fabs(slipAngle());
    lowestUp = std::min(lowestUp, drive->transform().up().y);
  }
  std::printf(
      "handbrake at %.0f km/h: %.1f km/h after the 1.8 s pulse, tail out %.1f deg, "
      "%.1f deg 2.5 s after letting go\n",
      before, afterPulse, mostSlip, lastSlip);
  EXPECT_GE(before - afterPulse, 30.f);
  EXPECT_GE(mostSlip, 6.f) << "the tail hardly stepped out";
  EXPECT_LT(mostSlip, 60.f) << "the car spun";
  EXPECT_LT(lastSlip, 3.f) << "still sliding after letting go";
  EXPECT_GT(lowestUp, 0.8f) << "the car tipped";
  EXPECT_EQ(gc->MainGameState, game::states::kPlaying);
}

}  // namespace
