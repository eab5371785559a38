#pragma once
// A small game scene for the HUD and results tests: fresh engine services, a
// preferences file and a trace of their own, and the two partners most HUD
// pieces look up (the controller and the score keeper) without their start-ups.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Trace.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "tests/engine/ui/FrameFixture.h"

namespace testing_support {

// An object's text, for pop-ups and typewriters.
inline engine::Text& addText(engine::GameObject& o, const std::string& text,
                             engine::Color color = engine::Color(0.2f, 0.6f, 1.f, 1.f)) {
  auto* t = o.addComponent<engine::Text>();
  t->text = text;
  t->color = color;
  return *t;
}

class HudFixture : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("ch-hud-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    prefsFile = (dir / "preferences.json").string();
    traceFile = (dir / "trace.jsonl").string();
    engine::Preferences::open(prefsFile);
    engine::Trace::open(traceFile);
  }
  void TearDown() override {
    engine::Trace::close();
    FrameFixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  // "GameController" in `state`; its own start (which needs the whole scene) never runs.
  game::GameController& makeController(const std::string& state) {
    auto* gc = scene().createObject("GameController").addComponent<game::GameController>();
    gc->setEnabled(false);
    gc->MainGameState = state;
    return *gc;
  }
  // "ScoreKeeper", loaded from the preferences as at creation, without its start.
  game::ScoreKeeping& makeKeeper() {
    auto* keeper = scene().createObject("ScoreKeeper").addComponent<game::ScoreKeeping>();
    keeper->setEnabled(false);
    return *keeper;
  }
  // The trace events of `type` written so far.
  std::vector<nlohmann::json> traced(const std::string& type) {
    engine::Trace::flush();
    std::vector<nlohmann::json> out;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
      if (event.is_object() && event.value("type", "") == type) out.push_back(event);
    }
    return out;
  }
  // A preference as it is on disk (reads the file afresh; unsaved values are dropped).
  int storedInt(const std::string& key) {
    engine::Preferences::open(prefsFile);
    return engine::Preferences::getInt(key);
  }

  std::filesystem::path dir;
  std::string prefsFile;
  std::string traceFile;
};

}  // namespace testing_support
