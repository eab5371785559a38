/*
 * Checks the delayed removal of objects that enter the clean-up volume, the timed removal of scene
 * objects after a game over, and the hiding of marker meshes. Entries are made by calling
 * onTriggerEnter() directly, so no physics contact is needed and the moment of entry is exact.
 * Time is counted in frames of 1/60 s, with checks just before and just after each deadline. The
 * fixture sets the state to playing first, since the volume ignores entries in the other states
 * tried here.
 */
#include "game/world/Destroying.h"

#include <gtest/gtest.h>

#include "engine/core/Lookup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/LayersAndTags.h"
#include "game/world/DestroyScene.h"
#include "game/world/DisableMesh.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class CleanUpTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    makeController();
    controller->MainGameState = "playing";
  }
  Destroying& makeVolume() {
    BuildScope build(scene());
    GameObject& o = scene().createObject("CleanUp");
    o.addComponent<BoxCollider>()->isTrigger = true;
    return *o.addComponent<Destroying>();
  }
  // A car whose body collider sits on a child, as a traffic car's does.
  Collider& carBody(const std::string& name) {
    // Root and body have different names, so the tests can count separately which of the two was
    // removed.
    GameObject& car = scene().createObject(name);
    GameObject& body = scene().createObject(name + "Body", &car.transform());
    return *body.addComponent<BoxCollider>();
  }
};

TEST_F(CleanUpTest, TheVolumePutsItselfOnTheCleanUpLayer) {
  Destroying& volume = makeVolume();
  EXPECT_EQ(volume.gameObject().layer(), game::layers::kCleanUp);
  EXPECT_EQ(volume.GameController.get(), controller);
}

TEST_F(CleanUpTest, WhatEntersDuringPlayGoesThreeSecondsLater) {
  Destroying& volume = makeVolume();
  frames(1);
  volume.onTriggerEnter(carBody("First"));
  frames(60);  // one second
  volume.onTriggerEnter(carBody("Second"));
  EXPECT_EQ(volume.toDestroy->name(), "SecondBody");
  // First is now 179 frames old, one short of three seconds. The next two frames take it past the
  // limit while Second, 60 frames younger, is still waiting.
  frames(119);
  EXPECT_EQ(countNamed("FirstBody"), 1);
  frames(2);  // three seconds after its entry: the body goes, the car's root stays
  EXPECT_EQ(countNamed("FirstBody"), 0);
  EXPECT_EQ(countNamed("First"), 1);
  EXPECT_EQ(countNamed("SecondBody"), 1);
  frames(60);
  EXPECT_EQ(countNamed("SecondBody"), 0);
}

TEST_F(CleanUpTest, EntriesOutsidePlayAreIgnored) {
  Destroying& volume = makeVolume();
  frames(1);
  for (const char* state : {"inmenu", "introanim", "gameover"}) {
    controller->MainGameState = state;
    volume.onTriggerEnter(carBody(state));
  }
  // 400 frames are over six seconds, more than twice the delay, so a removal that was merely late
  // would show.
  frames(400);
  for (const char* state : {"inmenu", "introanim", "gameover"})
    EXPECT_EQ(countNamed(std::string(state) + "Body"), 1) << state;
}

TEST_F(CleanUpTest, AnObjectRemovedMeanwhileIsNoTrouble) {
  Destroying& volume = makeVolume();
  frames(1);
  Collider& body = carBody("Shot");
  volume.onTriggerEnter(body);
  Destroy(&body.gameObject());
  // Four seconds, so the moment of the planned removal passes with its object already gone.
  frames(240);
  EXPECT_FALSE(loop.faulted());
  EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(CleanUpTest, SlowMotionStretchesTheVolumeButNotTheSceneTearDown) {
  Destroying& volume = makeVolume();
  scene().createObject("RoadBuilder");
  scene().createObject("MainCar");
  frames(1);
  Time::setTimeScale(0.5f);
  volume.onTriggerEnter(carBody("Slow"));
  {
    // Created in the same frame as the entry above, so both delays count from the same moment.
    BuildScope build(scene());
    scene().createObject("GameOverPanel").addComponent<DestroyScene>();
  }
  frames(6 * 60 - 5);  // 3 scaled seconds are 6 real ones
  EXPECT_EQ(countNamed("SlowBody"), 1);
  frames(10);
  EXPECT_EQ(countNamed("SlowBody"), 0);
  // 355 + 10 + 470 frames make 835, or 13.9 real seconds, just short of the tear-down.
  frames(8 * 60 - 10);
  EXPECT_EQ(countNamed("RoadBuilder"), 1);
  frames(10);  // 14 real seconds
  EXPECT_EQ(countNamed("RoadBuilder"), 0);
  EXPECT_EQ(countNamed("MainCar"), 0);
}

TEST_F(CleanUpTest, TheSceneTearDownCopesWithWhatIsAlreadyGone) {
  {
    BuildScope build(scene());
    scene().createObject("GameOverPanel").addComponent<DestroyScene>();
  }
  // Past the 14-second mark, in a scene that has neither RoadBuilder nor MainCar.
  frames(15 * 60);
  EXPECT_FALSE(loop.faulted());
  EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(CleanUpTest, AMarkerHidesItsMeshOnceTheGameRuns) {
  GameObject& marker = scene().createObject("Marker");
  auto* mesh = marker.addComponent<MeshRenderer>();
  marker.addComponent<DisableMesh>();
  EXPECT_TRUE(mesh->enabled());
  frames(1);
  EXPECT_FALSE(mesh->enabled());
}

}  // namespace
