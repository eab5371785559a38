// The real game scene, headless: tap the car, let it drive onto the highway and
// play for two minutes, steering with the screen halves to keep the lane.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Autopilot.h"
#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/world/RoadBuilding.h"
#include "game/world/RoadPath.h"
#include "game/world/RoadPiece.h"
#include "support/EngineFixture.h"
#include "tests/support/NoTraffic.h"

namespace {

using namespace engine;

class HighwayDriveTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefs = std::filesystem::temp_directory_path() / "ch-drive-test-prefs.json";
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    loop.addSystem(&hand);
  }
  void TearDown() override {
    loop.removeSystem(&hand);
    loop.removeSystem(&devices);
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
  }
  std::filesystem::path prefs;
  app::HeadlessDevices devices;
  app::Autopilot hand;
};

bool onRoad(const Vec3& carPosition) {
  RaycastHit hit;
  if (!Physics::raycast(carPosition + Vec3(0.f, 3.f, 0.f), Vec3(0.f, -1.f, 0.f), 8.f,
                        PhysicsLayers::kAllLayers & ~game::layers::bit(game::layers::kPlayerCar),
                        hit))
    return false;
  if (!hit.collider || hit.collider->gameObject().name() != "RoadSurface") {
    ADD_FAILURE() << "under the car: "
                  << (hit.collider ? hit.collider->gameObject().name() : "nothing") << " at "
                  << carPosition.x << "," << carPosition.y << "," << carPosition.z;
    return false;
  }
  return true;
}

TEST_F(HighwayDriveTest, TheCarDrivesTwoMinutesOnAnEndlessRoadAtRisingSpeed) {
  auto* gc = FindObjectOfType<game::GameController>();
  auto* road = FindObjectOfType<game::RoadBuilding>();
  ASSERT_TRUE(gc && road);
  double playStarted = -1.0;
  float maximumAtPlay = 0.f;
  int extensions = 0;
  float laid = 0.f;  // metres of road added ahead
  int handbrakeFrames = 0;
  GameObject* lastNewest = road->roadBuilt[3].get();
  testing_support::keepTrafficOff(*gc);
  for (int f = 0; f < 60 * 160 && (playStarted < 0 || Time::timeExact() - playStarted < 120.0);
       ++f) {
    loop.frame(1.0 / 60.0);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    // The countdown is not what this drive is about: keep time on the clock.
    // Nor are turbos, whose slow motion holds the climb of the limit back, nor the
    // traffic: the road is kept empty.
    if (auto* keeper = FindObjectOfType<game::ScoreKeeping>()) {
      keeper->TimeLeft = 10;
      keeper->turboAmount = 0;
    }
    testing_support::keepTrafficOff(*gc);
    for (int slot = 0; slot < game::RoadBuilding::kSlots; ++slot)
      ASSERT_TRUE(road->roadBuilt[slot]) << "slot " << slot << " empty at frame " << f;
    if (road->roadBuilt[3].get() != lastNewest) {
      ++extensions;
      lastNewest = road->roadBuilt[3].get();
      if (auto* piece = lastNewest ? lastNewest->getComponent<game::RoadPiece>() : nullptr)
        laid += piece->road->length();
    }
    GameObject* car = gc->Car.get();
    ASSERT_TRUE(car);
    if (gc->MainGameState == "playing") {
      if (playStarted < 0) {
        playStarted = Time::timeExact();
        maximumAtPlay = gc->drivetrain->maximumSpeed;
      }
      ASSERT_GT(car->transform().up().y, 0.9f) << "the car tipped at frame " << f;
      handbrakeFrames += gc->drivetrain->inputHandbrake > 0.f;
      if (f % 30 == 0) {
        ASSERT_TRUE(onRoad(car->transform().position())) << "off the road at frame " << f;
      }
      // The limit climbs 2 km/h per second of play until the car reaches 295.
      const double played = Time::timeExact() - playStarted;
      const float expected = maximumAtPlay + 2.f * static_cast<float>(played);
      if (expected < 290.f) {
        ASSERT_NEAR(gc->drivetrain->maximumSpeed, expected, 1.5f) << "after " << played << " s";
      }
    }
  }
  ASSERT_GE(playStarted, 0.0) << "the run never reached play";
  EXPECT_EQ(gc->MainGameState, "playing");
  EXPECT_GE(gc->drivetrain->maximumSpeed, 295.f);
  EXPECT_NEAR(gc->drivetrain->speed, 295.f, 6.f);  // the speed follows the limit
  // About 7 to 8 km of road went by, in however many pieces the generator drew.
  EXPECT_GE(laid, 6500.f);
  EXPECT_GE(extensions, 14);
  EXPECT_GT(hand.rightTaps(), 0);  // the right half was held now and then
  // Keeping its lane, the bot never taps one half twice in the double tap's time.
  EXPECT_EQ(handbrakeFrames, 0) << "the bot pulled the handbrake";
}

}  // namespace
