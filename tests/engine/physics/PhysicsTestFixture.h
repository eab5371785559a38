#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsLayers.h"

namespace physics_test {

// Fresh engine services for each test, a scene to build in, and frames on a virtual
// clock at 60 frames a second (three fixed steps for every five frames).
class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    engine::Log::setQuiet(false);
  }

  static void reset() {
    engine::SceneManager::shutdown();
    engine::Routines::clear();
    engine::Time::reset();
    engine::Random::clearQueue();
    engine::Random::seed(1234);
    engine::PhysicsLayers::reset();
    engine::Log::setQuiet(true);
    engine::Log::resetCounts();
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
    load("PhysicsTestEmpty");
    return engine::SceneManager::activeScene();
  }
  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      loop.frame(dt);
      ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    }
  }
  void seconds(double s, double dt = 1.0 / 60.0) { frames(static_cast<int>(s / dt + 0.5), dt); }

  engine::FrameLoop loop;
};

}  // namespace physics_test
