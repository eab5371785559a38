#include "game/traffic/CarSpawnControl.h"

#include <gtest/gtest.h>

#include "game/traffic/AIControl.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class CarSpawnControlTest : public testing_support::TrafficFixture {
 protected:
  // A lane group tagged `lane` holding a spawn guard with a post under it.
  CarSpawnControl& makeGuard(const std::string& lane) {
    BuildScope build(scene());
    GameObject& group = scene().createObject("Lane" + lane);
    group.setTag(lane);
    GameObject& guard = scene().createObject("SpawnGuard", &group.transform());
    guard.addComponent<BoxCollider>()->isTrigger = true;
    GameObject& post = scene().createObject("Post", &guard.transform());
    post.setTag(lane);
    post.addComponent<AIControl>()->Cars.push_back(trafficCar("Late"));
    return *guard.addComponent<CarSpawnControl>();
  }
};

TEST_F(CarSpawnControlTest, OnlyACarOfItsOwnLaneRemovesIt) {
  controller->TrafficChance = 100;
  CarSpawnControl& guard = makeGuard("L2");
  Random::queue({1.0, 1.0});  // the post under it will spawn a second from now
  frames(1);
  guard.onTriggerEnter(bodyOf(placeCar("L1", Vec3(0.f))));
  guard.onTriggerEnter(colliderOn("NotACar", game::layers::kTrafficNearMiss, "L2"));
  frames(1);
  EXPECT_EQ(countNamed("SpawnGuard"), 1);
  guard.onTriggerEnter(bodyOf(placeCar("L2", Vec3(0.f))));
  frames(1);
  EXPECT_EQ(countNamed("SpawnGuard"), 0);
  EXPECT_EQ(countNamed("Post"), 0);
  frames(90);  // the post's pending car went with it
  EXPECT_EQ(countNamed("Late"), 0);
}

}  // namespace
