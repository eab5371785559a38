/*
 * Checks how scenes are replaced: at once, over several frames, by a reload, and on an unknown
 * name. SetUp registers two builders that each make one object with a Counter, so Find() tells
 * which scene is in place. Counter raises the shared wakes in awake() and its own frames in
 * update(), which separates a scene that is merely built from one that has come alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Lookup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

int wakes = 0;

class Counter : public Behaviour {
  ENGINE_COMPONENT(Counter)
 public:
  int frames = 0;
  void awake() override { ++wakes; }
  void update() override { ++frames; }
};

class SceneManagerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // This global outlives a test, so it must start from 0 for the exact counts below.
    wakes = 0;
    SceneManager::registerScene("One",
                                [](Scene& s) { s.createObject("InOne").addComponent<Counter>(); });
    SceneManager::registerScene("Two",
                                [](Scene& s) { s.createObject("InTwo").addComponent<Counter>(); });
  }
};

TEST_F(SceneManagerTest, AsyncLoadTakesSeveralFramesThenReplacesTheScene) {
  SceneManager::loadImmediately("One");
  EXPECT_EQ(SceneManager::activeScene().name(), "One");
  frames(1);
  auto load = SceneManager::loadSceneAsync("Two");
  EXPECT_FALSE(load->isDone);
  // The load needs two frames: after this one the new scene is still waiting, and the next one
  // swaps it in.
  frames(1);
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(Find("InOne"), nullptr);  // the old scene plays on meanwhile
  EXPECT_EQ(wakes, 1);                // the new one is built but not awake
  frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(SceneManager::activeScene().name(), "Two");
  EXPECT_EQ(Find("InOne"), nullptr);
  EXPECT_NE(Find("InTwo"), nullptr);
  EXPECT_EQ(wakes, 2);
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.f);
}

TEST_F(SceneManagerTest, SurvivorsMoveAcrossAndReloadRebuilds) {
  SceneManager::loadImmediately("One");
  GameObject& keeper = SceneManager::activeScene().createObject("Keeper");
  Counter* kept = keeper.addComponent<Counter>();
  SceneManager::dontDestroyOnLoad(keeper);
  Ref<Counter> keptRef(kept);
  // Holds on to the first copy, since after the reload a search by name finds the new object and
  // cannot show that the old one is gone.
  Ref<GameObject> oldInOne(Find("InOne"));
  frames(2);
  SceneManager::reloadCurrent();
  frames(1);
  EXPECT_FALSE(oldInOne);
  EXPECT_NE(Find("InOne"), nullptr);  // a fresh copy
  ASSERT_TRUE(keptRef);
  EXPECT_EQ(Find("Keeper"), &keeper);
  frames(2);
  // Two frames before the reload, one during it and two after.
  EXPECT_EQ(keptRef->frames, 5);  // it never missed a frame
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndChangesNothing) {
  SceneManager::loadImmediately("One");
  SceneManager::loadScene("Nope");
  frames(2);
  EXPECT_EQ(Log::errorCount(), 1);
  EXPECT_EQ(SceneManager::activeScene().name(), "One");
}

}  // namespace
