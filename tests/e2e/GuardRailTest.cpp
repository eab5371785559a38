// The real game scene, headless: the player's car thrown at the highway's guard
// rails at shallow and steep angles, slow and at turbo speed, on both sides, in the
// middle of a segment and right at the seam between two. The car must slide along
// the rail, stay upright and on the road, and get going again once steered away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/HeadlessDevices.h"
#include "content/road/HighwaySegments.h"
#include "content/road/SegmentCatalog.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Preferences.h"
#include "engine/core/QuatMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Inputs.h"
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
namespace hw = game::highway;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kBodyHalfWidth = 0.95f;   // metres, the car's hull
constexpr float kBodyHalfLength = 2.25f;  // metres

struct RailHit {
  float angle;  // degrees between the car's heading and the road
  float speed;  // km/h when it turns toward the rail
  int side;     // -1 the left rail, +1 the right
  bool seam;    // meets the rail where two segments join, else mid-segment
};

std::string caseName(const testing::TestParamInfo<RailHit>& info) {
  const RailHit& c = info.param;
  return std::to_string(static_cast<int>(c.angle)) + "deg_" +
         std::to_string(static_cast<int>(c.speed)) + "kmh_" + (c.side < 0 ? "left" : "right") +
         (c.seam ? "_seam" : "_mid");
}

class GuardRailTest : public testing_support::EngineFixture,
                      public testing::WithParamInterface<RailHit> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefs = std::filesystem::temp_directory_path() /
            ("ch-rail-test-prefs-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    // The rails are what this is about: the road is kept empty of traffic.
    testing_support::keepTrafficOff(*FindObjectOfType<game::GameController>());
    loop.addSystem(&devices);
    // Over six seconds in the menu, so that a turbo may start at once.
    frames(420, kFrame);
    gc = FindObjectOfType<game::GameController>();
    road = FindObjectOfType<game::RoadBuilding>();
    keeper = FindObjectOfType<game::ScoreKeeping>();
    ASSERT_TRUE(gc && road && keeper && gc->drivetrain);
    drive = gc->drivetrain.get();
    // Straight into play: the intro drive is not what this is about.
    gc->MainGameState = std::string(game::states::kPlaying);
  }
  void TearDown() override {
    loop.removeSystem(&devices);
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
  }

  game::RoadPiece* piece(int slot) {
    return road->roadBuilt[slot]->getComponent<game::RoadPiece>();
  }
  // A point on the road `along` metres from the start of `p` (before its start: on
  // `before`), `offset` metres right, in the world.
  static Vec3 roadPoint(const game::RoadPiece& p, const game::RoadPiece& before, float along,
                        float offset, Vec3* forward = nullptr) {
    const game::RoadPiece& on = along < 0.f ? before : p;
    if (along < 0.f) along += before.path().length();
    const game::RoadPath::Frame f = on.path().at(along);
    if (forward) *forward = on.transform().transformDirection(f.forward);
    return on.transform().transformPoint(on.path().point(along, offset));
  }
  // A rail's face, metres right of the centre line, on a piece.
  static float railFace(int side, const game::RoadPiece& p, float along) {
    if (side < 0) return hw::kRailLeft;
    return p.start ? content::startPieceRightRail(p.type, along)
                   : content::roadSegmentRightRail(p.type, along);
  }
  // The piece whose stretch of road the point is on, by its lateral distance.
  game::RoadPiece* pieceUnder(const Vec3& p) {
    RaycastHit hit;
    const uint32_t notTheCar =
        PhysicsLayers::kAllLayers & ~game::layers::bit(game::layers::kPlayerCar);
    if (!Physics::raycast(p + Vec3(0.f, 4.f, 0.f), Vec3(0.f, -1.f, 0.f), 10.f, notTheCar, hit) ||
        !hit.collider)
      return nullptr;
    return hit.collider->gameObject().getComponentInParent<game::RoadPiece>();
  }

  void keepTimeOnTheClock() { keeper->TimeLeft = 10; }

  std::filesystem::path prefs;
  app::HeadlessDevices devices;
  game::GameController* gc = nullptr;
  game::RoadBuilding* road = nullptr;
  game::ScoreKeeping* keeper = nullptr;
  game::KVR_Drivetrain* drive = nullptr;
};

TEST_P(GuardRailTest, TheCarSlidesAlongTheRailAndGetsGoingAgain) {
  const RailHit c = GetParam();
  // The car drives from the piece in slot 1 into the one in slot 2; on the way it
  // extends the road, and the slots move on.
  game::RoadPiece* target = piece(2);
  game::RoadPiece* previous = piece(1);
  ASSERT_TRUE(target && previous);
  const float rad = c.angle * Mathf::kDeg2Rad;
  // Where the car's leading corner meets the rail: at the seam into the piece in
  // `slot`, or half way along it.
  const float hitAlong = c.seam ? 0.f : 0.5f * target->path().length();
  // It turns toward the rail one metre short of it.
  const float turnAlong = hitAlong - 1.f / std::tan(rad) - kBodyHalfLength * std::cos(rad);
  const float face =
      turnAlong < 0.f ? railFace(c.side, *previous, 0.f) : railFace(c.side, *target, turnAlong);
  const float turnOffset =
      face - static_cast<float>(c.side) *
                 (1.f + kBodyHalfWidth * std::cos(rad) + kBodyHalfLength * std::sin(rad));

  GameObject& car = drive->gameObject();
  Rigidbody& body = *drive->rigid;
  auto place = [&](float along, float offset, float heading, float kmh) {
    Vec3 forward;
    const Vec3 at = roadPoint(*target, *previous, along, offset, &forward);
    const Vec3 toRail = glm::normalize(roadPoint(*target, *previous, along, offset + 1.f) - at) *
                        static_cast<float>(c.side);
    const Vec3 heads = glm::normalize(forward * std::cos(heading) + toRail * std::sin(heading));
    car.transform().setPositionAndRotation(at, QuatMath::LookRotation(heads, Vec3(0.f, 1.f, 0.f)));
    body.setVelocity(heads * (kmh / 3.6f));
    body.setAngularVelocity(Vec3(0.f));
    for (const game::KVR_Wheels& w : drive->wheels)
      if (WheelCollider* wc = w.wheelCollider->wheelCollider())
        wc->setAngularVelocity(kmh / 3.6f / wc->radius);
  };

  // Only a turbo goes faster than 295.
  const bool turbo = c.speed > 295.f;
  if (turbo) keeper->turboAmount = 1;
  drive->maximumSpeed = std::min(c.speed, 295.f);
  // Half a second lined up with the road, to settle on the springs at speed.
  const float settle = 0.5f * c.speed / 3.6f;
  place(turnAlong - settle, turnOffset, 0.f, c.speed);
  // A turbo is asked for as a tap on the car would: the touch input passes it on.
  auto* inputs = car.getComponent<game::KVR_Inputs>();
  ASSERT_NE(inputs, nullptr);
  for (int f = 0; f < 30; ++f) {
    keepTimeOnTheClock();
    gc->steering = 0.f;
    inputs->setEnabled(!(turbo && f < 2));
    if (turbo && f < 2) {
      drive->inputGas = 1.f;
      drive->inputTurbo = 1.f;
    }
    frames(1, kFrame);
  }
  ASSERT_EQ(drive->turboIsOn, turbo);
  place(turnAlong, turnOffset, rad, c.speed);
  const float before = c.speed;

  auto* scrape = car.getComponent<game::RailScrape>();
  ASSERT_NE(scrape, nullptr);
  bool scraped = false;
  float lowest = before, highestLift = -1e9f, lowestUp = 1.f;
  double contactAt = -1.0, steerAwayAt = -1.0, t = 0.0;
  const double turnedAt = Time::timeExact();
  float after = -1.f;
  std::string fault;
  while (t < 8.0 && after < 0.f) {
    keepTimeOnTheClock();
    const Vec3 p = car.transform().position();
    game::RoadPiece* under = pieceUnder(p);
    if (!under) {
      fault = "no road under the car";
      break;
    }
    Vec3 roadForward;
    const float offset = under->lateralOffset(p, &roadForward);
    // The leading corners' distance to the rail.
    float nearest = 1e9f;
    for (float x : {-kBodyHalfWidth, kBodyHalfWidth})
      for (float z : {-kBodyHalfLength, kBodyHalfLength}) {
        const Vec3 corner = car.transform().transformPoint(Vec3(x, 0.5f, z));
        const float o = under->lateralOffset(corner);
        nearest = std::min(nearest, static_cast<float>(c.side) * (face - o));
      }
    if (contactAt < 0.0 && nearest < 0.08f) contactAt = t;
    if (contactAt >= 0.0 && steerAwayAt < 0.0 && t >= contactAt + 0.3) steerAwayAt = t;
    // Steer away for 0.4 s, then hold the road's heading as a player would.
    if (steerAwayAt < 0.0) {
      gc->steering = 0.f;
    } else if (t < steerAwayAt + 0.4) {
      gc->steering = -1.2f * static_cast<float>(c.side);
    } else {
      const Vec3 f = car.transform().forward();
      const float headingError =
          std::asin(std::clamp(roadForward.z * f.x - roadForward.x * f.z, -1.f, 1.f));
      const float toLane = hw::laneCentre(c.side < 0 ? 2 : 3) - offset;
      gc->steering = std::clamp(-20.f * headingError + 0.05f * toLane, -1.2f, 1.2f);
    }
    frames(1, kFrame);
    t = Time::timeExact() - turnedAt;  // game time: slow motion slows the car too
    ASSERT_EQ(gc->MainGameState, "playing") << "the run ended at " << t << " s";
    lowest = std::min(lowest, drive->speed);
    scraped = scraped || scrape->scraping;
    lowestUp = std::min(lowestUp, car.transform().up().y);
    RaycastHit ground;
    const uint32_t notTheCar =
        PhysicsLayers::kAllLayers & ~game::layers::bit(game::layers::kPlayerCar);
    if (Physics::raycast(car.transform().position() + Vec3(0.f, 4.f, 0.f), Vec3(0.f, -1.f, 0.f),
                         10.f, notTheCar, ground))
      highestLift = std::max(highestLift, car.transform().position().y - ground.point.y);
    const float o = under->lateralOffset(car.transform().position());
    if (static_cast<float>(c.side) * (face - o) < kBodyHalfWidth - 0.3f) {
      fault = "through the rail: " + std::to_string(o) + " m across";
      break;
    }
    if (steerAwayAt >= 0.0 && t >= steerAwayAt + 3.0) after = drive->speed;
  }
  std::printf(
      "rail hit %4.0f deg %4.0f km/h %-5s %-4s: before %5.1f lowest %5.1f after 3 s %5.1f"
      "  lift %.2f m up %.2f contact %.2f s\n",
      c.angle, c.speed, c.side < 0 ? "left" : "right", c.seam ? "seam" : "mid", before, lowest,
      after, highestLift, lowestUp, contactAt);
  ASSERT_TRUE(fault.empty()) << fault;
  ASSERT_GE(contactAt, 0.0) << "never reached the rail";
  EXPECT_GT(lowestUp, 0.8f) << "the car tipped";
  EXPECT_TRUE(scraped) << "no sparks, no grinding";
  EXPECT_LT(highestLift, 0.5f) << "the car left the road surface";
  EXPECT_GE(after, 0.7f * before) << "still slow 3 s after steering away";
  // The steeper the hit, the more it costs: a graze only a few km/h, a 30 degree hit
  // close to half the speed.
  EXPECT_LE(before - lowest, before * (0.03f + std::sin(rad))) << "lowest " << lowest;
  EXPECT_GE(before - lowest, before * (std::sin(rad) - 0.1f)) << "lowest " << lowest;
}

constexpr RailHit kHits[] = {
    {3.f, 150.f, -1, false},  {3.f, 150.f, 1, false},   {3.f, 295.f, -1, false},
    {3.f, 295.f, 1, false},   {3.f, 455.f, -1, false},  {3.f, 455.f, 1, false},
    {10.f, 150.f, -1, false}, {10.f, 150.f, 1, false},  {10.f, 295.f, -1, false},
    {10.f, 295.f, 1, false},  {10.f, 455.f, -1, false}, {10.f, 455.f, 1, false},
    {30.f, 150.f, -1, false}, {30.f, 150.f, 1, false},  {30.f, 295.f, -1, false},
    {30.f, 295.f, 1, false},  {30.f, 455.f, -1, false}, {30.f, 455.f, 1, false},
    {3.f, 150.f, -1, true},   {3.f, 150.f, 1, true},    {3.f, 295.f, -1, true},
    {3.f, 295.f, 1, true},    {3.f, 455.f, -1, true},   {3.f, 455.f, 1, true},
    {10.f, 150.f, -1, true},  {10.f, 150.f, 1, true},   {10.f, 295.f, -1, true},
    {10.f, 295.f, 1, true},   {10.f, 455.f, -1, true},  {10.f, 455.f, 1, true},
    {30.f, 150.f, -1, true},  {30.f, 150.f, 1, true},   {30.f, 295.f, -1, true},
    {30.f, 295.f, 1, true},   {30.f, 455.f, -1, true},  {30.f, 455.f, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Hits, GuardRailTest, testing::ValuesIn(kHits), caseName);

}  // namespace
