/*
 * Gives render tests a clean start: services are reset, the log is muted, and an empty scene is
 * registered and then loaded by name, so it must be registered first.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"

namespace testing_render {

// Fresh engine services for each test, and a fresh active scene to build in.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineServices::resetAll();
    engine::Log::setQuiet(true);
    engine::SceneManager::registerScene("RenderFixture", [](engine::Scene&) {});
    engine::SceneManager::loadImmediately("RenderFixture");
  }
  // Also drops the scene registration and unmutes the log, so neither carries over into tests that
  // don't use this fixture.
  void TearDown() override {
    engine::EngineServices::resetAll();
    engine::SceneManager::clearRegistry();
    engine::Log::setQuiet(false);
  }
  engine::Scene& scene() { return engine::SceneManager::activeScene(); }
};

}  // namespace testing_render
