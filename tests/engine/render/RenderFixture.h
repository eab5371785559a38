#pragma once
#include <gtest/gtest.h>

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

// Resets every engine service the render and input tests touch, and gives each
// test a fresh active scene to build in.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    engine::Log::setQuiet(true);
    engine::Log::resetCounts();
    engine::SceneManager::registerScene("RenderFixture", [](engine::Scene&) {});
    engine::SceneManager::loadImmediately("RenderFixture");
  }
  void TearDown() override {
    engine::SceneManager::shutdown();
    engine::SceneManager::clearRegistry();
    reset();
    engine::Log::setQuiet(false);
  }
  static void reset() {
    engine::Time::reset();
    engine::Routines::clear();
    engine::Random::clearQueue();
    engine::Input::reset();
    engine::Screen::reset();
    engine::DrawLists::clear();
  }
  engine::Scene& scene() { return engine::SceneManager::activeScene(); }
};

}  // namespace testing_render
