// The scrape on the real game scene: the player's car run along the left guard
// rail throws sparks at the contact and grinds; clear of the rail, or crawling
// along it, it does neither.
#include "game/vehicle/RailScrape.h"

#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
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
#include "support/GameFixture.h"

namespace {

using namespace engine;

struct RailRun {
  const char* name;
  float gap;    // metres between the car's side and the left rail's face (negative: pressed on)
  float speed;  // km/h
  bool sparks;  // a scrape is expected
};

// Runs the real sample scene without a window or sound device. The scenes have to be registered
// before one can be loaded by name, and the five frames let the scene's objects start up before a
// test looks them up.
class RailScrapeTest : public testing_support::GameFixture,
                       public testing::WithParamInterface<RailRun> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    frames(5);
  }
  void TearDown() override {
    // The loop was given the address of a member of this fixture, so it is taken out before the
    // base class tears down.
    loop.removeSystem(&devices);
    GameFixture::TearDown();
  }
  app::HeadlessDevices devices;
};

TEST_P(RailScrapeTest, SparksAndGrindsOnlyWhileRunningAlongARail) {
  const RailRun c = GetParam();
  auto* gc = FindObjectOfType<game::GameController>();
  auto* road = FindObjectOfType<game::RoadBuilding>();
  auto* keeper = FindObjectOfType<game::ScoreKeeping>();
  // Everything dereferenced below is checked first, so a scene lacking one of these fails with a
  // message instead of a crash.
  ASSERT_TRUE(gc && road && keeper && gc->drivetrain);
  game::KVR_Drivetrain& drive = *gc->drivetrain;
  auto* scrape = drive.gameObject().getComponent<game::RailScrape>();
  ASSERT_NE(scrape, nullptr);
  ASSERT_TRUE(scrape->sparks && scrape->scrapeSource && scrape->scrapeSource->clip);
  gc->MainGameState = std::string(game::states::kPlaying);
  // The top speed is the run's own speed, so the crawling run has 8 km/h as its limit even on the
  // open road.
  drive.maximumSpeed = c.speed;

  // Lined up along the road, a little turned toward the rail so that it stays on it.
  game::RoadPiece& piece = *road->roadBuilt[1]->getComponent<game::RoadPiece>();
  // Offsets grow to the right, and 0.95 m is the distance from the car's centre to its side. A gap
  // of -0.05 puts the centre 0.90 m from the rail's face, so the body starts 5 cm into it.
  const float along = 30.f, offset = game::highway::kRailLeft + 0.95f + c.gap;
  const Vec3 at = piece.transform().transformPoint(piece.path().point(along, offset));
  const Vec3 forward = piece.transform().transformDirection(piece.path().at(along).forward);
  // The direction comes from two points on the road one metre apart, so it follows the piece's own
  // position and turn.
  const Vec3 left = glm::normalize(
      piece.transform().transformPoint(piece.path().point(along, offset - 1.f)) - at);
  // 0.03 to the side is about 1.7 degrees. At 150 km/h that is some 1.25 m/s toward the rail,
  // enough to keep contact; the runs with a gap go straight ahead.
  const Vec3 heading = glm::normalize(forward + left * (c.gap < 0.f ? 0.03f : 0.f));
  drive.transform().setPositionAndRotation(at,
                                           QuatMath::LookRotation(heading, Vec3(0.f, 1.f, 0.f)));
  drive.rigid->setVelocity(heading * (c.speed / 3.6f));
  // Each wheel gets the spin that matches the car's speed, v / r, so the tyres start out rolling
  // instead of dragging the car back.
  for (const game::KVR_Wheels& w : drive.wheels)
    if (WheelCollider* wc = w.wheelCollider->wheelCollider())
      wc->setAngularVelocity(c.speed / 3.6f / wc->radius);

  int scrapingFrames = 0;
  float loudest = 0.f, farthestSpark = 0.f;
  for (int f = 0; f < 30; ++f) {
    // The clock is refilled each frame so that the run cannot end for lack of time during the
    // measurement.
    keeper->TimeLeft = 10;
    gc->steering = 0.f;
    frames(1);
    if (!scrape->scraping) continue;
    ++scrapingFrames;
    EXPECT_TRUE(scrape->sparks->isEmitting());
    // The sparks fly from where the body meets the rail's face.
    farthestSpark = std::max(farthestSpark,
                             std::fabs(piece.lateralOffset(scrape->sparks->transform().position()) -
                                       game::highway::kRailLeft));
  }
  // Read once after the last of the 30 frames, when a lasting scrape has had half a second to
  // become audible.
  loudest = scrape->scrapeSource->volume;
  if (c.sparks) {
    // Up to 10 of the 30 frames may pass without contact, as the body can bounce a little on the
    // rail.
    EXPECT_GE(scrapingFrames, 20) << "the scrape came and went";
    EXPECT_LT(farthestSpark, 0.2f) << "sparks away from the rail";
    EXPECT_GT(loudest, 0.2f);
  } else {
    EXPECT_EQ(scrapingFrames, 0);
    EXPECT_FALSE(scrape->sparks->isEmitting());
    EXPECT_LT(loudest, 0.01f);
  }
}

// The first two runs differ only in speed, and the crawling one has the same contact but must stay
// silent. The last two fail to scrape for want of contact, however fast they go.
const RailRun kRuns[] = {
    {"PressedOnTheRailAt150", -0.05f, 150.f, true}, {"PressedOnTheRailAt295", -0.05f, 295.f, true},
    {"CrawlingAlongTheRail", -0.05f, 8.f, false},   {"HalfAMetreClear", 0.5f, 150.f, false},
    {"InTheMiddleOfTheRoad", 7.f, 295.f, false},
};

INSTANTIATE_TEST_SUITE_P(Runs, RailScrapeTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RailRun>& i) { return i.param.name; });

}  // namespace
