/*
 * Gives a test the sample scene with a known random seed, fresh preferences and a 1280 by 720
 * screen. There is no SetUp here, so a test calls loadSampleScene itself before it looks for
 * objects.
 */
#pragma once
// The real game scene, loaded in the test's process on a fixed seed.
#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace testing_props {

class SampleSceneFixture : public testing_support::EngineFixture {
 protected:
  void loadSampleScene(uint64_t seed = 1234) {
    engine::EngineServices::resetAll();
    engine::Log::setQuiet(true);
    engine::Random::seed(seed);
    // Removed before opening, so preferences left by an earlier run cannot change the scene.
    std::filesystem::remove(prefs_);
    engine::Preferences::open(prefs_.string());
    engine::Screen::setSize(1280, 720);
    content::registerScenes();
    engine::SceneManager::loadImmediately("KVR_SampleScene");
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove(prefs_);
  }

 private:
  std::filesystem::path prefs_ =
      std::filesystem::path(::testing::TempDir()) / "props_scene_prefs.json";
};

}  // namespace testing_props
