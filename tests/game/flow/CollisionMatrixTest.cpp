#include "game/flow/CollisionMatrix.h"

#include <filesystem>

#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

using namespace engine;
namespace layers = game::layers;
using physics_test::boxBody;
using physics_test::ContactLog;

namespace {

class CollisionMatrixTest : public physics_test::PhysicsFixture {
 protected:
  using Events = std::vector<std::string>;

  // Sends a weightless box along +x through `passing`.
  static Rigidbody& throughTheSphere(Scene& s, const char* name, int layer, const Vec3& passing) {
    Rigidbody& b = boxBody(s, name, passing + Vec3(-8.f, 0.f, 0.f), Vec3(1.f), 1.f, layer);
    b.useGravity = false;
    b.setVelocity(Vec3(10.f, 0.f, 0.f));
    return b;
  }
};

TEST_F(CollisionMatrixTest, EachVolumeMeetsOnlyWhatItIsForAndTheRestEverything) {
  PhysicsLayers::setCollision(3, 4, false);  // left over from an earlier scene
  game::CollisionMatrix::apply();
  struct Case {
    int a, b;
    bool touch;
  };
  const Case cases[] = {
      {layers::kShield, layers::kCrash, true},
      {layers::kShield, layers::kTrafficNearMiss, true},
      {layers::kShield, layers::kPlayerCar, false},  // the car it rides on
      {layers::kShield, layers::kDefault, false},    // the road and the rails
      {layers::kShield, layers::kTapTarget, false},
      {layers::kShield, layers::kShield, false},
      {layers::kTapTarget, layers::kPlayerCar, false},
      {layers::kTapTarget, layers::kDefault, false},
      {layers::kTapTarget, layers::kTapTarget, false},
      {layers::kPlayerCar, layers::kCrash, true},
      {layers::kPlayerCar, layers::kDefault, true},
      {layers::kPlayerCar, layers::kTrafficNearMiss, true},
      {layers::kTrafficNearMiss, layers::kTrafficNearMiss, true},
      {layers::kTrafficNearMiss, layers::kDefault, true},
      // Posts are only for the traffic's sensors, which never see the road.
      {layers::kPlayerCar, layers::kTrafficWaypoints, false},
      {layers::kTrafficNearMiss, layers::kTrafficWaypoints, false},
      {layers::kTrafficSensor, layers::kTrafficWaypoints, true},
      {layers::kTrafficSensor, layers::kTrafficNearMiss, true},
      {layers::kTrafficSensor, layers::kCrash, true},
      {layers::kTrafficSensor, layers::kDefault, false},
      {layers::kTrafficSensor, layers::kPlayerCar, false},
      {layers::kTrafficSensor, layers::kTrafficSensor, false},
      {layers::kPoliceBrake, layers::kCrash, true},
      {layers::kPoliceBrake, layers::kTrafficNearMiss, false},
      // The clean-up takes traffic, never the car it trails or the road.
      {layers::kCleanUp, layers::kTrafficNearMiss, true},
      {layers::kCleanUp, layers::kPlayerCar, false},
      {layers::kCleanUp, layers::kDefault, false},
      // A roadblock catches the player's car and traffic, never the road it stands
      // on nor a traffic car's sensor reaching into it; only the player dodges it.
      {layers::kRoadBlock, layers::kPlayerCar, true},
      {layers::kRoadBlock, layers::kNearMissSecond, true},
      {layers::kRoadBlock, layers::kTrafficNearMiss, true},
      {layers::kRoadBlock, layers::kDefault, false},
      {layers::kRoadBlock, layers::kTrafficSensor, false},
      {layers::kRoadBlock, layers::kPoliceBrake, false},
      {layers::kRoadBlock, layers::kCrash, false},
      {layers::kRoadblockDodge, layers::kPlayerCar, true},
      {layers::kRoadblockDodge, layers::kNearMissSecond, true},
      {layers::kRoadblockDodge, layers::kTrafficNearMiss, false},
      {layers::kRoadblockDodge, layers::kTrafficSensor, false},
      {layers::kRoadblockDodge, layers::kDefault, false},
      {3, 4, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhysicsLayers::collides(c.a, c.b), c.touch) << c.a << " with " << c.b;
    EXPECT_EQ(PhysicsLayers::collides(c.b, c.a), c.touch) << c.b << " with " << c.a;
  }
}

// The real scene's tap target: its shield volume, switched on, sees a car on the
// crash layer drive into it, and neither the player's car nor the road.
TEST_F(CollisionMatrixTest, TheSampleScenesShieldVolumeSeesTrafficButNotThePlayersCar) {
  const auto prefs = std::filesystem::temp_directory_path() / "ch-collision-matrix-prefs.json";
  std::filesystem::remove(prefs);
  Preferences::open(prefs.string());
  Screen::setSize(1280, 720);
  load("KVR_SampleScene");
  frames(3);
  auto* gc = Find("GameController")->getComponent<game::GameController>();
  ASSERT_TRUE(gc->CarClickTargetSpawned);
  GameObject& shield = gc->CarClickTargetSpawned->transform().child(0)->gameObject();
  EXPECT_EQ(shield.layer(), layers::kShield);
  auto* log = shield.addComponent<ContactLog>();
  shield.setActive(true);
  frames(3, 0.02);
  EXPECT_EQ(log->events, Events{}) << "the car and the road it stands on are not the shield's";

  const Vec3 centre = shield.transform().position();
  // Over the car's roof, apart from each other, both inside the sphere's reach.
  throughTheSphere(scene(), "Traffic", layers::kCrash, centre + Vec3(0.f, 3.f, -1.5f));
  throughTheSphere(scene(), "Scenery", layers::kDefault, centre + Vec3(0.f, 3.f, 1.5f));
  frames(100, 0.02);
  EXPECT_EQ(log->events, (Events{"enter:Traffic", "exit:Traffic"}));
  std::filesystem::remove(prefs);
}

}  // namespace
