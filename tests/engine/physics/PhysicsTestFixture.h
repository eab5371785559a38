#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

// The engine fixture, with the game's scenes registered, and frames that stop the
// test at the first scene fault.
class PhysicsFixture : public testing_support::EngineFixture {
 protected:
  // Starts over with fresh services, as a new test would.
  void restart() {
    TearDown();
    SetUp();
  }

  // Builds `name` (a registered scene) and makes it current.
  void load(const std::string& name) {
    content::registerScenes();
    engine::SceneManager::loadImmediately(name);
  }
  // An empty scene to build a fixture in.
  engine::Scene& emptyScene() {
    if (!engine::SceneManager::hasScene("PhysicsTestEmpty"))
      engine::SceneManager::registerScene("PhysicsTestEmpty", [](engine::Scene&) {});
    engine::SceneManager::loadImmediately("PhysicsTestEmpty");
    return scene();
  }

  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      loop.frame(dt);
      ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    }
  }
};

}  // namespace physics_test
