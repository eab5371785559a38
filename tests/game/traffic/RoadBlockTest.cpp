/*
 * Checks the trigger that ends a run, first by calling its callback directly and then by letting a
 * moving body reach it through the physics. The direct cases cover who enters and in which game
 * state; the physics cases cover which layers can meet the trigger at all. Both read the result
 * from the controller's MainGameState, which must be set again for each case because a hit leaves
 * it at "gameover".
 */
#include "game/traffic/RoadBlock.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/flow/CollisionMatrix.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class RoadBlockTest : public testing_support::TrafficFixture {
 protected:
  void SetUp() override {
    TrafficFixture::SetUp();
    openTrace();
  }
  // The trigger across the closed lanes, 8 m wide and 3 m deep, at `at`.
  RoadBlock& makeTrigger(const Vec3& at = Vec3(0.f)) {
    BuildScope build(scene());
    GameObject& o = scene().createObject("RoadBlockTrigger");
    o.setLayer(game::layers::kRoadBlock);
    o.transform().setPosition(at);
    auto* box = o.addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(8.f, 2.f, 3.f);
    return *o.addComponent<RoadBlock>();
  }
};

TEST_F(RoadBlockTest, WhateverEntersEndsTheRunOnceWithBusted) {
  struct Case {
    const char* state;
    const char* who;
    int layer;
    bool ends;
  };
  // The name and layer of what enters make no difference, and a run still in "introanim" ends as
  // well. Only a game already in "gameover" is left without a new popup, which is also why the
  // second entry below adds none.
  const Case cases[] = {
      {"playing", "playerCar", game::layers::kPlayerCar, true},
      {"playing", "AICar", game::layers::kTrafficNearMiss, true},  // traffic as well
      {"playing", "Anything", game::layers::kDefault, true},
      {"introanim", "playerCar", game::layers::kPlayerCar, true},
      {"gameover", "playerCar", game::layers::kPlayerCar, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.who << " in " << c.state);
    controller->MainGameState = c.state;
    RoadBlock& trigger = makeTrigger();
    frames(1);
    const size_t before = popups("big").size();
    trigger.onTriggerEnter(colliderOn(c.who, c.layer));
    EXPECT_EQ(controller->MainGameState, "gameover");
    EXPECT_EQ(popups("big").size(), before + (c.ends ? 1 : 0));
    if (c.ends) {
      EXPECT_EQ(popups("big").back(), "BUSTED!");
    }
    // A second entry changes nothing.
    trigger.onTriggerEnter(colliderOn(c.who, c.layer));
    EXPECT_EQ(popups("big").size(), before + (c.ends ? 1 : 0));
    Destroy(&trigger.gameObject());
    frames(1);
  }
}

// Through the physics: a traffic car driving into the closed lanes ends the run,
// a traffic car's sensor reaching into them does not.
TEST_F(RoadBlockTest, TrafficDrivingIntoItEndsTheRunItsSensorDoesNot) {
  // The sensor case depends on this table of which layers meet.
  CollisionMatrix::apply();
  struct Case {
    int layer;
    bool ends;
  };
  const Case cases[] = {{game::layers::kTrafficSensor, false},
                        {game::layers::kTrafficNearMiss, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    controller->MainGameState = "playing";
    RoadBlock& trigger = makeTrigger(Vec3(0.f, 1.f, 20.f));
    GameObject* car = nullptr;
    {
      BuildScope build(scene());
      car = &scene().createObject("AICar");
      car->setLayer(c.layer);
      // The trigger spans z 18.5 to 21.5 and the car's nose starts at 2.25, so the two begin well
      // apart.
      car->transform().setPosition(Vec3(0.f, 1.f, 0.f));
      car->addComponent<BoxCollider>()->size = Vec3(1.8f, 1.4f, 4.5f);
      auto* body = car->addComponent<Rigidbody>();
      // There is no floor here, so gravity would drop the car below the trigger on its way.
      body->useGravity = false;
    }
    frames(1, 0.02);
    car->getComponent<Rigidbody>()->setVelocity(Vec3(0.f, 0.f, 30.f));
    // At 30 m/s each step covers 0.6 m, so 60 steps carry the car about 36 m, right through the
    // trigger and out behind it.
    frames(60, 0.02);
    // Without this check the sensor case would also pass if the car had never reached the trigger.
    EXPECT_GT(car->transform().position().z, 20.f) << "the car did not get there";
    EXPECT_EQ(controller->MainGameState, c.ends ? "gameover" : "playing");
    Destroy(car);
    Destroy(&trigger.gameObject());
    frames(1, 0.02);
  }
}

}  // namespace
