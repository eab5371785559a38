#pragma once
#include <gtest/gtest.h>

#include "engine/core/EngineServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace testing_support {

// Fresh engine services for each test, and a frame loop on a virtual clock.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineServices::resetAll();
    engine::Random::seed(1234);
    engine::Log::setQuiet(true);
  }
  void TearDown() override {
    engine::EngineServices::resetAll();
    engine::Log::setQuiet(false);
  }

  // The current scene, empty until something is built in it.
  engine::Scene& scene() { return engine::SceneManager::activeScene(); }

  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) loop.frame(dt);
  }

  engine::FrameLoop loop;
};

}  // namespace testing_support
