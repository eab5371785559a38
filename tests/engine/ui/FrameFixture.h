#pragma once
// A fresh engine for each test: an empty active scene, clean global services,
// and a frame loop stepped on the virtual clock.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"

namespace testing_support {

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetServices();
    engine::Log::setQuiet(true);
    engine::SceneManager::registerScene("FrameFixture", [](engine::Scene&) {});
    engine::SceneManager::loadImmediately("FrameFixture");
    loop.addSystem(&audio);
  }
  void TearDown() override {
    resetServices();
    engine::Log::setQuiet(false);
  }
  static void resetServices() {
    engine::SceneManager::shutdown();
    engine::Routines::clear();
    engine::Time::reset();
    engine::Random::clearQueue();
    engine::Input::reset();
    engine::DrawLists::clear();
    engine::Audio::close();
    engine::Screen::setSize(1920, 1080);
    engine::Log::resetCounts();
  }

  engine::Scene& scene() { return engine::SceneManager::activeScene(); }
  // Runs `count` frames of `dt` seconds each.
  void step(int count = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) {
      engine::DrawLists::clear();  // what the renderer does after drawing
      loop.frame(dt);
    }
  }
  // One frame without clearing the draw lists, to look at what it drew.
  void drawFrame(double dt = 1.0 / 60.0) {
    engine::DrawLists::clear();
    loop.frame(dt);
  }

  engine::FrameLoop loop;
  engine::AudioSystem audio;
};

}  // namespace testing_support
