#pragma once
// The engine fixture with an empty active scene, the silent audio backend in the
// frame loop, and a 1920 x 1080 screen (canvas units are then pixels).
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class FrameFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::setSize(1920, 1080);
    engine::SceneManager::registerScene("FrameFixture", [](engine::Scene&) {});
    engine::SceneManager::loadImmediately("FrameFixture");
    loop.addSystem(&audio);
  }
  void TearDown() override { EngineFixture::TearDown(); }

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

  engine::AudioSystem audio;
};

}  // namespace testing_support
