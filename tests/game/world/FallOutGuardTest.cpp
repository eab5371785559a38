// The safety net under the road, on the real game scene: a player's car put out of
// the road's corridor or far below it ends the run at once as a crash, with the
// reason in the log; over the road, high or a little low, it drives on.
#include "game/world/FallOutGuard.h"

#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/world/RoadBuilding.h"
#include "game/world/RoadPath.h"
#include "game/world/RoadPiece.h"
#include "support/GameFixture.h"

namespace {

using namespace engine;

struct Placement {
  const char* name;
  float offset;        // metres right of the road's centre line
  float height;        // metres above the road surface
  const char* reason;  // what the log says ends the run, or null: it goes on
};

class FallOutGuardTest : public testing_support::GameFixture,
                         public testing::WithParamInterface<Placement> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    openTrace();
    frames(5);
  }
  void TearDown() override {
    loop.removeSystem(&devices);
    GameFixture::TearDown();
  }
  app::HeadlessDevices devices;
};

TEST_P(FallOutGuardTest, EndsTheRunAtOnceOnlyWhenTheCarIsLost) {
  const Placement c = GetParam();
  auto* gc = FindObjectOfType<game::GameController>();
  auto* road = FindObjectOfType<game::RoadBuilding>();
  ASSERT_TRUE(gc && road && gc->drivetrain);
  gc->MainGameState = std::string(game::states::kPlaying);
  auto* piece = road->roadBuilt[1]->getComponent<game::RoadPiece>();
  ASSERT_NE(piece, nullptr);
  const float along = 0.5f * piece->path().length();
  const Vec3 spot = piece->transform().transformPoint(piece->path().point(along, c.offset)) +
                    Vec3(0.f, c.height, 0.f);
  GameObject& car = gc->drivetrain->gameObject();
  car.transform().setPosition(spot);
  gc->drivetrain->rigid->setVelocity(Vec3(0.f));
  const int warningsBefore = Log::warningCount();
  frames(1);
  if (c.reason) {
    EXPECT_EQ(gc->MainGameState, game::states::kGameOver);
    EXPECT_EQ(popups("big"), std::vector<std::string>{"CRASHED!"});
    EXPECT_EQ(Log::warningCount(), warningsBefore + 1);
    EXPECT_NE(Log::lastMessage().find(c.reason), std::string::npos) << Log::lastMessage();
    ASSERT_EQ(traced("runEnded").size(), 1u);
    EXPECT_NE(traced("runEnded")[0].value("reason", "").find(c.reason), std::string::npos);
    // Once over, the run does not end again however the car goes on falling.
    frames(30);
    EXPECT_EQ(popups("big").size(), 1u);
  } else {
    EXPECT_EQ(gc->MainGameState, game::states::kPlaying);
    EXPECT_TRUE(popups("big").empty());
  }
}

const Placement kPlacements[] = {
    {"OnTheRoad", 0.f, 0.5f, nullptr},
    {"HighOverTheRoad", -3.f, 15.f, nullptr},
    {"OnTheStripUnderTheLeftRail", -9.2f, 0.5f, nullptr},
    {"JustAboveTheFallLimit", 0.f, -19.f, nullptr},
    {"FarBelowTheRoad", 0.f, -25.f, "fell"},
    {"WayBelowTheRoad", 2.f, -400.f, "fell"},
    {"OutPastTheRightRail", 40.f, 0.5f, "corridor"},
    {"OutPastTheLeftRail", -30.f, 2.f, "corridor"},
};

INSTANTIATE_TEST_SUITE_P(Places, FallOutGuardTest, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& i) { return i.param.name; });

}  // namespace
