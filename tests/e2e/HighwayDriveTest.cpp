// The real game scene, headless: tap the car, let it drive onto the highway and
// play for two minutes, changing lanes now and then.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Scenes.h"
#include "content/road/HighwaySegments.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/world/RoadBuilding.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Plays the pointer like a player: a tap on the car, then every ten seconds of
// play a short hold on one half of the screen, right and left in turn.
class PlayerHand : public EngineSystem {
 public:
  int frame = 0;
  int tapFrame = 60;
  bool tapped = false;
  int holding = 0;  // -1 left half held, +1 right, 0 none
  int rightHolds = 0;
  int releaseFrame = 0, nextTap = 0;
  float lastOffset = 0.f, drift = 0.f;

  // Metres right of the centre of the car's lane, in the road under the car.
  static float laneOffset(const Vec3& p) {
    RaycastHit hit;
    if (!Physics::raycast(p + Vec3(0.f, 3.f, 0.f), Vec3(0.f, -1.f, 0.f), 8.f,
                          PhysicsLayers::kAllLayers & ~(1u << 11), hit) ||
        !hit.collider || !hit.collider->transform().parent())
      return 0.f;
    const Vec3 local = hit.collider->transform().parent()->inverseTransformPoint(p);
    return local.x - content::laneCentre(2);
  }
  void input() override {
    Input::beginFrame();
    ++frame;
    if (frame == tapFrame) {
      GameObject* target = Find("CarClickTarget");
      Camera* cam = Camera::main();
      ASSERT_TRUE(target && cam);
      const Vec3 s = cam->worldToScreenPoint(target->transform().position() + Vec3(0, 0.7f, 0));
      Input::pointerDown(Vec2(s.x, s.y));
      tapped = true;
      return;
    }
    if (frame == tapFrame + 1) {
      Input::pointerUp();
      return;
    }
    auto* gc = FindObjectOfType<game::GameController>();
    if (!gc || gc->MainGameState != "playing" || !gc->Car) return;
    // A thumb that keeps the lane: a short tap on one half whenever the car is
    // about to wander more than half a metre from the lane's centre.
    const float offset = laneOffset(gc->Car->transform().position());
    if (holding != 0 && frame >= releaseFrame) {
      Input::pointerUp();
      holding = 0;
    }
    if (frame % 6 == 0) {
      drift = (offset - lastOffset) * 10.f;  // metres per second
      lastOffset = offset;
    }
    if (holding != 0 || frame < nextTap) return;
    const float predicted = offset + 0.8f * drift;
    const int want = predicted > 0.5f ? -1 : (predicted < -0.5f ? 1 : 0);
    if (want == 0) return;
    Input::pointerDown(Vec2(Screen::width() * (want > 0 ? 0.75f : 0.25f), Screen::height() * 0.5f));
    holding = want;
    releaseFrame = frame + 2;
    nextTap = frame + 20;
    if (want > 0) ++rightHolds;
  }
};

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
    loop.addSystem(&hand);
  }
  void TearDown() override {
    loop.removeSystem(&hand);
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
  }
  std::filesystem::path prefs;
  PlayerHand hand;
};

bool onRoad(const Vec3& carPosition) {
  RaycastHit hit;
  if (!Physics::raycast(carPosition + Vec3(0.f, 3.f, 0.f), Vec3(0.f, -1.f, 0.f), 8.f,
                        PhysicsLayers::kAllLayers & ~(1u << 11), hit))
    return false;
  if (!hit.collider || hit.collider->gameObject().name() != "RoadSurface") {
    ADD_FAILURE() << "under the car: " << (hit.collider ? hit.collider->gameObject().name() : "nothing")
                  << " at " << carPosition.x << "," << carPosition.y << "," << carPosition.z;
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
  GameObject* lastNewest = road->roadBuilt[3].get();
  for (int f = 0; f < 60 * 160 && (playStarted < 0 || Time::timeExact() - playStarted < 120.0); ++f) {
    loop.frame(1.0 / 60.0);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    // The countdown is not what this drive is about: keep time on the clock.
    if (auto* keeper = FindObjectOfType<game::ScoreKeeping>()) keeper->TimeLeft = 10;
    for (int slot = 0; slot < game::RoadBuilding::kSlots; ++slot)
      ASSERT_TRUE(road->roadBuilt[slot]) << "slot " << slot << " empty at frame " << f;
    if (road->roadBuilt[3].get() != lastNewest) {
      ++extensions;
      lastNewest = road->roadBuilt[3].get();
    }
    GameObject* car = gc->Car.get();
    ASSERT_TRUE(car);
    if (gc->MainGameState == "playing") {
      if (playStarted < 0) {
        playStarted = Time::timeExact();
        maximumAtPlay = gc->drivetrain->maximumSpeed;
      }
      ASSERT_GT(car->transform().up().y, 0.9f) << "the car tipped at frame " << f;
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
  EXPECT_GT(extensions, 20);  // about 8 km of road went by
  EXPECT_GT(hand.rightHolds, 0);  // the right half was held now and then
}

}  // namespace
